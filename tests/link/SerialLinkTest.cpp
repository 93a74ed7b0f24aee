// The serial command link against a controller stand-in on a pseudo-terminal.
#include "LinkTestSupport.h"
#include "PtyResponder.h"
#include "link/RecordingSerialPort.h"
#include <QElapsedTimer>

using namespace tlx;
using namespace tlx::test;

namespace {

const QString kAckTitle = "VQ450 Communications Error";
const QString kNackReason = "TLX receive a NACK from the VQ450 after sending it a command string";
const QString kTimeoutReason = "TLX did not receive a valid response from the VQ450 after sending it a command string";

// The whole text expected in the box after a failed command. The step names the place in
// CheckInput that gave up: "Check for NACK" for a refusal, "Check ErrorCounter" for the time-out,
// "Get InputBuffer" for a port lost while waiting. The last two share one reason text, so only the
// step tells them apart.
QString commBox(const QString& reason, const QString& command, const QString& response, const QString& step) {
    return crlf({reason, "", "The command string send was: ", command, "", "The last response from the VQ450 was: ",
                 response, "", "Location = Declarations: CheckInput: " + step, "", "Update will terminate"});
}

// Only the port number in the first line varies; the rest is compared word for word.
QString serialPortErrorBox(int port) {
    return crlf({"COM" + QString::number(port) + " could not be opened", "",
                 "This is most likely caused by one of the following reasons:",
                 "1. Your serial cable (or USB cable) is not connected to the computer",
                 "2. You have configured TLX with the wrong serial port (Configure TLX --> Use Serial Port --> Com#)",
                 "3. You are using a USB cable and have not loaded the drivers for the USB-to-serial adapter",
                 "4. You do not have power to the VQ-450",
                 "5. Your USB-to-serial adapter is not working properly (often happens with less expensive adapters based on the 'Prolific' adapter chip)",
                 "6. The serial port is in use by another program", "", "Please check your connections and try again"});
}

class SerialLinkTest : public LinkTest {
protected:
    // Opens COM1 on the responder's terminal.
    void openOn(PtyResponder& pty) {
        // The binding has to be in place before the open, which looks up the device for the port.
        bindPorts({{1, pty.devicePath()}});
        OpenSerialPort();
        ASSERT_FALSE(M.PortError);
        ASSERT_TRUE(MSComm2().isOpen());
    }
    // One command as every sender sends it.
    void command(const QString& text) {
        // The CR goes on the wire and into LastCommand, but CheckInput gets the bare text, which
        // is also the form the failure box shows.
        SendStr(text + "\r");
        M.LastCommand = text + "\r";
        CheckInput(text);
    }
};

// One answer of the controller and the verdict expected for it. The writes go out separately with
// gapMs before each, so a case can split a reply over several reads or put it all into one.
struct ReplyCase {
    const char* name;
    std::vector<QByteArray> writes;
    int gapMs;
    bool refused;
    const char* shownResponse;  // the box's "last response" line when refused
};

class ReplyTest : public SerialLinkTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(ReplyTest, JudgedByTheFirstCharacterOfALine) {
    const ReplyCase& c = GetParam();
    PtyResponder pty([&](const QByteArray&) { return PtyReply{c.writes, c.gapMs}; });
    openOn(pty);
    command("1*20011");
    // The responder stores a line before it asks the handler for the answer, so once CheckInput
    // has judged an answer the line is certain to be here and no waitForLines is needed.
    EXPECT_EQ(pty.lines(), std::vector<QByteArray>{"1*20011"});
    EXPECT_EQ(pty.received(), QByteArray("1*20011\r"));  // exactly the string and its CR
    EXPECT_EQ(M.CommError, c.refused);
    if (!c.refused) {
        // A wait may end at the "+" with the CR LF behind it still unread or not yet written. This
        // second round shows that such a remainder is not taken for the answer to the next
        // command.
        command("1*20012");  // the next answer, in the same form, is judged the same way
        EXPECT_FALSE(M.CommError);
    }
    if (c.refused) {
        ASSERT_EQ(ui.messages().size(), 1);
        const Shown box = ui.messages().first();
        EXPECT_EQ(box.text, commBox(kNackReason, "1*20011", c.shownResponse, "Check for NACK"));
        EXPECT_EQ(box.title, kAckTitle);
        EXPECT_EQ(box.icon, Icon::Exclamation);
        EXPECT_EQ(box.buttons, Buttons::Ok);
    } else {
        EXPECT_TRUE(ui.messages().isEmpty());
    }
}

// Bare "+" and "-" must be judged without a line end, since none ever comes. Empty lines from a
// leading CR LF are passed over and do not appear in the box: "\r\n-" is shown as "-". In
// PlusInsideALineIsNoReply the line "x+" starts with x and is skipped, then 20 ms later "-"
// refuses the command.
INSTANTIATE_TEST_SUITE_P(Replies, ReplyTest,
    ::testing::Values(
        ReplyCase{"PlusCrLf", {"+\r\n"}, 0, false, ""},
        ReplyCase{"BarePlus", {"+"}, 0, false, ""},
        ReplyCase{"PlusWithMore", {"+OK 1*20011\r\n"}, 0, false, ""},
        ReplyCase{"CrLfPlusInOneRead", {"\r\n+"}, 0, false, ""},
        ReplyCase{"CrLfThenPlus", {"\r\n", "+\r\n"}, 30, false, ""},
        ReplyCase{"SplitByteByByte", {"\r", "\n", "+", "\r", "\n"}, 15, false, ""},
        ReplyCase{"NoiseLineThenPlus", {"?\r\n", "+\r\n"}, 20, false, ""},
        ReplyCase{"NoiseAndPlusInOneRead", {"?x\r\n+\r\n"}, 0, false, ""},
        // A "+" or "-" inside a line is no reply: the next line's first character decides.
        ReplyCase{"PlusInsideALineIsNoReply", {"x+\r\n", "-\r\n"}, 20, true, "-"},
        ReplyCase{"MinusInsideALineIsNoReply", {"E-1\r\n", "+\r\n"}, 20, false, ""},
        ReplyCase{"Minus", {"-\r\n"}, 0, true, "-"},
        ReplyCase{"MinusWithText", {"-E7\r\n"}, 0, true, "-E7"},
        ReplyCase{"CrLfMinus", {"\r\n-"}, 0, true, "-"},
        ReplyCase{"MinusSplit", {"\r", "\n", "-E7\r\n"}, 10, true, "-E7"}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

// Masking belongs to the box alone: the four digits after 9000 become asterisks there, while the
// controller must receive them unchanged.
TEST_F(SerialLinkTest, RefusalBoxMasksAnAccessCode) {
    PtyResponder pty([](const QByteArray&) { return PtyReply{{"-\r\n"}}; });
    openOn(pty);
    command("2*90001234");
    EXPECT_EQ(pty.lines(), std::vector<QByteArray>{"2*90001234"});  // the wire carries the code itself
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().first().text, commBox(kNackReason, "2*9000****", "-", "Check for NACK"));
}

// What follows 9000, 9010 or 9020 is replaced character for character, letters and # included, so
// "A#9" becomes three asterisks, and a closing CR survives. The code number counts only directly
// after the asterisk: 1*40049990001 has 9000 further in and stays as it is. With nothing after the
// number, as in 1*9000, there is nothing to mask.
TEST(MaskAccessCodes, EveryAccessCommand) {
    EXPECT_EQ(MaskAccessCodes("2*90001234"), "2*9000****");
    EXPECT_EQ(MaskAccessCodes("1*9010A#9\r"), "1*9010***\r");
    EXPECT_EQ(MaskAccessCodes("*9020#"), "*9020*");
    EXPECT_EQ(MaskAccessCodes("1*9000"), "1*9000");
    EXPECT_EQ(MaskAccessCodes("1*20011"), "1*20011");
    EXPECT_EQ(MaskAccessCodes("1*40049990001"), "1*40049990001");
}

TEST_F(SerialLinkTest, SilenceTimesOutAfterNineTicksOfVirtualTime) {
    PtyResponder pty([](const QByteArray&) { return PtyReply{}; });
    openOn(pty);
    // Replaces the clock the link waits on, so nine seconds pass in rt.ms while the test itself
    // takes far less.
    PassingRuntime rt;
    QElapsedTimer real;
    real.start();
    command("1*20011");
    const qint64 elapsed = rt.ms;
    EXPECT_TRUE(M.CommError);
    // Nine ticks of one second give 9000 as the floor; the 200 ms above it leave room for the
    // steps of the wait. The limit on real time proves that the wait did not run on the real
    // clock.
    EXPECT_GE(elapsed, 9000);
    EXPECT_LT(elapsed, 9200);
    EXPECT_LT(real.elapsed(), 5000);
    // The wait must switch its timer off on the failure path too, or ticks would go on counting
    // after the command.
    EXPECT_FALSE(SerialTimerEnabled(1));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().first().text, commBox(kTimeoutReason, "1*20011", "", "Check ErrorCounter"));
    EXPECT_EQ(ui.messages().first().title, kAckTitle);
}

TEST_F(SerialLinkTest, TextThatIsNoReplyDoesNotRestartTheCount) {
    // The two writes join into one line, "?E", which begins with neither "+" nor "-". The box
    // shows it as the last response, but it must not buy the controller more time.
    PtyResponder pty([](const QByteArray&) { return PtyReply{{"?", "E\r\n"}, 5}; });
    openOn(pty);
    PassingRuntime rt;
    command("1*20011");
    EXPECT_TRUE(M.CommError);
    EXPECT_LT(rt.ms, 9200);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().first().text, commBox(kTimeoutReason, "1*20011", "?E", "Check ErrorCounter"));
}

