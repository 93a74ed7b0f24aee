// The real serial port: QSerialPort, used without an event loop (every wait is a waitFor* call).
#include "link/Link.h"
#include <QSerialPort>
#include <QThread>
#include <memory>

namespace tlx {

namespace {

class QtSerialPort : public SerialPort {
public:
    QtSerialPort() {
        QObject::connect(&port_, &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError e) {
            switch (e) {
            case QSerialPort::ResourceError:
            case QSerialPort::ReadError:
            case QSerialPort::WriteError:
            case QSerialPort::UnknownError:
                if (port_.isOpen()) failed_ = true;
                remember(e);
                break;
            default:
                break;
            }
        });
    }

    bool open(const QString& devicePath) override {
        if (port_.isOpen()) { error_ = QStringLiteral("Port already open"); number_ = 8005; return false; }
        port_.setPortName(devicePath);
        port_.setBaudRate(QSerialPort::Baud9600);
        port_.setDataBits(QSerialPort::Data8);
        port_.setParity(QSerialPort::NoParity);
        port_.setStopBits(QSerialPort::OneStop);
        port_.setFlowControl(QSerialPort::NoFlowControl);
        failed_ = false;
        // A device another program has only just released can still be locked for a moment:
        // a busy or locked port is tried again briefly before the open counts as failed.
        for (int attempt = 0;; ++attempt) {
            if (port_.open(QIODevice::ReadWrite)) return true;
            const QSerialPort::SerialPortError e = port_.error();
            const bool busy = e == QSerialPort::PermissionError || e == QSerialPort::ResourceError;
            if (!busy || attempt >= 5) {
                remember(e);
                port_.clearError();
                return false;
            }
            port_.clearError();
            QThread::msleep(40);
        }
    }

    void close() override {
        if (port_.isOpen()) port_.close();
        failed_ = false;
        port_.clearError();
    }

    bool isOpen() const override { return port_.isOpen(); }

    bool write(const QByteArray& bytes) override {
        if (!port_.isOpen() || failed_) return false;
        if (port_.write(bytes) != bytes.size()) { failed_ = true; remember(port_.error()); return false; }
        // Hand everything to the device before returning: nothing else drives the port's writes.
        while (port_.bytesToWrite() > 0) {
            if (!port_.waitForBytesWritten(2000)) {
                if (!failed_) remember(port_.error() == QSerialPort::NoError ? QSerialPort::TimeoutError : port_.error());
                failed_ = true;
                return false;
            }
        }
        return !failed_;
    }

    QByteArray readAll() override {
        if (!port_.isOpen()) return {};
        pull();
        return port_.readAll();
    }

    bool waitForData(int ms) override {
        if (!port_.isOpen() || failed_) return false;
        if (port_.bytesAvailable() > 0) return true;
        bool got = port_.waitForReadyRead(ms > 0 ? ms : 0);
        if (!got && port_.error() == QSerialPort::TimeoutError) port_.clearError();
        return got || port_.bytesAvailable() > 0;
    }

    qint64 bytesAvailable() override {
        if (!port_.isOpen()) return 0;
        pull();
        return port_.bytesAvailable();
    }

    bool setDtr(bool on) override { return setLine(on, true); }
    bool setRts(bool on) override { return setLine(on, false); }
    bool failed() const override { return failed_; }
    QString errorText() const override { return error_; }
    int errorNumber() const override { return number_; }

private:
    // Moves whatever the device holds into the port's buffer without blocking.
    void pull() {
        if (failed_) return;
        if (!port_.waitForReadyRead(0) && port_.error() == QSerialPort::TimeoutError) port_.clearError();
    }

    bool setLine(bool on, bool dtr) {
        if (!port_.isOpen()) return true;  // the lines are set on the open port only
        bool ok = dtr ? port_.setDataTerminalReady(on) : port_.setRequestToSend(on);
        QSerialPort::SerialPortError e = port_.error();
        port_.clearError();
        if (ok || e == QSerialPort::UnsupportedOperationError) return true;  // a pty has no modem lines
        remember(e);
        return false;
    }

    void remember(QSerialPort::SerialPortError e) {
        number_ = 8000 + int(e);
        error_ = port_.errorString();
    }

    QSerialPort port_;
    bool failed_ = false;
    QString error_;
    int number_ = 0;
};

std::unique_ptr<QtSerialPort> realPort;
SerialPort* installedPort = nullptr;

} // namespace

SerialPort& MSComm2() {
    if (installedPort) return *installedPort;
    if (!realPort) realPort = std::make_unique<QtSerialPort>();
    return *realPort;
}

SerialPort* setSerialPort(SerialPort* port) {
    SerialPort* old = installedPort;
    installedPort = port;
    return old;
}

} // namespace tlx
