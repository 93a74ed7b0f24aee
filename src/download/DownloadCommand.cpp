// The Download command: from the menu click to the downloaded DAT file loaded and shown.
#include "download/Download.h"
#include "download/Transfer.h"
#include "model/ErrorBox.h"
#include "model/Ini.h"
#include "model/Model.h"
#include "model/Platform.h"
#include <QFile>
#include <QFileInfo>
#include <exception>

namespace tlx {

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Keeps the main window's menus, toolbar and tab strip off while the command works, so no click
// can unload a window or start a file command under it.
class LinkBusy {
public:
    explicit LinkBusy(DownloadShell& s) : s_(s) { set(true); }
    ~LinkBusy() { release(); }
    void release() {
        if (on_) set(false);
    }
private:
    void set(bool on) {
        on_ = on;
        if (s_.setLinkBusy) s_.setLinkBusy(on);
    }
    DownloadShell& s_;
    bool on_ = false;
};

bool writeDatFile(DownloadShell& s) {
    // A new file holds the controller's access codes: it is created for its owner alone before
    // the writer fills it (the writer keeps the permissions of the file it replaces).
    if (!QFileInfo::exists(M.CurrentDatFile)) {
        QFile f;
        try {
            CreatePrivateFile(f, M.CurrentDatFile);
        } catch (const TransferError&) {
            // The writer reports the folder's problem itself.
        }
    }
    const bool ok = s.fileWrite ? s.fileWrite() : false;
    if (!ok) {
        const QFileInfo fi(M.CurrentDatFile);
        if (fi.exists() && fi.size() == 0) QFile::remove(M.CurrentDatFile);
    }
    return ok;
}

} // namespace

QString NewDownloadFileName(const QString& folder, const QString& stamp) {
    const QString base = folder + QStringLiteral("/Dwnld_") + stamp;
    QString name = base + QStringLiteral(".dat");
    // A second download within the same minute must not overwrite the first one's file.
    for (int n = 2; QFileInfo::exists(name); ++n) name = base + QStringLiteral("_%1.dat").arg(n);
    return name;
}