TEST_F(SerialLinkTest, EndlessTextThatIsNoReplyStillTimesOut) {
    // The 2000 writes at 2 ms apart keep text coming for at least four real seconds, all of it one
    // unfinished line. At 50 ms for each event pass, nine seconds are over after about 180 passes,
    // so the time-out has to strike while data is still arriving.
    PtyResponder pty([](const QByteArray&) { return PtyReply{std::vector<QByteArray>(2000, "x"), 2}; });
    openOn(pty);
    PassingRuntime rt;
    rt.msPerPump = 50;  // the clock moves with every event pass, as it would in real time
    command("1*20011");
    EXPECT_TRUE(M.CommError);
    ASSERT_EQ(ui.messages().size(), 1);
    // How many x have arrived by then depends on the machine, so only the opening and the location
    // line of the box are compared.
    EXPECT_TRUE(ui.messages().first().text.startsWith(kTimeoutReason + "\r\n"));
    EXPECT_TRUE(ui.messages().first().text.contains("\r\nLocation = Declarations: CheckInput: Check ErrorCounter\r\n"));
}

TEST_F(SerialLinkTest, PortVanishingMidWaitIsAFailure) {
    PtyResponder pty([](const QByteArray&) { return PtyReply{{}, 30, true}; });
    openOn(pty);
    QElapsedTimer real;
    real.start();
    command("1*20011");
    // A time-out on this real clock would need nine seconds, so three are enough to tell the two
    // ends apart.
    EXPECT_LT(real.elapsed(), 3000);  // seen at once, not after the time-out
    EXPECT_TRUE(M.CommError);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().first().text, commBox(kTimeoutReason, "1*20011", "", "Get InputBuffer"));
    // Closing has to work on a port whose device is already gone, and leave it marked as closed.
    CloseSerialPort();
    EXPECT_FALSE(MSComm2().isOpen());
}

