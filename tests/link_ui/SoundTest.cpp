// The tones of the clock setting, an access code, a manual command and the DTMF pad played into
// the PulseAudio null sink, recorded from its monitor with parec and decoded with multimon-ng.
// Runs under scripts/with-pulse.sh; skipped when no PulseAudio server is reachable.
#include "LinkUiSupport.h"
#include "link/AccessCodes.h"
#include "link/ManualSend.h"
#include "link/SetClock.h"
#include "link/ui/TTPad.h"
#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

using namespace tlx;
using namespace tlx::test;

namespace {

bool pulseReachable() {
    QProcess info;
    info.start("pactl", {"info"});
    return info.waitForFinished(5000) && info.exitStatus() == QProcess::NormalExit && info.exitCode() == 0;
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        sink = qEnvironmentVariable("TLX_PULSE_SINK");
        if (sink.isEmpty()) GTEST_SKIP() << "TLX_PULSE_SINK not set: run under scripts/with-pulse.sh";
        for (const char* tool : {"pactl", "parec", "multimon-ng"})
            if (QStandardPaths::findExecutable(tool).isEmpty()) GTEST_SKIP() << tool << " not installed";
        if (!pulseReachable()) GTEST_SKIP() << "no PulseAudio server reachable";
        M.ComPort = 0;
        M.InterdigitDelay = 80;  // repeated keys need a gap the decoder can see
        rt.clock = QDateTime(QDate(2031, 2, 3), QTime(14, 7, 9));
    }
    // The keys heard on the sink while `play` runs.
    QString record(const std::function<void()>& play) {
        const QString raw = home.dir.filePath("rec.raw");
        QProcess parec;
        parec.setStandardOutputFile(raw);
        parec.start("parec", {"-d", sink + ".monitor", "--rate=22050", "--channels=1", "--format=s16le", "--raw",
                              "--latency-msec=10"});
        if (!parec.waitForStarted(5000)) return "<parec did not start>";
        QThread::msleep(500);
        play();
        QThread::msleep(500);
        parec.terminate();
        parec.waitForFinished(5000);
        QProcess decoder;
        decoder.start("multimon-ng", {"-q", "-t", "raw", "-a", "DTMF", raw});
        decoder.waitForFinished(20000);
        QString keys;
        for (const QString& line : QString::fromLatin1(decoder.readAllStandardOutput()).split('\n'))
            if (line.startsWith("DTMF: ")) keys += line.mid(6).trimmed();
        return keys;
    }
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

} // namespace

int main(int argc, char** argv) {
    // The pad needs widgets; test discovery runs this without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
