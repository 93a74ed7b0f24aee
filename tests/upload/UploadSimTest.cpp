// The upload against the controller simulator over a pseudo-terminal: exact bytes on the wire,
// replies, refusals, silence, and the DAT file left behind.
#include "ScriptedUi.h"
#include "Simulator.h"
#include "link/Link.h"
#include "link/Sound.h"
#include "model/Ini.h"
#include "model/Loader.h"
#include "model/Model.h"
#include "tables/CodeTables.h"
#include "upload/Sequencer.h"
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tlx;
using tlx::test::ScriptedUi;
using tlx::test::Simulator;

namespace {

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

QStringList goldenLines() {
    QFile f(QStringLiteral(TLX_UPLOAD_DATA) + "/golden-complete.txt");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList out;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (!l.isEmpty()) out << QString::fromLatin1(l) + "\r";
    return out;
}

// Passes everything on to the program's link and presses Interrupt after a given line.
class InterruptingLink : public UploadLink {
public:
    explicit InterruptingLink(int afterLines) : after_(afterLines) {}
    bool cable() const override { return ProgramLink().cable(); }
    bool isOpen() override { return ProgramLink().isOpen(); }
    void openPort() override { ProgramLink().openPort(); }
    void closePort() override { ProgramLink().closePort(); }
    void keyTransmitter(bool on) override { ProgramLink().keyTransmitter(on); }
    void write(const QString& t) override { ProgramLink().write(t); }
    void checkReply(const QString& q) override {
        ProgramLink().checkReply(q);
        if (++lines_ == after_) M.UploadInterrupted = true;
    }
    void unlock(int port) override { ProgramLink().unlock(port); }
    void lock() override { ProgramLink().lock(); }
    void pause(int ms) override { ProgramLink().pause(ms); }
    void playKey(const QString& k) override { ProgramLink().playKey(k); }
    void dial(const QString& k) override { ProgramLink().dial(k); }

private:
    int after_;
    int lines_ = 0;
};

class UploadOverSimulator : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("TLX_HOME", home_.path().toLocal8Bit());
        InitCodeTables();
        M = Model{};
        M.FirmwarePrefix = "52";
        dat_ = home_.filePath("golden.dat");
        QFile::remove(dat_);
        ASSERT_TRUE(QFile::copy(QStringLiteral(TLX_UPLOAD_DATA) + "/golden.dat", dat_));
        QFile::setPermissions(dat_, QFile::ReadOwner | QFile::WriteOwner);
        M.CurrentDatFile = dat_;
        ui_.answer(Answer::No);  // the loader's offer to show its log of defaulted values
        ASSERT_EQ(FileLoad(), 0);
        ASSERT_TRUE(M.DatLoaded);
        ui_.clear();
        M.ComPort = 1;
        M.SerialDelay = 0;
    }
    void TearDown() override { MSComm2().close(); }

    QTemporaryDir home_;
    QString dat_;
    ScriptedUi ui_;
};

} // namespace

TEST_F(UploadOverSimulator, CompleteUploadOfTheFixtureMatchesTheGoldenTranscript) {
    tlx::test::FakeRuntime clock;  // the 300 pauses of 100 ms pass on a virtual clock
    Simulator sim;
    ASSERT_TRUE(sim.ok());
    sim.bind(1);
    int steps = 0;
    EXPECT_EQ(fSendUpdate(true, [&] { ++steps; }), 0);
    EXPECT_EQ(steps, 971);
    EXPECT_GE(clock.slept, 300 * 100);
    EXPECT_TRUE(ui_.messages().isEmpty());
    EXPECT_FALSE(MSComm2().isOpen());

    // A change applied afterwards goes out alone.
    M.TailCounter[2] = "9";
    M.TailCounterChanged[2] = true;
    EXPECT_EQ(fSendUpdate(false), 0);
    EXPECT_FALSE(M.TailCounterChanged[2]);
    sim.stop();

    const QStringList expected = goldenLines() << "2*21129\r";
    const QStringList got = sim.lines();
    ASSERT_EQ(got.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) ASSERT_EQ(got[i], expected[i]) << "line " << i + 1;

    // The pending unlock code of port 1 became current, in the model and in the DAT file.
    EXPECT_EQ(M.CurrentPortUnlock[1], "456");
    EXPECT_TRUE(M.NewPortUnlock[1].isEmpty());
    EXPECT_EQ(ReadSetting("Unlock", "CurrentPortUnlock(1)", dat_), "456");
    EXPECT_EQ(ReadSetting("Unlock", "NewPortUnlock(1)", dat_), "");
    EXPECT_EQ(ReadSetting("Unlock", "CurrentPortUnlock(2)", dat_), "2222");
    EXPECT_EQ(ReadSetting("Unlock", "CurrentPortUnlock(3)", dat_), "3A3");
    EXPECT_EQ(ReadSetting("Unlock", "Lock", dat_), "9");
    EXPECT_EQ(ReadSetting("Unlock", "Terminator", dat_), "D");
    // Nothing else of the model reached the file.
    EXPECT_EQ(ReadSetting("Timers", "HangTime(3)", dat_), "");
}

