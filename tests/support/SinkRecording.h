#pragma once
// Recording the null sink's monitor with parec (22050 Hz, 16-bit mono, raw into a file).
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QThread>
#include <functional>

namespace tlx::test {

// Waits until the recording in `raw` has grown by `ms` milliseconds of sound; false when it has
// not within 30 seconds. Counted in recorded bytes, not waited for: on a busy machine parec can
// take its time to connect and to write out, and keys played before it records are lost.
inline bool RecordMore(const QString& raw, int ms) {
    const auto recorded = [&] { return QFileInfo(raw).size(); };
    const qint64 until = recorded() + qint64(ms) * 22050 * 2 / 1000;
    QElapsedTimer t;
    t.start();
    while (recorded() < until && t.elapsed() < 30000) QThread::msleep(10);
    return recorded() >= until;
}

// Why the null sink cannot be recorded here (not under scripts/with-pulse.sh, a tool missing, no
// server), or an empty text when it can.
inline QString SinkUnavailable() {
    if (qEnvironmentVariable("TLX_PULSE_SINK").isEmpty()) return "TLX_PULSE_SINK not set: run under scripts/with-pulse.sh";
    for (const char* tool : {"pactl", "parec", "multimon-ng"})
        if (QStandardPaths::findExecutable(tool).isEmpty()) return QString(tool) + " not installed";
    QProcess info;
    info.start("pactl", {"info"});
    if (!info.waitForFinished(5000) || info.exitStatus() != QProcess::NormalExit || info.exitCode() != 0)
        return "no PulseAudio server reachable";
    return {};
}

// The DTMF keys heard on the null sink while `play` runs, decoded by multimon-ng from a recording
// into the file `raw`; a text in angle brackets when the recording failed.
inline QString SinkKeys(const QString& raw, const std::function<void()>& play) {
    QProcess parec;
    parec.setStandardOutputFile(raw);
    parec.start("parec", {"-d", qEnvironmentVariable("TLX_PULSE_SINK") + ".monitor", "--rate=22050", "--channels=1",
                          "--format=s16le", "--raw", "--latency-msec=10"});
    if (!parec.waitForStarted(5000)) return "<parec did not start>";
    if (!RecordMore(raw, 500)) return "<parec recorded nothing>";
    play();
    if (!RecordMore(raw, 500)) return "<parec stopped recording>";
    parec.terminate();
    parec.waitForFinished(5000);
    QProcess decoder;
    decoder.start("multimon-ng", {"-q", "-t", "raw", "-a", "DTMF", raw});
    if (!decoder.waitForFinished(20000)) return "<multimon-ng did not finish>";
    QString keys;
    for (const QString& line : QString::fromLatin1(decoder.readAllStandardOutput()).split('\n'))
        if (line.startsWith("DTMF: ")) keys += line.mid(6).trimmed();
    return keys;
}

} // namespace tlx::test
