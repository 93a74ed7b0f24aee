// The Configure menu: ports, PTT line and delays, their ticks and tlx.ini at once.
#include "ShellFixture.h"
#include "link/Link.h"
#include "shell/LinkSettings.h"
#include <QAction>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

using namespace tlx;
using namespace tlx::test;

// A pseudo-terminal standing in for a serial port that exists.
class Pty {
public:
    // The other end can be opened only after grantpt and unlockpt, so the path is set when both
    // succeed and stays empty otherwise. O_NOCTTY keeps the terminal from becoming the controlling
    // terminal of the test process. ptsname returns a shared buffer, which is copied at once.
    Pty() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) path_ = QString::fromLocal8Bit(ptsname(master_));
    }
    // The device path works only while the master is open, so a Pty must outlive its use as a
    // port.
    ~Pty() { if (master_ >= 0) ::close(master_); }
    QString path() const { return path_; }
private:
    // -1 means that nothing was opened and nothing is to be closed.
    int master_ = -1;
    QString path_;
};

// After a menu command the tests compare the tick, the value in M and the entry in tlx.ini, since
// the command must bring all of them up to date at once.
class LinkSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void leadingNumber_data();
    void leadingNumber();
    void cablePortMissingDevice();
    void cablePortClearsPtt();
    void pttLineInSerialMode();
    void serialDelay();
    void interdigitAndKeyUpDelays();
    void iniKeyOrderAfterCommands();
};

// The expected column is the result after rounding, because the test runs both functions together.
void LinkSettingsTest::leadingNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("rounded");
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("word") << "abc" << 0.0;
    QTest::newRow("plain") << "250" << 250.0;
    QTest::newRow("blanks and unit") << "  70ms" << 70.0;
    // A tie goes to the even neighbour: 2.5 gives 2, while 3.5 in the next row gives 4.
    QTest::newRow("half to even down") << "2.5" << 2.0;
    QTest::newRow("half to even up") << "3.5" << 4.0;
    QTest::newRow("fraction") << "1.6" << 2.0;
    QTest::newRow("negative") << "-5" << -5.0;
    // The exponent is read as part of the number, 1 x 1000, and reading stops at the x.
    QTest::newRow("exponent") << "1e3x" << 1000.0;
    // An exponent without digits is dropped and the 7 before it is kept.
    QTest::newRow("dangling exponent") << "7e" << 7.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    // Half lies between 0 and 1, and the tie goes to the even 0.
    QTest::newRow("point fraction") << ".5" << 0.0;
}

void LinkSettingsTest::leadingNumber() {
    QFETCH(QString, text);
    QFETCH(double, rounded);
    QCOMPARE(RoundHalfEven(LeadingNumber(text)), rounded);
}

void LinkSettingsTest::cablePortMissingDevice() {
    ShellEnv env;
    // The [Ports] section maps a COM name to a device path, so the port is missing on every
    // machine that runs the test.
    WriteSetting("Ports", "COM3", env.path("no-such-tty"), env.iniPath());
    auto w = env.makeMain();
    w->mnuComItem(3)->trigger();
    QCOMPARE(env.ui.messages().size(), 1);
    const Shown m = env.ui.messages()[0];
    QCOMPARE(m.text, QString("ComPort 3 does not currently exist on this system.\r\n\r\nThis is normal in Windows if "
                             "you are using a USB cable and you do not currently have the cable plugged into the "
                             "computer."));
    QCOMPARE(m.title, QString("Com Port"));
    QCOMPARE(m.icon, Icon::Information);
    // The choice stays: ticked, set and stored.
    QVERIFY(w->mnuComItem(3)->isChecked());
    QCOMPARE(M.ComPort, int16_t(3));
    QCOMPARE(env.ini("ComPort"), QString("3"));
    // Choosing a cable port also stores 0 for the PTT port; the two exclude each other.
    QCOMPARE(env.ini("DTMFComPort"), QString("0"));
    QVERIFY(!MSComm2().isOpen());
}

