#pragma once
// The link settings of the Configure menu: reading them at start, the commands that change them
// (each writes its keys into tlx.ini at once) and the port test. The menu ticks are the main
// window's business; everything here is free of widgets.
#include <QString>

namespace tlx {

QString TlxIniPath();  // the program folder's tlx.ini

// The number a text begins with, the way settings files and answers have always been read:
// leading blanks, an optional sign, digits, an optional fraction and exponent; 0 when the text
// begins with no number.
double LeadingNumber(const QString& text);
// To the nearest whole number, halves to the even neighbour.
double RoundHalfEven(double v);

// Reads DTMFDelay (into InterdigitDelay), TxTemp, WhichSend, ComPort, DTMFComPort and SerialDelay
// from section "Main". A value that does not fit its setting (a port outside 0 to 8, a negative
// delay or one beyond the 32-bit range) reads as 0.
void LoadLinkSettings();

// Cable port n (1..8): Serial Port Mode. Tests the port, then writes ComPort and DTMFComPort.
void SelectCablePort(int n);
// PTT port n (1..8): DTMF Mode. Tests the port, then writes DTMFComPort and ComPort.
void SelectPttPort(int n);
// PTT line: 1 DTR, 2 RTS. Writes WhichSend and ComPort.
void SelectPttLine(int whichSend);

// The three delay questions. An answer that is not a usable wait (negative, beyond the 32-bit
// range, or above 1 for the serial delay) is asked again; Cancel counts as the empty answer.
void AskSerialDelay();
void AskInterdigitDelay();
void AskKeyUpDelay();

// Opens and closes the chosen port (ComPort, else DTMFComPort) to tell the user when it does
// not exist. Only informs: the choice stays. A port that is open already is simply closed.
void CheckComPort();

} // namespace tlx
