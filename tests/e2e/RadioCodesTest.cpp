// A DAT file whose lock code holds the terminator, opened in the real main window and then used by
// radio: the load says so and opens the access-code window, and no radio command keys the
// transmitter or plays a tone until the code is mended (the null sink recorded and decoded).
// Runs under scripts/with-pulse.sh; skipped when no PulseAudio server is reachable.
#include "ProgramWiring.h"
#include "ScriptedUi.h"
#include "SinkRecording.h"
#include "link/Link.h"
#include "link/RecordingSerialPort.h"
#include "model/Ini.h"
#include "model/Model.h"
#include "shell/FeatureWindows.h"
#include "shell/TLXMain.h"
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace tlx;

namespace {

bool pulseReachable() {
    QProcess info;
    info.start("pactl", {"info"});
    return info.waitForFinished(5000) && info.exitStatus() == QProcess::NormalExit && info.exitCode() == 0;
}

// Runs `act` on the modal window named `name` once it is up, then closes it.
void whenModal(const QString& name, std::function<void(QWidget*)> act) {
    QTimer::singleShot(10, [name, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != name) {
            whenModal(name, act);
            return;
        }
        act(modal);
        modal->close();
    });
}

} // namespace

class RadioCodesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        test::WireLikeTheApplication(home_);
    }
    void cleanupTestCase() { test::UnwireTheApplication(); }

    void lockCodeHoldingTheTerminatorIsNeverPlayed();

private:
    QTemporaryDir home_;
};

void RadioCodesTest::lockCodeHoldingTheTerminatorIsNeverPlayed() {
    const QString sink = qEnvironmentVariable("TLX_PULSE_SINK");
    if (sink.isEmpty()) QSKIP("TLX_PULSE_SINK not set: run under scripts/with-pulse.sh");
    for (const char* tool : {"pactl", "parec", "multimon-ng"})
        if (QStandardPaths::findExecutable(tool).isEmpty()) QSKIP("a sound tool is not installed");
    if (!pulseReachable()) QSKIP("no PulseAudio server reachable");

    // The fixture with the lock code "D221"; its terminator is "D".
    const QByteArray lock = "D221";
    const QString dat = home_.filePath("site.dat");
    {
        QFile in(QStringLiteral(TLX_UPLOAD_DATA) + "/golden.dat");
        QVERIFY(in.open(QIODevice::ReadOnly));
        QByteArray bytes = in.readAll();
        QVERIFY(bytes.contains("\nLock=9\r\n") && bytes.contains("\nTerminator=D\r\n"));
        bytes.replace("\nLock=9\r\n", "\nLock=" + lock + "\r\n");
        QFile out(dat);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    {
        QFile ini(home_.filePath("tlx.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Main]\r\nComPort=0\r\nDTMFComPort=1\r\nWhichSend=1\r\nSerialDelay=0\r\nInterdigitDelay=80\r\n"
                  "TxTemp=0\r\n");
    }
    ClearIniCache();
    M = Model{};

    test::ScriptedUi ui;
    RecordingSerialPort ptt;
    TLXMain main;
    main.endProgram = [] {};
    main.show();
    QApplication::setActiveWindow(&main);
    QVERIFY(QTest::qWaitForWindowActive(&main));
    M.ComPort = 0;
    M.DTMFComPort = 1;
    M.WhichSend = 1;
    M.InterdigitDelay = 80;  // repeated keys need a gap the decoder can see
    M.TxTemp = 0;

    // The load names the code and opens the access-code window.
    bool accessWindowOpened = false;
    whenModal("frmUnlock", [&](QWidget*) { accessWindowOpened = true; });
    ui.answerFile(dat);
    main.mnuFileOpen();
    QVERIFY(M.DatLoaded);
    QVERIFY(accessWindowOpened);
    QCOMPARE(M.Lock, QString::fromLatin1(lock));  // nothing was changed
    QCOMPARE(M.Terminator, QString("D"));
    bool named = false;
    for (const auto& m : ui.messages()) named = named || m.text.contains("Lock Code", Qt::CaseInsensitive);
    QVERIFY2(named, "no box named the lock code");
    ui.clear();

    // Everything that would play the lock code by radio, recorded from the sink.
    const QString raw = home_.filePath("rec.raw");
    QProcess parec;
    parec.setStandardOutputFile(raw);
    parec.start("parec", {"-d", sink + ".monitor", "--rate=22050", "--channels=1", "--format=s16le", "--raw",
                          "--latency-msec=10"});
    QVERIFY(parec.waitForStarted(5000));
    QVERIFY(test::RecordMore(raw, 500));

    whenModal("UpdateWindow", [](QWidget* w) { w->findChild<QPushButton*>("Update")->click(); });
    main.mnuVQ450Upload();
    QWidget* scheduler = main.featureWindow(FeatureForm::Scheduler);
    QVERIFY(scheduler);
    scheduler->findChild<QPushButton*>("ClockSet")->click();
    whenModal("ManualSendData", [](QWidget* w) {
        w->findChild<QLineEdit*>()->setText("123");
        w->findChild<QPushButton*>("cmdSend")->click();
    });
    main.MnuManualData();

    QVERIFY(test::RecordMore(raw, 500));
    parec.terminate();
    QVERIFY(parec.waitForFinished(5000));
    QProcess decoder;
    decoder.start("multimon-ng", {"-q", "-t", "raw", "-a", "DTMF", raw});
    QVERIFY(decoder.waitForFinished(20000));
    QString keys;
    for (const QString& line : QString::fromLatin1(decoder.readAllStandardOutput()).split('\n'))
        if (line.startsWith("DTMF: ")) keys += line.mid(6).trimmed();
    QCOMPARE(keys, QString());
    QCOMPARE(ptt.events, QStringList());  // the transmitter was never keyed

    // Each command refused with a box naming the code, and none claimed success.
    int refusals = 0;
    for (const auto& m : ui.messages()) {
        QVERIFY2(m.title != "Selective Update" && m.title != "Done", qPrintable(m.title + ": " + m.text));
        if (m.text.contains("lock code", Qt::CaseInsensitive)) ++refusals;
    }
    QCOMPARE(refusals, 3);

    M.FileSaved = true;
}

QTEST_MAIN(RadioCodesTest)
#include "RadioCodesTest.moc"