void LinkSettingsTest::cablePortClearsPtt() {
    ShellEnv env;
    // Declared before the window, so the window is destroyed first and the device outlasts it.
    Pty pty;
    QVERIFY(!pty.path().isEmpty());
    WriteSetting("Ports", "COM2", pty.path(), env.iniPath());
    WriteSetting("Ports", "COM5", pty.path(), env.iniPath());
    auto w = env.makeMain();
    w->mnuDTMFComItem(5)->trigger();
    w->menuItem("mnuUseDTMFDTR")->trigger();
    QVERIFY(w->mnuDTMFComItem(5)->isChecked());
    QVERIFY(w->menuItem("mnuUseDTMFDTR")->isChecked());
    QCOMPARE(M.DTMFComPort, int16_t(5));
    // 1 stands for the DTR line and 2 for RTS.
    QCOMPARE(M.WhichSend, int16_t(1));

    w->mnuComItem(2)->trigger();
    QVERIFY(env.ui.messages().isEmpty());  // the port exists
    QVERIFY(w->mnuComItem(2)->isChecked());
    // No PTT port may stay ticked, not just the one chosen before.
    for (int n = 1; n <= 8; ++n) QVERIFY(!w->mnuDTMFComItem(n)->isChecked());
    QVERIFY(!w->menuItem("mnuUseDTMFDTR")->isChecked());
    QVERIFY(!w->menuItem("mnuUseDTMFRTS")->isChecked());
    QCOMPARE(M.ComPort, int16_t(2));
    QCOMPARE(M.DTMFComPort, int16_t(0));
    QCOMPARE(M.WhichSend, int16_t(1));  // kept
    QCOMPARE(env.ini("DTMFComPort"), QString("0"));
    QCOMPARE(env.ini("ComPort"), QString("2"));
    QVERIFY(!MSComm2().isOpen());

    // Choosing the same item again keeps it ticked.
    w->mnuComItem(2)->trigger();
    // A checkable QAction flips when triggered, so a second choice would clear the tick if the
    // command did not set it again.
    QVERIFY(w->mnuComItem(2)->isChecked());
}

void LinkSettingsTest::pttLineInSerialMode() {
    ShellEnv env;
    // Written before makeMain, since the window takes its ticks from tlx.ini as it is built.
    env.writeFile(env.iniPath(), "[Main]\r\nComPort=4\r\nDTMFComPort=0\r\n");
    auto w = env.makeMain();
    QVERIFY(w->mnuComItem(4)->isChecked());
    w->menuItem("mnuUseDTMFRTS")->trigger();
    QVERIFY(env.ui.messages().isEmpty());  // no port test
    QVERIFY(!w->mnuComItem(4)->isChecked());
    QVERIFY(w->menuItem("mnuUseDTMFRTS")->isChecked());
    QVERIFY(!w->menuItem("mnuUseDTMFDTR")->isChecked());
    // Choosing a PTT line leaves cable mode even though no PTT port is set, so both port numbers
    // are 0 now.
    QCOMPARE(M.ComPort, int16_t(0));
    QCOMPARE(M.WhichSend, int16_t(2));
    QCOMPARE(M.DTMFComPort, int16_t(0));
    QCOMPARE(env.ini("ComPort"), QString("0"));
    QCOMPARE(env.ini("WhichSend"), QString("2"));

    w->menuItem("mnuUseDTMFDTR")->trigger();
    QVERIFY(w->menuItem("mnuUseDTMFDTR")->isChecked());
    QVERIFY(!w->menuItem("mnuUseDTMFRTS")->isChecked());
    QCOMPARE(env.ini("WhichSend"), QString("1"));
}

void LinkSettingsTest::serialDelay() {
    ShellEnv env;
    auto w = env.makeMain();
    // Three answers for one command: it asks again until the number lies between 0 and 1.
    env.ui.answerInput("5");
    env.ui.answerInput("-1");
    env.ui.answerInput("0");
    w->menuItem("mnuSerialDelay")->trigger();
    // Prompt, refusal of 5, prompt, refusal of -1, and the prompt that takes 0.
    QCOMPARE(env.ui.shown.size(), 5);
    QCOMPARE(env.ui.shown[0].kind, QString("input"));
    QCOMPARE(env.ui.shown[0].text, QString("Enter the delay time in milliseconds (1ms max)"));
    QCOMPARE(env.ui.shown[0].title, QString("Serial Port Delay"));
    QCOMPARE(env.ui.shown[0].initial, QString("0"));
    QCOMPARE(env.ui.shown[1].text, QString("Value may be no greater than 1"));
    QCOMPARE(env.ui.shown[1].title, QString("TLX"));
    QCOMPARE(env.ui.shown[1].icon, Icon::None);
    // After a refusal the prompt offers the maximum instead of the old value.
    QCOMPARE(env.ui.shown[2].initial, QString("1"));
    QCOMPARE(env.ui.shown[3].kind, QString("message"));  // a negative wait is refused too
    QCOMPARE(env.ui.shown[4].kind, QString("input"));
    QCOMPARE(M.SerialDelay, 0);
    QCOMPARE(env.ini("SerialDelay"), QString("0"));

    env.ui.clear();
    env.ui.answerInput("1 ms");
    w->mnuSerialDelay();
    QCOMPARE(env.ui.shown[0].initial, QString("0"));
    QCOMPARE(M.SerialDelay, 1);
    QCOMPARE(env.ini("SerialDelay"), QString("1 ms"));  // as typed

    env.ui.clear();
    w->mnuSerialDelay();  // Cancel: the empty answer, 0
    // The prompt offers the number held in M; the stored text would have been "1 ms".
    QCOMPARE(env.ui.shown[0].initial, QString("1"));
    QCOMPARE(M.SerialDelay, 0);
    // The raw bytes are checked because env.ini() gives an empty text for a missing key as well.
    QVERIFY(env.iniBytes().contains("SerialDelay=\r\n"));
}

