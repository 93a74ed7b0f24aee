// Setting the controller's clock: the two commands on the wire, refusals and time-outs, one
// reading of the clock, and the radio form with the transmitter keyed throughout.
#include "LinkUiSupport.h"
#include "SimClient.h"
#include "link/SetClock.h"
#include <gtest/gtest.h>
#include <memory>

using namespace tlx;
using namespace tlx::test;

namespace {

// Day, month and year differ, so a swapped order would show, and the single digits show the zero
// padding: the date is sent as 020331, month first, and the time as 140709.
const QDateTime k3Feb2031 = QDateTime(QDate(2031, 2, 3), QTime(14, 7, 9));

// Runs fSetClock against the simulator process, with the clock reading fixed by the runtime
// double. The sim pointer is declared last, so the process object is destroyed before home and the
// doubles.
class SetClockSim : public ::testing::Test {
protected:
    // The simulator on COM1 and the port opened, as the Set Clock button leaves it.
    void start(std::vector<std::string> options = {}) {
        sim = std::make_unique<sim::SimProcess>(std::move(options));
        ASSERT_TRUE(sim->start()) << sim->error();
        // COM1 has to point at the simulator's device before OpenSerialPort runs, and fSetClock
        // needs the port already open: it does not open it itself.
        home.bind(1, QString::fromStdString(sim->devicePath()));
        OpenSerialPort();
        ASSERT_FALSE(M.PortError);
    }
    LinkHome home;
    ScriptedUi ui;
    ClockRuntime clock{k3Feb2031};
    std::unique_ptr<sim::SimProcess> sim;
};

TEST_F(SetClockSim, DateThenTimeFromThePcClock) {
    start();
    EXPECT_TRUE(fSetClock());
    ASSERT_TRUE(sim->waitForTranscript(2));
    // The date goes first, and the time follows only once the date has been accepted.
    EXPECT_EQ(sim->transcript(), (std::vector<std::string>{"1*5101020331", "1*5100140709"}));
    EXPECT_TRUE(ui.messages().isEmpty());
    // The caller opened the port, but fSetClock closes it, after success as well as after a
    // refusal.
    EXPECT_FALSE(MSComm2().isOpen());
    EXPECT_FALSE(M.CommError);
}

TEST_F(SetClockSim, RefusedDateSendsNoTime) {
    start({"--nack", "^1\\*5101"});
    EXPECT_FALSE(fSetClock());
    ASSERT_EQ(ui.messages().size(), 1);
    // The box quotes the date command without its leading 1, although the wire carries it. The box
    // for the time command does include the 1.
    EXPECT_EQ(ui.messages()[0].text, CommBox(true, "*5101020331", "-"));
    EXPECT_EQ(ui.messages()[0].title, "VQ450 Communications Error");
    EXPECT_EQ(sim->transcript(), (std::vector<std::string>{"1*5101020331"}));
    EXPECT_FALSE(MSComm2().isOpen());
    EXPECT_FALSE(M.CommError);
}

TEST_F(SetClockSim, RefusedTime) {
    start({"--nack", "^1\\*5100"});
    EXPECT_FALSE(fSetClock());
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, CommBox(true, "1*5100140709", "-"));
    // Both commands reach the controller here, since the refusal concerns only the second one.
    ASSERT_TRUE(sim->waitForTranscript(2));
    EXPECT_FALSE(MSComm2().isOpen());
    EXPECT_FALSE(M.CommError);
}

// The same call with doubles in place of the simulator: time is virtual, and the port records what
// is written and when.
class SetClockTest : public ::testing::Test {
protected:
    LinkHome home;
    ScriptedUi ui;
    FakeRuntime rt;
    AnsweringPort port;
};

TEST_F(SetClockTest, UnansweredDateTimesOut) {
    rt.clock = k3Feb2031;
    port.silent.setPattern("^1\\*5101");
    OpenSerialPort();
    EXPECT_FALSE(fSetClock());
    EXPECT_EQ(port.lines, QStringList{"1*5101020331"});
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, CommBox(false, "*5101020331", ""));
    // The wait for a reply lasts nine seconds of the runtime's clock, so the test itself need not
    // wait that long.
    EXPECT_GE(rt.ms, 9000);
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(M.CommError);
}

