// The Download command from the real main window's menu, with the real progress window, against
// the simulator: the new file ends up loaded and shown.
#include "EramFixture.h"
#include "ScriptedUi.h"
#include "SimClient.h"
#include "download/Download.h"
#include "download/ui/InstallDownload.h"
#include "download/ui/ProgressBar.h"
#include "link/Link.h"
#include "model/Ini.h"
#include "model/Model.h"
#include "shell/ShellHooks.h"
#include "shell/TLXMain.h"
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QTabBar>
#include <QTemporaryDir>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

using namespace tlx;

class MainWindowDownloadTest : public QObject {
    Q_OBJECT
private slots:
    void downloadFromTheMenu() {
        QTemporaryDir home;
        // Must be set before anything looks for tlx.ini, so that settings and downloaded files
        // stay in the temporary folder.
        qputenv("TLX_HOME", home.path().toLocal8Bit());
        const std::string image = home.filePath("image.txt").toStdString();
        const test::Image fixture = test::FixtureImage();
        QVERIFY(sim::writeImageFile(image, std::vector<int>(fixture.b.begin(), fixture.b.end())));
        // The simulator reports a version that begins with the FirmwarePrefix set in M below.
        sim::SimProcess sim({"--image", image, "--version", "5280"});
        QVERIFY2(sim.start(), sim.error().c_str());
        {
            // The inner block destroys the QFile, which flushes and closes the ini before the
            // program reads it.
            QFile ini(home.filePath("tlx.ini"));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("[Main]\r\nComPort=1\r\n[Ports]\r\nCOM1=" + QByteArray::fromStdString(sim.devicePath()) + "\r\n");
        }
        // Values cached from another ini would otherwise hide the port entry just written.
        ClearIniCache();
        M = Model{};
        M.FirmwarePrefix = "52";
        test::ScriptedUi ui;
        ui.answer(Answer::Yes);  // Confirm Download
        ui.answer(Answer::No);   // no autopatch option
        // Emptied first, so the handler that runs later is the one InstallDownloadCommand puts in.
        SetCommandHandler(ShellCommand::Download, nullptr);
        InstallDownloadCommand();

        TLXMain w;
        w.endProgram = [] {};
        w.show();
        M.ComPort = 1;
        QAction* item = w.findChild<QAction*>("mnuVQ450Download");
        QVERIFY(item);
        QCOMPARE(item->text(), QString("Download from VQ450"));

        // While the transfer runs, the menus and the tab strip are off and the progress window shows.
        bool sawBusy = false;
        QTimer watch;
        // trigger() does not return until the command has finished, so the state in between can be
        // seen only from a timer that fires while the transfer processes events.
        connect(&watch, &QTimer::timeout, [&] {
            if (auto* p = w.findChild<ProgressBar*>(); p && p->isVisible())
                sawBusy = sawBusy || (!w.menuBar()->isEnabled() && !w.SSTab1()->isEnabled());
        });
        watch.start(5);
        item->trigger();
        watch.stop();

        QVERIFY(sawBusy);
        const QString dat = M.CurrentDatFile;
        QVERIFY2(QFileInfo(dat).fileName().startsWith("Dwnld_"), qPrintable(dat));
        QVERIFY(QFileInfo::exists(dat));
        QVERIFY(M.DatLoaded);
        QVERIFY(M.FromDownload);
        // A value from the fixture image, which shows that the bytes were decoded and not merely
        // saved.
        QCOMPARE(M.HangTime[2], QString("17"));
        QVERIFY(w.windowTitle().contains(QFileInfo(dat).fileName()));
        QVERIFY(w.SSTab1()->isEnabled());
        QCOMPARE(w.SSTab1()->currentIndex(), 0);
        QVERIFY(w.menuBar()->isEnabled());
        // The window may have been destroyed or only hidden; either is accepted.
        QVERIFY(!w.findChild<ProgressBar*>() || !w.findChild<ProgressBar*>()->isVisible());
        QCOMPARE(ReadSetting("Main", "MemFile", home.filePath("tlx.ini")), home.filePath("download.mem"));
        // The handler, the port and the environment variable belong to the whole process, so they
        // are put back here.
        SetCommandHandler(ShellCommand::Download, nullptr);
        CloseSerialPort();
        qunsetenv("TLX_HOME");
    }
};

QTEST_MAIN(MainWindowDownloadTest)
#include "MainWindowDownloadTest.moc"