TEST_F(SerialLinkTest, PortVanishingAfterPartOfALine) {
    // With something written, the responder waits 50 ms before it closes the terminal, which lets
    // the link read the text first. The unfinished line must still reach the box although the wait
    // ends in a failed read.
    PtyResponder pty([](const QByteArray&) { return PtyReply{{"?partial"}, 0, true}; });
    openOn(pty);
    command("1*20011");
    EXPECT_TRUE(M.CommError);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().first().text, commBox(kTimeoutReason, "1*20011", "?partial", "Get InputBuffer"));
}

TEST_F(SerialLinkTest, WritingToAVanishedPortShowsTheErrorBoxAndSkipsTheDelay) {
    RecordingSerialPort port;
    FakeRuntime rt;
    M.SerialDelay = 1;
    OpenSerialPort();
    ASSERT_TRUE(port.isOpen());
    // Set after the open, so the port opens normally and only the write fails.
    port.failWrites = true;
    SendStr("1*20011\r");
    // SerialDelay is 1, so a normal send would have slept once; the failure leaves SendStr before
    // the delay.
    EXPECT_EQ(rt.slept, 0);
    ASSERT_EQ(ui.messages().size(), 1);
    const Shown box = ui.messages().first();
    EXPECT_EQ(box.title, "***** TLX SYSTEM ERROR *****");
    EXPECT_EQ(box.icon, Icon::Critical);
    const QStringList lines = box.text.split("\r\n");
    ASSERT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines[0].startsWith("Error Number = "));
    EXPECT_TRUE(lines[1].startsWith("Error = "));
    EXPECT_EQ(lines[2], "Location = Declarations: SendStr");
    EXPECT_EQ(lines[6], "Please save this information for support assistance");
}

