// One command sent by hand: the filter, the serial exchange with its 100 ms pause, refusals, and
// the radio form with the lock code inside the keyed transmission.
#include "LinkUiSupport.h"
#include "SimClient.h"
#include "link/ManualSend.h"
#include <gtest/gtest.h>
#include <memory>

using namespace tlx;
using namespace tlx::test;

namespace {

// A change of case does not count as a drop, so "1*a" becomes "1*A" with the flag false. In the
// second input the carriage return, the line feed, the x and the space go, which joins the two
// commands into one string. The flag starts as true, so the first check also proves that the
// function writes false itself and does not only set it on a drop.
TEST(ManualCommandText, KeepsOnlyDtmfKeysInUpperCase) {
    bool dropped = true;
    EXPECT_EQ(ManualCommandText("1*a", &dropped), "1*A");
    EXPECT_FALSE(dropped);
    EXPECT_EQ(ManualCommandText("1*5101\r\n2*9000x #d", &dropped), "1*51012*9000#D");
    EXPECT_TRUE(dropped);
    EXPECT_EQ(ManualCommandText("", &dropped), "");
    EXPECT_FALSE(dropped);
}

// Members are built in this order and destroyed in reverse, so home outlives the scripted user
// interface, the runtime and the port that the tests use with it.
class ManualSend : public ::testing::Test {
protected:
    LinkHome home;
    ScriptedUi ui;
    FakeRuntime rt;
    AnsweringPort port;
};

// The exact event list proves one open, one write and one close, in that order.
TEST_F(ManualSend, SerialCommandWaitsThenWritesAndCloses) {
    EXPECT_TRUE(fSendManual("1*5101"));
    EXPECT_EQ(port.events, (QStringList{"open /dev/ttyS0", "write 1*5101\r", "close"}));
    ASSERT_EQ(port.openMs.size(), 1u);
    ASSERT_EQ(port.writeMs.size(), 1u);
    // Both stamps come from the port, so this measures the pause between open and write and not
    // the time of the whole call.
    EXPECT_GE(port.writeMs[0] - port.openMs[0], 100);
    // The remembered command includes the carriage return that was written, not just the typed
    // text.
    EXPECT_EQ(M.LastCommand, "1*5101\r");
    EXPECT_TRUE(ui.messages().isEmpty());
}

// Empty text fails before the port is touched. The radio form differs: there the lock code is
// still played.
TEST_F(ManualSend, EmptySerialCommandOpensNothing) {
    EXPECT_FALSE(fSendManual(""));
    EXPECT_TRUE(port.events.isEmpty());
}

TEST_F(ManualSend, SerialPortThatCannotOpen) {
    port.missing << "/dev/ttyS0";
    EXPECT_FALSE(fSendManual("1*1001"));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].title, "Serial Port Error");
    EXPECT_TRUE(port.written.isEmpty());
    // The failure is reported by the box and the return value alone. Neither flag stays set.
    EXPECT_FALSE(M.PortError);
    EXPECT_FALSE(M.CommError);
}

TEST_F(ManualSend, UnansweredCommandTimesOutAndTheWindowCanGoOn) {
    // The pattern selects the lines the port leaves unanswered; a single dot matches any command.
    port.silent.setPattern(".");
    EXPECT_FALSE(fSendManual("1*1001"));
    ASSERT_EQ(ui.messages().size(), 1);
    // The first argument of CommBox is false for a time-out and true for a refusal, where the
    // reply "-" is passed as well.
    EXPECT_EQ(ui.messages()[0].text, CommBox(false, "1*1001", ""));
    EXPECT_FALSE(M.CommError);
    EXPECT_FALSE(port.isOpen());
    // This pattern cannot match a command that has text, so the port answers again and the second
    // send shows that the time-out left nothing blocking.
    port.silent.setPattern("^$^");
    EXPECT_TRUE(fSendManual("1*1002"));
}

TEST_F(ManualSend, RadioKeysTheCommandAndTheLockCodeInOneTransmission) {
    // Port number 0 selects the radio form.
    M.ComPort = 0;
    KeyedCapture sound(port);
    EXPECT_TRUE(fSendManual("12*a"));
    // One list entry means one transmission: the command in upper case, then lock code 1234 and
    // terminator #.
    EXPECT_EQ(sound.keys(), QStringList{"12*A1234#"});
    EXPECT_TRUE(sound.allKeyed());
    EXPECT_FALSE(port.isOpen());
}

TEST_F(ManualSend, RadioWithNothingTypedPlaysTheLockCodeKeyed) {
    M.ComPort = 0;
    KeyedCapture sound(port);
    // The result is false although tones went out, because no command was sent.
    EXPECT_FALSE(fSendManual(""));
    EXPECT_EQ(sound.keys(), QStringList{"1234#"});
    EXPECT_TRUE(sound.allKeyed());
    EXPECT_FALSE(port.isOpen());
}

// The command is not dialled, but the lock code still goes out, and the send is still a failure.
TEST_F(ManualSend, RadioWithAPttPortThatCannotOpenPlaysOnlyTheLockCode) {
    M.ComPort = 0;
    port.missing << "/dev/ttyS1";
    KeyedCapture sound(port);
    EXPECT_FALSE(fSendManual("1*1001"));
    EXPECT_EQ(sound.keys(), QStringList{"1234#"});
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].title, "Com Port for PTT Port Error");
    EXPECT_FALSE(M.PortError);
}

// A sound output that fails, on open or on write: a failure with the sound box, the transmitter
// released; the next command with a working output goes out as usual.
TEST_F(ManualSend, RadioWithAFailingSoundOutputIsAFailure) {
    M.ComPort = 0;
    for (bool onWrite : {false, true}) {
        SCOPED_TRACE(onWrite ? "write" : "open");
        // Both passes share one ui, so the box of the first must go before the count of one is
        // checked again.
        ui.clear();
        KeyedCapture sound(port);
        sound.fail = !onWrite;
        sound.failWrite = onWrite;
        EXPECT_FALSE(fSendManual("1*1001"));
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].title, "Sound Output Error");
        EXPECT_FALSE(port.isOpen());
        sound.fail = sound.failWrite = false;
        EXPECT_TRUE(fSendManual("1*1001"));
        // Only the last entry is compared, so it does not matter what the failed attempt left in
        // the capture.
        EXPECT_EQ(sound.keys().value(sound.keys().size() - 1), "1*10011234#");
    }
}

TEST(ManualSendSim, CommandsAndARefusalOnTheWire) {
    LinkHome home;
    ScriptedUi ui;
    // The simulator refuses commands that match this pattern, so the same command passes with
    // prefix 1 and is refused with prefix 2.
    sim::SimProcess sim({"--nack", "^2\\*1001"});
    ASSERT_TRUE(sim.start()) << sim.error();
    home.bind(1, QString::fromStdString(sim.devicePath()));
    EXPECT_TRUE(fSendManual("1*1001030"));
    EXPECT_FALSE(fSendManual("2*1001030"));
    // The simulator is a separate process, so its transcript is read only after both lines have
    // arrived.
    ASSERT_TRUE(sim.waitForTranscript(2));
    EXPECT_EQ(sim.transcript(), (std::vector<std::string>{"1*1001030", "2*1001030"}));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, CommBox(true, "2*1001030", "-"));
    EXPECT_FALSE(MSComm2().isOpen());
    EXPECT_FALSE(M.CommError);
}

} // namespace
