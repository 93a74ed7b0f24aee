// The Download command: from the menu click to the downloaded DAT file loaded and shown.
#include "download/Download.h"
#include "download/Transfer.h"
#include "model/DatWriter.h"
#include "model/ErrorBox.h"
#include "model/Ini.h"
#include "model/Loader.h"
#include "model/Model.h"
#include "model/Platform.h"
#include "shell/ShellHooks.h"
#include <QFile>
#include <QFileInfo>
#include <exception>
#include <optional>

namespace tlx {

namespace {

const QString CRLF = QStringLiteral("\r\n");

// The new DAT file holds the controller's access codes: it is created for its owner alone before
// the writer fills it (the writer keeps the permissions of a file it replaces).
bool writeDatFile() {
    if (!QFileInfo::exists(M.CurrentDatFile)) {
        QFile f;
        try {
            CreatePrivateFile(f, M.CurrentDatFile);
        } catch (const TransferError&) {
            // The writer meets the same problem and reports it.
        }
    }
    const bool ok = FileWrite() == 0;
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
    MainServices* main = mainServices();
    try {
        if (main && main->fCheckUnapplied() != 0) return;

        if (!M.FileSaved) {
            const Answer a = MsgBox(
                QStringLiteral("You have not saved your current .DAT file changes.") + CRLF +
                    QStringLiteral("All changes will be lost unless you save the file.") + CRLF + CRLF +
                    QStringLiteral("Do you want to save the current .DAT file before downloading from the controller?"),
                QStringLiteral("UNSAVED CHANGES IN YOUR DAT FILE"), Icon::Exclamation, Buttons::YesNoCancel);
            if (a == Answer::Cancel) return;
            if (a == Answer::Yes && main) main->mnuFileSaveAs();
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

        // Menus, toolbar and tab strip stay off until the new file is loaded.
        std::optional<LinkBusy> busy;
        busy.emplace();
        const QString previousDatFile = M.CurrentDatFile;
        const QString previousCaption = main ? main->caption() : QString();
        // The feature windows are gone from here on: after a failure no tab may lead to them, and
        // no Save may write the empty model under the new name.
        auto failed = [&] {
            M.CurrentDatFile = previousDatFile;
            busy.reset();
            if (main) {
                main->setCaption(previousCaption);
                main->setTabStripEnabled(false);
            }
        };

        if (main) main->fUnloadForms();
        ClearAllSettings();
        M.DownloadCancel = false;

        Memfile = ProgramFile(QStringLiteral("download.mem"));
        APMemfile = ProgramFile(QStringLiteral("apdownload.mem"));
        if (main) {
            main->Memfile = Memfile;
            main->APMemfile = APMemfile;
        }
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

        if (!writeDatFile()) {  // the writer has shown its own boxes
            failed();
            return;
        }

        MsgBox(QStringLiteral("Your data has been downloaded and saved to file: ") + CRLF + M.CurrentDatFile +
                   CRLF + CRLF + QStringLiteral("where ") + stamp +
                   QStringLiteral(" is the date/time of the download in year month day hour minute "
                                  "(yyyymmdd_hhmm) format") +
                   CRLF + CRLF + QStringLiteral("The data will now be loaded into TLX"),
               QStringLiteral("Download from VQ450"), Icon::Information);

        FileLoad();
        busy.reset();
        if (!M.DatLoaded) {
            if (main) main->setTabStripEnabled(false);
            return;
        }

        if (main) {
            main->fShowForms();
            main->fUpdateFilesList(M.CurrentDatFile);
            main->setCaption(main->fGetCaption());
            main->setTabStripEnabled(true);
            main->selectFirstTab();
        }
        if (M.ShowUnlockAfterLoad) {
            RunShellCommand(ShellCommand::AccessCodes);
            M.ShowUnlockAfterLoad = false;
        }
        if (main) main->focusFeatureWindow(0);  // the Timers window
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("TLXMain"), QStringLiteral("mnuVQ450Download_Click"), QString(),
                    QStringLiteral("Error during VQ450 download"), 7, QString::fromLocal8Bit(e.what()));
    }
}

} // namespace tlx
