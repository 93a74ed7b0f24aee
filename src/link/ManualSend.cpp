#include "link/ManualSend.h"
#include "link/Link.h"
#include "link/RadioCodes.h"
#include "model/Model.h"
#include "model/Platform.h"
#include "tables/CodeTables.h"

namespace tlx {

QString ManualCommandText(const QString& text, bool* dropped) {
    QString out;
    out.reserve(text.size());
    bool any = false;
    for (QChar c : text) {
        const QString key = QString(c).toUpper();
        if (FindDTMFDigit(key) == -1) { any = true; continue; }
        out += key;
    }
    if (dropped) *dropped = any;
    return out;
}

bool fSendManual(const QString& text) {
    // Only DTMF keys ever reach the wire: no line end or other command can ride along.
    const QString command = ManualCommandText(text);
    bool done = false;
    if (M.ComPort != 0) {
        if (!command.isEmpty()) {
            M.PortError = true;
            OpenSerialPort();
            if (M.PortError) {
                M.PortError = false;  // the opener has told the user
            } else {
                Sleep(100);
                SendStr(command + "\r");
                M.LastCommand = command + "\r";
                CheckInput(command);
                done = !M.CommError;
            }
        }
        CloseSerialPort();
    } else {
        ClearSoundFailure();
        M.PortError = false;
        if (!RadioCodesPlayable({})) return false;  // the lock code, the one code it plays
        KeyTransmitter(-1);
        const bool keyed = !M.PortError;
        M.PortError = false;  // a PTT port that failed has been reported
        {
            // The command and the lock code in one stream, the transmitter keyed throughout. The
            // lock code goes out even when nothing was dialled, so a controller left unlocked by
            // an earlier command is locked again.
            DtmfBatch stream;
            if (keyed) fDialString(command);
            SendLockCodeDTMF();
        }
        done = keyed && !command.isEmpty() && !SoundFailed();
        KeyTransmitter(0);
    }
    M.CommError = false;
    return done;
}

} // namespace tlx
