// The serial command link against the controller simulator on a pseudo-terminal.
#include "LinkTestSupport.h"
#include "SimClient.h"
#include <QElapsedTimer>

using namespace tlx;
using namespace tlx::test;

namespace {

const QString kNackReason = "TLX receive a NACK from the VQ450 after sending it a command string";
const QString kTimeoutReason = "TLX did not receive a valid response from the VQ450 after sending it a command string";

// The expected failure box in full. The step tells a refusal, a time-out and a lost port apart,
// the latter two having the same reason text.
QString commBox(const QString& reason, const QString& command, const QString& response, const QString& step) {
    return crlf({reason, "", "The command string send was: ", command, "", "The last response from the VQ450 was: ",
                 response, "", "Location = Declarations: CheckInput: " + step, "", "Update will terminate"});
}

class SimLinkTest : public LinkTest {
protected:
    // Starts the simulator with the options and opens COM1 on it.
    void start(std::vector<std::string> options) {
        // The device path is asked for only after the simulator has started, and the port is bound
        // to it before the open.
        sim = std::make_unique<sim::SimProcess>(std::move(options));
        ASSERT_TRUE(sim->start()) << sim->error();
        bindPorts({{1, QString::fromStdString(sim->devicePath())}});
        OpenSerialPort();
        ASSERT_FALSE(M.PortError);
    }
    // Sends commands as a sender does, stopping at the first failure; the number sent.
    int send(const QStringList& commands) {
        // The failing command is counted as well: with three commands and the second refused the
        // result is 2. Callers use this to show that nothing was sent after the failure.
        int sent = 0;
        for (const QString& c : commands) {
            SendStr(c + "\r");
            M.LastCommand = c + "\r";
            CheckInput(c);
            ++sent;
            if (M.CommError) break;
        }
        return sent;
    }
    // Held by the fixture, so the simulator outlives start() and stays there for the whole test.
    std::unique_ptr<sim::SimProcess> sim;
};

TEST_F(SimLinkTest, CommandsAcceptedInOrder) {
    start({});
    EXPECT_EQ(send({"1*20011", "2*1001030", "1*5101122726", "1*5100140509"}), 4);
    EXPECT_FALSE(M.CommError);
    EXPECT_TRUE(ui.messages().isEmpty());
    // The answers and the transcript reach the test by different ways, so it waits for four
    // entries before comparing them.
    ASSERT_TRUE(sim->waitForTranscript(4));
    EXPECT_EQ(sim->transcript(), (std::vector<std::string>{"1*20011", "2*1001030", "1*5101122726", "1*5100140509"}));
}

TEST_F(SimLinkTest, RefusalStopsTheSequenceAndMasksTheCode) {
    // The pattern fits only the second command. The box must hide its code, while the transcript
    // shows that the full digits were sent.
    start({"--nack", "^2\\*9000"});
    EXPECT_EQ(send({"1*90001111", "2*90004321", "3*90005555"}), 2);
    EXPECT_TRUE(M.CommError);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().first().text, commBox(kNackReason, "2*9000****", "-", "Check for NACK"));
    ASSERT_TRUE(sim->waitForTranscript(2));
    EXPECT_EQ(sim->transcript(), (std::vector<std::string>{"1*90001111", "2*90004321"}));
}

TEST_F(SimLinkTest, InvalidClockDateIsRefused) {
    // No option asks for a refusal here: the simulator itself turns down 139926 where it accepts
    // 122726 in CommandsAcceptedInOrder.
    start({});
    EXPECT_EQ(send({"1*5101139926"}), 1);
    EXPECT_TRUE(M.CommError);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().first().text, commBox(kNackReason, "1*5101139926", "-", "Check for NACK"));
}

TEST_F(SimLinkTest, SilenceTimesOutInVirtualTime) {
    // The pattern matches 1*20011 but not 1*1001, so the first command is answered and only the
    // second runs into the nine virtual seconds.
    start({"--silent", "^1\\*2001"});
    PassingRuntime rt;
    EXPECT_EQ(send({"1*1001", "1*20011", "1*1002"}), 2);
    EXPECT_TRUE(M.CommError);
    EXPECT_GE(rt.ms, 9000);
    EXPECT_LT(rt.ms, 9200);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().first().text, commBox(kTimeoutReason, "1*20011", "", "Check ErrorCounter"));
}

struct AnswerCase { const char* name; std::vector<std::string> options; };

class SimAnswerTest : public SimLinkTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(SimAnswerTest, Accepted) {
    start(GetParam().options);
    // Two commands, so that anything left over from the first answer would show up in judging the
    // second.
    EXPECT_EQ(send({"1*20011", "1*20012"}), 2);
    EXPECT_FALSE(M.CommError);
    EXPECT_TRUE(ui.messages().isEmpty());
}

// The doubled backslashes hand the simulator a backslash and a letter, not the control characters
// themselves. Each row changes only the form or the pace of a positive answer, so the verdict is
// the same for all of them.
INSTANTIATE_TEST_SUITE_P(Answers, SimAnswerTest, ::testing::Values(
    AnswerCase{"OneByteWrites", {"--split"}},
    AnswerCase{"CrLfPlusInOneWrite", {"--ack-text", "\\r\\n+"}},
    AnswerCase{"CrLfThenPlusSplit", {"--ack-text", "\\r\\n+\\r\\n", "--split", "--split-gap", "5"}},
    AnswerCase{"BarePlus", {"--ack-text", "+"}},
    AnswerCase{"Delayed", {"--delay", "150"}},
    AnswerCase{"PacedAt9600Baud", {"--baud", "9600"}}),
    [](const ::testing::TestParamInfo<AnswerCase>& i) { return std::string(i.param.name); });

TEST_F(SimLinkTest, SimulatorVanishingMidWait) {
    start({"--vanish", "^1\\*2001"});
    QElapsedTimer real;
    real.start();
    EXPECT_EQ(send({"1*1001", "1*20011", "1*1002"}), 2);
    // Well below the nine seconds of a time-out, so the loss must have been noticed directly. The
    // step "Get InputBuffer" in the box confirms it.
    EXPECT_LT(real.elapsed(), 5000);
    EXPECT_TRUE(M.CommError);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().first().text, commBox(kTimeoutReason, "1*20011", "", "Get InputBuffer"));
}

} // namespace
