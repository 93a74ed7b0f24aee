#pragma once
// The controller's 4096-byte settings memory as the decoder reads it: one row per field or run
// of like fields (first byte, how many, bytes each, decoding rule, the setting it fills).
#include <QString>
#include <span>

namespace tlx {

enum class EramRule {
    Unused,         // read and dropped
    UnusedChars,    // read with the stop rule of a character field, stored nowhere
    Text,           // the value unchanged
    Trimmed,        // the value without surrounding blanks
    Number,         // the value as decimal digits without leading zeros
    Word,           // pair, low byte first: lo + 256 * hi
    PairSum,        // pair whose bytes are added: lo + hi (DTMFTime)
    Characters,     // up to width - 1 characters, a 0 byte ends the text
    Prefix,         // up to width - 1 characters, 0 and 255 add nothing
    CWCodeList,     // code list through the CW table, count from another setting
    VoiceCodeList,  // code list through the vocabulary, count from another setting
    Day,            // DOW, Week and Monthly of a setpoint
    Hour,
    Minute,
    MacroNumber,    // MacroToRun
    DTMFMemory,
    WordList,       // message macro
    FunctionList,   // long and short macros
    KeyCode,        // MacroCode, ShortMacroCode
    Frequency,      // FreqString
    // Rows whose own notes change a general rule:
    PreAccess,          // Characters; the empty text becomes "0"
    SayHour,            // Trimmed; anything but "0" and "1" gives "0"
    Text255Empty,       // Text; a value of 255 gives the empty text
    Number255Zero,      // Number; 255 gives "0"
    Word0Padded,        // Word; 0 gives "0000" (CWTone2)
    InActiveTime,       // Text; DisableTimeout follows from it
    MeterType,          // Word turned into the analog editor's meter-type code
    ScalingWord,        // Word whose 255 bytes count as 0
    InActivityMacro,    // Word; above 90 gives "1"
    IDExtras,           // Text; 255 leaves the setting unfilled
};

// Where a decoded text goes: element i (1-based) of the row's setting.
using EramSlot = QString& (*)(int index);

struct EramRow {
    int first;        // first byte
    int count;        // fields in the run (1 for a single setting)
    int width;        // bytes per field
    EramRule rule;
    const char* setting;           // the setting's name ("" for unused bytes)
    EramSlot slot = nullptr;       // nullptr for unused bytes
    EramSlot countFrom = nullptr;  // code lists: the identifier's length setting
    int end() const { return first + count * width; }  // one past the last byte
};

inline constexpr int kEramSize = 4096;

// Every row in byte order, covering bytes 0 to 4095.
std::span<const EramRow> EramMap();

} // namespace tlx