void LinkSettingsTest::interdigitAndKeyUpDelays() {
    ShellEnv env;
    env.writeFile(env.iniPath(), "[Main]\r\nComPort=3\r\nDTMFDelay=80\r\nTxTemp=400\r\n");
    auto w = env.makeMain();

    env.ui.answerInput("-5");
    // Far above 2147483647, the largest 32-bit int, so it must be refused and not wrapped.
    env.ui.answerInput("99999999999");
    env.ui.answerInput("120ms");
    w->menuItem("mnuDTMFDelay")->trigger();
    QCOMPARE(env.ui.shown[0].text, QString("Enter the delay time in milliseconds"));
    QCOMPARE(env.ui.shown[0].title, QString("DTMF Interdigit Delay"));
    QCOMPARE(env.ui.shown[0].initial, QString("80"));
    // Odd indexes are the refusals of -5 and the oversized number; the prompts lie between them.
    QCOMPARE(env.ui.shown[1].kind, QString("message"));
    QCOMPARE(env.ui.shown[3].kind, QString("message"));
    QCOMPARE(M.InterdigitDelay, 120);
    QCOMPARE(env.ini("DTMFDelay"), QString("120ms"));
    QCOMPARE(M.ComPort, int16_t(3));  // left alone
    QVERIFY(w->mnuComItem(3)->isChecked());

    env.ui.clear();
    w->mnuDTMFDelay();  // Cancel
    QCOMPARE(env.ui.shown[0].initial, QString("120ms"));  // read from tlx.ini now
    QCOMPARE(M.InterdigitDelay, 0);
    QVERIFY(env.iniBytes().contains("DTMFDelay=\r\n"));

    env.ui.clear();
    // The largest value that fits is accepted at the first prompt, which marks the upper limit.
    env.ui.answerInput("2147483647");
    w->menuItem("mnuConfigureTXDelay")->trigger();
    QCOMPARE(env.ui.shown.size(), 1);
    QCOMPARE(env.ui.shown[0].text, QString("Enter the delay time in milliseconds"));
    QCOMPARE(env.ui.shown[0].initial, QString("400"));
    QVERIFY(env.ui.shown[0].title.contains("KeyUp"));
    QCOMPARE(M.TxTemp, 2147483647);
    QCOMPARE(env.ini("TxTemp"), QString("2147483647"));
    QCOMPARE(M.ComPort, int16_t(3));
    QCOMPARE(env.ini("ComPort"), QString("3"));
}

// A new key goes to the end of its section and a known key is rewritten in place. ComPort
// therefore stays first although the later PTT choice sets it from 1 back to 0.
void LinkSettingsTest::iniKeyOrderAfterCommands() {
    ShellEnv env;
    WriteSetting("Ports", "COM1", env.path("absent"), env.iniPath());
    WriteSetting("Ports", "COM6", env.path("absent"), env.iniPath());
    auto w = env.makeMain();
    w->mnuComItem(1)->trigger();
    w->mnuDTMFComItem(6)->trigger();
    w->menuItem("mnuUseDTMFRTS")->trigger();
    env.ui.answerInput("1");
    w->mnuSerialDelay();
    env.ui.answerInput("60");
    w->mnuDTMFDelay();
    env.ui.answerInput("500");
    w->mnuConfigureTXDelay();
    w->mnuFileExit();
    const QString expected = QString("[Ports]\r\nCOM1=%1\r\nCOM6=%1\r\n[Main]\r\nComPort=0\r\nDTMFComPort=6\r\n"
                                     "WhichSend=2\r\nSerialDelay=1\r\nDTMFDelay=60\r\nTxTemp=500\r\n")
                                 .arg(env.path("absent"));
    const QString ini = QString::fromLocal8Bit(env.iniBytes());
    // Only the start is compared in full, because the window geometry that follows depends on the
    // desktop. On failure the whole file is printed.
    QVERIFY2(ini.startsWith(expected), qPrintable(ini));
    QVERIFY(ini.contains("\r\nWindow Width="));
    QVERIFY(ini.endsWith("Window State=0\r\n"));
}

QTEST_MAIN(LinkSettingsTest)
#include "tst_linksettings.moc"
