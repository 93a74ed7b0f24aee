#pragma once
// Shared by the tests of the clock setting, the access codes, the manual command and their
// windows: a private program folder with a DAT file, link settings at known values, ports that
// answer like the controller, tone decoding of captured sound, and keying seen from the sound.
#include "ScriptedUi.h"
#include "link/Link.h"
#include "link/RecordingSerialPort.h"
#include "link/Sound.h"
#include "model/Ini.h"
#include "model/Model.h"
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

// Readable texts in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '{' << l.join("|").toStdString() << '}'; }

namespace tlx::test {

// The real clock's passing (sleeps, event passes, replies from a simulator) with the wall clock
// set to a chosen moment.
class ClockRuntime : public SystemRuntime {
public:
    explicit ClockRuntime(QDateTime at) : at_(std::move(at)), start_(SystemRuntime::monotonicMs()), previous_(setRuntime(this)) {}
    ~ClockRuntime() override { setRuntime(previous_); }
    QDateTime now() override { return at_.addMSecs(SystemRuntime::monotonicMs() - start_); }
private:
    QDateTime at_;
    qint64 start_;
    Runtime* previous_;
};

// A recording port that answers each line written (up to its CR) like the controller: "+" CR LF,
// or "-" CR LF for lines matching `refuse`, nothing for lines matching `silent`.
class AnsweringPort : public RecordingSerialPort {
public:
    QRegularExpression refuse{QStringLiteral("^$^")}, silent{QStringLiteral("^$^")};
    QStringList lines;            // every line written, without its CR
    std::vector<qint64> openMs, writeMs;  // the runtime's clock at each open and write
    bool open(const QString& devicePath) override {
        openMs.push_back(runtime().monotonicMs());
        return RecordingSerialPort::open(devicePath);
    }
    bool write(const QByteArray& bytes) override {
        writeMs.push_back(runtime().monotonicMs());
        if (!RecordingSerialPort::write(bytes)) return false;
        pending_ += QString::fromLatin1(bytes);
        for (qsizetype cr; (cr = pending_.indexOf('\r')) >= 0;) {
            const QString line = pending_.left(cr);
            pending_ = pending_.mid(cr + 1);
            lines << line;
            if (silent.match(line).hasMatch()) continue;
            incoming += refuse.match(line).hasMatch() ? QByteArray("-\r\n") : QByteArray("+\r\n");
        }
        return true;
    }
private:
    QString pending_;
};

// The keys of one captured stream, found by the tone pair of each burst: rows 697, 770, 852,
// 941 Hz, columns 1209, 1336, 1477, 1633 Hz.
inline QString DecodeKeys(const CaptureSoundOutput::Stream& s) {
    static const double rows[] = {697, 770, 852, 941}, cols[] = {1209, 1336, 1477, 1633};
    static const char* grid[] = {"123A", "456B", "789C", "*0#D"};
    const int ch = s.channels, rate = s.sampleRate;
    const size_t frames = s.frames();
    auto sample = [&](size_t f) { return double(s.samples[f * size_t(ch)]); };
    auto power = [&](size_t from, size_t to, double freq) {
        const double w = 2 * M_PI * freq / rate, c = 2 * std::cos(w);
        double a = 0, b = 0;
        for (size_t f = from; f < to; ++f) {
            const double n = sample(f) + c * a - b;
            b = a;
            a = n;
        }
        return a * a + b * b - c * a * b;
    };
    QString keys;
    const size_t bridge = size_t(rate) * 3 / 1000;  // zero crossings inside a tone
    size_t f = 0;
    while (f < frames) {
        if (sample(f) == 0) { ++f; continue; }
        size_t last = f, g = f;
        while (g < frames && g - last <= bridge) {
            if (sample(g) != 0) last = g;
            ++g;
        }
        int r = 0, c = 0;
        for (int i = 1; i < 4; ++i) {
            if (power(f, last + 1, rows[i]) > power(f, last + 1, rows[r])) r = i;
            if (power(f, last + 1, cols[i]) > power(f, last + 1, cols[c])) c = i;
        }
        keys += QLatin1Char(grid[r][c]);
        f = last + 1;
    }
    return keys;
}

// Captures the sound and notes, for each stream, whether the transmitter was keyed (the PTT line
// of the recording port up) while it played.
class KeyedCapture : public CaptureSoundOutput {
public:
    explicit KeyedCapture(const RecordingSerialPort& port) : port_(port) {}
    std::vector<bool> keyed;
    std::function<void()> atBegin;  // runs as each stream starts (what else holds at that moment)
    bool begin(int sampleRate, int channels) override {
        keyed.push_back(port_.isOpen() && (port_.dtr || port_.rts));
        if (atBegin) atBegin();
        return CaptureSoundOutput::begin(sampleRate, channels);
    }
    QStringList keys() const {
        QStringList out;
        for (const Stream& s : streams) out << DecodeKeys(s);
        return out;
    }
    bool allKeyed() const { return std::find(keyed.begin(), keyed.end(), false) == keyed.end(); }
private:
    const RecordingSerialPort& port_;
};

// A program folder of its own with tlx.ini and a DAT file whose [Unlock] section holds the model's
// codes; the model's link settings and codes at known values.
class LinkHome {
public:
    LinkHome() {
        qputenv("TLX_HOME", dir.path().toLocal8Bit());
        ClearIniCache();
        M.ComPort = 1;
        M.DTMFComPort = 2;
        M.WhichSend = 1;
        M.SerialDelay = 0;
        M.InterdigitDelay = 40;
        M.TxTemp = 0;
        M.PortError = M.CommError = false;
        M.LastCommand.clear();
        for (int i = 1; i <= 3; ++i) {
            M.CurrentPortUnlock[i] = QString("%1%1%1").arg(i);
            M.NewPortUnlock[i].clear();
            M.PortUnlockPending[i] = false;
        }
        M.Lock = "1234";
        M.NewLock.clear();
        M.Terminator = "#";
        M.NewTerminator.clear();
        M.LockPending = M.TerminatorPending = false;
        M.CurrentDatFile = dir.filePath("site.dat");
        QFile dat(M.CurrentDatFile);
        if (dat.open(QIODevice::WriteOnly))
            dat.write("[Version]\r\nFirmwareVersion=528\r\n[Unlock]\r\nCurrentPortUnlock(1)=111\r\n"
                      "NewPortUnlock(1)=\r\nCurrentPortUnlock(2)=222\r\nNewPortUnlock(2)=\r\n"
                      "CurrentPortUnlock(3)=333\r\nNewPortUnlock(3)=\r\nLock=1234\r\nNewLock=\r\n"
                      "Terminator=#\r\nNewTerminator=\r\n[Macros]\r\nMacro(1)=NONE STORED\r\n");
    }
    ~LinkHome() {
        CloseSerialPort();
        ClearIniCache();
    }
    // Binds COM<n> to a device in tlx.ini.
    void bind(int n, const QString& device) {
        WriteSetting("Ports", "COM" + QString::number(n), device, dir.filePath("tlx.ini"));
    }
    // A key of the DAT file's [Unlock] section as it stands on disk; "<missing>" when absent.
    QString datKey(const QString& key) const {
        IniDocument doc;
        doc.load(M.CurrentDatFile);
        return doc.contains("Unlock", key) ? doc.value("Unlock", key) : QStringLiteral("<missing>");
    }
    QByteArray datBytes() const {
        QFile f(M.CurrentDatFile);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

inline QString crlf(const QStringList& lines) { return lines.join("\r\n"); }

inline QString CommBox(bool refused, const QString& command, const QString& response) {
    return crlf({refused ? "TLX receive a NACK from the VQ450 after sending it a command string"
                         : "TLX did not receive a valid response from the VQ450 after sending it a command string",
                 "", "The command string send was: ", command, "", "The last response from the VQ450 was: ", response,
                 "", QString("Location = Declarations: CheckInput: ") + (refused ? "Check for NACK" : "Check ErrorCounter"),
                 "", "Update will terminate"});
}

} // namespace tlx::test