TEST_F(SetClockTest, BothValuesComeFromOneReadingAcrossMidnight) {
    // Midnight is 300 ms away and the pause between the commands is at least 500 ms. A second
    // reading for the time command would give a time just after midnight to go with the old date,
    // setting the clock almost a day slow.
    rt.clock = QDateTime(QDate(2030, 12, 31), QTime(23, 59, 59, 700));
    OpenSerialPort();
    EXPECT_TRUE(fSetClock());
    EXPECT_EQ(port.lines, (QStringList{"1*5101123130", "1*5100235959"}));
    ASSERT_EQ(port.writeMs.size(), 2u);
    EXPECT_GE(port.writeMs[1] - port.writeMs[0], 500);  // the pause before the time command
    EXPECT_GT(rt.now().date(), QDate(2030, 12, 31));    // midnight did pass meanwhile
}

TEST_F(SetClockTest, CommErrorOnEntryLeavesTheLinkAlone) {
    OpenSerialPort();
    // An error flag that is already set makes fSetClock return at once: nothing is written, no box
    // appears, and the port stays open for whoever opened it.
    M.CommError = true;
    EXPECT_FALSE(fSetClock());
    EXPECT_TRUE(port.written.isEmpty());
    EXPECT_TRUE(port.isOpen());
    EXPECT_TRUE(ui.messages().isEmpty());
}

// On the serial link a port that was never opened is a silent failure; no attempt is made to open
// it.
TEST_F(SetClockTest, PortNotOpenSendsNothing) {
    EXPECT_FALSE(fSetClock());
    EXPECT_TRUE(port.events.isEmpty());
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_FALSE(M.CommError);
}

TEST_F(SetClockTest, RadioPlaysBothCommandsAndTheLockCodeOnceWhileKeyed) {
    rt.clock = k3Feb2031;
    M.ComPort = 0;
    KeyedCapture sound(port);
    // What the Set Clock button does before the call.
    KeyTransmitter(-1);
    ASSERT_FALSE(M.PortError);
    SendUnlockCodeDTMF("1");
    EXPECT_TRUE(fSetClock());
    // The caller plays the unlock code 111#. fSetClock adds the two commands, here without the
    // leading 1 and each ended by #, and then the lock code once for both.
    EXPECT_EQ(sound.keys(), (QStringList{"111#", "*5101020331#", "*5100140709#", "1234#"}));
    EXPECT_TRUE(sound.allKeyed());
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.events.last(), "close");
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_FALSE(M.CommError);
}

// A sound output that fails on open or on write: the clock was not set, whatever was keyed.
TEST_F(SetClockTest, RadioWithAFailingSoundOutputIsAFailure) {
    M.ComPort = 0;
    for (bool onWrite : {false, true}) {
        SCOPED_TRACE(onWrite ? "write" : "open");
        ui.clear();
        KeyedCapture sound(port);
        sound.fail = !onWrite;
        sound.failWrite = onWrite;
        ClearSoundFailure();  // as the Set Clock button does before it keys
        KeyTransmitter(-1);
        SendUnlockCodeDTMF("1");
        EXPECT_FALSE(fSetClock());
        // One box covers the whole sequence, although the unlock code and the commands all meet
        // the failing output.
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].title, "Sound Output Error");
        EXPECT_FALSE(port.isOpen());
        EXPECT_FALSE(M.CommError);
    }
}

TEST_F(SetClockTest, RadioWithAPttPortThatCannotOpenPlaysNothing) {
    M.ComPort = 0;
    // COM2 carries the PTT line. It is pointed at a path that the port double refuses to open.
    home.bind(2, home.dir.filePath("gone"));
    port.missing << home.dir.filePath("gone");
    KeyedCapture sound(port);
    // The transmitter is not keyed beforehand, so it is fSetClock that tries the PTT port and
    // shows the box. It stops before any tone, whereas fSendManual still plays the lock code in
    // this case.
    EXPECT_FALSE(fSetClock());
    EXPECT_TRUE(sound.streams.empty());
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].title, "Com Port for PTT Port Error");
}

} // namespace
