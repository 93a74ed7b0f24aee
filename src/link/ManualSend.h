#pragma once
// One command typed by hand, sent over the current link.
#include <QString>

namespace tlx {

// The text as the manual command window accepts it: DTMF keys only, letters in upper case.
// `dropped` (when given) is set when any character was left out.
QString ManualCommandText(const QString& text, bool* dropped = nullptr);

// Sends one typed command. Serial Port Mode: opens the port, waits 100 ms, writes the command and a
// CR, waits for the reply (a refusal or time-out shows the reply check's box) and closes the port;
// an empty command opens nothing. DTMF Mode: keys the transmitter, plays the command's keys and
// then the lock code and the terminator, and unkeys; an empty command plays only the lock code.
// A port that cannot be opened shows its box; over the cable nothing is sent, by radio only the
// lock code is played. A sound output that fails shows its box (link/Link.h). By radio a lock
// code holding the terminator is refused before anything is keyed (link/RadioCodes.h). Ends with
// M.CommError and M.PortError false. True when the command was accepted (cable) or every tone of
// it was played over a keyed transmitter (radio).
bool fSendManual(const QString& text);

} // namespace tlx
