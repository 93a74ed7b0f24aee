// Field checks, counters, normalisers and the caret rule, with the bad inputs that trip
// naive number parsing: signs, blanks, exponents, hex prefixes, non-ASCII digits, long runs.
#include "tables/Checks.h"
#include "tables/CodeTables.h"

#include <gtest/gtest.h>

using namespace tlx;

namespace {

// Decodes UTF-8, so the escaped bytes in the tables become the characters they stand for: the
// three bytes EF BC 95 arrive at a check as one character, not three. The text ends at the first
// NUL, which is why the NUL cases further down are built in another way.
QString q(const char* s) { return QString::fromUtf8(s); }

// Texts no number check may accept, whatever its bounds.
const char* const kNotNumbers[] = {
    "", "+5", " 5", "5 ", "5.0", "1e2", "&H10", "0x10", "-3", "-0", "\t5", "5\n", "1,000",
    "\xEF\xBC\x95",        // FULLWIDTH DIGIT FIVE
    "\xD9\xA3",            // ARABIC-INDIC DIGIT THREE
    "\xC2\xB2",            // SUPERSCRIPT TWO
    "\xF0\x9F\x98\x80",    // an emoji (a surrogate pair)
    "NaN", "inf",
};

// Joins n copies with exactly one blank between them and none at the ends, so ("001", 3) gives
// "001 001 001". A refusal of such a text can then only come from its length, not from the blank
// rules.
QString repeatPieces(const char* piece, int n) {
    QStringList l;
    for (int i = 0; i < n; ++i) l << q(piece);
    return l.join(' ');
}

} // namespace

// ---- ValidateIntRange / ValidateLongRange ----

TEST(ValidateIntRange, BoundsAreInclusive) {
    // In every check 0 means accepted and 8 refused. Leading zeros do not matter here ("00007" is
    // 7), and bounds the wrong way round, 6 to 4, accept nothing, not even the 5 between them.
    struct { const char* text; int lo, hi; int16_t want; } cases[] = {
        {"255", 0, 255, 0}, {"256", 0, 255, 8}, {"0", 1, 90, 8}, {"1", 1, 90, 0}, {"90", 1, 90, 0},
        {"91", 1, 90, 8}, {"007", 0, 10, 0}, {"00007", 0, 10, 0}, {"0", 0, 0, 0}, {"32767", 0, 32767, 0},
        {"32768", 0, 32767, 8}, {"5", -10, 10, 0}, {"5", 6, 4, 8},
    };
    for (auto& c : cases) EXPECT_EQ(ValidateIntRange(q(c.text), c.lo, c.hi), c.want) << c.text;
}

TEST(ValidateIntRange, NoSignBlankOrOtherDigit) {
    // The bounds are as wide as the types allow, so the spelling alone must cause the refusal:
    // "-3" lies between -32768 and 32767 and still gives 8.
    for (const char* t : kNotNumbers) {
        EXPECT_EQ(ValidateIntRange(q(t), -32768, 32767), 8) << t;
        EXPECT_EQ(ValidateLongRange(q(t), INT32_MIN, INT32_MAX), 8) << t;
    }
}

TEST(ValidateIntRange, LongRunsOfDigits) {
    // 254 characters: the longest value a DAT key gives.
    EXPECT_EQ(ValidateIntRange(QString(253, '0') + '7', 0, 10), 0);
    // Far more digits than a 64-bit integer can hold; such a value has to count as too large
    // instead of ending as an arbitrary number within the bounds.
    EXPECT_EQ(ValidateIntRange(QString(254, '9'), 0, 32767), 8);
    EXPECT_EQ(ValidateLongRange(QString(254, '9'), 0, INT32_MAX), 8);
    // Values just past 32 and 64 bits must not wrap around into range.
    EXPECT_EQ(ValidateIntRange("4294967297", 0, 10), 8);
    // This is 2^64 + 1, which would be 1 after wrapping in 64 bits and so pass as a number from 0
    // to 10. The value in the check before it is 2^32 + 1, the same trap for 32 bits.
    EXPECT_EQ(ValidateLongRange("18446744073709551617", 0, 10), 8);
    // The pair sits on either side of INT32_MAX: the bound itself is accepted and the next number
    // refused, so the comparison needs more room than a signed 32-bit value offers.
    EXPECT_EQ(ValidateLongRange("2147483647", 0, INT32_MAX), 0);
    EXPECT_EQ(ValidateLongRange("2147483648", 0, INT32_MAX), 8);
}

