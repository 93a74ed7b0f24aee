/*
 * Judges, counts and tidies the texts of settings, and works out insertions at a caret, keeping no
 * state between calls. Number checks go through ReadDigits, which bounds the value before it is
 * compared with a range. List-like texts are cut by SplitAtBlanks and each piece is looked up in
 * the code tables, where a negative row means an unknown piece. A doubled blank yields an empty
 * piece on that path, so texts belong in the matching normaliser before they are checked.
 */
#include "tables/Checks.h"

#include "tables/CodeTables.h"

#include <algorithm>

namespace tlx {

namespace {

// Far beyond every bound a check is given (32-bit at most) and far from overflowing qint64.
constexpr qint64 kSaturation = qint64(1) << 40;

// QChar::isDigit would also take the digits of other scripts, whose code minus '0' is not their
// value.
bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

int16_t verdict(bool ok) { return ok ? kValid : kInvalid; }

bool isNoneStored(const QString& text) { return text == kNoneStored; }

// Case folded for ASCII letters only, so no non-ASCII text can fold into a marker.
bool equalsFolded(const QString& text, const char* marker) {
    return AsciiUpper(text) == QLatin1String(marker);
}

bool digitsWithin(const QString& text, qint64 minimum, qint64 maximum) {
    qint64 v = 0;
    return ReadDigits(text, &v) && v >= minimum && v <= maximum;
}

} // namespace

// On failure *value is left untouched, so callers start it at 0. A null pointer turns the call
// into a pure test for digits.
bool ReadDigits(const QString& text, qint64* value) {
    if (text.isEmpty()) return false;
    qint64 v = 0;
    for (QChar c : text) {
        if (!isAsciiDigit(c)) return false;
        // Once v reaches 2^40 it stops growing, but the loop goes on so that a later non-digit
        // still fails the text. The last step taken starts below 2^40, so v stays under about
        // 1.1e13 and cannot overflow.
        if (v < kSaturation) v = v * 10 + (c.unicode() - '0');
    }
    if (value) *value = std::min(v, kSaturation);
    return true;
}

bool IsControlChar(char16_t code) { return code <= 31 || code == 127; }

bool HasControlChars(const QString& text) {
    for (QChar c : text)
        if (IsControlChar(c.unicode())) return true;
    return false;
}

QString WithoutControlChars(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!IsControlChar(c.unicode())) out += c;
    return out;
}

// ---- General field checks ----
int16_t ValidateIntRange(const QString& text, int minimum, int maximum) {
    return verdict(digitsWithin(text, minimum, maximum));
}

int16_t ValidateLongRange(const QString& text, int32_t minimum, int32_t maximum) {
    return verdict(digitsWithin(text, minimum, maximum));
}

int16_t ValidateFlag01(const QString& text) {
    return verdict(text == QLatin1String("0") || text == QLatin1String("1"));
}

int16_t ValidateDTMFString(const QString& text, int minimum, int maximum) {
    if (text.isEmpty() || text.size() < minimum || text.size() > maximum) return kInvalid;
    for (QChar c : text)
        if (FindDTMFDigit(QString(c)) < 0) return kInvalid;
    return kValid;
}

// ---- DTMF memory texts ----
int16_t CountDTMFDigits(const QString& text) {
    if (text.isEmpty() || isNoneStored(text)) return 0;
    int n = 0;
    // Pieces that are no key are skipped here, not refused: "1 X 2" counts 2. CheckDTMFString does
    // the refusing.
    for (const QString& piece : SplitAtBlanks(text))
        if (FindDTMFDigit(piece) > 0) ++n;
    return static_cast<int16_t>(std::min(n, 32767));
}

int16_t CheckDTMFString(const QString& text) {
    if (isNoneStored(text)) return kValid;
    if (text.isEmpty()) return kInvalid;
    // An empty piece is no key, so a doubled or trailing blank, as in "1  2", makes the text
    // invalid.
    for (const QString& piece : SplitAtBlanks(text))
        if (FindDTMFDigit(piece) < 0) return kInvalid;
    return verdict(CountDTMFDigits(text) <= 10);
}