void mnuVQ450Download() {
    DownloadShell& sh = downloadShell();
    try {
        if (sh.fCheckUnapplied && sh.fCheckUnapplied() != 0) return;

        if (!M.FileSaved) {
            const Answer a = MsgBox(
                QStringLiteral("You have not saved your current .DAT file changes.") + CRLF +
                    QStringLiteral("All changes will be lost unless you save the file.") + CRLF + CRLF +
                    QStringLiteral("Do you want to save the current .DAT file before downloading from the controller?"),
                QStringLiteral("UNSAVED CHANGES IN YOUR DAT FILE"), Icon::Exclamation, Buttons::YesNoCancel);
            if (a == Answer::Cancel) return;
            if (a == Answer::Yes && sh.mnuFileSaveAs) sh.mnuFileSaveAs();
        }

        if (M.ComPort == 0) {
            MsgBox(QStringLiteral("You may not download from the VQ-450 by radio (DTMF Mode)") + CRLF +
                       QStringLiteral("Please connect directly by cable (Serial Port Mode) and try again"),
                   QStringLiteral("Unable to download in DTMF Mode"), Icon::Exclamation);
            return;
        }

        if (MsgBox(QStringLiteral("Downloading will cause other operations of the VQ-450 to stop until "
                                  "the download is complete. Are you sure you want to do this?"),
                   QStringLiteral("Confirm Download"), Icon::Question, Buttons::YesNo) != Answer::Yes)
            return;

        LinkBusy busy(sh);
        const QString previousDatFile = M.CurrentDatFile;
        const QString previousCaption = sh.caption ? sh.caption() : QString();
        // The feature windows are gone from here on: after a failure no tab may reach them, and
        // no Save may write the empty model under the new name.
        auto failed = [&] {
            M.CurrentDatFile = previousDatFile;
            busy.release();
            if (sh.setCaption) sh.setCaption(previousCaption);
            if (sh.enableTabStrip) sh.enableTabStrip(false);
        };

        if (sh.fUnloadForms) sh.fUnloadForms();
        ClearAllSettings();
        M.DownloadCancel = false;

        Memfile = ProgramFile(QStringLiteral("download.mem"));
        APMemfile = ProgramFile(QStringLiteral("apdownload.mem"));
        const QString stamp = runtime().now().toString(QStringLiteral("yyyyMMdd_HHmm"));
        M.CurrentDatFile = NewDownloadFileName(ProgramFolder(), stamp);

        if (VQ450Download() != 0) {
            MsgBox(QStringLiteral("An error occurred during the download") + CRLF + CRLF +
                       QStringLiteral("The download is not complete and is not useable") + CRLF +
                       QStringLiteral("Please check your cables and connection to the controller and try again"),
                   QStringLiteral("Download Error"), Icon::Exclamation);
            failed();
            return;
        }

        WriteSetting(QStringLiteral("Main"), QStringLiteral("MemFile"), Memfile,
                     ProgramFile(QStringLiteral("tlx.ini")));

        if (LoadEram(Memfile) != 0) {
            MsgBox(QStringLiteral("An error occurred while decoding the download") + CRLF + CRLF +
                       QStringLiteral("The data is not complete and is not useable") + CRLF +
                       QStringLiteral("Please try the download again"),
                   QStringLiteral("ERAM Decode Error"), Icon::Exclamation);
            failed();
            return;
        }

        M.FromDownload = true;

        if (ui().messageWithDefault(
                QStringLiteral("Download Complete! Do you have the KX9 (Autopatch Option) installed?"),
                QStringLiteral("Download from KX9"), Icon::Question, Buttons::YesNo, Answer::No) == Answer::Yes) {
            QString reason;
            if (APDownload() != 0)
                reason = QStringLiteral("The Autopatch Option data could NOT be downloaded");
            else if (LoadAPEram(APMemfile) != 0)
                reason = QStringLiteral("An error occurred while decoding the autopatch data");
            if (!reason.isEmpty())
                MsgBox(reason + CRLF + CRLF +
                           QStringLiteral("The program will proceed without the Autopatch Option data"),
                       QStringLiteral("Download error"), Icon::Exclamation);
        }

        VersionDownload();  // a failed read leaves the version empty; the load then asks for it

        if (!writeDatFile(sh)) {  // the writer has shown its own box
            failed();
            return;
        }

        MsgBox(QStringLiteral("Your data has been downloaded and saved to file: ") + CRLF + M.CurrentDatFile +
                   CRLF + CRLF + QStringLiteral("where ") + stamp +
                   QStringLiteral(" is the date/time of the download in year month day hour minute "
                                  "(yyyymmdd_hhmm) format") +
                   CRLF + CRLF + QStringLiteral("The data will now be loaded into TLX"),
               QStringLiteral("Download from VQ450"), Icon::Information);

        if (sh.fileLoad) sh.fileLoad();
        busy.release();
        if (!M.DatLoaded) {
            if (sh.enableTabStrip) sh.enableTabStrip(false);
            return;
        }

        if (sh.fShowForms) sh.fShowForms();
        if (sh.fUpdateFilesList) sh.fUpdateFilesList(M.CurrentDatFile);
        if (sh.setCaption && sh.fGetCaption) sh.setCaption(sh.fGetCaption());
        if (sh.enableTabStrip) sh.enableTabStrip(true);
        if (sh.selectFirstTab) sh.selectFirstTab();
        if (M.ShowUnlockAfterLoad) {
            if (sh.showUnlockWindow) sh.showUnlockWindow();
            M.ShowUnlockAfterLoad = false;
        }
        if (sh.focusTimers) sh.focusTimers();
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("TLXMain"), QStringLiteral("mnuVQ450Download_Click"), QString(),
                    QStringLiteral("Error during VQ450 download"), 0, QString::fromLocal8Bit(e.what()));
    }
}

} // namespace tlx
