/*
 * Loads the current DAT file into the global model: it clears the old settings, tests the firmware
 * version, opens the validation log, runs the rule steps over one copy of the file held in memory
 * and remembers the file name. FileLoad drives this order, and the rules report back through
 * LogValidationEntry. The log state is shared by the whole process and has no lock, so only one
 * load may run at a time. A log that fails is dropped and the load goes on, an unreadable file or
 * a refused version ends it with 8, and an exception ends the program unless a hook decides
 * otherwise.
 */
#include "model/Loader.h"
#include "model/ErrorBox.h"
#include "model/FactoryCodes.h"
#include "model/Ini.h"
#include "model/LoadRules.h"
#include "model/Model.h"
#include "model/Platform.h"
#include "model/ValidationLog.h"
#include <cstdlib>
#include <exception>
#include <new>

namespace tlx {

namespace {

// The hook lives inside the function, so it is created on first use and can be set at any point of
// start-up. It is empty until then, so callers must test it before the call.
std::function<void()>& unloadFormsHook() {
    static std::function<void()> hook;
    return hook;
}

// Works like the hook above, but when this one is empty, fatal() exits the process.
std::function<void()>& fatalHook() {
    static std::function<void()> hook;
    return hook;
}

const QString kCrLf = QStringLiteral("\r\n");
const QString kVersionTitle = QStringLiteral("VERSION DIFFERENCE");

// The log of the load in progress. A log that cannot be written does not stop the load: the
// user is told once and the load goes on without it.
struct LogState {
    // Reused from load to load, so FileLoad closes it before it starts again.
    ValidationLog file;
    bool active = false;     // a load is between its header and its end
    bool failed = false;     // creating or writing the log failed
    bool told = false;

