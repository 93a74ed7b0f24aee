/*
 * Saves the settings model by laying its values over the DAT file's existing document and
 * replacing the file with the result. DatFileValue turns each setting into file text by its write
 * rule, without touching the model. CommitSavedModel then carries some of those conversions back
 * into the model, and FileWrite calls it only once the new file is in place.
 */
#include "model/DatWriter.h"
#include "model/ErrorBox.h"
#include "model/Platform.h"
#include <QStringList>
#include <cerrno>
#include <cstring>

namespace tlx {

namespace {
// A static inside the function is built on first use, so installing a hook does not depend on the
// order in which other statics are set up.
SaveWaitHook& waitHook() {
    static SaveWaitHook hook;
    return hook;
}

void showWaitWindow(bool visible) {
    if (waitHook()) waitHook()(visible);
}

void reportFailedSave(const QString& path, int error, const QString& description) {
    ReportError(QStringLiteral("Declarations"), QStringLiteral("FileWrite"), QString(), QString(), error,
                description);
    // The save is atomic, so unlike a save that stops half-way the old file is still intact.
    const QStringList lines{
        QStringLiteral("An error occurred while writing data to dat file:"),
        QString(),
        path,
        QString(),
        QStringLiteral("THE dat FILE HAS BEEN LEFT AS IT WAS BEFORE THE SAVE."),
        QStringLiteral("Please close the program, check your data, and the run the program again."),
        QStringLiteral("If the error continues, please notify TLX Programmer support and make sure you give them "
                       "the information above."),
    };
    MsgBox(lines.join(QStringLiteral("\r\n")), QStringLiteral("***** TLX SYSTEM ERROR *****"), Icon::Critical,
           Buttons::Ok);
}
} // namespace

SaveWaitHook SetSaveWaitHook(SaveWaitHook hook) {
    SaveWaitHook old = std::move(waitHook());
    waitHook() = std::move(hook);
    return old;
}

QString DatFileValue(const DatKey& key, Model& m) {
    switch (key.setting->rule) {
    case WriteRule::Plain: return key.text(m);
    case WriteRule::ProgramVersion: return m.TLXVersion;
    case WriteRule::Trimmed: return key.text(m).trimmed();
    case WriteRule::RtcFlag: return m.HasRTC ? QStringLiteral("1") : QStringLiteral("0");
    // "99" goes out as "0A" while "07" passes unchanged. CommitSavedModel has no case for this
    // rule, so the model keeps its "99".
    case WriteRule::EveryHour: {
        const QString& h = key.text(m);
        return h == QLatin1String("99") ? QStringLiteral("0A") : h;
    }
    case WriteRule::TailMacro: {
        const QString& t = key.text(m);
        return t == QLatin1String("0") ? QStringLiteral("90") : t;
    }
    case WriteRule::PendingCode: return QString();
    }
    return key.text(m);
}

void WriteModelTo(IniDocument& doc, Model& m) {
    for (const DatKey& k : DatKeys()) doc.setValue(k.section, k.key, DatFileValue(k, m));
}

// Must not run before the file is replaced: a failed save would then lose the pending codes.
void CommitSavedModel(Model& m) {
    for (const DatKey& k : DatKeys()) {
        switch (k.setting->rule) {
        case WriteRule::TailMacro:
            if (k.text(m) == QLatin1String("0")) k.text(m) = QStringLiteral("90");
            break;
        case WriteRule::PendingCode: k.text(m).clear(); break;
        default: break;
        }
    }
    m.FileSaved = true;
}

int FileWrite() {
    // A copy, so that events handled in DoEvents cannot change the target of a save already begun.
    const QString path = M.CurrentDatFile;
    showWaitWindow(true);
    DoEvents();  // let the waiting window be drawn; the save itself takes a few milliseconds

    // Start from the file as it stands, so keys written by others keep their place. A file that
    // exists but cannot be read is not replaced.
    IniDocument doc;
    int error = 0;
    if (const auto current = IniFile(path, &error)) {
        // ENOENT means a file still to be created, and doc stays empty. IniFile gives the same
        // error for an empty path, hence the separate test; any other error, such as EACCES, ends
        // the save here.
        doc = *current;
    } else if (error != ENOENT || path.isEmpty()) {
        if (path.isEmpty()) error = ENOENT;
        showWaitWindow(false);
        reportFailedSave(path, error, QString::fromLocal8Bit(std::strerror(error)));
        return 8;
    }

    WriteModelTo(doc, M);
    QString description;
    // The mode 0600 counts only for a new file; an existing one keeps its permissions.
    if (!SaveIniFile(path, doc, 0600, &error, &description)) {
        showWaitWindow(false);
        reportFailedSave(path, error, description);
        return 8;
    }
    CommitSavedModel(M);
    showWaitWindow(false);
    return 0;
}

} // namespace tlx
