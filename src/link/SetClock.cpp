#include "link/SetClock.h"
#include "link/Link.h"
#include "model/Model.h"
#include "model/Platform.h"

namespace tlx {

namespace {

// One command by radio: its code keys, the value's digits, the terminator, as one stream.
void dialClockCommand(const QString& code, const QString& digits) {
    DtmfBatch command;
    PlayDTMFDigit(QStringLiteral("11"));  // "*"
    for (QChar c : code) PlayDTMFDigit(QString(c));
    for (QChar c : digits) PlayDTMFDigit(QString(c));
    PlayDTMFDigit(M.Terminator);
}

} // namespace

bool fSetClock() {
    if (M.CommError) return false;

    // Both commands carry the values of this one reading, even across midnight.
    const QDateTime now = runtime().now();
    const QString date = now.toString(QStringLiteral("MMddyy"));
    const QString time = now.toString(QStringLiteral("HHmmss"));

    bool accepted = false;
    if (M.ComPort != 0) {
        if (MSComm2().isOpen()) {
            Sleep(50);
            SendStr("1*5101" + date + "\r");
            CheckInput("*5101" + date);
            if (!M.CommError) {
                Sleep(500);
                SendStr("1*5100" + time + "\r");
                CheckInput("1*5100" + time);
                accepted = !M.CommError;
            }
        }
        CloseSerialPort();
    } else {
        // Keyed by the caller. A sound failure since then (its unlock code) has released the
        // transmitter: nothing more is keyed or played.
        if (!SoundFailed()) KeyTransmitter(-1);  // this only makes sure
        if (!SoundFailed() && !M.PortError) {
            dialClockCommand(QStringLiteral("5101"), date);
            dialClockCommand(QStringLiteral("5100"), time);
            // The lock code goes out once, while the transmitter is still keyed.
            SendLockCodeDTMF();
            // Tones that could not be played set nothing (the caller's unlock code included).
            accepted = !SoundFailed();
        }
        KeyTransmitter(0);
    }
    M.CommError = false;
    return accepted;
}

} // namespace tlx
