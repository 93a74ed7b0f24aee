#pragma once
// Field checks, counters and normalisers shared by the DAT loader, the upload and the windows.
// Every check answers 0 (valid) or 8 (invalid) and nothing else: no text makes one throw,
// overflow or accept a sign, blank, exponent or non-ASCII digit as part of a number.
#include <QString>
#include <cstdint>

namespace tlx {

inline constexpr int16_t kValid = 0;
inline constexpr int16_t kInvalid = 8;

// The marker of an empty macro, short macro, message macro or DTMF memory.
inline const QString kNoneStored = QStringLiteral("NONE STORED");

// ---- General field checks ----
// A non-empty run of the digits 0-9 (leading zeros allowed, any length) whose value lies
// within minimum..maximum. The bounds are those of a 16-bit (Int) or 32-bit (Long) setting.
int16_t ValidateIntRange(const QString& text, int minimum, int maximum);
int16_t ValidateLongRange(const QString& text, int32_t minimum, int32_t maximum);
// Exactly "0" or "1".
int16_t ValidateFlag01(const QString& text);
// A compact key string (no blanks) of minimum..maximum DTMF keys; the empty text never passes.
int16_t ValidateDTMFString(const QString& text, int minimum, int maximum);

// ---- DTMF memory texts: keys separated by single blanks, at most 10, or "NONE STORED" ----
int16_t CountDTMFDigits(const QString& text);
int16_t CheckDTMFString(const QString& text);
QString SpaceDTMFString(const QString& text);   // "12*#" gives "1 2 * #"

// ---- Word texts: voice IDs, CW IDs, message macros ----
QString NormalizeWords(const QString& text);    // trimmed, single blanks, case kept
int16_t CountWords(const QString& text);        // non-empty pieces; "NONE STORED" counts 0
int16_t CheckVocabWords(const QString& text);   // every piece a vocabulary word (any case)
int16_t CheckCWChars(const QString& text);      // every piece a CW character (exact case)
int16_t CheckVoiceID(const QString& text);      // 1..22 words
int16_t CheckCWID(const QString& text);         // 1..15 characters
int16_t CheckMessageMacro(const QString& text); // 1..9 words without DVR20, or "NONE STORED"

// ---- Macros: three-digit function codes separated by blanks, or "NONE STORED" ----
inline constexpr int16_t kLongMacroSlots = 15;   // macros 1..40
inline constexpr int16_t kShortMacroSlots = 4;   // macros 41..90
QString NormalizeMacro(const QString& text);
int16_t CheckMacro(const QString& text, const QString& kind);   // kind "LONG" or "SHORT"
int16_t CountMacroSlots(const QString& text);   // codes 1..255 take one slot, 256 and up two
QString MacroToolTip(const QString& text);      // descriptions joined by " | "
int16_t CheckMacroSubset(const QString& text);  // "0190": first and last macro, 1..90

// ---- Option and value checks ----
int16_t CheckDay(const QString& code);
int16_t CheckHour(const QString& code);
int16_t CheckWeek(const QString& code);
int16_t CheckFreqDigits(const QString& text);   // digits only, or "NONE"
int16_t CheckMeterSetPoint(const QString& text);// optional leading "A"/"a" (minus), then 0..35000
// ID speech time (seconds, 0..15300) against the pending-ID time (minutes; 0 = no limit).
int16_t CheckIDSpeakTimer(const QString& speechTime, const QString& pendingTime);

// ---- Caret insertion, without a widget (ListFill.h applies it to text boxes) ----
struct CaretEdit {
    QString text;   // the new text of the box
    int caret;      // the new caret position; the selection length becomes 0
};
// Inserts item at caret, replacing the selLength characters after it, with separating blanks:
// at the start "item t" (caret after the blank), at the end "t item" (caret at the end),
// inside "a item b" with a blank on each side (caret after the second blank).
CaretEdit InsertAtCaret(const QString& text, int caret, int selLength, const QString& item);
// The same, but a box holding "NONE" or "NONE STORED" (blanks around ignored) counts as empty.
CaretEdit InsertFunctionAt(const QString& text, int caret, int selLength, const QString& code);

// ---- Control characters: codes 0 to 31 and 127 ----
// None belongs in a setting: they would break a DAT file's lines or a command line.
bool IsControlChar(char16_t code);
bool HasControlChars(const QString& text);
QString WithoutControlChars(const QString& text);

// ---- Numbers read from texts, without signs, blanks or overflow ----
// True when text is a non-empty run of ASCII digits; *value gets its decimal value, saturated
// at a bound far beyond every setting (so a 254-digit run is simply "very large").
bool ReadDigits(const QString& text, qint64* value = nullptr);

} // namespace tlx