TEST(ValidateLongRange, Bounds) {
    EXPECT_EQ(ValidateLongRange("35000", 0, 35000), 0);
    EXPECT_EQ(ValidateLongRange("35001", 0, 35000), 8);
    EXPECT_EQ(ValidateLongRange("0", 0, 35000), 0);
}

TEST(ValidateFlag01, OnlyZeroOrOne) {
    // The text is matched as a whole, not by its value: "01" is refused here, whereas
    // ValidateIntRange takes "007" as 7.
    struct { const char* text; int16_t want; } cases[] = {
        {"0", 0}, {"1", 0}, {"01", 8}, {"", 8}, {"1 ", 8}, {" 1", 8}, {"-1", 8}, {"2", 8}, {"true", 8},
    };
    for (auto& c : cases) EXPECT_EQ(ValidateFlag01(q(c.text)), c.want) << c.text;
}

TEST(ValidateDTMFString, KeysAndLengthWindow) {
    // lo and hi limit the length, both inclusive, so "ABCD0*#9" fits a window of 8 to 8. An empty
    // text is refused even when lo is 0, and keys must be in upper case.
    struct { const char* text; int lo, hi; int16_t want; } cases[] = {
        {"12*#", 1, 8, 0}, {"1 2", 1, 8, 8}, {"12a4", 1, 8, 8}, {"123456789", 1, 8, 8},
        {"12345678", 1, 8, 0}, {"", 0, 8, 8}, {"D", 1, 1, 0}, {"DD", 1, 1, 8}, {"ABCD0*#9", 8, 8, 0},
        {"123", 4, 8, 8}, {"1\xEF\xBC\x91", 1, 8, 8}, {"12\n", 1, 8, 8},
    };
    for (auto& c : cases) EXPECT_EQ(ValidateDTMFString(q(c.text), c.lo, c.hi), c.want) << c.text;
}

// ---- DTMF memory texts ----

TEST(DTMFMemory, CountDTMFDigits) {
    // Only a piece that is a single key counts. "12 3" gives 1 because "12" is no key, and the
    // doubled blank in "1  2" adds nothing.
    struct { const char* text; int want; } cases[] = {
        {"1 2 3", 3}, {"1  2", 2}, {"12 3", 1}, {"NONE STORED", 0}, {"", 0}, {"a b", 0}, {" 1 ", 1},
        {"none stored", 0},
    };
    for (auto& c : cases) EXPECT_EQ(CountDTMFDigits(q(c.text)), c.want) << c.text;
}

TEST(DTMFMemory, CheckDTMFString) {
    // Stricter than the count: single keys with exactly one blank between them and none at the
    // ends, at most ten keys, or the marker "NONE STORED" in upper case. Ten keys pass, and an
    // eleventh gives 8.
    struct { const char* text; int16_t want; } cases[] = {
        {"1 2 * #", 0}, {"NONE STORED", 0}, {"", 8}, {"1  2", 8}, {" 1", 8}, {"1 2 ", 8}, {"12", 8},
        {"1 x", 8}, {"1 a", 8}, {"1 2 3 4 5 6 7 8 9 0", 0}, {"1 2 3 4 5 6 7 8 9 0 *", 8}, {"D", 0},
        {"none stored", 8}, {" ", 8},
    };
    for (auto& c : cases) EXPECT_EQ(CheckDTMFString(q(c.text)), c.want) << c.text;
}

