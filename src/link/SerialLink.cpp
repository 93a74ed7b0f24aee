// The serial command link: opening the cable port, writing command strings and waiting for the
// controller's "+" or "-", plus the serial timers and the reading helpers the transfers share.
#include "link/Link.h"
#include "link/LinkInternal.h"
#include "model/ErrorBox.h"
#include "model/Ini.h"
#include "model/Model.h"
#include "model/Platform.h"
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace tlx {

namespace {

constexpr int kSliceMs = 20;        // longest real wait between two event passes
constexpr int kVirtualStepMs = 50;  // clock advance per pass when the clock is virtual
constexpr int kPollMs = 100;        // one pass of the reply wait

// The runtime whose clock was found to stand still while real time passed (a virtual clock).
const Runtime* virtualClockRuntime = nullptr;


ClockSerialTicks clockTicks;
SerialTickSource* tickSource = &clockTicks;

QStringList portReasons(const QString& reason2) {
    return {"This is most likely caused by one of the following reasons:",
             "1. Your serial cable (or USB cable) is not connected to the computer",
             reason2,
             "3. You are using a USB cable and have not loaded the drivers for the USB-to-serial adapter",
             "4. You do not have power to the VQ-450",
             "5. Your USB-to-serial adapter is not working properly (often happens with less expensive adapters based on the 'Prolific' adapter chip)",
             "6. The serial port is in use by another program"};
}

void communicationsBox(const QString& reason, const QString& command, const QByteArray& response,
                       const QString& step) {
    const QStringList lines{reason,
                            QString(),
                            "The command string send was: ",
                            MaskAccessCodes(command),
                            QString(),
                            "The last response from the VQ450 was: ",
                            MaskAccessCodes(QString::fromLatin1(response)),
                            QString(),
                            "Location = Declarations: CheckInput: " + step,
                            QString(),
                            "Update will terminate"};
    MsgBox(lines.join("\r\n"), "VQ450 Communications Error", Icon::Exclamation, Buttons::Ok);
}

} // namespace

// ---- Ports ----

QString DevicePathForPort(int n) {
    const QString bound = ReadSetting("Ports", "COM" + QString::number(n), ProgramFile("tlx.ini"));
    if (!bound.isEmpty()) return bound;
    return "/dev/ttyS" + QString::number(n - 1);
}

QString PortOpenFailureText(int port, bool forPtt) {
    QStringList lines{"COM" + QString::number(port) +
                          (forPtt ? " could not be opened to key the transmitter" : " could not be opened"),
                      QString()};
    lines << portReasons(forPtt ? "2. You have configured TLX with the wrong DTMF port (Configure TLX --> Use DTMF --> Com # For PTT)"
                                : "2. You have configured TLX with the wrong serial port (Configure TLX --> Use Serial Port --> Com#)");
    lines << QString() << "Please check your connections and try again";
    return lines.join("\r\n");
}

void OpenSerialPort() {
    DoEvents();
    SerialPort& port = MSComm2();
    if (!port.isOpen() && M.ComPort != 0) {
        port.portNumber = M.ComPort;
        if (!port.open(DevicePathForPort(M.ComPort))) {
            MsgBox(PortOpenFailureText(M.ComPort, false), "Serial Port Error", Icon::Exclamation, Buttons::Ok);
            M.PortError = true;
            return;
        }
        port.readAll();  // drop whatever an earlier session left waiting in the device
    }
    M.PortError = false;
}

void CloseSerialPort() {
    SerialPort& port = MSComm2();
    if (port.isOpen()) port.close();
}

void SendStr(const QString& text) {
    SerialPort& port = MSComm2();
    // A closed port skips the write but still takes the delay below; a failed write is reported
    // here and skips the delay. Neither case sets M.CommError: that is left to CheckInput.
    if (port.isOpen() && !port.write(text.toLatin1())) {
        ReportError("Declarations", "SendStr", QString(), QString(), port.errorNumber(), port.errorText());
        return;
    }
    Sleep(M.SerialDelay);
}

// Waits for the controller's answer to a command already sent; text only serves the error boxes.
// The result goes to M.CommError, and the loop ends on a sign, a time-out or a lost port.
void CheckInput(const QString& text) {
    // Begin
    M.SerialTicks = 0;
    // The clock source ticks once a second. The third tick ends a period and resets the count, and
    // the third period ends the wait, so it lasts about 3 x 3 = 9 seconds. Incoming text does not
    // restart the count.
    int periods = 0;
    EnableSerialTimer(1, true);
    M.CommError = false;

    enum class Outcome { None, Accepted, Refused, TimedOut, Lost } outcome = Outcome::None;
    QByteArray line, lastLine, verdictLine;  // the line being read, the last one ended, the reply
    bool verdictLineDone = false;
    // The answer starts a line: a controller may answer without any line end at all.
    bool replyAtLineStart = true;
    SerialPort& port = MSComm2();
    if (port.isOpen()) {
        for (;;) {
            // Get InputBuffer
            QByteArray got;
            const InputWait st = WaitForInput(got, kPollMs);
            if (st == InputWait::Closed || st == InputWait::Failed) { outcome = Outcome::Lost; break; }
            // Check for ACK / Check for NACK: the first character after any line end decides.
            for (char c : got) {
                if (c == '\r' || c == '\n') {
                    if (!line.isEmpty()) lastLine = line;
                    line.clear();
                    replyAtLineStart = true;
                    if (outcome != Outcome::None) verdictLineDone = true;
                    continue;
                }
                // For the bytes 12 CR LF -E5 CR ok, the 1 clears the flag, CR sets it again and
                // the minus decides: verdictLine becomes -E5 and ok is left out. A sign in
                // mid-line, as in A+B, counts as text, and once decided a later sign changes
                // nothing.
                if (replyAtLineStart && outcome == Outcome::None) {
                    if (c == '+') outcome = Outcome::Accepted;
                    else if (c == '-') outcome = Outcome::Refused;
                }
                replyAtLineStart = false;
                line += c;
                if (outcome != Outcome::None && !verdictLineDone) verdictLine += c;
            }
            // Tested after the whole chunk, so reply text that came along with the sign still gets
            // into the box; text arriving later is not waited for.
            if (outcome != Outcome::None) break;
            // A line that keeps sending text must not hold off the ticks: one event pass each time.
            if (st == InputWait::Data) PumpLink();
            // Check UpdateCheckTimer / Check ErrorCounter
            if (M.SerialTicks > 2) { ++periods; M.SerialTicks = 0; }
            if (periods > 2) { outcome = Outcome::TimedOut; break; }
        }
    }
    const QByteArray lastResponse = line.isEmpty() ? lastLine : line;
    switch (outcome) {
    case Outcome::Refused:
        communicationsBox("TLX receive a NACK from the VQ450 after sending it a command string", text,
                          verdictLine, "Check for NACK");
        M.CommError = true;
        break;
    case Outcome::TimedOut:
        communicationsBox("TLX did not receive a valid response from the VQ450 after sending it a command string",
                          text, lastResponse, "Check ErrorCounter");
        M.CommError = true;
        break;
    case Outcome::Lost:
        // The port closed or failed under the wait: no answer can come any more.
        communicationsBox("TLX did not receive a valid response from the VQ450 after sending it a command string",
                          text, lastResponse, "Get InputBuffer");
        M.CommError = true;
        break;
    case Outcome::Accepted:
    // None remains only when the port was closed on entry: no box is shown and M.CommError stays
    // false.
    case Outcome::None:
        break;
    }
    EnableSerialTimer(1, false);
}

// Only a command at the very start of the text is recognised: digits, if any, then *90, one of 0
// to 2, and 0. For 12*9010345 and a CR, 12*9010 is kept, 345 becomes three asterisks and the CR
// stays. Other text comes back unchanged.
QString MaskAccessCodes(const QString& command) {
    static const QRegularExpression code(QStringLiteral("^([0-9]*\\*90[012]0)([^\\r\\n]*)"));
    const QRegularExpressionMatch m = code.match(command);
    if (!m.hasMatch() || m.capturedLength(2) == 0) return command;
    QString out = command;
    out.replace(m.capturedStart(2), m.capturedLength(2), QString(m.capturedLength(2), QLatin1Char('*')));
    return out;
}

// ---- Serial timers ----

SerialTickSource* setSerialTickSource(SerialTickSource* source) {
    SerialTickSource* old = tickSource;
    tickSource = source ? source : &clockTicks;
    // Null stands for the built-in clock source, so handing the returned value back to this
    // function restores what was there before.
    return old == &clockTicks ? nullptr : old;
}

void EnableSerialTimer(int timer, bool on) { tickSource->setEnabled(timer, on); }
bool SerialTimerEnabled(int timer) { return tickSource->isEnabled(timer); }

void SerialTimerTick(int timer) {
    if (timer == 1) M.SerialTicks = int16_t(M.SerialTicks + 1);
    else if (timer == 2) M.SerialTicks2 = int16_t(M.SerialTicks2 + 1);
}

void PollSerialTimers() { tickSource->poll(); }

// The clock source counts only when polled, so a loop waiting on M.SerialTicks must keep polling,
// here or directly, or the count stands still.
void PumpLink() {
    DoEvents();
    PollSerialTimers();
}

// ---- Reading ----

InputWait WaitForInput(QByteArray& into, int ms) {
    SerialPort& port = MSComm2();
    Runtime& rt = runtime();
    const qint64 deadline = rt.monotonicMs() + std::max(ms, 0);
    for (;;) {
        const bool virtualClock = virtualClockRuntime == &rt;
        if (!port.isOpen()) return InputWait::Closed;
        // Reading comes before the failure test so that bytes received before a failure are still
        // delivered. Data returns without a PumpLink, so a caller looping on steady input must
        // pump for itself.
        const QByteArray got = port.readAll();
        if (!got.isEmpty()) { into += got; return InputWait::Data; }
        if (port.failed()) return InputWait::Failed;
        const qint64 left = deadline - rt.monotonicMs();
        if (left <= 0) return InputWait::Timeout;
        // A virtual clock moves 50 ms per pass for 1 ms of real waiting, so a 100 ms wait takes
        // two passes.
        const int slice = int(std::min<qint64>(left, virtualClock ? kVirtualStepMs : kSliceMs));
        const int realWait = virtualClock ? 1 : slice;
        QElapsedTimer real;
        real.start();
        const qint64 before = rt.monotonicMs();
        if (!port.waitForData(realWait) && !port.failed()) {
            // Let the waited time pass on the runtime's clock too. A virtual clock stands still
            // while real time goes by; from then on it is advanced in larger steps.
            const qint64 moved = rt.monotonicMs() - before;
            if (moved == 0 && real.elapsed() >= 1) virtualClockRuntime = &rt;
            else if (moved > 0) virtualClockRuntime = nullptr;
            // Tops up a wait that came back early: with a slice of 20, 3 ms gone means 17 more are
            // slept, while 12 ms counts as enough. Without it a port that returns at once would
            // spin this loop.
            if (moved < slice / 2) rt.sleep(int(slice - moved));
        }
        PumpLink();
    }
}

// CR and LF each end a line and empty lines are dropped, so CR LF gives one line, even when split
// between two calls. From ab CR LF cd, ab is queued and cd waits in partial_ for its line end.
void LineFramer::append(const QByteArray& bytes) {
    for (char c : bytes) {
        if (c == '\r' || c == '\n') {
            if (!partial_.isEmpty()) lines_.push_back(std::move(partial_));
            partial_.clear();
        } else {
            partial_ += c;
        }
    }
}

// next_ steps through the queue instead of erasing its front; once the last line is taken, the
// queue is emptied and the index starts again at 0.
std::optional<QByteArray> LineFramer::takeLine() {
    if (next_ >= lines_.size()) return std::nullopt;
    QByteArray out = std::move(lines_[next_++]);
    if (next_ == lines_.size()) { lines_.clear(); next_ = 0; }
    return out;
}

QByteArray LineFramer::takePartial() {
    QByteArray out;
    out.swap(partial_);
    return out;
}

void LineFramer::clear() {
    lines_.clear();
    next_ = 0;
    partial_.clear();
}

void ClockSerialTicks::setEnabled(int timer, bool on) {
    if (timer < 1 || timer > 2) return;
    Timer& t = timers_[timer - 1];
    // Only the change from off to on sets the first tick a second ahead; enabling a running timer
    // again keeps its due time.
    if (on && !t.on) t.next = runtime().monotonicMs() + 1000;
    t.on = on;
}

bool ClockSerialTicks::isEnabled(int timer) const { return timer >= 1 && timer <= 2 && timers_[timer - 1].on; }

void ClockSerialTicks::poll() {
    const qint64 now = runtime().monotonicMs();
    for (int i = 0; i < 2; ++i) {
        Timer& t = timers_[i];
        // Makes up for late polls: enabled at 0 and polled at 3500, the timer ticks for 1000, 2000
        // and 3000, and next becomes 4000. Adding to next rather than to now keeps the rhythm from
        // drifting.
        while (t.on && now >= t.next) {
            SerialTimerTick(i + 1);
            t.next += 1000;
        }
    }
}

} // namespace tlx
