/*
 * Keeps the link settings in step between the model M and section "Main" of the ini file. Values
 * from the file and typed answers go through the same path: leading number, rounding, then a range
 * check. The port commands change M first, because the port test reads its choice from there, and
 * then write the keys. Choosing one port mode zeroes the other mode's port.
 */
#include "shell/LinkSettings.h"
#include "link/Link.h"
#include "model/Ini.h"
#include "model/Model.h"
#include "model/Platform.h"
#include "shell/Startup.h"
#include <cmath>
#include <limits>
#include <optional>

namespace tlx {

namespace {

const QString kMain = QStringLiteral("Main");
// A double holds this 32-bit limit exactly, so the range checks are exact at the boundary.
constexpr double kMaxDelay = std::numeric_limits<int32_t>::max();

int16_t ReadPort(const QString& key) {
    // Rounding comes before the range check: "8.5" becomes 8 and is accepted, while "8.6" becomes
    // 9 and reads as 0.
    double v = RoundHalfEven(LeadingNumber(ReadSetting(kMain, key, TlxIniPath())));
    return (v >= 0 && v <= 8) ? static_cast<int16_t>(v) : 0;
}

int32_t ReadDelay(const QString& key) {
    double v = RoundHalfEven(LeadingNumber(ReadSetting(kMain, key, TlxIniPath())));
    // The check must precede the cast, since converting an out-of-range double to an integer is
    // undefined in C++.
    return (v >= 0 && v <= kMaxDelay) ? static_cast<int32_t>(v) : 0;
}

void Write(const QString& key, const QString& value) { WriteSetting(kMain, key, value, TlxIniPath()); }

// Asks until the answer is a wait between 0 and maxValue; returns the accepted answer as typed
// and its value.
std::pair<QString, int32_t> AskDelay(const QString& prompt, const QString& title, QString proposal,
                                     double maxValue, const QString& tooLarge) {
    for (;;) {
        // Cancel turns into an empty text, which has the value 0 and passes both checks, so the
        // caller stores 0 and writes an empty value.
        QString text = ui().input(prompt, title, proposal).value_or(QString());
        double v = RoundHalfEven(LeadingNumber(text));
        // With a maximum of 1, "1.5" rounds to 2 and is asked again with 1 proposed, while "0.5"
        // rounds to 0 and is accepted.
        if (v > maxValue) {
            MsgBox(tooLarge, ProgramTitle(), Icon::None, Buttons::Ok);
            proposal = QString::number(static_cast<qint64>(maxValue));
            continue;
        }
        if (v < 0) {
            MsgBox(QStringLiteral("Value may be no less than 0"), ProgramTitle(), Icon::None, Buttons::Ok);
            proposal = QStringLiteral("0");
            continue;
        }
        // The text is returned unrounded, and callers write it to the file as typed. Loading it
        // later applies the same parsing and rounding and arrives at the same value.
        return {text, static_cast<int32_t>(v)};
    }
}

} // namespace

QString TlxIniPath() { return ProgramFile(QStringLiteral("tlx.ini")); }

// Scans by hand to find where the number ends, then converts just that part, so trailing text does
// no harm: "12ms" gives 12 and ".5" gives 0.5.
double LeadingNumber(const QString& text) {
    const QString s = text;
    int i = 0;
    const int n = s.size();
    while (i < n && (s[i] == ' ' || s[i] == '\t')) ++i;
    const int start = i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    int digits = 0;
    // isDigit also accepts digits of other scripts; the limit of 128 keeps to ASCII.
    while (i < n && s[i].isDigit() && s[i].unicode() < 128) { ++i; ++digits; }
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && s[i].isDigit() && s[i].unicode() < 128) { ++i; ++digits; }
    }
    if (digits == 0) return 0;
    int end = i;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        int j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
        int expDigits = 0;
        while (j < n && s[j].isDigit() && s[j].unicode() < 128) { ++j; ++expDigits; }
        // The exponent counts only if it has digits: "1e3x" gives 1000, but "5e" gives 5.
        if (expDigits > 0) end = j;
    }
    bool ok = false;
    double v = s.mid(start, end - start).toDouble(&ok);
    // For a number too large, such as "1e999", infinity makes the callers' range checks reject it.
    if (!ok) {
        // Out of the double range: only the sign and the size matter to the callers.
        return s[start] == '-' ? -std::numeric_limits<double>::infinity()
                               : std::numeric_limits<double>::infinity();
    }
    return v;
}

