/*
 * Plays the part of the serial port in memory: operations are logged in order as text, and reads
 * are served from bytes the test puts in incoming. An object takes over as the program's port when
 * built and puts back the port it found when destroyed, so nested objects must end in reverse
 * order.
 */
#include "link/RecordingSerialPort.h"

namespace tlx {

RecordingSerialPort::RecordingSerialPort() : previous_(setSerialPort(this)) {}
RecordingSerialPort::~RecordingSerialPort() { setSerialPort(previous_); }

bool RecordingSerialPort::open(const QString& devicePath) {
    if (open_ || missing.contains(devicePath)) {
        error_ = open_ ? QStringLiteral("Port already open") : QStringLiteral("No such file or directory");
        errorNumber_ = open_ ? 8005 : 8002;
        events << "open-failed " + devicePath;
        return false;
    }
    open_ = true;
    failed_ = false;
    openedPath = devicePath;
    events << "open " + devicePath;
    if (raiseLinesOnOpen) dtr = rts = true;
    return true;
}

void RecordingSerialPort::close() {
    if (!open_) return;
    open_ = false;
    failed_ = false;
    dtr = rts = false;  // the lines drop with the port
    events << "close";
}

bool RecordingSerialPort::write(const QByteArray& bytes) {
    if (!open_ || failed_ || failWrites) {
        error_ = QStringLiteral("Write failed");
        errorNumber_ = 8012;
        return false;
    }
    written += bytes;
    events << "write " + QString::fromLatin1(bytes);
    return true;
}

QByteArray RecordingSerialPort::readAll() {
    QByteArray out;
    out.swap(incoming);
    return out;
}

// Never waits: WaitForInput makes up the time asked for with the runtime's sleep.
bool RecordingSerialPort::waitForData(int) { return open_ && !failed_ && !incoming.isEmpty(); }

bool RecordingSerialPort::setDtr(bool on) {
    if (open_ && failLines) return false;
    events << QStringLiteral("dtr %1").arg(on ? 1 : 0);
    // On a closed port the call is logged and succeeds, but the line itself stays low.
    if (open_) dtr = on;
    return true;
}

bool RecordingSerialPort::setRts(bool on) {
    if (open_ && failLines) return false;
    events << QStringLiteral("rts %1").arg(on ? 1 : 0);
    if (open_) rts = on;
    return true;
}

// The port stays open and incoming is kept, so bytes already there can still be read before the
// failure shows.
void RecordingSerialPort::vanish() {
    failed_ = true;
    error_ = QStringLiteral("The device was removed");
    errorNumber_ = 8000 + 5;
    events << "fail";
}

} // namespace tlx