TEST_F(UploadOverSimulator, RefusalAtAKeptItemKeepsItsFlag) {
    Simulator sim({"--nack", "^2\\*1000"});
    ASSERT_TRUE(sim.ok());
    sim.bind(1);
    M.HangTimeChanged[2] = M.TimeOutChanged[2] = true;
    EXPECT_EQ(fSendUpdate(false), 8);
    sim.stop();
    EXPECT_EQ(sim.lines(), QStringList({"2*100020\r"}));
    EXPECT_TRUE(M.HangTimeChanged[2]);
    EXPECT_TRUE(M.TimeOutChanged[2]);
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages()[0].title, "VQ450 Communications Error");
    EXPECT_TRUE(ui_.messages()[0].text.startsWith("TLX receive a NACK from the VQ450 after sending it a command string"));
    EXPECT_TRUE(ui_.messages()[0].text.contains("2*100020"));
    EXPECT_FALSE(M.CommError);
    EXPECT_FALSE(MSComm2().isOpen());
}

TEST_F(UploadOverSimulator, RefusalAtAPlainItemClearsItsFlag) {
    Simulator sim({"--nack", "^1\\*8004"});
    ASSERT_TRUE(sim.ok());
    sim.bind(1);
    M.VoiceID1Changed[1] = M.CWID1Changed[1] = true;
    EXPECT_EQ(fSendUpdate(false), 8);
    sim.stop();
    EXPECT_EQ(sim.lines(), QStringList({"1*8004124010\r"}));
    EXPECT_FALSE(M.VoiceID1Changed[1]);
    EXPECT_TRUE(M.CWID1Changed[1]);
}

TEST_F(UploadOverSimulator, SilentControllerTimesOut) {
    tlx::test::FakeRuntime clock;
    Simulator sim({"--silent", "^1\\*1022"});
    ASSERT_TRUE(sim.ok());
    sim.bind(1);
    M.XmtDelayChanged = M.FanTimeChanged = M.RingNumberChanged = true;
    EXPECT_EQ(fSendUpdate(false), 8);
    sim.stop();
    EXPECT_EQ(sim.lines(), QStringList({"1*10043\r", "1*1022800\r"}));
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_TRUE(ui_.messages()[0].text.startsWith(
        "TLX did not receive a valid response from the VQ450 after sending it a command string"));
    EXPECT_TRUE(ui_.messages()[0].text.contains("*1022800"));
    EXPECT_FALSE(M.XmtDelayChanged);  // not a kept item
    EXPECT_TRUE(M.RingNumberChanged);
}

TEST_F(UploadOverSimulator, InterruptStopsAfterTheItemBeingSent) {
    Simulator sim;
    ASSERT_TRUE(sim.ok());
    sim.bind(1);
    InterruptingLink link(7);
    EXPECT_EQ(fSendUpdate(true, {}, link), 8);
    EXPECT_FALSE(M.UploadInterrupted);
    sim.stop();
    EXPECT_EQ(sim.lines(), goldenLines().mid(0, 7));
    EXPECT_FALSE(MSComm2().isOpen());
}