double RoundHalfEven(double v) {
    // So 2.5 gives 2 and 3.5 gives 4. Infinity passes through unchanged.
    return std::nearbyint(v);  // the default rounding mode takes halves to the even neighbour
}

void LoadLinkSettings() {
    M.InterdigitDelay = ReadDelay(QStringLiteral("DTMFDelay"));
    M.TxTemp = ReadDelay(QStringLiteral("TxTemp"));
    {
        // The whole 16-bit range is accepted here, not just the two line numbers; 70000 reads as
        // 0.
        double v = RoundHalfEven(LeadingNumber(ReadSetting(kMain, QStringLiteral("WhichSend"), TlxIniPath())));
        M.WhichSend = (v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max())
                          ? static_cast<int16_t>(v) : 0;
    }
    M.ComPort = ReadPort(QStringLiteral("ComPort"));
    M.DTMFComPort = ReadPort(QStringLiteral("DTMFComPort"));
    M.SerialDelay = ReadDelay(QStringLiteral("SerialDelay"));
}

// Both keys are written even when the port test fails, so the file matches M after either outcome.
void SelectCablePort(int n) {
    M.ComPort = static_cast<int16_t>(n);
    M.DTMFComPort = 0;
    CheckComPort();
    Write(QStringLiteral("ComPort"), QString::number(M.ComPort));
    Write(QStringLiteral("DTMFComPort"), QString::number(M.DTMFComPort));
}

void SelectPttPort(int n) {
    M.DTMFComPort = static_cast<int16_t>(n);
    M.ComPort = 0;
    CheckComPort();
    Write(QStringLiteral("DTMFComPort"), QString::number(M.DTMFComPort));
    Write(QStringLiteral("ComPort"), QString::number(M.ComPort));
}

// Clears the cable port but leaves DTMFComPort alone, and runs no port test.
void SelectPttLine(int whichSend) {
    M.WhichSend = static_cast<int16_t>(whichSend);
    M.ComPort = 0;
    Write(QStringLiteral("WhichSend"), QString::number(M.WhichSend));
    Write(QStringLiteral("ComPort"), QString::number(M.ComPort));
}

void AskSerialDelay() {
    // The proposal is the value in M, whereas the other two questions propose the text stored in
    // the file.
    auto [text, v] = AskDelay(QStringLiteral("Enter the delay time in milliseconds (1ms max)"),
                              QStringLiteral("Serial Port Delay"), QString::number(M.SerialDelay), 1,
                              QStringLiteral("Value may be no greater than 1"));
    M.SerialDelay = v;
    Write(QStringLiteral("SerialDelay"), text);
}

void AskInterdigitDelay() {
    auto [text, v] = AskDelay(QStringLiteral("Enter the delay time in milliseconds"),
                              QStringLiteral("DTMF Interdigit Delay"),
                              ReadSetting(kMain, QStringLiteral("DTMFDelay"), TlxIniPath()), kMaxDelay,
                              QStringLiteral("Value may be no greater than 2147483647"));
    // M gets the rounded value and the file the typed text: "2.5" is stored as 2 and written as
    // "2.5".
    M.InterdigitDelay = v;
    Write(QStringLiteral("DTMFDelay"), text);
}

void AskKeyUpDelay() {
    auto [text, v] = AskDelay(QStringLiteral("Enter the delay time in milliseconds"),
                              QStringLiteral("Transmitter KeyUp Delay"),
                              ReadSetting(kMain, QStringLiteral("TxTemp"), TlxIniPath()), kMaxDelay,
                              QStringLiteral("Value may be no greater than 2147483647"));
    M.TxTemp = v;
    Write(QStringLiteral("TxTemp"), text);
}

void CheckComPort() {
    SerialPort& port = MSComm2();
    // ComPort wins when both are set: with ComPort 3 and DTMFComPort 5, port 3 is tried.
    const int tried = M.ComPort != 0 ? M.ComPort : M.DTMFComPort;
    bool ok = true;
    // A port already open is not tried again, so ok stays true and no message appears.
    if (!port.isOpen()) {
        port.portNumber = tried;
        ok = port.open(DevicePathForPort(tried));
    }
    port.close();
    if (!ok) {
        MsgBox(QStringLiteral("ComPort ") + QString::number(tried) +
                   QStringLiteral(" does not currently exist on this system.\r\n\r\n"
                                  "This is normal in Windows if you are using a USB cable and you do "
                                  "not currently have the cable plugged into the computer."),
               QStringLiteral("Com Port"), Icon::Information, Buttons::Ok);
    }
}

} // namespace tlx
