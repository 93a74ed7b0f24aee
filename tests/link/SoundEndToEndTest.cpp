// DTMF keys played through PulseAudio into the null sink, recorded from its monitor with parec,
// decoded with multimon-ng and timed from the recording. Runs under scripts/with-pulse.sh.
#include "SinkRecording.h"
#include "link/Link.h"
#include "model/Model.h"
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace tlx;

namespace {

constexpr int kRate = 22050;  // what multimon-ng reads from a raw file

struct Burst { double startMs, lengthMs; };

// Tone bursts in a recording: runs of samples above a small threshold, holes shorter than 3 ms
// (the zero crossings of the tone pair) bridged.
std::vector<Burst> bursts(const std::vector<int16_t>& s) {
    constexpr int threshold = 100, bridge = kRate * 3 / 1000;
    std::vector<Burst> out;
    size_t i = 0;
    while (i < s.size()) {
        if (std::abs(int(s[i])) <= threshold) { ++i; continue; }
        size_t last = i, j = i;
        while (j < s.size() && j - last < size_t(bridge)) {
            if (std::abs(int(s[j])) > threshold) last = j;
            ++j;
        }
        out.push_back({i * 1000.0 / kRate, (last - i + 1) * 1000.0 / kRate});
        i = last + 1;
    }
    return out;
}

bool pulseReachable() {
    QProcess info;
    info.start("pactl", {"info"});
    return info.waitForFinished(5000) && info.exitStatus() == QProcess::NormalExit && info.exitCode() == 0;
}

TEST(SoundEndToEnd, DtmfKeysDecodeAndKeepTheirTiming) {
    const QString sink = qEnvironmentVariable("TLX_PULSE_SINK");
    if (sink.isEmpty()) GTEST_SKIP() << "TLX_PULSE_SINK not set: run under scripts/with-pulse.sh";
    for (const char* tool : {"pactl", "parec", "multimon-ng"})
        if (QStandardPaths::findExecutable(tool).isEmpty()) GTEST_SKIP() << tool << " not installed";
    if (!pulseReachable()) GTEST_SKIP() << "no PulseAudio daemon reachable";

    QTemporaryDir dir;
    const QString raw = dir.filePath("rec.raw");
    QProcess parec;
    parec.setStandardOutputFile(raw);
    parec.start("parec", {"-d", sink + ".monitor", "--rate=22050", "--channels=1", "--format=s16le", "--raw",
                          "--latency-msec=10"});
    ASSERT_TRUE(parec.waitForStarted(5000));
    ASSERT_TRUE(tlx::test::RecordMore(raw, 500));

    M.ComPort = 0;
    M.InterdigitDelay = 80;
    const QString first = "123A456B789C*0#D", second = "3377";
    fDialString(first);   // one command: one stream
    fDialString(second);  // the next command, with repeated keys
    ASSERT_TRUE(tlx::test::RecordMore(raw, 500));
    parec.terminate();
    ASSERT_TRUE(parec.waitForFinished(5000));

    QProcess decoder;
    decoder.start("multimon-ng", {"-q", "-t", "raw", "-a", "DTMF", raw});
    ASSERT_TRUE(decoder.waitForFinished(20000));
    QString keys;
    for (const QString& line : QString::fromLatin1(decoder.readAllStandardOutput()).split('\n'))
        if (line.startsWith("DTMF: ")) keys += line.mid(6).trimmed();
    EXPECT_EQ(keys.toStdString(), (first + second).toStdString());

    QFile f(raw);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    std::vector<int16_t> samples(size_t(bytes.size() / 2));
    memcpy(samples.data(), bytes.constData(), samples.size() * 2);
    const std::vector<Burst> b = bursts(samples);
    ASSERT_EQ(b.size(), size_t(first.size() + second.size()));
    for (size_t k = 0; k < b.size(); ++k) {
        EXPECT_NEAR(b[k].lengthMs, 60.0, 1.0) << "tone " << k;
        if (k == 0) continue;
        const double gap = b[k].startMs - (b[k - 1].startMs + b[k - 1].lengthMs);
        if (k == size_t(first.size()))
            EXPECT_GE(gap, 78.0) << "between the two commands";  // the next stream's own pause at least
        else
            EXPECT_NEAR(gap, 80.0, 2.0) << "gap before tone " << k;
    }
}

} // namespace
