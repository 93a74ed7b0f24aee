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
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace tlx;

namespace {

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
    const QString why = test::SinkUnavailable();
    if (!why.isEmpty()) QSKIP(qPrintable(why));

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
    QWidget* scheduler = main.featureWindow(FeatureForm::Scheduler);
    QVERIFY(scheduler);
    const QString keys = test::SinkKeys(home_.filePath("rec.raw"), [&] {
        whenModal("UpdateWindow", [](QWidget* w) { w->findChild<QPushButton*>("Update")->click(); });
        main.mnuVQ450Upload();
        scheduler->findChild<QPushButton*>("ClockSet")->click();
        whenModal("ManualSendData", [](QWidget* w) {
            w->findChild<QLineEdit*>()->setText("123");
            w->findChild<QPushButton*>("cmdSend")->click();
        });
        main.MnuManualData();
    });
    QCOMPARE(keys, QString());
    QCOMPARE(ptt.events, QStringList());  // the transmitter was never keyed

    // Each command refused with a box naming the code, and none claimed success.
    int refusals = 0;
    for (const auto& m : ui.messages()) {
        QVERIFY2(m.title != "Selective Update" && m.title != "Done", qPrintable(m.title + ": " + m.text));
        if (m.title == "Access Code and Terminator Conflict" && m.text.startsWith("The lock code")) ++refusals;
    }
    QCOMPARE(refusals, 3);

    M.FileSaved = true;
}

QTEST_MAIN(RadioCodesTest)
#include "RadioCodesTest.moc"