TEST(DTMFMemory, SpaceDTMFString) {
    // Existing blanks are dropped and one is put between every two characters, so "12 34" becomes
    // "1 2 3 4". Only the upper-case marker is left alone; "none stored" is spread out like any
    // other text, since nothing is validated here.
    struct { const char* in; const char* out; } cases[] = {
        {"12*#", "1 2 * #"}, {" 1  2 ", "1 2"}, {"12 34", "1 2 3 4"}, {"", ""}, {"   ", ""},
        {"NONE STORED", "NONE STORED"}, {"none stored", "n o n e s t o r e d"},
    };
    for (auto& c : cases) EXPECT_EQ(SpaceDTMFString(q(c.in)), q(c.out)) << c.in;
    // Spacing produces the form that CheckDTMFString wants, "1 2 * #" here, so typed text is
    // spaced first and checked afterwards. It does not shorten: eleven keys are still eleven and
    // still refused.
    EXPECT_EQ(CheckDTMFString(SpaceDTMFString("12*#")), 0);
    EXPECT_EQ(CheckDTMFString(SpaceDTMFString("1 2 3 4 5 6 7 8 9 0 *")), 8);
}

// ---- Word texts ----

TEST(Words, NormalizeAndCount) {
    // Outer blanks go and inner runs shrink to one, but the case of the letters stays. Folding
    // case is left to the word lookup.
    EXPECT_EQ(NormalizeWords("  good   MORNING "), "good MORNING");
    EXPECT_EQ(NormalizeWords("   "), "");
    EXPECT_EQ(NormalizeWords(""), "");
    EXPECT_EQ(NormalizeWords("A"), "A");
    EXPECT_EQ(CountWords("A  B "), 2);
    // The marker stands for an empty memory and therefore counts as 0 words, not 2.
    EXPECT_EQ(CountWords("NONE STORED"), 0);
    EXPECT_EQ(CountWords(""), 0);
    EXPECT_EQ(CountWords("   "), 0);
    EXPECT_EQ(CountWords("x y z"), 3);
}

TEST(Words, CheckVoiceID) {
    // Words are found in either case, but the blanks must be exact. The limit is 22 words: 22 pass
    // and 23 give 8. The marker is refused, so a voice ID cannot be stored as empty.
    struct { QString text; int16_t want; } cases[] = {
        {"HELLO THIS IS A REPEATER", 0}, {"hello this", 0}, {repeatPieces("HELLO", 22), 0},
        {repeatPieces("HELLO", 23), 8}, {"NONE STORED", 8}, {"", 8}, {"HELLO  THIS", 8},
        {" HELLO", 8}, {"HELLO ", 8}, {"HELLO XYZZY", 8}, {"DVR20", 0}, {"SILENCE(PAUSE) DVR1", 0},
        // Blanks only: no bad word, but no word at all either.
        {" ", 8}, {"   ", 8},
    };
    for (auto& c : cases) EXPECT_EQ(CheckVoiceID(c.text), c.want) << qPrintable(c.text);
}

TEST(Words, CheckCWID) {
    // Each piece must be one entry of the CW table, so "CQ" is refused while "C Q" would be two
    // entries, and WORD_SPACE is an entry of its own. Lower case is refused, unlike in the voice
    // ID. The limit is 15 entries.
    struct { QString text; int16_t want; } cases[] = {
        {"C Q WORD_SPACE D E", 0}, {"c q", 8}, {"CQ", 8}, {repeatPieces("K", 15), 0},
        {repeatPieces("K", 16), 8}, {"", 8}, {"A  B", 8}, {"SK AR / ? , -", 0}, {" ", 8}, {"    ", 8},
        {"NONE STORED", 8},
    };
    for (auto& c : cases) EXPECT_EQ(CheckCWID(c.text), c.want) << qPrintable(c.text);
}