QString SpaceDTMFString(const QString& text) {
    if (isNoneStored(text)) return text;
    QString out;
    out.reserve(text.size() * 2);
    for (QChar c : text) {
        // Dropping the blanks already present makes the call repeatable: "1 2" comes back as "1
        // 2".
        if (c == QLatin1Char(' ')) continue;
        out += c;
        out += QLatin1Char(' ');
    }
    return TrimBlanks(out);
}

// ---- Word texts ----
QString NormalizeWords(const QString& text) {
    QStringList pieces = SplitAtBlanks(TrimBlanks(text));
    pieces.removeAll(QString());
    return pieces.join(QLatin1Char(' '));
}

int16_t CountWords(const QString& text) {
    if (isNoneStored(text)) return 0;
    int n = 0;
    for (const QString& piece : SplitAtBlanks(text))
        if (!piece.isEmpty()) ++n;
    return static_cast<int16_t>(std::min(n, 32767));
}

// A text of blanks alone passes, yet a doubled blank between two words fails, because
// FindVocabWord refuses the empty piece.
int16_t CheckVocabWords(const QString& text) {
    if (TrimBlanks(text).isEmpty()) return kValid;
    for (const QString& piece : SplitAtBlanks(text))
        if (FindVocabWord(piece) < 0) return kInvalid;
    return kValid;
}

int16_t CheckCWChars(const QString& text) {
    if (TrimBlanks(text).isEmpty()) return kValid;
    for (const QString& piece : SplitAtBlanks(text))
        if (FindCWChar(piece) < 0) return kInvalid;
    return kValid;
}

// A text of blanks only passes the word checks (it has no bad word) but holds no word either,
// so the three ID and message checks also demand at least one word.
int16_t CheckVoiceID(const QString& text) {
    const int16_t words = CountWords(text);
    return verdict(!text.isEmpty() && CheckVocabWords(text) == kValid && words >= 1 && words <= 22);
}

int16_t CheckCWID(const QString& text) {
    const int16_t words = CountWords(text);
    return verdict(!text.isEmpty() && CheckCWChars(text) == kValid && words >= 1 && words <= 15);
}

int16_t CheckMessageMacro(const QString& text) {
    // The marker has to be accepted first, since its two words are not in the vocabulary.
    if (isNoneStored(text)) return kValid;
    if (text.isEmpty() || CheckVocabWords(text) != kValid) return kInvalid;
    // DVR track 20 is the controller's own and cannot be spoken from a message macro.
    if (text.contains(QLatin1String("DVR20"))) return kInvalid;
    const int16_t words = CountWords(text);
    return verdict(words >= 1 && words <= 9);
}

// ---- Macros ----
QString NormalizeMacro(const QString& text) {
    const QString t = TrimBlanks(text);
    // An empty box and "none" in any case both end as the one marker text that the other macro
    // functions compare with.
    if (t.isEmpty() || equalsFolded(t, "NONE") || equalsFolded(t, "NONE STORED")) return kNoneStored;
    QStringList pieces = SplitAtBlanks(t);
    pieces.removeAll(QString());
    return pieces.join(QLatin1Char(' '));
}

int16_t CountMacroSlots(const QString& text) {
    if (isNoneStored(text) || TrimBlanks(text).isEmpty()) return 0;
    int used = 0;
    for (const QString& piece : SplitAtBlanks(text)) {
        qint64 v = 0;
        if (!ReadDigits(piece, &v) || v <= 0) continue;
        // "001 256" takes 1 + 2 = 3 slots. Pieces that are zero or not digits were skipped above
        // and take none.
        used += v > 255 ? 2 : 1;
    }
    return static_cast<int16_t>(std::min(used, 32767));
}

int16_t CheckMacro(const QString& text, const QString& kind) {
    if (isNoneStored(text)) return kValid;
    if (text.isEmpty()) return kInvalid;
    // An empty piece (a doubled or outer blank) finds a separator row and passes; callers
    // normalise the text first.
    for (const QString& piece : SplitAtBlanks(text))
        if (FindMacroFunction(piece) < 0) return kInvalid;
    // Any kind other than "LONG" gets the short limit of 4. Two codes above 255 fill a short
    // macro; a third makes 6 slots and fails.
    const int16_t limit = kind == QLatin1String("LONG") ? kLongMacroSlots : kShortMacroSlots;
    return verdict(CountMacroSlots(text) <= limit);
}

