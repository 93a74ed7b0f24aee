// The tones of the clock setting, an access code, a manual command and the DTMF pad played into
// the PulseAudio null sink, recorded from its monitor with parec and decoded with multimon-ng.
// Runs under scripts/with-pulse.sh; skipped when no PulseAudio server is reachable.
#include "LinkUiSupport.h"
#include "link/AccessCodes.h"
#include "link/ManualSend.h"
#include "link/SetClock.h"
#include "link/ui/TTPad.h"
#include "PadTyping.h"
#include "SinkRecording.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

using namespace tlx;
using namespace tlx::test;

namespace {

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString why = SinkUnavailable();
        if (!why.isEmpty()) GTEST_SKIP() << why.toStdString();
        sink = qEnvironmentVariable("TLX_PULSE_SINK");
        M.ComPort = 0;
        M.InterdigitDelay = 80;  // repeated keys need a gap the decoder can see
        rt.clock = QDateTime(QDate(2031, 2, 3), QTime(14, 7, 9));
    }
    // The keys heard on the sink while `play` runs.
    QString record(const std::function<void()>& play) { return SinkKeys(home.dir.filePath("rec.raw"), play); }
    QString sink;
    LinkHome home;
    ScriptedUi ui;
    FakeRuntime rt;  // the sink plays in real time; only the clock reading and key-up delays are virtual
    RecordingSerialPort port;
};

TEST_F(SoundTest, SetClock) {
    const QString keys = record([] {
        KeyTransmitter(-1);
        SendUnlockCodeDTMF("1");
        EXPECT_TRUE(fSetClock());
    });
    EXPECT_EQ(keys, "111#*5101020331#*5100140709#1234#");
    EXPECT_FALSE(port.isOpen());
}

TEST_F(SoundTest, NewLockCodeSentNow) {
    AccessCodeEditor e;
    e.Edited(CodeBox::Lock, "5678");
    ui.answer(Answer::Yes);
    const QString keys = record([&] { e.Send(); });
    EXPECT_EQ(keys, "111#*90105678#1234#5678#");
    EXPECT_EQ(M.Lock, "5678");
}

TEST_F(SoundTest, ManualCommand) {
    const QString keys = record([] { EXPECT_TRUE(fSendManual("12*a")); });
    EXPECT_EQ(keys, "12*A1234#");
}

TEST_F(SoundTest, PadKeys) {
    TTPad pad;
    pad.show();
    const QString keys = record([&] {
        for (int index : {1, 2, 3, 13, 4, 5, 6, 14, 7, 8, 9, 15, 11, 0, 12, 16}) pad.keyButton(index)->click();
    });
    EXPECT_EQ(keys, "123A456B789C*0#D");
    EXPECT_EQ(pad.display()->text(), "123A456B789C*0#D");
}

// Typed faster than a key's tone lasts (every key queued before the first plays): heard and shown
// in the order typed.
TEST_F(SoundTest, PadKeysTypedFasterThanTheirTones) {
    M.InterdigitDelay = 40;
    TTPad pad;
    pad.show();
    QApplication::setActiveWindow(&pad);
    QWidget* focus = QApplication::focusWidget();
    const QString keys = record([&] { TypeFast(focus && pad.isAncestorOf(focus) ? focus : &pad, "123456789"); });
    EXPECT_EQ(keys, "123456789");
    EXPECT_EQ(pad.display()->text(), "123456789");
}

// The PTT port fails: the command is not dialled, the lock code is still played, the send fails.
TEST_F(SoundTest, ManualCommandWithAPttPortThatFailsPlaysTheLockCode) {
    port.missing << DevicePathForPort(M.DTMFComPort);
    bool sent = true;
    const QString keys = record([&] { sent = fSendManual("12*a"); });
    EXPECT_FALSE(sent);
    EXPECT_EQ(keys, "1234#");
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].title, "Com Port for PTT Port Error");
}

// The program's PulseAudio output pointed at a sink that does not exist: the manual command and
// the clock setting fail with the sound box, which names the sink and the server's error, and the
// transmitter is released.
TEST_F(SoundTest, SinkThatDoesNotExistFailsTheCommands) {
    qputenv("TLX_PULSE_SINK", "tlx-no-such-sink");
    EXPECT_FALSE(fSendManual("12*a"));
    ClearSoundFailure();
    KeyTransmitter(-1);
    SendUnlockCodeDTMF("1");
    EXPECT_FALSE(fSetClock());
    qputenv("TLX_PULSE_SINK", sink.toLocal8Bit());
    ASSERT_EQ(ui.messages().size(), 2);
    for (const Shown& box : ui.messages()) {
        EXPECT_EQ(box.title, "Sound Output Error");
        EXPECT_TRUE(box.text.contains("Sound output: PulseAudio, sink tlx-no-such-sink"));
        EXPECT_TRUE(box.text.contains("Error: opening the output: No such entity")) << box.text.toStdString();
    }
    EXPECT_FALSE(port.isOpen());
    // The real sink plays again.
    EXPECT_EQ(record([] { EXPECT_TRUE(fSendManual("5")); }), "51234#");
}

} // namespace

int main(int argc, char** argv) {
    // The pad needs widgets; test discovery runs this without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