TEST(Words, CheckMessageMacro) {
    // Unlike the two ID checks this one accepts the marker, though only in upper case, while the
    // words themselves may be in lower case. At most 9 words fit. DVR20 is refused although it is
    // in the vocabulary and CheckVoiceID takes it; DVR19 passes.
    struct { QString text; int16_t want; } cases[] = {
        {"NONE STORED", 0}, {"", 8}, {"DVR19 GOOD MORNING", 0}, {"GOOD MORNING DVR20", 8},
        {repeatPieces("GOOD", 9), 0}, {repeatPieces("GOOD", 10), 8}, {"GOOD  MORNING", 8},
        {"GOOD XYZZY", 8}, {" ", 8}, {"   ", 8}, {"none stored", 8}, {"good morning", 0},
    };
    for (auto& c : cases) EXPECT_EQ(CheckMessageMacro(c.text), c.want) << qPrintable(c.text);
}

TEST(Words, CheckVocabAndCWChars) {
    // The two part checks judge only the pieces they find, so blanks alone, or an empty text for
    // the CW characters, pass with 0. CheckVoiceID and CheckCWID have to refuse an empty entry
    // themselves.
    EXPECT_EQ(CheckVocabWords("   "), 0);
    EXPECT_EQ(CheckVocabWords("HELLO  THIS"), 8);
    EXPECT_EQ(CheckCWChars(""), 0);
    EXPECT_EQ(CheckCWChars("a"), 8);
}

// ---- Macros ----

TEST(Macro, NormalizeMacro) {
    // Blank input and "none" or "none stored" in any case become the one marker that CheckMacro
    // accepts. Other text only has its blanks tidied: "abc  Def" stays the wrong code it was, for
    // the check to refuse.
    struct { const char* in; const char* out; } cases[] = {
        {"  001   002 ", "001 002"}, {"none", "NONE STORED"}, {"", "NONE STORED"}, {"   ", "NONE STORED"},
        {"None Stored", "NONE STORED"}, {" NONE STORED ", "NONE STORED"}, {"abc  Def", "abc Def"},
        {"NONE  STORED", "NONE STORED"}, {"001", "001"},
    };
    for (auto& c : cases) EXPECT_EQ(NormalizeMacro(q(c.in)), q(c.out)) << c.in;
}

TEST(Macro, CountMacroSlots) {
    // A code up to 255 takes one slot and a larger one two, so "001 490" needs 1 + 2 = 3. Zero,
    // signed numbers and words take none. The 254 nines still count as one large code, so the
    // number must not overflow.
    struct { QString text; int want; } cases[] = {
        {"256", 2}, {"001 490", 3}, {"ABC 001", 1}, {"NONE STORED", 0}, {"   ", 0}, {"", 0},
        {"255", 1}, {"000", 0}, {"-5 001", 1}, {"+300", 0}, {"1e3", 0}, {QString(254, '9'), 2},
        {"001  002", 2},
    };
    for (auto& c : cases) EXPECT_EQ(CountMacroSlots(c.text), c.want) << qPrintable(c.text);
}

TEST(Macro, CheckMacro) {
    // The limit is in slots, not codes: 15 for LONG and 4 for SHORT. Seven times 256 plus 001
    // makes 7 * 2 + 1 = 15 and passes; eight times 256 makes 16 and fails. "long" or an empty kind
    // does not earn the long limit, as five slots are refused there. Codes need three digits and a
    // row in the function table, which 255 lacks, but a doubled blank is allowed.
    struct { QString text; const char* kind; int16_t want; } cases[] = {
        {"NONE STORED", "LONG", 0}, {"none stored", "LONG", 8}, {"", "LONG", 8}, {"", "SHORT", 8},
        {"001 002", "SHORT", 0}, {"1 2", "SHORT", 8},
        {repeatPieces("001", 15), "LONG", 0}, {repeatPieces("001", 16), "LONG", 8},
        {repeatPieces("256", 7) + " 001", "LONG", 0}, {repeatPieces("256", 8), "LONG", 8},
        {"256 490", "SHORT", 0}, {"256 490 401", "SHORT", 8}, {repeatPieces("001", 4), "SHORT", 0},
        {repeatPieces("001", 5), "SHORT", 8}, {repeatPieces("001", 5), "long", 8},
        {repeatPieces("001", 5), "", 8}, {"001  002", "SHORT", 0}, {"255", "SHORT", 8},
        {"001 999", "LONG", 8}, {QString(254, '0'), "LONG", 8},
    };
    for (auto& c : cases) EXPECT_EQ(CheckMacro(c.text, q(c.kind)), c.want) << qPrintable(c.text) << " " << c.kind;
}

