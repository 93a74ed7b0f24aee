// Feeds arbitrary text to every check, finder, lookup, counter and normaliser: none may crash,
// and each must answer within its set of results (0 or 8, a row or -1, ...).
#include "tables/Checks.h"
#include "tables/CodeTables.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace tlx;

namespace {

void require(bool ok) {
    if (!ok) std::abort();
}

bool isVerdict(int16_t r) { return r == 0 || r == 8; }

void rowOf(int16_t r, int rows) { require(r == -1 || (r >= 1 && r <= rows)); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // First byte chooses how the rest is read: UTF-8, or raw UTF-16 (lone surrogates included).
    const bool utf16 = data[0] & 1;
    const char* rest = reinterpret_cast<const char*>(data + 1);
    const qsizetype n = static_cast<qsizetype>(size - 1);
    const QString t = utf16 ? QString(reinterpret_cast<const QChar*>(rest), n / 2) : QString::fromUtf8(rest, n);
    const QString half = t.left(t.size() / 2), other = t.mid(t.size() / 2);

    for (int16_t r : {ValidateIntRange(t, 0, 255), ValidateLongRange(t, 0, 35000), ValidateFlag01(t),
                      ValidateDTMFString(t, 1, 8), CheckDTMFString(t), CheckVocabWords(t), CheckCWChars(t),
                      CheckVoiceID(t), CheckCWID(t), CheckMessageMacro(t), CheckMacro(t, "LONG"),
                      CheckMacro(t, "SHORT"), CheckMacroSubset(t), CheckFreqDigits(t), CheckMeterSetPoint(t),
                      CheckIDSpeakTimer(half, other), CheckDay(t), CheckHour(t), CheckWeek(t)})
        require(isVerdict(r));

    rowOf(FindDTMFDigit(t), 16);
    rowOf(FindVocabWord(t), 257);
    rowOf(FindCWChar(t), 43);
    rowOf(FindIDExtras(t), 12);
    rowOf(FindMacroFunction(t), 532);
    rowOf(FindPortSelect(t, 3), 9);
    rowOf(FindRadioType(t), 8);
    rowOf(FindTailMessage(t), 4);
    require(FindVocabWord(t) != kVocabSeparatorRow);

    // A found word converts to its code and back.
    const QString code = VocabCodeFromWord(t);
    if (!code.isEmpty()) require(VocabCodeFromWord(VocabWordFromCode(code)) == code);
    (void)DTMFDigitFromCode(t);
    (void)CWCodeFromChar(t);
    (void)CWCharFromCode(t);

    require(CountWords(t) >= 0 && CountDTMFDigits(t) >= 0 && CountMacroSlots(t) >= 0);

    // Normal forms are fixed points.
    const QString words = NormalizeWords(t);
    require(NormalizeWords(words) == words);
    const QString macro = NormalizeMacro(t);
    require(NormalizeMacro(macro) == macro);
    const QString keys = SpaceDTMFString(t);
    require(SpaceDTMFString(keys) == keys);
    (void)MacroToolTip(t);

    const int caret = t.isEmpty() ? 0 : data[0] % (t.size() + 2) - 1;
    const CaretEdit e = InsertAtCaret(t, caret, data[0] >> 4, half);
    require(e.caret >= 0 && e.caret <= e.text.size());
    const CaretEdit f = InsertFunctionAt(t, caret, data[0] >> 4, "001");
    require(f.caret >= 0 && f.caret <= f.text.size());
    return 0;
}
