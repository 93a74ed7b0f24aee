#pragma once
// Recording the null sink's monitor with parec (22050 Hz, 16-bit mono, raw into a file).
#include <QElapsedTimer>
#include <QFileInfo>
#include <QString>
#include <QThread>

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

} // namespace tlx::test