TEST(Macro, MacroToolTip) {
    // Each code is replaced by its row's text without the number, joined by " | ". Blanks ending a
    // row's text are kept: Courtesy Tone 2 ends in two, which with the separator's own makes
    // three. "none" gives no tip, while "NONE STORED" is read as two unknown codes.
    struct { const char* text; const char* want; } cases[] = {
        {"001 999 490", "Port 1 CTCSS Access | ***ERROR*** | Call Macro 90"},
        {"none", ""}, {"None Selected", ""}, {"", ""}, {"   ", ""},
        {"NONE STORED", "***ERROR*** | ***ERROR***"},
        {" 060  122 ", "Port 2 Courtesy Tone 2   | Unlink Port1 from Port 2"},
        {"1", "***ERROR***"},
    };
    for (auto& c : cases) EXPECT_EQ(MacroToolTip(q(c.text)), q(c.want)) << c.text;
}

TEST(Macro, CheckMacroSubset) {
    // Four digits form two macro numbers, each from 01 to 90, the first not above the second.
    // "0505" is a range of one; "9001" runs backwards, and "0100" and "0191" leave the range.
    struct { const char* text; int16_t want; } cases[] = {
        {"0190", 0}, {"0505", 0}, {"9090", 0}, {"9001", 8}, {"0100", 8}, {"190", 8}, {"01900", 8},
        {"a190", 8}, {"0191", 8}, {"+1+9", 8}, {" 1 9", 8}, {"", 8}, {"0\xEF\xBC\x91""90", 8},
    };
    for (auto& c : cases) EXPECT_EQ(CheckMacroSubset(q(c.text)), c.want) << c.text;
}

// ---- Option and value checks ----

TEST(OptionChecks, DayHourWeek) {
    for (const char* ok : {"0", "9", "7"}) EXPECT_EQ(CheckDay(ok), 0) << ok;
    for (const char* bad : {"10", "", " 1", "01"}) EXPECT_EQ(CheckDay(bad), 8) << bad;
    for (const char* ok : {"1", "5"}) EXPECT_EQ(CheckWeek(ok), 0) << ok;
    for (const char* bad : {"0", "6", ""}) EXPECT_EQ(CheckWeek(bad), 8) << bad;
    // Two digits are required. Besides 00 to 23, only the special codes 25 and 99 pass, those of
    // "Disabled" and "Every Hour" in the hour table, so a plain range check would wrongly let 24
    // or 26 through.
    for (const char* ok : {"00", "07", "23", "25", "99"}) EXPECT_EQ(CheckHour(ok), 0) << ok;
    for (const char* bad : {"24", "0", "0A", "7", "007", "", "26"}) EXPECT_EQ(CheckHour(bad), 8) << bad;
}

TEST(OptionChecks, CheckFreqDigits) {
    // Either "NONE" in upper case or digits alone, without a decimal point. Neither length nor
    // value is limited, as the 254 ones show.
    struct { QString text; int16_t want; } cases[] = {
        {"NONE", 0}, {"1467200", 0}, {"none", 8}, {"146.720", 8}, {"", 8}, {" 146", 8}, {"-146", 8},
        {QString(254, '1'), 0}, {q("14\xEF\xBC\x96"), 8},
    };
    for (auto& c : cases) EXPECT_EQ(CheckFreqDigits(c.text), c.want) << qPrintable(c.text);
}

TEST(OptionChecks, CheckMeterSetPoint) {
    // One leading A in either case may stand before a number from 0 to 35000, but not alone and
    // not twice. The value decides, not the length, so 254 zeros are a valid 0.
    struct { QString text; int16_t want; } cases[] = {
        {"35000", 0}, {"a5", 0}, {"0", 0}, {"A35000", 0}, {"A", 8}, {"-5", 8}, {"AA5", 8},
        {"35001", 8}, {"A35001", 8}, {"", 8}, {"B5", 8}, {" 5", 8}, {"A 5", 8}, {QString(254, '0'), 0},
    };
    for (auto& c : cases) EXPECT_EQ(CheckMeterSetPoint(c.text), c.want) << qPrintable(c.text);
}

