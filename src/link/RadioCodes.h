#pragma once
// The access codes a radio transmission plays around its commands, checked against the
// terminator before the transmitter is keyed. A code holding the terminator would be cut short
// there: the controller would take the keys after it as a command of their own, so an unlock
// code would not unlock and a lock code would leave the controller unlocked.
#include <QList>

namespace tlx {

// What one transmission plays of the access codes. The senders of single commands fill `unlock`
// (the ports whose unlock code opens a command) and leave the rest; `lock` is true for every
// sender, as each closes its transmission with the lock code.
struct RadioCodes {
    QList<int> unlock{};   // ports (1..3) whose current unlock code the transmission plays
    bool lock = true;      // the lock code closes the transmission
    // A transmission that sends new access codes (the complete upload, the access-code window's
    // send-now): which of them it sends. Each code sent is its pending new code, or the current
    // one when none is pending. It is keyed as a value under the terminator in force and, once
    // sent, frames the later commands in place of the code it replaces.
    QList<int> newUnlock{};
    bool newLock = false;
    bool newTerminator = false;
    QList<int> unlockAfter{};  // ports opened after the new codes, under the terminator then in force
};

// True when no code the transmission plays holds the terminator it is played with. Otherwise
// shows one box that names the first such code and the terminator key, and returns false: the
// caller keys nothing and plays nothing. The codes' keys are never shown.
bool RadioCodesPlayable(const RadioCodes& codes);

} // namespace tlx
