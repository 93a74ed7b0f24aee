// The download's progress window on the offscreen platform.
#include "ScriptedUi.h"
#include "download/ui/ProgressBar.h"
#include "model/Model.h"
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include "SimClient.h"
#include "link/Link.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

using namespace tlx;

class ProgressBarTest : public QObject {
    Q_OBJECT
private slots:
    // Takes one ProgressBarWindow through the download and the two decode steps. Each step must
    // show its own label and hide the others, and must show the bar only when asked to.
    void stepsShowTheirControls() {
        ProgressBarWindow pw;
        pw.showStep("Downloading From VQ450", DownloadProgress::Label::Downloading, true, 4096);
        ProgressBar* w = pw.window();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        // A modal window would block input to the rest of the program by itself; this one must
        // not.
        QVERIFY(!w->isModal());
        QCOMPARE(w->windowTitle(), QString("Downloading From VQ450"));
        QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(w->Label1->text(), QString("Please Wait"));
        QCOMPARE(w->lblDownloading->text(), QString("Downloading Data"));
        QCOMPARE(w->lblDecodeController->text(), QString("Decoding Controller Data"));
        QCOMPARE(w->lblDecodeAP->text(), QString("Decoding Autopatch Data"));
        QVERIFY(w->lblDownloading->isVisible());
        QVERIFY(!w->lblDecodeController->isVisible());
        QVERIFY(!w->lblDecodeAP->isVisible());
        QVERIFY(w->ProgressBar1->isVisible());
        QCOMPARE(w->ProgressBar1->maximum(), 4096);
        QCOMPARE(w->ProgressBar1->value(), 0);
        QCOMPARE(w->Cancel->text(), QString("&Escape"));
        pw.setBarValue(300);
        QCOMPARE(w->ProgressBar1->value(), 300);

        pw.hideWindow();
        // Unloading drops the window, and a pointer taken earlier must not be used after it. That
        // is why w is fetched again after the next showStep.
        pw.unloadWindow();
        QVERIFY(!pw.window());

        pw.showStep("Decoding ERAM", DownloadProgress::Label::DecodeController, false, 0);
        w = pw.window();
        QVERIFY(w->lblDecodeController->isVisible());
        QVERIFY(!w->lblDownloading->isVisible());
        QVERIFY(!w->ProgressBar1->isVisible());
        QCOMPARE(w->windowTitle(), QString("Decoding ERAM"));
        // Hiding, unlike unloading, keeps the window alive, so w stays valid here and in the step
        // that follows.
        pw.hideWindow();
        QVERIFY(!w->isVisible());

        pw.showStep("Decode AP", DownloadProgress::Label::DecodeAP, false, 0);
        QCOMPARE(pw.window(), w);  // hidden, not unloaded: the same window comes back
        QVERIFY(w->lblDecodeAP->isVisible());
        QVERIFY(!w->lblDecodeController->isVisible());
    }

    // The button and the Escape key only set M.DownloadCancel. The window must stay up, because
    // the transfer takes it down itself once it has seen the flag.
    void escapeOnlyAsksTheTransferToStop() {
        ProgressBarWindow pw;
        pw.showStep("Downloading From Autopatch", DownloadProgress::Label::Downloading, true, 10);
        ProgressBar* w = pw.window();
        // Reset before each action, so a flag left by the one before cannot pass for a new one.
        M.DownloadCancel = false;
        QTest::mouseClick(w->Cancel, Qt::LeftButton);
        QVERIFY(M.DownloadCancel);
        QVERIFY(w->isVisible());

        M.DownloadCancel = false;
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(M.DownloadCancel);
        QVERIFY(w->isVisible());


        M.DownloadCancel = false;
        w->close();  // the title bar offers no close, and nothing else may close it
        QVERIFY(w->isVisible());
        QVERIFY(!M.DownloadCancel);
    }

    // A click on the real window's button while the memory download runs.
    void escapeDuringTheMemoryDownload() {
        QTemporaryDir home;
        qputenv("TLX_HOME", home.path().toLocal8Bit());
        sim::SimProcess sim;
        QVERIFY2(sim.start(), sim.error().c_str());
        {
            QFile ini(home.filePath("tlx.ini"));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("[Ports]\r\nCOM1=" + QByteArray::fromStdString(sim.devicePath()) + "\r\n");
        }
        ClearAllSettings();
        M.ComPort = 1;
        // The transfer writes to this global path, so it is pointed into the temporary folder.
        Memfile = home.filePath("download.mem");
        test::ScriptedUi ui;
        ProgressBarWindow pw;
        // pw is a local object while the progress pointer is global, so the earlier pointer is
        // kept and put back before pw goes away.
        DownloadProgress* previous = setDownloadProgress(&pw);
        // Click once the bar has passed 300: the click is handled by the transfer's event pass.
        QTimer clicker;
        QObject::connect(&clicker, &QTimer::timeout, [&] {
            // The timer can fire before the first step creates the window and after it is
            // unloaded, so the pointer is tested before the bar is read.
            if (pw.window() && pw.window()->ProgressBar1->value() >= 300) {
                // Stopped before the click, so the transfer gets exactly one.
                clicker.stop();
                pw.window()->Cancel->click();
            }
        });
        clicker.start(1);
        const int16_t result = VQ450Download();
        // Comes before the checks: a failed QCOMPARE returns at once, and the global pointer would
        // then be left on a destroyed object.
        setDownloadProgress(previous);
        QCOMPARE(result, int16_t(8));
        QCOMPARE(ui.messages().size(), qsizetype(1));
        QCOMPARE(ui.messages()[0].text, QString("Download Canceled. Click OK to return to TLX"));
        QVERIFY(!pw.window());  // the memory download unloads its window
        qunsetenv("TLX_HOME");
    }
};

QTEST_MAIN(ProgressBarTest)
#include "ProgressBarTest.moc"