TEST(OptionChecks, CheckIDSpeakTimer) {
    // The first number may be at most 60 times the second: 10 allows 600, and 254 allows 15240,
    // which is below 15300. A second number of 0 allows 15300, the same as 255. A huge second
    // number must neither wrap nor refuse 15300, and an empty one is always refused.
    struct { QString speech, pending; int16_t want; } cases[] = {
        {"600", "10", 0}, {"601", "10", 8}, {"15300", "0", 0}, {"15301", "0", 8}, {"0", "", 8},
        {"600", "", 8}, {"60", "1", 0}, {"61", "1", 8}, {"15300", "255", 0}, {"15300", "254", 8},
        {"600", "+10", 8}, {"600", " 10", 8}, {"600", "10.0", 8}, {"-1", "10", 8}, {"", "10", 8},
        {"15300", QString(254, '9'), 0}, {"10", "00", 0},
    };
    for (auto& c : cases)
        EXPECT_EQ(CheckIDSpeakTimer(c.speech, c.pending), c.want) << qPrintable(c.speech) << "/" << qPrintable(c.pending);
}

// ---- Control characters ----

TEST(ControlChars, CodesZeroToThirtyOneAndDelete) {
    // The NUL case passes its length because a plain literal would end there. The literals with
    // \x01 and \x7f are split, since a hex escape would otherwise swallow the digits that follow
    // it.
    struct { QString text, without; } cases[] = {
        {"555 1234", "555 1234"},
        {QString::fromLatin1("a\0b", 3), "ab"},
        {"\x01" "12\x1f", "12"},
        {"\t1\r\n2", "12"},
        {"9\x7f" "9", "99"},
        {q("\xC2\xA0caf\xC3\xA9~"), q("\xC2\xA0caf\xC3\xA9~")},  // a no-break space, accents and "~" stay
        {"", ""},
    };
    for (auto& c : cases) {
        EXPECT_EQ(WithoutControlChars(c.text), c.without) << qPrintable(c.without);
        // The expectation is derived: a text has control characters exactly when removing them
        // changes it, so the two functions cannot drift apart.
        EXPECT_EQ(HasControlChars(c.text), c.text != c.without) << qPrintable(c.without);
    }
}

// Every check answers 0 or 8 for every hostile text, and every finder and lookup -1 or "".
TEST(BadInput, NothingMisbehaves) {
    QStringList texts;
    for (const char* t : kNotNumbers) texts << q(t);
    // Built by hand because a C literal cannot carry them through q(): a NUL ends it, and half a
    // surrogate pair has no valid UTF-8 form.
    texts << QString(254, '9') << QString(254, ' ') << QString(254, 'A') << QString(1, QChar(0))
          << q("\xC3\xA9t\xC3\xA9") << QString(QChar(0xD800)) << "NONE STORED" << "   ";
    for (const QString& t : texts) {
        SCOPED_TRACE(qPrintable(t.left(20)));
        // Only the range of answers is checked, since some of these texts are valid somewhere: 254
        // nines pass CheckFreqDigits, and "NONE STORED" passes CheckDTMFString.
        for (int16_t r : {ValidateIntRange(t, 0, 255), ValidateLongRange(t, 0, 35000), ValidateFlag01(t),
                          ValidateDTMFString(t, 0, 254), CheckDTMFString(t), CheckVocabWords(t),
                          CheckCWChars(t), CheckVoiceID(t), CheckCWID(t), CheckMessageMacro(t),
                          CheckMacro(t, "LONG"), CheckMacroSubset(t), CheckFreqDigits(t),
                          CheckMeterSetPoint(t), CheckIDSpeakTimer(t, t), CheckIDSpeakTimer("10", t),
                          CheckDay(t), CheckHour(t), CheckWeek(t)})
            EXPECT_TRUE(r == 0 || r == 8);
        for (int16_t r : {FindDTMFDigit(t), FindVocabWord(t), FindCWChar(t), FindPortSelect(t, 3), FindRadioType(t), FindTailMessage(t)})
            EXPECT_EQ(r, -1);
        for (const QString& s : {DTMFDigitFromCode(t), VocabCodeFromWord(t), CWCodeFromChar(t)})
            EXPECT_TRUE(s.isEmpty());
        // The empty code is that of the separator rows.
        EXPECT_EQ(FindMacroFunction(t), t.isEmpty() ? 7 : -1);
        // These trim their argument, so " 5" is the code "5" to them.
        if (TrimBlanks(t) == t) {
            EXPECT_EQ(FindIDExtras(t), -1);
            EXPECT_TRUE(VocabWordFromCode(t).isEmpty());
            EXPECT_TRUE(CWCharFromCode(t).isEmpty());
        }
        // The counts have no fixed value here, as 254 nines take two slots. The three calls after
        // them only have to return.
        EXPECT_GE(CountWords(t), 0);
        EXPECT_GE(CountMacroSlots(t), 0);
        (void)MacroToolTip(t);
        (void)NormalizeMacro(t);
        (void)SpaceDTMFString(t);
    }
}

