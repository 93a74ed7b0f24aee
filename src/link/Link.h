#pragma once
// The controller link primitives shared by every window that talks to the controller. Results
// go into the model's link state (M.CommError, M.PortError, M.LastCommand), as the callers expect.
//
// Serial senders follow one pattern:
//     OpenSerialPort(); if (M.PortError) return;
//     for each command: SendStr(cmd + "\r"); M.LastCommand = cmd + "\r"; CheckInput(cmd);
//                       if (M.CommError) break;
//     CloseSerialPort(); M.CommError = false;
// Transfers with dialogues of their own (the downloads) read with WaitForInput, frame what they
// read with LineFramer and count seconds with the serial timers (EnableSerialTimer, M.SerialTicks).
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace tlx {

// The one serial port of the program. Opens at 9600 baud, 8N1, no handshaking.
class SerialPort {
public:
    virtual ~SerialPort() = default;
    virtual bool open(const QString& devicePath) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual bool write(const QByteArray& bytes) = 0;      // false when closed or failed; returns once handed to the device
    virtual QByteArray readAll() = 0;                      // what arrived so far; empties the buffer
    virtual bool waitForData(int ms) = 0;                  // true when data arrived within ms
    virtual qint64 bytesAvailable() = 0;
    // Modem lines. False when the line could not be set on an open port. A device without modem
    // lines (a pseudo-terminal) counts as set: that is no reason to call the port failed.
    virtual bool setDtr(bool on) = 0;
    virtual bool setRts(bool on) = 0;
    // True once the open device failed (unplugged, I/O error); stays until close().
    virtual bool failed() const = 0;
    // The last error, for error boxes; errorNumber() is 0 when there was none.
    virtual QString errorText() const = 0;
    virtual int errorNumber() const = 0;
    int portNumber = 0;                                    // the COM number it was opened for
};

SerialPort& MSComm2();
// Installs another port implementation (tests); returns the previous one. nullptr restores the real one.
SerialPort* setSerialPort(SerialPort* port);

// The device bound to port number n (1..8): tlx.ini section "Ports" key "COM<n>", else /dev/ttyS<n-1>.
QString DevicePathForPort(int n);

// ---- Serial command link ----
void OpenSerialPort();
void SendStr(const QString& text);
void CheckInput(const QString& text);
// Closes the port when it is open (what every sender does at its end; unkeying is KeyTransmitter(0)).
void CloseSerialPort();

// An access code inside a command string ("2*9000", "1*9010", "*9020" and the code) with each key
// of the code replaced by "*", for any text shown to the user.
QString MaskAccessCodes(const QString& command);

// ---- The two one-second serial timers (TLXMainSerialTimer, TLXMainSerialTimer2) ----
// Each tick adds 1 to M.SerialTicks (timer 1) or M.SerialTicks2 (timer 2). By default the ticks
// are derived from runtime().monotonicMs(), delivered whenever the link waits or PollSerialTimers
// runs, so a virtual clock drives every time-out. The main window may install a source whose
// timers call SerialTimerTick from their timeout signal; its poll() then has nothing to do.
class SerialTickSource {
public:
    virtual ~SerialTickSource() = default;
    virtual void setEnabled(int timer, bool on) = 0;   // enabling a running timer keeps its phase
    virtual bool isEnabled(int timer) const = 0;
    virtual void poll() = 0;                           // deliver the ticks that fell due
};
// The clock-driven source: a second of the runtime's clock is a tick. The main window's source
// builds on it and only adds timers that deliver due ticks while no link routine polls.
class ClockSerialTicks : public SerialTickSource {
public:
    void setEnabled(int timer, bool on) override;
    bool isEnabled(int timer) const override;
    void poll() override;
private:
    struct Timer { bool on = false; qint64 next = 0; };
    Timer timers_[2];
};
SerialTickSource* setSerialTickSource(SerialTickSource* source);  // nullptr restores the clock-driven one
void EnableSerialTimer(int timer, bool on);
bool SerialTimerEnabled(int timer);
void SerialTimerTick(int timer);   // one tick of timer 1 or 2
void PollSerialTimers();
// Let pending window events run and deliver due ticks: one pass of a receive loop.
void PumpLink();

// ---- Reading ----
enum class InputWait { Data, Timeout, Closed, Failed };
// Waits up to ms (on the runtime's clock) until bytes arrive and appends them to `into`. Returns
// at once when bytes are waiting. Events run and ticks are delivered at least every 20 ms while it
// waits. Closed: the port is not open; Failed: the open port failed (it stays open until closed).
// A virtual clock (FakeRuntime) is advanced while nothing arrives, so time-outs pass quickly.
InputWait WaitForInput(QByteArray& into, int ms);

// Collects received bytes and hands out whole lines. A line ends at CR, LF or CR LF; empty lines
// are dropped, so a CR LF split over two reads is one line end.
class LineFramer {
public:
    void append(const QByteArray& bytes);
    std::optional<QByteArray> takeLine();   // the next whole line, without its end
    const QByteArray& partial() const { return partial_; }  // bytes after the last line end
    QByteArray takePartial();
    bool hasLine() const { return next_ < lines_.size(); }
    void clear();
private:
    std::vector<QByteArray> lines_;
    size_t next_ = 0;
    QByteArray partial_;
};

// ---- DTMF radio link ----
void KeyTransmitter(int state);
void PlayDTMFDigit(const QString& key);
void fDialString(const QString& text);
void SendUnlockCodeDTMF(const QString& port);
void SendLockCodeDTMF();
// The keys played while a DtmfBatch lives are collected and played as one continuous stream when
// it ends (each key preceded by its InterdigitDelay silence); events run after the stream. One
// batch per command: { DtmfBatch cmd; PlayDTMFDigit("11"); fDialString(...); PlayDTMFDigit(M.Terminator); }
// Outside a batch every call above is a stream of its own.
class DtmfBatch {
public:
    DtmfBatch();
    ~DtmfBatch();
    DtmfBatch(const DtmfBatch&) = delete;
    DtmfBatch& operator=(const DtmfBatch&) = delete;
    void flush();   // plays what was collected so far
};
// The row and column frequencies of a DTMF key ("1".."9", "0", "A".."D", "*", "#" or the codes
// "11".."16"); false for anything else.
bool DtmfKeyTones(const QString& key, int16_t& row, int16_t& column);

// ---- Tone synthesis and playback ----
void PlayTwoTones(int16_t frequency1, int16_t frequency2, double seconds);
bool PlayWavFile(const QString& path);
void StopSound();

// ---- Sound failures ----
// A tone or sound file that the sound output could not play (it failed to open, to take the
// samples or to drain them) fails the link operation just as a refused line does: nothing was
// transmitted. The first failure releases a keyed transmitter, shows one box titled
// "Sound Output Error" that names the output and its error, and sets SoundFailed(); from then on
// nothing more is played and no second box is shown, so a sender can finish its frame (lock
// code, unkeying) and then test SoundFailed() for its result. Every link operation starts with
// ClearSoundFailure(); a sender whose caller prepared the link (fSetClock) leaves that to the caller.
bool SoundFailed();
void ClearSoundFailure();
// Reports a failure of the current sound output (the box and SoundFailed(), as above).
void ReportSoundFailure();

} // namespace tlx