QString MacroToolTip(const QString& text) {
    if (text.isEmpty() || equalsFolded(text, "NONE") || equalsFolded(text, "NONE SELECTED")) return QString();
    QStringList parts;
    for (const QString& piece : SplitAtBlanks(text)) {
        if (TrimBlanks(piece).isEmpty()) continue;
        const int16_t r = FindMacroFunction(piece);
        // Row texts begin with the three-digit code and a blank, which mid(4) cuts off: "001 999"
        // gives "Port 1 CTCSS Access | ***ERROR***".
        parts << (r > 0 ? MacroFunctionTable().text(r).mid(4) : QStringLiteral("***ERROR***"));
    }
    return parts.join(QLatin1String(" | "));
}

int16_t CheckMacroSubset(const QString& text) {
    if (text.size() != 4) return kInvalid;
    const QString first = text.left(2), last = text.right(2);
    if (ValidateIntRange(first, 1, 90) != kValid || ValidateIntRange(last, 1, 90) != kValid) return kInvalid;
    qint64 a = 0, b = 0;
    ReadDigits(first, &a);
    ReadDigits(last, &b);
    // Equal numbers are allowed: "0505" is a subset of one macro, while "9001" fails because 90 is
    // above 1.
    return verdict(a <= b);
}

// ---- Option and value checks ----
int16_t CheckDay(const QString& code) { return verdict(DayTable().rowOfCode(code) > 0); }
int16_t CheckHour(const QString& code) { return verdict(HourTable().rowOfCode(code) > 0); }
int16_t CheckWeek(const QString& code) { return verdict(WeekTable().rowOfCode(code) > 0); }

int16_t CheckFreqDigits(const QString& text) {
    if (text.isEmpty()) return kInvalid;
    if (text == QLatin1String("NONE")) return kValid;   // an empty remote-base memory
    return verdict(ReadDigits(text));
}

int16_t CheckMeterSetPoint(const QString& text) {
    if (text.isEmpty()) return kInvalid;
    QString rest = text;
    // Only one letter is removed, and "A" alone leaves an empty text, which the range check
    // refuses.
    if (rest[0] == QLatin1Char('A') || rest[0] == QLatin1Char('a')) rest.remove(0, 1);
    return ValidateLongRange(rest, 0, 35000);
}

int16_t CheckIDSpeakTimer(const QString& speechTime, const QString& pendingTime) {
    if (ValidateIntRange(speechTime, 0, 15300) != kValid) return kInvalid;
    qint64 pending = 0, speech = 0;
    if (!ReadDigits(pendingTime, &pending)) return kInvalid;
    if (pending == 0) return kValid;
    ReadDigits(speechTime, &speech);
    // With 3 minutes pending, 180 seconds pass and 181 fail. Even the saturated value times 60
    // stays far below the qint64 limit.
    return verdict(speech <= pending * 60);
}

// ---- Caret insertion ----
CaretEdit InsertAtCaret(const QString& text, int caret, int selLength, const QString& item) {
    const int len = static_cast<int>(text.size());
    const int p = std::clamp(caret, 0, len);
    const int n = std::clamp(selLength, 0, len - p);
    // In an empty box p equals both 0 and len; testing 0 first gives the item with a blank after
    // it, ready for the next one.
    if (p == 0) {
        return {item + QLatin1Char(' ') + text.mid(n), static_cast<int>(item.size()) + 1};
    }
    if (p == len) {
        const QString t = text + QLatin1Char(' ') + item;
        return {t, static_cast<int>(t.size())};
    }
    // With "001 002", caret 3, one character selected and item "005", the result is "001 005 002"
    // with the caret at 3 + 3 + 2 = 8. With nothing selected the old blank stays, so two blanks
    // follow the item.
    return {text.left(p) + QLatin1Char(' ') + item + QLatin1Char(' ') + text.mid(p + n),
            p + static_cast<int>(item.size()) + 2};
}

CaretEdit InsertFunctionAt(const QString& text, int caret, int selLength, const QString& code) {
    const QString t = TrimBlanks(text);
    // The caret and selection are dropped along with the marker, since they were positions inside
    // its text.
    if (t == QLatin1String("NONE") || t == kNoneStored) return InsertAtCaret(QString(), 0, 0, code);
    return InsertAtCaret(text, caret, selLength, code);
}

} // namespace tlx
