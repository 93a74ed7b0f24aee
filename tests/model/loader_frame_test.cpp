// The load around the rules: firmware-version test, validation log, summary box, outcome.
#include "loader_fixture.h"
#include "RefusingFileSystem.h"
#include "model/LoadRules.h"
#include "model/Registry.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QSet>
#include <stdexcept>
#include <sys/stat.h>

namespace tlx::test {
namespace {

// Drives the DAT file load from outside: a test writes a DAT file, queues the user's answers in
// the scripted interface, calls load(), then checks the return code, the boxes shown, the global
// model M, tlx.ini and error.log. A load that goes through returns 0, and one that is refused or
// fails returns 8. Answers must be queued before load(), because the boxes come up while it runs.
// The later log tests also work on the file system itself, with modes, symbolic links, a deletion
// in the middle of a load and refused mode changes.
QString S(const char* s) { return QString::fromUtf8(s); }

// The %1 takes the version exactly as the DAT file holds it, so a test fills it with arg(version).
// The 52xx is fixed text and has to change together with the program's own message.
const QString kBox1 = S("This version of TLX is for use with Firmware version 52xx\r\nThis DAT file is for Firmware version %1\r\n\r\n"
                        "This version of the TLX is NOT consistent with the Firmware version of the DAT file\r\n"
                        "Editing the DAT file with this version of the TLX could create errors in your data\r\n\r\n"
                        "Do you wish to continue editing this DAT file?");
const QString kBox2 = S("This DAT file does not have a Firmware version\r\n\r\nWould you like to enter the version manually now?");
const QString kBox3 = S("Editing a DAT file for one version of the firmware with TLX for a different version can create errors in "
                        "your data\r\n\r\nThis TLX is for Firmware version: 52xx");

// Adds paths inside the fixture's private home folder, so that each test reads and writes its own
// tlx.ini and error.log.
class LoaderFrame : public LoaderTest {
protected:
    QString tlxIni() const { return home.filePath(QStringLiteral("tlx.ini")); }
    QString errorLog() const { return home.filePath(QStringLiteral("error.log")); }
    // Leaves a recognisable log behind, so that a test can tell whether a load rewrote it or
    // stopped before touching it. A failed ASSERT here only leaves this helper; the calling test
    // goes on.
    void writeOldLog() {
        QFile f(errorLog());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old log\r\n");
    }
    // Gives an empty array both for an empty file and for one that cannot be opened, so a
    // comparison with non-empty text also proves that the file is still there.
    QByteArray fileBytes(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(LoaderFrame, MatchingFirmwareLoadsWithoutAQuestion) {
    writeValidDat();
    EXPECT_EQ(load(), 0);
    EXPECT_TRUE(M.DatLoaded);
    EXPECT_TRUE(ui.shown.isEmpty());
    EXPECT_EQ(M.FirmwareVersion, "528");
    EXPECT_FALSE(M.HasRTC);
    // Only the header: the log is written even when nothing was replaced.
    EXPECT_EQ(logText(), S("RESULTS OF dat EDIT/VALIDATION\r\nLoad of file: ") + dat + S("\r\nInitiated at: 20261227 1405\r\n"));
    EXPECT_EQ(M.ErrorLogFile, errorLog());
    EXPECT_FALSE(M.DatErrorsLogged);
    EXPECT_FALSE(M.DatWarningsLogged);
    EXPECT_TRUE(M.FileSaved);
}

TEST_F(LoaderFrame, OtherFirmwareAsksBeforeLoading) {
    // None of these counts as a match: not the dotted form of 528, not its first digit alone, and
    // not 4528, which merely contains 528. This rules out a test by substring or by a one-digit
    // prefix.
    for (const char* version : {"5.28", "530", "5", "4528"}) {
        SCOPED_TRACE(version);
        writeValidDat({{"Version", "FirmwareVersion", version}});
        // Drops the boxes of the round before; without this the count of one message would fail
        // from the second version on.
        ui.clear();
        ui.answer(Answer::Yes);
        EXPECT_EQ(load(), 0);
        ASSERT_EQ(ui.messages().size(), 1);
        const Shown box = ui.messages()[0];
        EXPECT_EQ(box.title, "VERSION DIFFERENCE");
        EXPECT_EQ(box.text, kBox1.arg(version));
        EXPECT_EQ(box.icon, Icon::Critical);
        EXPECT_EQ(box.buttons, Buttons::YesNo);
        EXPECT_EQ(box.defaultButton, Answer::No) << "Enter must not load a file for other firmware";
        EXPECT_TRUE(M.DatLoaded);
        EXPECT_EQ(M.FirmwareVersion, version);
    }
}

// The refusal has to come before anything lasting happens, so the test plants an earlier
// LastVQFile, an old log and a DVR value first. HangTime(1) is 999, a value the file really holds,
// so an empty M.HangTime[1] afterwards shows that the settings were not read. The DVR value 7
// survives, because clearing the model does not reach it on this path.
TEST_F(LoaderFrame, RefusedFirmwareLeavesEverythingAsItWas) {
    WriteSetting(QStringLiteral("Main"), QStringLiteral("LastVQFile"), QStringLiteral("/earlier.dat"), tlxIni());
    M.LastVQFile = QStringLiteral("/earlier.dat");
    writeOldLog();
    M.DVRSeconds[1] = QStringLiteral("7");
    writeValidDat({{"Version", "FirmwareVersion", "530"}, {"Timers", "HangTime(1)", "999"}});
    ui.answer(Answer::No);

    EXPECT_EQ(load(), 8);
    EXPECT_FALSE(M.DatLoaded);
    EXPECT_EQ(titles(), QStringList({"VERSION DIFFERENCE"}));
    EXPECT_EQ(fileBytes(errorLog()), "old log\r\n");
    EXPECT_EQ(ReadSetting(QStringLiteral("Main"), QStringLiteral("LastVQFile"), tlxIni()), "/earlier.dat");
    EXPECT_EQ(M.LastVQFile, "/earlier.dat");
    // The model is empty: the settings and the previous DVR values are not from this file.
    EXPECT_TRUE(M.HangTime[1].isEmpty());
    EXPECT_TRUE(M.TimeOut[1].isEmpty());
    EXPECT_EQ(M.DVRSeconds[1], "7");
    EXPECT_FALSE(M.DatErrorsLogged);
}

TEST_F(LoaderFrame, MissingFirmwareVersionCanBeLeftOut) {
    IniDocument doc = IniDocument::fromBytes(dataFile(QStringLiteral("valid.dat")));
    // Stores the key with an empty value, which the load treats as having no version. Declining to
    // type one is not a refusal: a second box with only an OK button warns, and the load goes on
    // with an empty version.
    doc.setValue(QStringLiteral("Version"), QStringLiteral("FirmwareVersion"), QString());
    writeDat(doc.toBytes());
    ui.answer(Answer::No);
    EXPECT_EQ(load(), 0);
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(ui.messages()[0].text, kBox2);
    EXPECT_EQ(ui.messages()[0].icon, Icon::Question);
    EXPECT_EQ(ui.messages()[0].buttons, Buttons::YesNo);
    EXPECT_EQ(ui.messages()[1].text, kBox3);
    EXPECT_EQ(ui.messages()[1].icon, Icon::Critical);
    EXPECT_EQ(ui.messages()[1].buttons, Buttons::Ok);
    EXPECT_TRUE(M.DatLoaded);
    EXPECT_TRUE(M.FirmwareVersion.isEmpty());
}

TEST_F(LoaderFrame, TypedFirmwareVersionIsWrittenIntoTheFile) {
    writeValidDat({{"Version", "FirmwareVersion", ""}});
    ui.answer(Answer::Yes);
    // The blanks and the dot are taken out before the version is stored, so " 5.28 " becomes 528,
    // matches, and raises no version box. The same dotted text standing in the file itself is
    // asked about.
    ui.answerInput(QStringLiteral(" 5.28 "));
    EXPECT_EQ(load(), 0);
    ASSERT_EQ(ui.shown.size(), 2);
    EXPECT_EQ(ui.shown[1].kind, "input");
    EXPECT_EQ(ui.shown[1].title, "Enter Firmware Version");
    EXPECT_EQ(ui.shown[1].text, S("Enter Firmware Version for this DAT file in format mnn where m is major version and nn is minor "
                                  "version (e.g., 528)"));
    EXPECT_EQ(M.FirmwareVersion, "528");
    // The cache is emptied first so that the next reading comes from the file on disk and proves
    // that the version was saved there.
    ClearIniCache();
    EXPECT_EQ(ReadSetting(QStringLiteral("Version"), QStringLiteral("FirmwareVersion"), dat), "528");
    // The rest of the file is untouched.
    EXPECT_EQ(ReadSetting(QStringLiteral("Timers"), QStringLiteral("HangTime(2)"), dat), "42");
}

// Cancelling the input leads back to the question rather than out of the load. The script runs
// Yes, cancel, Yes, 430, No, which gives the five entries checked below, the last being the
// version difference box. That refusal comes before the log is begun, so no error.log exists.
TEST_F(LoaderFrame, CancelledInputAsksAgain) {
    writeValidDat({{"Version", "FirmwareVersion", ""}});
    ui.answer(Answer::Yes);
    ui.answerInput(std::nullopt);
    ui.answer(Answer::Yes);
    ui.answerInput(QStringLiteral("430"));
    ui.answer(Answer::No);  // box 1 for "430"
    EXPECT_EQ(load(), 8);
    QStringList kinds;
    for (const auto& s : ui.shown) kinds << s.kind;
    EXPECT_EQ(kinds, QStringList({"message", "input", "message", "input", "message"}));
    EXPECT_EQ(ui.shown[4].text, kBox1.arg("430"));
    // The typed version stays in the file although the load was refused.
    ClearIniCache();
    EXPECT_EQ(ReadSetting(QStringLiteral("Version"), QStringLiteral("FirmwareVersion"), dat), "430");
    EXPECT_FALSE(QFile::exists(errorLog()));
}

TEST_F(LoaderFrame, SummaryBoxOffersTheLog) {
    // Both values are out of range, so the log gets one entry for each while the user sees a
    // single summary box.
    writeValidDat({{"Timers", "HangTime(1)", "256"}, {"Timers", "HangTime(2)", "300"}});
    ui.answer(Answer::Yes);
    EXPECT_EQ(load(), 0);
    ASSERT_EQ(ui.messages().size(), 1);
    const Shown box = ui.messages()[0];
    EXPECT_EQ(box.title, "DAT File Errors");
    EXPECT_EQ(box.icon, Icon::Exclamation);
    EXPECT_EQ(box.buttons, Buttons::YesNo);
    EXPECT_EQ(box.text, S("There were errors and/or warnings in your dat file and default values have been assigned.\r\n\r\n"
                          "The error log is located at \r\n") +
                            errorLog() +
                            S("\r\n\r\nDo you want to view the error log now?\r\n  YES to view error log\r\n"
                              "  NO to bypass viewing for now\r\n"
                              "  (you can always view it later by clicking File|View Error Log\r\n"
                              "   or by opening it with Notepad or some other text editor)"));
    ASSERT_EQ(ui.shown.size(), 2);
    EXPECT_EQ(ui.shown[1].kind, "show");
    EXPECT_EQ(ui.shown[1].text, errorLog());
    EXPECT_EQ(entries().size(), 2);
    EXPECT_FALSE(M.DatErrorsLogged);
    EXPECT_FALSE(M.DatWarningsLogged);

    // The load corrects the model and not the DAT file, so loading the same file again finds the
    // same bad values and raises the box again. With No as the answer the log is not opened, and
    // the box is all that is shown.
    ui.clear();
    ui.answer(Answer::No);
    EXPECT_EQ(load(), 0);
    EXPECT_EQ(ui.shown.size(), 1);
}

// A replaced value is an error, a completed one (a remote-base frequency padded) a warning; either
// raises the summary. The flags are seen while the summary box is up: the load clears them after.
TEST_F(LoaderFrame, EachEntryKindSetsItsOwnFlag) {
    // Reads the flags before passing the box on, since they are already false again when load()
    // returns. The comma joins both assignments into one statement, so both depend on the title
    // test.
    struct FlagsAtSummary : ScriptedUi {
        bool errors = false, warnings = false;
        Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons) override {
            if (title == "DAT File Errors") errors = M.DatErrorsLogged, warnings = M.DatWarningsLogged;
            return ScriptedUi::message(text, title, icon, buttons);
        }
    };
    const struct { const char* name; std::vector<KeyValue> keys; bool errors, warnings; } rows[] = {
        {"replaced", {{"Timers", "HangTime(1)", "256"}}, true, false},
        {"completed", {{"Remote", "FreqString(1)", "14652"}}, false, true},
        {"both", {{"Timers", "HangTime(1)", "256"}, {"Remote", "FreqString(1)", "14652"}}, true, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        writeValidDat(r.keys);
        // A fresh interface for each row takes the boxes in place of the fixture's ui, so its
        // flags start at false and its message list holds this load only.
        FlagsAtSummary seen;
        seen.answer(Answer::No);
        EXPECT_EQ(load(), 0);
        ASSERT_EQ(seen.messages().size(), 1);
        EXPECT_EQ(seen.messages()[0].title, "DAT File Errors");
        EXPECT_EQ(seen.errors, r.errors);
        EXPECT_EQ(seen.warnings, r.warnings);
        EXPECT_FALSE(M.DatErrorsLogged);
        EXPECT_FALSE(M.DatWarningsLogged);
    }
}

TEST_F(LoaderFrame, DownloadedDataNameTheirOriginInTheHeader) {
    writeValidDat();
    M.FromDownload = true;
    EXPECT_EQ(load(), 0);
    EXPECT_TRUE(logText().startsWith(S("RESULTS OF dat EDIT/VALIDATION\r\nDownload from controller into file: ") + dat + S("\r\n")));
    // The load uses the mark for the header but does not clear it; that is left to the caller.
    EXPECT_TRUE(M.FromDownload);
}

TEST_F(LoaderFrame, EachLoadWritesANewLog) {
    writeValidDat({{"Timers", "HangTime(1)", "256"}});
    ui.answer(Answer::No);
    EXPECT_EQ(load(), 0);
    EXPECT_EQ(entries().size(), 1);
    // The overrides name HangTime(3) before HangTime(2), yet the log lists 2 before 3: entries do
    // not follow the order of the overrides. Exactly two entries also shows that the one for
    // HangTime(1) from the first load is gone.
    writeValidDat({{"Timers", "HangTime(3)", "256"}, {"Timers", "HangTime(2)", "256"}});
    ui.answer(Answer::No);
    EXPECT_EQ(load(), 0);
    ASSERT_EQ(entries().size(), 2);
    EXPECT_TRUE(entries()[0].contains(QLatin1String("HangTime(2)")));
    EXPECT_TRUE(entries()[1].contains(QLatin1String("HangTime(3)")));
}

TEST_F(LoaderFrame, LoadRecordsTheFileAsTheLastOne) {
    writeValidDat();
    EXPECT_EQ(load(), 0);
    EXPECT_EQ(ReadSetting(QStringLiteral("Main"), QStringLiteral("LastVQFile"), tlxIni()), dat);
    EXPECT_EQ(M.LastVQFile, dat);
}

TEST_F(LoaderFrame, UnloadsTheFeatureWindowsFirst) {
    writeValidDat();
    M.HangTime[1] = QStringLiteral("77");
    M.HangTimeChanged[1] = true;
    int calls = 0;
    // The hook looks at the model in the middle of the load. The 77 and its changed mark are
    // already gone and the file's own value has not arrived yet, so it runs between the clearing
    // and the reading. The count shows that it runs once for each load.
    SetUnloadFormsHook([&] {
        ++calls;
        EXPECT_TRUE(M.HangTime[1].isEmpty());  // cleared before
        EXPECT_FALSE(M.HangTimeChanged[1]);
    });
    EXPECT_EQ(load(), 0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(M.HangTimeChanged[1]);
}

TEST_F(LoaderFrame, RunTimeErrorEndsTheProgram) {
    writeValidDat();
    SetUnloadFormsHook([] { throw std::runtime_error("window would not close"); });
    int ended = 0;
    // Takes the place of ending the program, so the test process lives on and can check what the
    // load leaves behind: code 8, DatLoaded false and two error boxes, the first carrying the
    // exception's text.
    SetLoadFatalHook([&] { ++ended; });
    EXPECT_EQ(load(), 8);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(M.DatLoaded);
    ASSERT_EQ(titles(), QStringList({"***** TLX SYSTEM ERROR *****", "***** TLX SYSTEM ERROR *****"}));
    EXPECT_EQ(ui.messages()[0].text, S("Error Number = 51\r\nError = window would not close\r\nLocation = Declarations: FileLoad"
                                       "\r\n\r\n\r\n\r\nPlease save this information for support assistance"));
    EXPECT_EQ(ui.messages()[1].text,
              S("An error occurred while loading from dat file:\r\n\r\n") + dat +
                  S("\r\n\r\nTHE DATA FROM THE dat FILE IS INCOMPLETE OR ERRONEOUS.  DO NOT USE IT!!!\r\n"
                    "The program will now terminate.  Please check the dat file for errors, and the run the program again.\r\n"
                    "If the error continues, please notify TLX Programmer support and make sure you give them the information above."));
    EXPECT_EQ(ui.messages()[1].icon, Icon::Critical);
}

TEST_F(LoaderFrame, UnwritableLogDoesNotStopTheLoad) {
    // A folder at the log's name blocks writing even for a user whom file permissions would not
    // stop. The load still replaces 256 by the default 50. It reports the log problem in a box of
    // its own, and an empty M.ErrorLogFile then tells that there is no log to view.
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("error.log")));  // no file can be created there
    writeValidDat({{"Timers", "HangTime(1)", "256"}});
    EXPECT_EQ(load(), 0);
    EXPECT_TRUE(M.DatLoaded);
    EXPECT_EQ(M.HangTime[1], "50");
    ASSERT_EQ(titles(), QStringList({"Validation Log", "DAT File Errors"}));
    EXPECT_TRUE(ui.messages()[0].text.contains(errorLog()));
    EXPECT_EQ(ui.messages()[1].buttons, Buttons::Ok);  // nothing to show
    EXPECT_TRUE(M.ErrorLogFile.isEmpty());
    EXPECT_EQ(ReadSetting(QStringLiteral("Main"), QStringLiteral("LastVQFile"), tlxIni()), dat);
}

// Uses lstat, so a symbolic link is judged itself and not the file it points to. The mask 07777
// drops the file type and keeps the permission bits with set-user, set-group and sticky. A path
// that cannot be examined gives -1, which equals no real mode.
int modeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Sets the umask for one scope; a failed assertion must not leave it for the tests after.
class UmaskScope {
public:
    // umask() sets the new mask and returns the one before it, so a single call both saves and
    // replaces. The mask belongs to the whole process, hence no copying: a second object would
    // restore it twice.
    explicit UmaskScope(mode_t mask) : old_(::umask(mask)) {}
    ~UmaskScope() { ::umask(old_); }
    UmaskScope(const UmaskScope&) = delete;
    UmaskScope& operator=(const UmaskScope&) = delete;

private:
    mode_t old_;
};

// Removes a file when a box with the given title is shown: the user deletes it while the load waits.
class RemovesOnBox : public ScriptedUi {
public:
    RemovesOnBox(QString title, QString path) : title_(std::move(title)), path_(std::move(path)) {}
    Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons) override {
        // The load is waiting inside this call, so the file is gone by the time it goes on. A
        // title that no box carries, such as "-", makes the class a plain scripted interface.
        if (title == title_) QFile::remove(path_);
        return ScriptedUi::message(text, title, icon, buttons);
    }

private:
    QString title_, path_;
};

// The log quotes the file's path and its bad values: owner only, even under umask 000, and an
// older log left readable by others is narrowed when it is rewritten.
TEST_F(LoaderFrame, LogIsReadableByItsOwnerOnly) {
    // With mask 0 the system takes no bits away from a new file, so a mode of 0600 can only come
    // from the program itself.
    const UmaskScope mask(0);
    writeValidDat({{"Timers", "HangTime(1)", "256"}});
    EXPECT_EQ(load(), 0);
    EXPECT_EQ(modeOf(errorLog()), 0600);
    EXPECT_TRUE(logText().contains(S("256")));

    ASSERT_EQ(::chmod(QFile::encodeName(errorLog()).constData(), 0666), 0);
    ui.clear();
    EXPECT_EQ(load(), 0);
    EXPECT_EQ(modeOf(errorLog()), 0600);

    ASSERT_TRUE(QFile::remove(errorLog()));
    ui.clear();
    EXPECT_EQ(load(), 0);
    EXPECT_EQ(modeOf(errorLog()), 0600);

    // Removed while the load runs: made again, owner only, with the entries from then on.
    writeValidDat({{"Unlock", "Lock", ""}, {"Autopatch", "APPrefix", "c1"}});
    {
        RemovesOnBox user(S("INVALID LOCK CODE"), errorLog());
        EXPECT_EQ(load(), 0);
    }
    EXPECT_EQ(modeOf(errorLog()), 0600);
    EXPECT_TRUE(logText().contains(S("DAT item: APPrefix")));
    // The lock code's entry went with the deleted file, so it was logged before its box came up.
    // The new file holds only what was logged after the box.
    EXPECT_FALSE(logText().contains(S("DAT item: Lock")));
}

// A symbolic link named error.log is replaced by the log itself: the file it points to is neither
// emptied nor narrowed, and a missing one is not made.
TEST_F(LoaderFrame, LogReplacesASymbolicLinkAndLeavesItsTargetAlone) {
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString existing = elsewhere.filePath(S("notes.txt"));
    const QString missing = elsewhere.filePath(S("none.txt"));
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("my notes\n");
    }
    // Set by hand so that the comparison at the end does not depend on the umask the tests run
    // under.
    ASSERT_EQ(::chmod(QFile::encodeName(existing).constData(), 0644), 0);
    writeValidDat({{"Timers", "HangTime(1)", "256"}});
    for (const QString& target : {existing, missing}) {
        SCOPED_TRACE(target.toStdString());
        // Removes the entry named error.log, never what a link there points to. QFile::link does
        // not overwrite an existing name, so the log from the first round has to go before the
        // second link is made.
        QFile::remove(errorLog());
        ASSERT_TRUE(QFile::link(target, errorLog()));
        ui.clear();
        EXPECT_EQ(load(), 0);
        // isFile() follows links and would also accept a link to notes.txt, so the test for a link
        // is needed beside it.
        EXPECT_FALSE(QFileInfo(errorLog()).isSymLink());
        EXPECT_TRUE(QFileInfo(errorLog()).isFile());
        EXPECT_EQ(modeOf(errorLog()), 0600);
        EXPECT_TRUE(logText().startsWith(S("RESULTS OF dat EDIT/VALIDATION")));
        EXPECT_TRUE(logText().contains(S("256")));
    }
    EXPECT_EQ(fileBytes(existing), "my notes\n");
    EXPECT_EQ(modeOf(existing), 0644);
    EXPECT_FALSE(QFileInfo::exists(missing));
}

// Where the system refuses to change the log's mode (a FAT stick or a CIFS mount, a log that
// another user owns: EPERM), the log is written all the same: a new one, an old one left readable
// by others, one in place of a symbolic link, and one removed while the load runs.
TEST_F(LoaderFrame, LogIsWrittenWhereItsModeCannotBeChanged) {
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString target = elsewhere.filePath(S("notes.txt"));
    enum class Before { None, OldReadableLog, SymbolicLink, RemovedDuringLoad };
    const struct {
        const char* what;
        Before before;
        // A log made anew is 0600 even here, because it gets that mode on creation and needs no
        // change afterwards. The old readable log keeps its 0644, since narrowing it is the very
        // call that is refused.
        int mode;  // of the log after the load
    } cases[] = {
        {"no log yet", Before::None, 0600},
        {"an old log readable by others", Before::OldReadableLog, 0644},
        {"a symbolic link at its name", Before::SymbolicLink, 0600},
        {"removed while the load runs", Before::RemovedDuringLoad, 0600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(errorLog());
        QFile::remove(target);
        const bool removed = c.before == Before::RemovedDuringLoad;
        // Removed at the lock code's box: the autopatch prefix is logged after it, in the new file.
        if (removed) writeValidDat({{"Unlock", "Lock", ""}, {"Autopatch", "APPrefix", "c1"}});
        else writeValidDat({{"Timers", "HangTime(1)", "256"}});
        if (c.before == Before::OldReadableLog) {
            writeOldLog();
            ASSERT_EQ(::chmod(QFile::encodeName(errorLog()).constData(), 0644), 0);
        }
        if (c.before == Before::SymbolicLink) {
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("my notes\n");
            f.close();
            ASSERT_TRUE(QFile::link(target, errorLog()));
        }
        QStringList boxes;
        {
            // Only mode changes made through the program's save calls fail, with EPERM; locks and
            // closes work. The direct chmod calls of this test are not affected. The block ends
            // before the checks, so the normal calls and the fixture's interface are back by then.
            const RefusingFileSystem fs(0, 0, EPERM);
            RemovesOnBox user(removed ? S("INVALID LOCK CODE") : S("-"), errorLog());
            EXPECT_EQ(load(), 0);
            for (const Shown& box : user.messages()) boxes << box.title;
        }
        // No "Validation Log" box may appear: a refused mode change is not reported as a log that
        // could not be written.
        EXPECT_EQ(boxes, removed ? QStringList({"INVALID LOCK CODE", "DAT File Errors"}) : QStringList({"DAT File Errors"}));
        EXPECT_EQ(M.ErrorLogFile, errorLog());
        EXPECT_FALSE(QFileInfo(errorLog()).isSymLink());
        EXPECT_EQ(modeOf(errorLog()), c.mode);
        if (removed) {
            EXPECT_TRUE(logText().contains(S("DAT item: APPrefix")));
        } else {
            EXPECT_TRUE(logText().startsWith(S("RESULTS OF dat EDIT/VALIDATION\r\nLoad of file: ") + dat));
            EXPECT_TRUE(logText().contains(S("DAT item: HangTime(1)")));
            EXPECT_FALSE(logText().contains(S("old log")));
        }
        if (c.before == Before::SymbolicLink) {
            EXPECT_EQ(fileBytes(target), "my notes\n");
        }
    }
}

TEST_F(LoaderFrame, UnreadableFileIsNotLoaded) {
    writeOldLog();
    // The name is that of a file never made. The load must give up before it asks for a firmware
    // version, as a typed answer would create the file, and before it begins a new log.
    M.CurrentDatFile = home.filePath(QStringLiteral("gone.dat"));
    EXPECT_EQ(load(), 8);
    EXPECT_FALSE(M.DatLoaded);
    EXPECT_EQ(titles(), QStringList({"DAT File Error"}));
    EXPECT_FALSE(QFile::exists(M.CurrentDatFile));  // nothing written into it
    EXPECT_EQ(fileBytes(errorLog()), "old log\r\n");
}

TEST_F(LoaderFrame, FactoryCodesCanBeOverridden) {
    WriteSetting(QStringLiteral("FactoryCodes"), QStringLiteral("Lock"), QStringLiteral("a1"), tlxIni());
    WriteSetting(QStringLiteral("FactoryCodes"), QStringLiteral("Terminator"), QStringLiteral("*"), tlxIni());
    WriteSetting(QStringLiteral("FactoryCodes"), QStringLiteral("PortUnlock2"), QStringLiteral("1234567"), tlxIni());
    // Nine characters are refused and the built-in 36073 stays, while the seven of PortUnlock2 are
    // accepted. PortUnlock1 has no override and shows its built-in 16073. The lock code a1 is
    // stored in capitals, as A1.
    WriteSetting(QStringLiteral("FactoryCodes"), QStringLiteral("PortUnlock3"), QStringLiteral("123456789"), tlxIni());  // too long
    WriteSetting(QStringLiteral("FactoryCodes"), QStringLiteral("CommandPrefix"), QStringLiteral("777"), tlxIni());
    WriteSetting(QStringLiteral("FactoryCodes"), QStringLiteral("AnswerCode"), QStringLiteral("99"), tlxIni());
    writeDat(dataFile(QStringLiteral("missing.dat")));
    EXPECT_EQ(load(), 0);
    EXPECT_EQ(M.CurrentPortUnlock[1], "16073");
    EXPECT_EQ(M.CurrentPortUnlock[2], "1234567");
    EXPECT_EQ(M.CurrentPortUnlock[3], "36073");
    EXPECT_EQ(M.Lock, "A1");
    EXPECT_EQ(M.Terminator, "*");
    EXPECT_EQ(M.CommandPrefix, "777");
    EXPECT_EQ(M.AnswerCode, "99");
    // The log's last lines show the factory code that was stored.
    EXPECT_TRUE(entries().contains(FormA(S("Special Codes/Autopatch: Unlock/Lock/Terminator: Lock"), "Lock", "****", "A1")));
}

TEST_F(LoaderFrame, FactoryOverridesThatClashAreIgnored) {
    // A terminator inside the built-in unlock codes cannot be a factory terminator.
    WriteSetting(QStringLiteral("FactoryCodes"), QStringLiteral("Terminator"), QStringLiteral("6"), tlxIni());
    WriteSetting(QStringLiteral("FactoryCodes"), QStringLiteral("Lock"), QStringLiteral("12E"), tlxIni());
    writeDat(dataFile(QStringLiteral("missing.dat")));
    EXPECT_EQ(load(), 0);
    EXPECT_EQ(M.Terminator, "#");
    EXPECT_EQ(M.Lock, "D");
}

TEST_F(LoaderFrame, ReadsEveryKeyTheWriterWritesButThree) {
    // Kept as a list first, because a set would hide a key read twice. Equal sizes of list and set
    // prove that there is no duplicate.
    QList<QString> read;
    load::ForEachKey([&](const QString& section, const QString& key) { read << section + u'/' + key; });
    EXPECT_EQ(read.size(), 1654);
    const QSet<QString> readSet(read.begin(), read.end());
    EXPECT_EQ(readSet.size(), 1654);  // each once

    QSet<QString> written;
    // Takes only the keys whose setting is marked as loaded, then compares both ways. A key added
    // on one side alone fails the test and is named in the message. A key added on both sides
    // still changes the count above.
    for (const DatKey& k : DatKeys())
        if (k.setting->loaded) written << k.section + u'/' + k.key;
    EXPECT_TRUE(written == readSet) << "not read: " << QStringList((written - readSet).values()).join(u' ').toStdString()
                                    << "; not written: " << QStringList((readSet - written).values()).join(u' ').toStdString();
    EXPECT_FALSE(readSet.contains(QStringLiteral("Version/TLXVersion")));
    EXPECT_FALSE(readSet.contains(QStringLiteral("Version/HasRTC")));
    EXPECT_FALSE(readSet.contains(QStringLiteral("Remote/ControlPort")));
}

TEST_F(LoaderFrame, KeysTheLoaderDoesNotReadChangeNothing) {
    // HasRTC and ControlPort are keys the load leaves out; FreqString(11) and DTMF(21) carry an
    // index that it does not read. None of them may reach the model or cause a log entry.
    writeValidDat({{"Version", "HasRTC", "1"}, {"Remote", "ControlPort", "3"}, {"Remote", "FreqString(11)", "1465202"},
                   {"DTMF", "DTMF(21)", "1"}});
    EXPECT_EQ(load(), 0);
    EXPECT_FALSE(M.HasRTC);
    EXPECT_TRUE(M.ControlPort.isEmpty());
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(LoaderFrame, ValidFileLoadsAsWritten) {
    writeValidDat();
    EXPECT_EQ(load(), 0);
    // Runs the checks over the loaded model once more, apart from the log, so a setting that
    // slipped through the load unchecked would show up here.
    EXPECT_TRUE(load::SettingsFailingChecks().isEmpty());
    // Settings are stored as the file holds them; "0A" is the every-hour marker.
    EXPECT_EQ(M.Hours[3], "99");
    EXPECT_EQ(M.Hours[4], "04");
    EXPECT_EQ(M.VoiceID2[1], "HELLO THIS IS A REPEATER");
    EXPECT_EQ(M.Tone1(2, 3), "503");
    EXPECT_EQ(M.P3MessageNum[2], "62");
    EXPECT_EQ(M.DVRSeconds[64], "192");
    EXPECT_EQ(M.ClockCorrection, "A5");
}

} // namespace
} // namespace tlx::test