// ---- The caret rule shared by the three insertion helpers ----

TEST(Caret, InsertAtCaret) {
    // The item replaces the selection. A blank goes before it unless it lands at the very start,
    // and one after it unless a caret without selection stands at the end of a text that is not
    // empty. "1 2" at 1 gives "1" + " 5 " + " 2", caret 4. Blanks already there are not merged.
    struct { const char* text; int caret, sel; const char* item; const char* want; int wantCaret; } cases[] = {
        {"", 0, 0, "5", "5 ", 2},
        {"1 2", 3, 0, "5", "1 2 5", 5},
        {"1 2", 1, 0, "5", "1 5  2", 4},
        {"1 2", 0, 1, "5", "5  2", 2},
        {"", 0, 0, "HELLO", "HELLO ", 6},
        {"A B", 0, 0, "HELLO", "HELLO A B", 6},
        {"A B C", 2, 1, "X", "A  X  C", 5},       // "B" selected inside
        {"A B", 2, 1, "X", "A  X ", 5},            // selection up to the end: still "inside"
        {"A B", 99, 0, "X", "A B X", 5},            // a caret past the end counts as the end
        {"A B", -3, 0, "X", "X A B", 2},
    };
    for (auto& c : cases) {
        const CaretEdit e = InsertAtCaret(q(c.text), c.caret, c.sel, q(c.item));
        EXPECT_EQ(e.text, q(c.want)) << c.text << " @" << c.caret;
        EXPECT_EQ(e.caret, c.wantCaret) << c.text << " @" << c.caret;
    }
}

TEST(Caret, InsertFunctionAt) {
    // If the text without its outer blanks is NONE or NONE STORED, the function replaces all of it
    // and caret and selection are ignored. Otherwise InsertAtCaret's rule holds: "001 002" at 3
    // becomes "001 005  002", caret 3 + 1 + 3 + 1 = 8.
    struct { const char* text; int caret, sel; const char* want; int wantCaret; } cases[] = {
        {"NONE STORED", 11, 0, "005 ", 4},
        {"NONE STORED", 4, 3, "005 ", 4},
        {" NONE ", 2, 0, "005 ", 4},
        {"001", 3, 0, "001 005", 7},
        {"001 002", 3, 0, "001 005  002", 8},
        {"001 002", 0, 3, "005  002", 4},
        {"none stored", 0, 0, "005 none stored", 4},   // the marker is compared as written
    };
    for (auto& c : cases) {
        const CaretEdit e = InsertFunctionAt(q(c.text), c.caret, c.sel, "005");
        EXPECT_EQ(e.text, q(c.want)) << c.text;
        EXPECT_EQ(e.caret, c.wantCaret) << c.text;
    }
}