TEST_F(UploadOverSimulator, PortThatFailsToOpen) {
    WriteSetting("Ports", "COM1", home_.filePath("no-such-device"), ProgramFile("tlx.ini"));
    EXPECT_EQ(fSendUpdate(true), 8);
    EXPECT_TRUE(M.PortError);
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages()[0].title, "Serial Port Error");
    EXPECT_TRUE(ui_.messages()[0].text.startsWith("COM1 could not be opened"));
    EXPECT_EQ(M.CurrentPortUnlock[1], "123");  // nothing was sent, nothing promoted
    EXPECT_EQ(ReadSetting("Unlock", "NewPortUnlock(1)", dat_), "456");
}

TEST_F(UploadOverSimulator, PortThatGoesAwayDuringTheRunEndsItAsAFailure) {
    Simulator sim({"--vanish", "^1\\*1001"});
    ASSERT_TRUE(sim.ok());
    sim.bind(1);
    M.HangTimeChanged[1] = M.TimeOutChanged[1] = M.IIDTimeChanged[1] = true;
    EXPECT_EQ(fSendUpdate(false), 8);
    EXPECT_FALSE(M.HangTimeChanged[1]);
    EXPECT_TRUE(M.TimeOutChanged[1]);  // a kept item whose reply never came
    EXPECT_TRUE(M.IIDTimeChanged[1]);
    EXPECT_FALSE(MSComm2().isOpen());
}

TEST_F(UploadOverSimulator, RefusedLockCodeLeavesThePortCodesPromoted) {
    Simulator sim({"--nack", "^1\\*9010"});
    ASSERT_TRUE(sim.ok());
    sim.bind(1);
    M.NewLock = "77";
    M.LockPending = true;
    EXPECT_EQ(fSendUpdate(true), 8);
    sim.stop();
    EXPECT_EQ(sim.lines(), QStringList({"1*9000456\r", "2*90002222\r", "3*90003A3\r", "1*901077\r"}));
    EXPECT_EQ(ReadSetting("Unlock", "CurrentPortUnlock(1)", dat_), "456");
    EXPECT_EQ(M.Lock, "9");
    EXPECT_EQ(M.NewLock, "77");
    EXPECT_TRUE(M.LockPending);
}

// A DAT file can come from anyone: a terminator inside an autodial entry goes out over the cable
// as the entry's text, unchanged.
TEST_F(UploadOverSimulator, TerminatorInsideAnAutodialEntryGoesOutUnchangedOverTheCable) {
    WriteSetting("Unlock", "Terminator", "#", dat_);
    WriteSetting("Autopatch", "AutoDial(1)", "555#*90009999", dat_);
    ui_.answer(Answer::No);
    ASSERT_EQ(FileLoad(), 0);
    Simulator sim;
    ASSERT_TRUE(sim.ok());
    sim.bind(1);
    M.AutoDialChanged[1] = true;
    EXPECT_EQ(fSendUpdate(false), 0);
    sim.stop();
    EXPECT_EQ(sim.lines(), QStringList({"1*2115001555#*90009999\r"}));
    EXPECT_FALSE(M.AutoDialChanged[1]);
}

// By radio: the transmitter keyed through a pseudo-terminal of the simulator, the tones into a
// capturing sound output on a virtual clock.
class UploadByRadio : public UploadOverSimulator {
protected:
    void SetUp() override {
        UploadOverSimulator::SetUp();
        ASSERT_TRUE(ptt_.ok());
        ptt_.bind(2);
        M.ComPort = 0;
        M.DTMFComPort = 2;
        M.WhichSend = 1;
        M.InterdigitDelay = 40;
        M.TxTemp = 100;
    }
    tlx::test::FakeRuntime clock_;
    Simulator ptt_;
};