    // The flag is set before the box opens, so a further log failure while the user is reading
    // can't open a second one. The text names M.ErrorLogFile, which therefore must not be cleared
    // until this has run.
    void tellOnce() {
        if (told) return;
        told = true;
        MsgBox(QStringLiteral("The validation log could not be written:") + kCrLf + kCrLf + M.ErrorLogFile + kCrLf + kCrLf +
                   QStringLiteral("The DAT file is loaded without it."),
               QStringLiteral("Validation Log"), Icon::Exclamation, Buttons::Ok);
    }
    // After this, write() returns at once for the rest of the load. The result of closing is
    // ignored because the log already counts as failed.
    void fail() {
        failed = true;
        file.close();
        tellOnce();
    }
    // Reopening comes first, and if it fails nothing is written. Either failure gives up the log
    // for the whole load, not just for this text.
    void write(const QString& text) {
        if (failed) return;
        if (!file.reopenIfMissing() || !file.writeLines(text)) fail();
    }
};

LogState& logState() {
    static LogState s;
    return s;
}

// Puts a line break between the lines but none after the last, and an empty text in the list makes
// a blank line. The flag is used instead of testing for an empty result, so an empty first line
// still gets its break.
QString joinLines(std::initializer_list<QString> lines) {
    QString out;
    bool first = true;
    for (const QString& l : lines) {
        if (!first) out += kCrLf;
        out += l;
        first = false;
    }
    return out;
}

// The firmware-version test. True when the load may go on.
bool versionTest(std::shared_ptr<const IniDocument>& doc) {
    // The prefix is all that is compared: with prefix "5", the version "528" passes and "610"
    // brings up the question.
    M.FirmwareVersion = ReadSetting(*doc, QStringLiteral("Version"), QStringLiteral("FirmwareVersion"));
    const QString family = M.FirmwarePrefix + QStringLiteral("xx");
    // Goes round again after a manual entry, so a typed version meets the same prefix test as one
    // from the file. An empty or cancelled entry leads back to the first question.
    for (;;) {
        if (!M.FirmwareVersion.isEmpty()) {
            if (M.FirmwareVersion.startsWith(M.FirmwarePrefix)) return true;
            // No is the default: Enter must not load a file made for other firmware.
            const Answer a = ui().messageWithDefault(
                                    joinLines({QStringLiteral("This version of TLX is for use with Firmware version ") + family,
                                               QStringLiteral("This DAT file is for Firmware version ") + M.FirmwareVersion,
                                               QString(),
                                               QStringLiteral("This version of the TLX is NOT consistent with the Firmware version of the DAT file"),
                                               QStringLiteral("Editing the DAT file with this version of the TLX could create errors in your data"),
                                               QString(),
                                               QStringLiteral("Do you wish to continue editing this DAT file?")}),
                                    kVersionTitle, Icon::Critical, Buttons::YesNo, Answer::No);
            // On Yes the load goes on with the file's own version left in the model.
            return a == Answer::Yes;
        }
        const Answer a = MsgBox(joinLines({QStringLiteral("This DAT file does not have a Firmware version"), QString(),
                                           QStringLiteral("Would you like to enter the version manually now?")}),
                                kVersionTitle, Icon::Question, Buttons::YesNo);
        // Declining to enter a version doesn't stop the load. The user is warned, and the model's
        // firmware version stays empty.
        if (a != Answer::Yes) {
            MsgBox(joinLines({QStringLiteral("Editing a DAT file for one version of the firmware with TLX for a different version can "
                                             "create errors in your data"),
                              QString(), QStringLiteral("This TLX is for Firmware version: ") + family}),
                   kVersionTitle, Icon::Critical, Buttons::Ok);
            return true;
        }
        const std::optional<QString> typed =
            ui().input(QStringLiteral("Enter Firmware Version for this DAT file in format mnn where m is major version and nn is "
                                      "minor version (e.g., 528)"),
                       QStringLiteral("Enter Firmware Version"));
        // A cancelled box counts as an empty text. Dots are taken out, so "5.28" is stored as
        // "528", the form the prompt asks for.
        QString v = typed.value_or(QString());
        v.remove(u'.');
        // Only blanks are trimmed; line breaks cannot reach the file.
        v.remove(u'\r');
        v.remove(u'\n');
        v.remove(QChar(0));
        while (v.startsWith(u' ')) v.remove(0, 1);
        while (v.endsWith(u' ')) v.chop(1);
        // The model takes the typed version before the file does, so a failed write doesn't bring
        // the question back.
        M.FirmwareVersion = v;
        // The caller's copy of the file is replaced by a fresh read, so that the rules work on a
        // copy that holds the new version. If that read fails, the earlier copy stays in use.
        if (WriteSetting(QStringLiteral("Version"), QStringLiteral("FirmwareVersion"), v, M.CurrentDatFile))
            if (auto written = IniFile(M.CurrentDatFile)) doc = std::move(written);
    }
}

void summaryBox() {
    // After a log failure the path may be empty or the log incomplete, so viewing it isn't
    // offered.
    if (logState().failed) {
        MsgBox(joinLines({QStringLiteral("There were errors and/or warnings in your dat file and default values have been assigned."),
                          QString(), QStringLiteral("The error log could not be written, so it cannot be shown.")}),
               QStringLiteral("DAT File Errors"), Icon::Exclamation, Buttons::Ok);
        return;
    }
    const Answer a = MsgBox(
        joinLines({QStringLiteral("There were errors and/or warnings in your dat file and default values have been assigned."), QString(),
                   QStringLiteral("The error log is located at "), M.ErrorLogFile, QString(),
                   QStringLiteral("Do you want to view the error log now?"), QStringLiteral("  YES to view error log"),
                   QStringLiteral("  NO to bypass viewing for now"),
                   QStringLiteral("  (you can always view it later by clicking File|View Error Log"),
                   QStringLiteral("   or by opening it with Notepad or some other text editor)")}),
        QStringLiteral("DAT File Errors"), Icon::Exclamation, Buttons::YesNo);
    if (a == Answer::Yes) ui().showFile(M.ErrorLogFile);
}

// A run-time error inside the load: the data cannot be trusted, so the program ends.
void fatal(const QString& stepLabel, int number, const QString& description) {
    // The step label tells which stage of the load failed. It is empty while the rules run.
    ReportError(QStringLiteral("Declarations"), QStringLiteral("FileLoad"), stepLabel, QString(), number, description);
    MsgBox(joinLines({QStringLiteral("An error occurred while loading from dat file:"), QString(), M.CurrentDatFile, QString(),
                      QStringLiteral("THE DATA FROM THE dat FILE IS INCOMPLETE OR ERRONEOUS.  DO NOT USE IT!!!"),
                      QStringLiteral("The program will now terminate.  Please check the dat file for errors, and the run the program again."),
                      QStringLiteral("If the error continues, please notify TLX Programmer support and make sure you give them the information above.")}),
           QStringLiteral("***** TLX SYSTEM ERROR *****"), Icon::Critical, Buttons::Ok);
    // Closed here because std::exit doesn't unwind the stack and a hook may not return either.
    logState().file.close();
    logState().active = false;
    // If the hook does return, control goes back to FileLoad, which returns 8.
    if (fatalHook()) fatalHook()();
    else std::exit(1);
}

// Ends each load that didn't throw, refused ones included. The order counts: closing can still
// reveal a write failure, and summaryBox needs to know of it to choose its text. The two flags are
// cleared only after the box has used them.
void finish() {
    LogState& log = logState();
    log.active = false;
    if (!log.file.close() && !log.failed) log.fail();
    if (M.DatErrorsLogged || M.DatWarningsLogged) summaryBox();
    M.DatErrorsLogged = false;
    M.DatWarningsLogged = false;
}

} // namespace

// Passing an empty function takes the hook away again.
void SetUnloadFormsHook(std::function<void()> hook) { unloadFormsHook() = std::move(hook); }
void SetLoadFatalHook(std::function<void()> hook) { fatalHook() = std::move(hook); }

void LogValidationHeader() {
    LogState& log = logState();
    if (!log.active) return;
    // FromDownload survives the clearing of the settings, so the value set by the caller is still
    // valid here.
    const QString origin = M.FromDownload ? QStringLiteral("Download from controller into file: ") : QStringLiteral("Load of file: ");
    log.write(joinLines({QStringLiteral("RESULTS OF dat EDIT/VALIDATION"), origin + M.CurrentDatFile,
                         QStringLiteral("Initiated at: ") + runtime().now().toString(QStringLiteral("yyyyMMdd HHmm"))}));
}

// Each entry follows a blank line and a row of 42 asterisks. Kind 1 counts as an error and 0 as a
// warning, and another kind is written without setting a flag. The flags are set even when the
// write fails, so the user still hears that defaults were assigned.
void LogValidationEntry(const QString& text, int16_t kind) {
    LogState& log = logState();
    if (!log.active) return;
    log.write(QString() + kCrLf + QString(42, u'*') + kCrLf + text);
    if (kind == 1) M.DatErrorsLogged = true;
    else if (kind == 0) M.DatWarningsLogged = true;
}

// Returns 0 even when values were replaced by defaults, so 0 means loaded, not free of errors.
int FileLoad() {
    LogState& log = logState();
    log.file.close();
    // Resetting "told" allows one log failure message per load.
    log.active = log.failed = log.told = false;

    // Declared outside the try block so that the handlers can report the stage reached.
    QString stepLabel;
    try {
        ClearAllSettings();
        if (unloadFormsHook()) unloadFormsHook()();
        // ClearAllSettings carries both flags over from the old model, so they need their own
        // reset.
        M.DatErrorsLogged = false;
        M.DatWarningsLogged = false;
        M.DatLoaded = false;

        stepLabel = QStringLiteral("Firmware Version");
        // The file is read once; every key comes from this copy.
        std::shared_ptr<const IniDocument> doc = IniFile(M.CurrentDatFile);
        if (!doc) {
            // Loading defaults in place of an unreadable file would later overwrite it with them.
            MsgBox(QStringLiteral("The DAT file could not be read:") + kCrLf + kCrLf + M.CurrentDatFile, QStringLiteral("DAT File Error"),
                   Icon::Critical, Buttons::Ok);
            finish();
            return 8;
        }
        // The former settings are already gone here, so a refusal leaves a cleared model, not the
        // previous file's data. Neither flag is set yet, so finish() shows no summary.
        if (!versionTest(doc)) {
            finish();
            return 8;
        }

        stepLabel = QStringLiteral("Open Error File");
        M.ErrorLogFile = ProgramFile(QStringLiteral("error.log"));
        // Stays true even if the log can't be created, because LogValidationEntry ignores entries
        // while it is false and the flags would then never be set.
        log.active = true;
        if (!log.file.create(M.ErrorLogFile)) {
            // Must come before the path is cleared, since the message shows it.
            log.fail();
            // A log of an earlier load must not pass for this one's.
            M.ErrorLogFile.clear();
        }
        LogValidationHeader();

        // Another value that ClearAllSettings keeps, so it is reset before the rules run.
        M.HasRTC = false;
        stepLabel.clear();

        const QString tlxIni = ProgramFile(QStringLiteral("tlx.ini"));
        const FactoryCodeSet codes = FactoryCodes(tlxIni);
        // The document and the codes are locals declared before the run, so they outlive it.
        load::Run run(*doc, codes, [](const QString& text, int kind) { LogValidationEntry(text, static_cast<int16_t>(kind)); });
        run.runAll();

        // Reached only when all the rules have run, so an exception in one of them leaves
        // DatLoaded false.
        M.DatLoaded = true;
        M.LastVQFile = M.CurrentDatFile;
        // Every write of tlx.ini is a durable save: skip it when the file already names this one.
        const auto settings = IniFile(tlxIni);
        // An unreadable tlx.ini also leads to the write.
        if (!settings || ReadSetting(*settings, QStringLiteral("Main"), QStringLiteral("LastVQFile")) != M.CurrentDatFile)
            WriteSetting(QStringLiteral("Main"), QStringLiteral("LastVQFile"), M.CurrentDatFile, tlxIni);
    } catch (const std::bad_alloc&) {
        // std::bad_alloc derives from std::exception, so its handler has to stand first to report
        // its own number.
        fatal(stepLabel, 7, QStringLiteral("Out of memory"));
        return 8;
    } catch (const std::exception& e) {
        fatal(stepLabel, 51, QString::fromLocal8Bit(e.what()));
        return 8;
    } catch (...) {
        fatal(stepLabel, 51, QStringLiteral("Internal error"));
        return 8;
    }
    finish();
    return 0;
}

} // namespace tlx
