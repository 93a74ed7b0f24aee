#pragma once
// A serial port for tests that records what the link does to it: opens, closes, bytes written and
// every change of the DTR and RTS lines (which a pseudo-terminal lacks). Installs itself as the
// program's port while it lives.
#include "link/Link.h"
#include <QSet>
#include <QStringList>

namespace tlx {

class RecordingSerialPort : public SerialPort {
public:
    RecordingSerialPort();
    ~RecordingSerialPort() override;

    // Every event in order: "open <path>", "close", "write <bytes>", "dtr 1", "rts 0", "fail".
    QStringList events;
    QByteArray written;          // everything written, in order
    QByteArray incoming;         // handed out by readAll
    QSet<QString> missing;       // device paths that cannot be opened
    bool failWrites = false;     // write() fails as on a vanished device
    bool failLines = false;      // setDtr/setRts fail on the open port
    bool raiseLinesOnOpen = true;  // opening a tty raises DTR and RTS, as Linux does
    bool dtr = false, rts = false; // the lines as the device sees them (false while closed)
    QString openedPath;

    bool open(const QString& devicePath) override;
    void close() override;
    bool isOpen() const override { return open_; }
    bool write(const QByteArray& bytes) override;
    QByteArray readAll() override;
    bool waitForData(int ms) override;
    qint64 bytesAvailable() override { return incoming.size(); }
    bool setDtr(bool on) override;
    bool setRts(bool on) override;
    bool failed() const override { return failed_; }
    QString errorText() const override { return error_; }
    int errorNumber() const override { return errorNumber_; }
    void vanish();               // the device goes away while open

private:
    SerialPort* previous_;
    bool open_ = false, failed_ = false;
    QString error_;
    int errorNumber_ = 0;
};

} // namespace tlx