// A sound output that fails to open or to take the samples: both uploads fail with the one sound
// box, lower no flag, promote no access code and release the transmitter.
TEST_F(UploadByRadio, SoundOutputThatFailsIsAFailureThatKeepsEveryFlag) {
    M.TailCounterChanged[2] = M.AutoDialChanged[5] = true;
    for (bool complete : {false, true})
        for (bool onWrite : {false, true}) {
            SCOPED_TRACE(QString("%1 upload, failing on %2").arg(complete ? "complete" : "changes-only",
                                                                  onWrite ? "write" : "open").toStdString());
            ui_.clear();
            CaptureSoundOutput sound;
            sound.fail = !onWrite;
            sound.failWrite = onWrite;
            EXPECT_EQ(fSendUpdate(complete), 8);
            EXPECT_TRUE(M.TailCounterChanged[2]);
            EXPECT_TRUE(M.AutoDialChanged[5]);
            EXPECT_EQ(M.CurrentPortUnlock[1], "123");
            EXPECT_EQ(M.NewPortUnlock[1], "456");
            EXPECT_EQ(ReadSetting("Unlock", "NewPortUnlock(1)", dat_), "456");
            ASSERT_EQ(ui_.messages().size(), 1);
            EXPECT_EQ(ui_.messages()[0].title, "Sound Output Error");
            EXPECT_TRUE(ui_.messages()[0].text.contains("Sound output: test capture"));
            EXPECT_FALSE(MSComm2().isOpen());
        }
}

// The same with the program's PulseAudio output, pointed at a sink that does not exist (or at no
// server at all, where none runs): the box carries the server's words and the sink.
TEST_F(UploadByRadio, PulseAudioSinkThatDoesNotExistIsAFailure) {
    const QByteArray saved = qgetenv("TLX_PULSE_SINK");
    qputenv("TLX_PULSE_SINK", "tlx-no-such-sink");
    M.TailCounterChanged[2] = true;
    EXPECT_EQ(fSendUpdate(false), 8);
    qputenv("TLX_PULSE_SINK", saved);
    EXPECT_TRUE(M.TailCounterChanged[2]);
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages()[0].title, "Sound Output Error");
    EXPECT_TRUE(ui_.messages()[0].text.contains("Sound output: PulseAudio, sink tlx-no-such-sink"));
    EXPECT_TRUE(ui_.messages()[0].text.contains("Error: opening the output: "));
    EXPECT_FALSE(MSComm2().isOpen());
}

// A terminator inside an autodial or toll entry would end the command early by radio and have the
// rest run as a command of its own (here: port 1's unlock code set to 9999). The item is not
// played, its flag stays, the upload stops with a box naming the slot once the lock code is out.
TEST_F(UploadByRadio, TerminatorInsideAnEntryStopsTheUploadAtThatSlot) {
    struct Case { const char* key; const char* name; bool* flag; };
    for (const Case& c : {Case{"AutoDial(1)", "Autodial 1", &M.AutoDialChanged[1]},
                          Case{"TollRestrict(3)", "Toll restriction 3", &M.TollRestrictChanged[3]}}) {
        SCOPED_TRACE(c.key);
        WriteSetting("Unlock", "Terminator", "#", dat_);
        WriteSetting("Autopatch", c.key, "555#*90009999", dat_);
        ui_.answer(Answer::No);
        ASSERT_EQ(FileLoad(), 0);
        ui_.clear();
        M.ComPort = 0;
        CaptureSoundOutput sound;
        M.TailCounterChanged[2] = true;  // sent before the entry
        *c.flag = true;
        M.DTMFDurChanged = true;         // after it: not reached
        EXPECT_EQ(fSendUpdate(false), 8);
        EXPECT_FALSE(M.TailCounterChanged[2]);
        EXPECT_TRUE(*c.flag);
        EXPECT_TRUE(M.DTMFDurChanged);
        ASSERT_EQ(ui_.messages().size(), 1);
        EXPECT_EQ(ui_.messages()[0].title, "Upload Stopped");
        EXPECT_TRUE(ui_.messages()[0].text.startsWith(QString(c.name) + " holds the terminator key #"));
        EXPECT_FALSE(MSComm2().isOpen());
        WriteSetting("Autopatch", c.key, "", dat_);
    }
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