TEST_F(SerialLinkTest, PortBoundToAMissingDevice) {
    bindPorts({{3, home.filePath("no-such-device")}});
    M.ComPort = 3;
    OpenSerialPort();
    EXPECT_TRUE(M.PortError);
    EXPECT_FALSE(MSComm2().isOpen());
    ASSERT_EQ(ui.messages().size(), 1);
    const Shown box = ui.messages().first();
    EXPECT_EQ(box.text, serialPortErrorBox(3));
    EXPECT_EQ(box.title, "Serial Port Error");
    EXPECT_EQ(box.icon, Icon::Exclamation);
    EXPECT_EQ(box.buttons, Buttons::Ok);
    // A sender that tests PortError sends nothing; a wait on the closed port ends at once.
    M.CommError = true;
    CheckInput("1*20011");
    EXPECT_FALSE(M.CommError);
    EXPECT_EQ(ui.messages().size(), 1);
}

TEST_F(SerialLinkTest, KeyingAPseudoTerminalIsNoFailure) {
    // A pseudo-terminal has no modem lines; the real port reports that, and it is no failure.
    PtyResponder pty;
    bindPorts({{4, pty.devicePath()}});
    // With ComPort at 0 the keying has to take its port from DTMFComPort. PortError is set before
    // each keying so that the checks prove it was cleared, not merely left alone. Keying with -1
    // opens the port and 0 closes it, so the second round starts from a closed port again.
    M.ComPort = 0;
    M.DTMFComPort = 4;
    for (int16_t which : {1, 2}) {
        M.WhichSend = which;
        M.PortError = true;
        KeyTransmitter(-1);
        EXPECT_FALSE(M.PortError);
        EXPECT_TRUE(MSComm2().isOpen());
        EXPECT_EQ(MSComm2().portNumber, 4);
        KeyTransmitter(0);
        EXPECT_FALSE(M.PortError);
        EXPECT_FALSE(MSComm2().isOpen());
    }
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(SerialLinkTest, NothingToOpenInDtmfModeOrWhenAlreadyOpen) {
    RecordingSerialPort port;
    M.ComPort = 0;
    // Set to true so the test sees OpenSerialPort clear it even when it opens nothing.
    M.PortError = true;
    OpenSerialPort();
    EXPECT_FALSE(M.PortError);
    EXPECT_TRUE(port.events.isEmpty());

    M.ComPort = 2;
    OpenSerialPort();
    EXPECT_EQ(port.events, QStringList{"open /dev/ttyS1"});
    EXPECT_EQ(port.portNumber, 2);
    // The new number is ignored while port 2 is open: there is no second open event and portNumber
    // stays 2.
    M.ComPort = 4;
    M.PortError = true;
    OpenSerialPort();  // an open port is reused unchanged
    EXPECT_FALSE(M.PortError);
    EXPECT_EQ(port.events, QStringList{"open /dev/ttyS1"});
    EXPECT_EQ(port.portNumber, 2);
}

TEST_F(SerialLinkTest, ClosedPortWritesNothingButStillDelays) {
    RecordingSerialPort port;
    FakeRuntime rt;
    M.SerialDelay = 1;
    SendStr("1*20011\r");
    EXPECT_TRUE(port.written.isEmpty());
    // The delay does not depend on the port being open. It is also the only millisecond on the
    // clock at the end, which shows that CheckInput added no waiting of its own.
    EXPECT_EQ(rt.slept, 1);
    CheckInput("1*20011");
    EXPECT_FALSE(M.CommError);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(rt.ms, 1);  // the wait ended at once
}

TEST_F(SerialLinkTest, OpenPortWritesAndDelays) {
    RecordingSerialPort port;
    FakeRuntime rt;
    M.SerialDelay = 1;
    OpenSerialPort();
    SendStr("1*5101122726\r");
    // SendStr passes the text through as given, so the caller has to supply the CR.
    EXPECT_EQ(port.written, QByteArray("1*5101122726\r"));
    EXPECT_EQ(rt.slept, 1);
}

TEST_F(SerialLinkTest, DevicePathForPort) {
    // Without an entry, port n maps to ttyS(n-1).
    EXPECT_EQ(DevicePathForPort(1), "/dev/ttyS0");
    EXPECT_EQ(DevicePathForPort(8), "/dev/ttyS7");
    QFile f(home.filePath("tlx.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The lookup takes the entry from [ports] without regard to case and trims the spaces around
    // the value, so "com2 = /dev/ttyUSB0 " serves port 2. The value Default means the same as no
    // entry, giving ttyS4 for port 5, and port 3 is not listed at all.
    f.write("[Main]\r\nComPort=2\r\n[ports]\r\ncom2 = /dev/ttyUSB0 \r\nCOM5=Default\r\n");
    // Closing flushes the text to disk; the lookups below read the file through its name.
    f.close();
    EXPECT_EQ(DevicePathForPort(2), "/dev/ttyUSB0");
    EXPECT_EQ(DevicePathForPort(5), "/dev/ttyS4");
    EXPECT_EQ(DevicePathForPort(3), "/dev/ttyS2");
}

TEST_F(SerialLinkTest, SequenceStopsAtTheFirstRefusal) {
    // Refuses just the command ending in 2, so 1*10003 must never reach the wire and only one box
    // may appear.
    PtyResponder pty([](const QByteArray& line) { return PtyReply{{line.endsWith("2") ? "-\r\n" : "+\r\n"}}; });
    openOn(pty);
    const QStringList commands{"1*10001", "1*10002", "1*10003"};
    for (const QString& c : commands) {
        command(c);
        if (M.CommError) break;
    }
    CloseSerialPort();
    M.CommError = false;
    EXPECT_EQ(pty.lines(), (std::vector<QByteArray>{"1*10001", "1*10002"}));
    EXPECT_EQ(ui.messages().size(), 1);
}

// ---- Reading helpers ----

TEST(LineFramer, LinesAcrossReads) {
    LineFramer f;
    f.append("12,3");
    // Text without a CR is held back as partial. The next read completes it to "12,34", and the LF
    // that opens the read after that belongs to the same line end, so it starts no new line.
    EXPECT_FALSE(f.hasLine());
    EXPECT_EQ(f.partial(), QByteArray("12,3"));
    f.append("4\r");
    f.append("\n13,5\r\n\r\n14");
    EXPECT_EQ(f.takeLine(), QByteArray("12,34"));
    EXPECT_EQ(f.takeLine(), QByteArray("13,5"));
    // The empty line between the two CR LF pairs is dropped, and "14" has no CR yet, so there is
    // no further line to take.
    EXPECT_EQ(f.takeLine(), std::nullopt);
    EXPECT_EQ(f.takePartial(), QByteArray("14"));
    EXPECT_TRUE(f.partial().isEmpty());
    // An LF at the start is dropped here as well, although the text before it was taken as a
    // partial and never saw its CR.
    f.append("\nComplete");
    EXPECT_FALSE(f.hasLine());
    EXPECT_EQ(f.partial(), QByteArray("Complete"));
}

TEST_F(SerialLinkTest, WaitForInputOnATerminal) {
    PtyResponder pty;
    openOn(pty);
    QByteArray got;
    PassingRuntime rt;
    EXPECT_EQ(WaitForInput(got, 500), InputWait::Timeout);
    EXPECT_GE(rt.ms, 500);
    EXPECT_TRUE(got.isEmpty());
    pty.send("0,255\r\n");
    // One wait may deliver only some of the seven bytes. WaitForInput appends to got, so the loop
    // after it repeats until the LF is in.
    EXPECT_EQ(WaitForInput(got, 5000), InputWait::Data);
    while (!got.endsWith('\n')) ASSERT_EQ(WaitForInput(got, 5000), InputWait::Data);
    EXPECT_EQ(got, QByteArray("0,255\r\n"));
    // vanish() returns only after the reader thread has closed the terminal, so the next wait is
    // sure to meet a dead device. That is reported as Failed, while a port closed on our own side
    // gives Closed.
    pty.vanish();
    EXPECT_EQ(WaitForInput(got, 5000), InputWait::Failed);
    CloseSerialPort();
    EXPECT_EQ(WaitForInput(got, 5000), InputWait::Closed);
}

// ---- Serial timers ----

TEST_F(SerialLinkTest, TimersTickOnTheRuntimeClock) {
    FakeRuntime rt;
    EnableSerialTimer(1, true);
    rt.ms += 999;
    PollSerialTimers();
    // At 999 ms nothing is due; one more millisecond completes the second. That tick is collected
    // by PumpLink, which polls the timers too.
    EXPECT_EQ(M.SerialTicks, 0);
    rt.ms += 1;
    PumpLink();
    EXPECT_EQ(M.SerialTicks, 1);
    EnableSerialTimer(1, true);  // already running: keeps its phase
    rt.ms += 1500;
    PollSerialTimers();
    EXPECT_EQ(M.SerialTicks, 2);
    // Timer 2 starts 2500 ms after timer 1. The next 500 ms bring timer 1 to 3000 and its third
    // tick, while timer 2 is only half a second old.
    EnableSerialTimer(2, true);
    rt.ms += 500;
    PollSerialTimers();
    EXPECT_EQ(M.SerialTicks, 3);
    EXPECT_EQ(M.SerialTicks2, 0);
    EnableSerialTimer(1, false);
    rt.ms += 5000;
    PollSerialTimers();
    EXPECT_EQ(M.SerialTicks, 3);
    // By now 5500 ms have passed for timer 2, and a single poll delivers all five ticks due. Timer
    // 1 was switched off and gains none.
    EXPECT_EQ(M.SerialTicks2, 5);
}

// What the main window installs: its own one-second timers calling SerialTimerTick.
class WindowTimers : public SerialTickSource {
public:
    // Timers are numbered from 1, so timer 1 is on[0].
    bool on[2] = {false, false};
    void setEnabled(int t, bool e) override { on[t - 1] = e; }
    bool isEnabled(int t) const override { return on[t - 1]; }
    void poll() override {}
};

TEST_F(SerialLinkTest, WindowTimersDriveTheReplyTimeOut) {
    PtyResponder pty([](const QByteArray&) { return PtyReply{}; });
    openOn(pty);
    WindowTimers timers;
    // The earlier source is kept so it can be put back.
    SerialTickSource* before = setSerialTickSource(&timers);
    // Every event pass stands for one second of the window's timer.
    struct TickingRuntime : FakeRuntime {
        WindowTimers* t;
        void pumpEvents() override {
            FakeRuntime::pumpEvents();
            // Ticks only while the link has timer 1 enabled, as a window timer would. No time
            // needs to pass on the clock: the ticks alone bring on the time-out.
            if (t->on[0]) SerialTimerTick(1);
        }
    } rt;
    // Must be set before the first event pass, which reads through it.
    rt.t = &timers;
    command("1*20011");
    // Put back before the checks, since a failing ASSERT returns from the test and timers is
    // destroyed on the way out.
    setSerialTickSource(before);
    EXPECT_TRUE(M.CommError);
    EXPECT_FALSE(timers.on[0]);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().first().text, commBox(kTimeoutReason, "1*20011", "", "Check ErrorCounter"));
}

} // namespace
