/*
 * Decides, before any key is played, whether a code in the planned transmission holds the
 * terminator. The request and the codes in M are sorted into two lists, those played under the
 * present terminator and those played after a new one takes over, and each list is tested against
 * its own key. The first conflict shows a box and gives false; M is only read.
 */
#include "link/RadioCodes.h"
#include "model/Model.h"
#include "model/Platform.h"

namespace tlx {

namespace {

struct Code {
    QString name;  // as a box names it
    QString keys;
};

Code currentUnlock(int port) { return {QStringLiteral("The unlock code of port %1").arg(port), M.CurrentPortUnlock[port]}; }
Code currentLock() { return {QStringLiteral("The lock code"), M.Lock}; }

// A code as it stands once a transmission sent it: its pending new code, else the current one.
Code sentUnlock(int port) {
    if (M.NewPortUnlock[port].isEmpty()) return currentUnlock(port);
    return {QStringLiteral("The new unlock code of port %1").arg(port), M.NewPortUnlock[port]};
}
Code sentLock() {
    if (M.NewLock.isEmpty()) return currentLock();
    return {QStringLiteral("The new lock code"), M.NewLock};
}

// Keeps the port number within 1 to 3 before it indexes the code arrays; other numbers are skipped
// without a box.
bool validPort(int p) { return p >= 1 && p <= 3; }

void refuse(const Code& code, const QString& terminatorName) {
    MsgBox(code.name + " holds " + terminatorName +
               ".\r\n\r\nBy radio the controller takes that key as the end of the code, and the keys after it "
               "would run as a command of their own. Nothing was sent.\r\n\r\nCorrect the codes with \"Change "
               "Unlock, Lock, Terminator Codes\" in Special Codes/Autopatch, or send over the serial port.",
           QStringLiteral("Access Code and Terminator Conflict"), Icon::Exclamation, Buttons::Ok);
}

} // namespace

bool RadioCodesPlayable(const RadioCodes& c) {
    // The codes played under the terminator in force now, then those played once a new one is.
    QList<Code> now, after;
    for (int p : c.unlock)
        if (validPort(p)) now << currentUnlock(p);
    if (c.lock) now << currentLock();
    for (int p : c.newUnlock)
        if (validPort(p)) now << sentUnlock(p);
    if (c.newLock) now << sentLock();
    for (int p : c.unlockAfter)
        if (validPort(p)) after << sentUnlock(p);
    if (c.lock) after << (c.newLock ? sentLock() : currentLock());

    const QString& terminator = M.Terminator;
    // With # in force, * pending and 12* as the new lock code, sending both passes the first check
    // below and is refused by the second.
    const QString terminatorAfter = c.newTerminator && !M.NewTerminator.isEmpty() ? M.NewTerminator : terminator;
    const auto check = [](const QList<Code>& codes, const QString& key, const QString& name) {
        // QString::contains finds an empty string in any string, so without this line an unset
        // terminator would refuse the first code.
        if (key.isEmpty()) return true;  // nothing ends a code early
        for (const Code& code : codes) {
            if (!code.keys.contains(key)) continue;
            refuse(code, name);
            return false;
        }
        return true;
    };
    return check(now, terminator, "the terminator key " + terminator) &&
           check(after, terminatorAfter,
                 (terminatorAfter == terminator ? "the terminator key " : "the new terminator key ") + terminatorAfter);
}

} // namespace tlx
