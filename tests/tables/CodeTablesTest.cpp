// The code tables row by row where the controller's documentation singles rows out, their
// sizes, and the finders and lookups with their matching rules.
#include "tables/CodeTables.h"

#include <gtest/gtest.h>

#include <set>

using namespace tlx;

namespace {

// One expected row. Rows count from 1, as in the tables themselves.
struct RowCase {
    int row;
    const char* text;
    const char* code;
};

// Compares text and code exactly, blanks included, but only for the rows given. Other rows go
// unnoticed, so a table that is not listed in full needs its row count and patterns tested
// elsewhere.
void expectRows(const CodeTable& t, std::initializer_list<RowCase> cases) {
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(t.text(c.row), QString::fromLatin1(c.text));
        EXPECT_EQ(t.code(c.row), QString::fromLatin1(c.code));
    }
}

// Decodes UTF-8, which the lookup cases with non-ASCII letters need: the bytes C3 9F must arrive
// as one letter.
QString q(const char* s) { return QString::fromUtf8(s); }

} // namespace

TEST(CodeTables, RowCounts) {
    InitCodeTables();
    InitCodeTables();   // the builders may run again without changing anything
    EXPECT_EQ(DTMFDigitTable().rowCount(), 16);
    // 236 words, one separator row and the 20 DVR tracks make 257.
    EXPECT_EQ(VocabTable().rowCount(), 257);
    EXPECT_EQ(CWTable().rowCount(), 43);
    EXPECT_EQ(IDExtrasTable().rowCount(), 12);
    // 483 functions and 49 separator rows. Both parts are checked again below, so adding a
    // function means changing several expectations together.
    EXPECT_EQ(MacroFunctionTable().rowCount(), 532);
    EXPECT_EQ(PortSelectTable().rowCount(), 11);
    EXPECT_EQ(RadioTypeTable().rowCount(), 8);
    EXPECT_EQ(YaesuTypeTable().rowCount(), 6);
    EXPECT_EQ(MeterTypeTable().rowCount(), 7);
    EXPECT_EQ(MeterAlarmTypeTable().rowCount(), 3);
    EXPECT_EQ(AccessModeTable().rowCount(), 3);
    // The 24 hours of the day and two special rows, "Disabled" and "Every Hour".
    EXPECT_EQ(HourTable().rowCount(), 26);
    EXPECT_EQ(DayTable().rowCount(), 10);
    EXPECT_EQ(WeekTable().rowCount(), 5);
    EXPECT_EQ(TailMessageTable().rowCount(), 4);
}

TEST(CodeTables, RowOutOfRangeIsEmpty) {
    // Rows start at 1, so 0 lies just before the table and 258 just past its 257 rows. Both answer
    // with an empty text, which lets a finder's -1 be passed on without a test.
    EXPECT_TRUE(VocabTable().text(0).isEmpty());
    EXPECT_TRUE(VocabTable().code(258).isEmpty());
    EXPECT_TRUE(DTMFDigitTable().row(-5).key.isEmpty());
}

TEST(DTMFTable, RowsInOrder) {
    // The array counts from 0 and the table from 1, hence r - 1. The code is the row number, so
    // the key "0", which follows "9", has code 10 and not 0.
    const char* keys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "*", "#", "A", "B", "C", "D"};
    for (int r = 1; r <= 16; ++r) {
        EXPECT_EQ(DTMFDigitTable().row(r).key, QString::fromLatin1(keys[r - 1]));
        EXPECT_EQ(DTMFDigitTable().row(r).code, r);
    }
}

TEST(DTMFTable, FindDTMFDigit) {
    // Keys match exactly: no trimming and no folding of case, so "d" is not "D". "10" is the code
    // of a key and not a key, and finds nothing.
    struct { const char* key; int row; } cases[] = {
        {"1", 1}, {"9", 9}, {"0", 10}, {"*", 11}, {"#", 12}, {"A", 13}, {"D", 16},
        {"d", -1}, {"a", -1}, {"", -1}, {" 1", -1}, {"1 ", -1}, {"12", -1}, {"10", -1}, {"E", -1},
    };
    for (auto& c : cases) EXPECT_EQ(FindDTMFDigit(q(c.key)), c.row) << c.key;
}

TEST(DTMFTable, DTMFDigitFromCode) {
    // The opposite direction, from code to key: "10" gives "0", while "0" gives nothing. Codes are
    // compared as written, so "010" is refused although its value is 10.
    struct { const char* code; const char* key; } cases[] = {
        {"1", "1"}, {"9", "9"}, {"10", "0"}, {"11", "*"}, {"12", "#"}, {"13", "A"}, {"16", "D"},
        {"0", ""}, {"010", ""}, {" 10", ""}, {"10 ", ""}, {"17", ""}, {"", ""}, {"+1", ""}, {"1e1", ""},
    };
    for (auto& c : cases) EXPECT_EQ(DTMFDigitFromCode(q(c.code)), q(c.key)) << c.code;
}

TEST(VocabTable, SingledOutRows) {
    // Up to row 236 the code is the row number less one. Row 237 is a separator with the code
    // "-1", which shifts the rest by one more: DVR1 is row 238 with code 236, and DVR20 row 257
    // with code 255.
    expectRows(VocabTable(), {
        {1, "ZERO", "000"}, {8, "SEVEN", "007"}, {11, "TEN", "010"}, {23, "FOURTY", "022"},
        {31, "A", "030"}, {56, "Z", "055"}, {57, "ABOVE", "056"}, {74, "A.M.", "073"},
        {151, "MILES_PER_HOUR", "150"}, {185, "P.M.", "184"}, {205, "THANK_YOU", "204"},
        {206, "THE(LONG)", "205"}, {207, "THE(SHORT)", "206"}, {208, "THE_TIME_IS", "207"},
        {222, "USE(NOUN)", "221"}, {223, "USE(VERB)", "222"}, {234, "ZULU", "233"},
        {235, "-S(MAKES_PLURAL)", "234"}, {236, "SILENCE(PAUSE)", "235"},
        {237, " ", "-1"}, {238, "DVR1", "236"}, {247, "DVR10", "245"}, {257, "DVR20", "255"},
    });
}

TEST(VocabTable, CodesFollowRows) {
    const CodeTable& t = VocabTable();
    // The code is padded to three digits, so row 1 has "000" and row 236 has "235". Row 237 is
    // left out of both loops, as its "-1" fits neither formula.
    for (int r = 1; r <= 236; ++r) EXPECT_EQ(t.code(r), QStringLiteral("%1").arg(r - 1, 3, 10, QChar('0')));
    for (int r = 238; r <= 257; ++r) {
        EXPECT_EQ(t.code(r), QStringLiteral("%1").arg(r - 2, 3, 10, QChar('0')));
        EXPECT_EQ(t.text(r), QStringLiteral("DVR%1").arg(r - 237));
    }
    // Every word must be in upper case and appear once. The finder ignores the case of ASCII
    // letters, so two rows differing only in case would leave one that could never be found. The
    // separator's blank is one of the 257 entries.
    std::set<QString> words;
    for (const CodeRow& row : t) {
        EXPECT_EQ(row.text, row.text.toUpper());
        words.insert(row.text);
    }
    EXPECT_EQ(words.size(), 257u);
}

TEST(VocabTable, FindAndConvert) {
    // Blanks around the word and the case of its letters do not matter, but a tab is not trimmed.
    // Blank input finds nothing although row 237 holds a blank, so the separator can never be
    // taken for a word. Its code "-1" is no word either.
    struct { const char* word; int row; const char* code; } cases[] = {
        {"SEVEN", 8, "007"}, {"seven", 8, "007"}, {" SEVEN ", 8, "007"}, {"  seVen", 8, "007"},
        {"DVR1", 238, "236"}, {"Dvr20", 257, "255"}, {"a.m.", 74, "073"}, {"fourty", 23, "022"},
        {"DVR21", -1, ""}, {"FORTY", -1, ""}, {" ", -1, ""}, {"", -1, ""}, {"   ", -1, ""},
        {"SEVEN EIGHT", -1, ""}, {"\tSEVEN", -1, ""}, {"-1", -1, ""},
        // Only ASCII letters fold: no other character may turn into a vocabulary word.
        {"\xC3\x9F", -1, ""}, {"o\xEF\xAC\x80", -1, ""}, {"\xC4\xB1S", -1, ""},
    };
    // The last three cases guard against folding with QString::toUpper, which turns a sharp s into
    // "SS", the ff ligature into "FF" and a dotless i into "I"; the last two would then read as
    // OFF and IS.
    for (auto& c : cases) {
        EXPECT_EQ(FindVocabWord(q(c.word)), c.row) << c.word;
        EXPECT_EQ(VocabCodeFromWord(q(c.word)), q(c.code)) << c.word;
    }
}

TEST(VocabTable, WordFromCode) {
    // The code is trimmed and short ones are filled up with zeros to three digits, so "7", "07"
    // and "007" all give SEVEN; four digits are too many. The separator cannot be reached, neither
    // by its own "-1" nor by "0-1", which is what filling up would make of it.
    struct { const char* code; const char* word; } cases[] = {
        {"7", "SEVEN"}, {"07", "SEVEN"}, {"007", "SEVEN"}, {" 007 ", "SEVEN"}, {"000", "ZERO"},
        {"0", "ZERO"}, {"235", "SILENCE(PAUSE)"}, {"236", "DVR1"}, {"255", "DVR20"},
        {"-1", ""}, {"0-1", ""}, {"0007", ""}, {"256", ""}, {"", ""}, {"  ", ""}, {"+7", ""},
    };
    for (auto& c : cases) EXPECT_EQ(VocabWordFromCode(q(c.code)), q(c.word)) << c.code;
}

TEST(CWTable, AllRows) {
    // All 43 rows are listed because the codes follow no formula in the row number: after "09" in
    // row 10 comes "21" in row 11, and Z has 90 after Y with 93. A slip in one row would show up
    // nowhere else.
    expectRows(CWTable(), {
        {1, "0", "00"}, {2, "1", "01"}, {3, "2", "02"}, {4, "3", "03"}, {5, "4", "04"}, {6, "5", "05"},
        {7, "6", "06"}, {8, "7", "07"}, {9, "8", "08"}, {10, "9", "09"}, {11, "A", "21"}, {12, "B", "22"},
        {13, "C", "23"}, {14, "D", "31"}, {15, "E", "32"}, {16, "F", "33"}, {17, "G", "41"}, {18, "H", "42"},
        {19, "I", "43"}, {20, "J", "51"}, {21, "K", "52"}, {22, "L", "53"}, {23, "M", "61"}, {24, "N", "62"},
        {25, "O", "63"}, {26, "P", "70"}, {27, "Q", "71"}, {28, "R", "72"}, {29, "S", "73"}, {30, "T", "81"},
        {31, "U", "82"}, {32, "V", "83"}, {33, "W", "91"}, {34, "X", "92"}, {35, "Y", "93"}, {36, "Z", "90"},
        {37, "WORD_SPACE", "11"}, {38, "-", "10"}, {39, "/", "12"}, {40, "AR", "13"}, {41, ",", "14"},
        {42, "?", "20"}, {43, "SK", "60"},
    });
}

TEST(CWTable, FindAndConvert) {
    // Unlike the vocabulary finder this one neither trims nor folds case: "a" and " A" find
    // nothing. Text must therefore be in upper case and split into pieces before it gets here.
    struct { const char* text; int row; const char* code; } cases[] = {
        {"A", 11, "21"}, {"AR", 40, "13"}, {"SK", 43, "60"}, {"WORD_SPACE", 37, "11"}, {"?", 42, "20"},
        {"a", -1, ""}, {" A", -1, ""}, {"A ", -1, ""}, {"word_space", -1, ""}, {"", -1, ""}, {"  ", -1, ""},
        {"CQ", -1, ""},
    };
    for (auto& c : cases) {
        EXPECT_EQ(FindCWChar(q(c.text)), c.row) << c.text;
        EXPECT_EQ(CWCodeFromChar(q(c.text)), q(c.code)) << c.text;
    }
    // Going back from a code is more lenient: blanks around it are dropped and one digit is filled
    // up to two, so "5" is read as "05". Three digits, as in "005", find nothing.
    struct { const char* code; const char* text; } back[] = {
        {"5", "5"}, {"05", "5"}, {"9", "9"}, {"90", "Z"}, {"21", "A"}, {"11", "WORD_SPACE"}, {"60", "SK"},
        {" 21 ", "A"}, {"15", ""}, {"005", ""}, {"", ""}, {" ", ""}, {"-5", ""},
    };
    for (auto& c : back) EXPECT_EQ(CWCharFromCode(q(c.code)), q(c.text)) << c.code;
}

TEST(IDExtrasTable, RowsAndFinder) {
    // The code is the row number less one, without leading zeros. Row 11 has two blanks before its
    // "&", and as the comparison is exact, tidying the text would fail here.
    expectRows(IDExtrasTable(), {
        {1, "None Selected", "0"}, {2, "Good M/A/E Before ID", "1"}, {3, "Good M/A/E After ID", "2"},
        {4, "Time Before ID", "3"}, {5, "Time After ID", "4"}, {6, "Good M/A/E & Time Before ID", "5"},
        {7, "Good M/A/E & Time After ID", "6"}, {8, "Good M/A/E Before & Time After ID", "7"},
        {9, "Time Before & Good M/A/E After ID", "8"}, {10, "Time & Good M/A/E Before ID", "9"},
        {11, "Time  & Good M/A/E After ID", "10"}, {12, "Random Rotation", "11"},
    });
    // Blanks around the code are dropped, but nothing is filled up or stripped: " 3 " finds row 4,
    // while "03" finds nothing, unlike in the vocabulary lookup, which takes "07" for "007".
    struct { const char* code; int row; } cases[] = {
        {"0", 1}, {"11", 12}, {" 3 ", 4}, {"10", 11}, {"", -1}, {"12", -1}, {"03", -1}, {"+3", -1},
    };
    for (auto& c : cases) EXPECT_EQ(FindIDExtras(q(c.code)), c.row) << c.code;
}

// ---- Macro function table ----

// The first and last row of every group as the controller's list shows them, the rows that
// break a pattern, and the rows whose codes stand out of order.
TEST(MacroFunctionTable, GroupBoundsAndOddRows) {
    // Row and code drift apart with every separator: code 007 is in row 8, and 256 follows 254 but
    // stands in row 287. The codes 391 to 393 come in rows 394 to 396, well before 351 in row 401,
    // so a row must be looked up and never computed. Texts are compared with their uneven blanks,
    // such as the two that end row 103.
    expectRows(MacroFunctionTable(), {
        {1, "001 Port 1 CTCSS Access", "001"}, {6, "006 Port 3 Carrier Access", "006"},
        {8, "007 Port 1 DTMF Covertone ON", "007"}, {13, "012 Port 3 DTMF Covertone OFF", "012"},
        {15, "013 Port 1 Transmit Enable", "013"}, {20, "018 Port 3 Transmit Disable", "018"},
        {22, "019 Monitor Port 1 from Port 2", "019"}, {27, "024 Monitor Port 2 from Port 3", "024"},
        {29, "025 Disconnect Port 2 from Port 1", "025"}, {34, "030 Disconnect Port 3 from Port 2", "030"},
        {36, "031 Port 1 Monitor Mute", "031"}, {41, "036 Port 3 Monitor Mix", "036"},
        {43, "037 Port 1 Repeat ON", "037"}, {48, "042 Port 3 Repeat OFF", "042"},
        {50, "043 Port 1 Speech Override ON", "043"}, {55, "048 Port 3 Speech Override OFF", "048"},
        {57, "049 Port 1 Courtesy Tone 1", "049"}, {65, "057 Port 1 Courtesy Tone 9", "057"},
        {66, "058 Port 1Courtesy Tone 10", "058"},
        {68, "059 Port 2 Courtesy Tone 1", "059"}, {69, "060 Port 2 Courtesy Tone 2  ", "060"},
        {77, "068 Port 2 Courtesy Tone 10", "068"},
        {79, "069 Port 3 Courtesy Tone 1", "069"}, {88, "078 Port 3 Courtesy Tone 10", "078"},
        {90, "079 Port 1 DTMF Mute ON", "079"}, {95, "084 Port 3 DTMF Mute OFF", "084"},
        {97, "085 CTCSS Encode ON", "085"}, {98, "086 CTCSS Encode OFF", "086"},
        {100, "087 Read ADC Channel 1", "087"}, {103, "090 Read ADC Channel 4  ", "090"},
        {107, "094 Read ADC Channel 8", "094"},
        {109, "095 UF1 ON", "095"}, {115, "101 UF7 ON", "101"}, {116, "102 UF1 OFF", "102"},
        {123, "109 UF1 Pulse", "109"}, {129, "115 UF7 Pulse", "115"},
        {131, "116 Say Time", "116"}, {132, "117 Say Date", "117"},
        {134, "118 Link Port 1 to Port 2", "118"}, {138, "122 Unlink Port1 from Port 2", "122"},
        {141, "125 Unlink All Ports", "125"},
        {143, "126 Play DVR Track 1", "126"}, {162, "145 Play DVR Track 20", "145"},
        {164, "146 Auxiliary Audio 1 ON", "146"}, {169, "151 Auxiliary Audio 3 OFF", "151"},
        {171, "152 Alarm 1 ON", "152"}, {180, "161 Alarm 5 OFF", "161"},
        {182, "162 Speech Out Port 1", "162"}, {185, "165 Speech Out Ports 1 & 2", "165"},
        {188, "168 Speech Out All Ports", "168"},
        {190, "169 Port 1 DTMF Enable", "169"}, {195, "174 Port 3 DTMF Disable", "174"},
        {197, "175 Port 1 Need CTCSS/DTMF", "175"}, {202, "180 Port 3 Not Need CTCSS/DTMF", "180"},
        {204, "181 Play Port 1 Voice ID", "181"}, {209, "186 Play Port 3 CW ID", "186"},
        {211, "187 Play Message Macro 1", "187"}, {250, "226 Play Message Macro 40", "226"},
        {252, "227 Good Mor/After/Eve", "227"},
        {254, "228 Macro Priority High", "228"}, {255, "229 Macro Priority Low", "229"},
        {257, "230 Port 1 Kerchunk Filter Enable", "230"}, {262, "235 Port 3 Kerchunk Filter Disable", "235"},
        {264, "236 Port 1 Receiver Enable", "236"}, {269, "241 Port 3 Receiver Disable", "241"},
        {271, "242 Port 1 Speech ID Override ON", "242"}, {276, "247 Port 3 Speech ID Override OFF", "247"},
        {278, "248 Port 1 All Courtesy Tones OFF", "248"}, {280, "250 Port 3 All Courtesy Tones OFF", "250"},
        {282, "251 Force Audio to Entered Port", "251"},
        {284, "252 Port 1 Stop ID/TimeOut", "252"}, {286, "254 Port 3 Stop ID/TimeOut", "254"},
        {287, "256 Port 1 Resume ID/TimeOut", "256"}, {289, "258 Port 3 Resume ID/TimeOut", "258"},
        {291, "259 Send DTMF Memory 1", "259"}, {310, "278 Send DTMF Memory 20", "278"},
        {312, "279 Reset All Meter Hi/Low", "279"}, {313, "280 Reset Meter 1 Hi/Low", "280"},
        {320, "287 Reset Meter 8 Hi/Low", "287"},
        {322, "288 Enable Meter 1 Alarm", "288"}, {329, "295 Enable Meter 8 Alarm", "295"},
        {331, "296 Disable Meter 1 Alarm", "296"}, {338, "303 Disable Meter 8 Alarm", "303"},
        {340, "304 CTCSS Encode Force OFF", "304"}, {341, "305 CTCSS Encode Programmed Value", "305"},
        {343, "306 Bump Clock By Correction Factor", "306"}, {345, "308 Don't Say Year", "308"},
        {347, "309 Port 1 Tail Message OFF", "309"}, {350, "312 Port 1 Tail Message 1", "312"},
        {358, "320 Port 3 Tail Message 3", "320"},
        {360, "321 Remote Base Memory 1", "321"}, {369, "330 Remote Base Memory 10", "330"},
        {371, "331 Port 1 Zero Hang Time", "331"}, {376, "336 Port 3 Programmed Hang Time", "336"},
        {378, "337 Allow Autopatch", "337"}, {379, "338 Disable Autopatch", "338"},
        {381, "339 Enable Speech ID's Port 1", "339"}, {386, "344 Disable Speech ID's Port 3", "344"},
        {388, "345 User DVR Record, Erase", "345"}, {389, "346 User DVR Record, Don't Erase", "346"},
        {391, "347 Start General Timer 1", "347"}, {393, "349 Start General Timer 3", "349"},
        {394, "391 Stop General Timer 1", "391"}, {396, "393 Stop General Timer 3", "393"},
        {398, "397 Macro Subset Disable", "397"}, {399, "398 Macro Subset Enable", "398"},
        {401, "351 Suspend Scheduler Setpoint 1", "351"}, {420, "370 Suspend Scheduler Setpoint 20", "370"},
        {422, "371 Resume Scheduler Setpoint 1", "371"}, {441, "390 Resume Scheduler Setpoint 20", "390"},
        {443, "401 Call Macro 1", "401"}, {452, "410 Call Macro 10", "410"}, {532, "490 Call Macro 90", "490"},
    });
}

TEST(MacroFunctionTable, Separators) {
    // The separators whose text is two blanks instead of one. Each of these rows also has to be in
    // the full set below, because the loop looks here only after finding the row there.
    const std::set<int> twoBlanks{7, 14, 21, 28, 35, 42, 49, 56, 67, 89, 189};
    const std::set<int> separators{7, 14, 21, 28, 35, 42, 49, 56, 67, 78, 89, 96, 99, 108, 130, 133,
                                   142, 163, 170, 181, 189, 196, 203, 210, 251, 253, 256, 263, 270,
                                   277, 281, 283, 290, 311, 321, 330, 339, 342, 346, 359, 370, 377,
                                   380, 387, 390, 397, 400, 421, 442};
    // A set drops a number typed twice without a word, so the size is checked first, and the test
    // stops here before the loop compares 532 rows against a wrong list.
    ASSERT_EQ(separators.size(), 49u);
    const CodeTable& t = MacroFunctionTable();
    for (int r = 1; r <= 532; ++r) {
        SCOPED_TRACE(r);
        // Separators have an empty code, so looking up an empty code leads to the first of them,
        // row 7.
        if (separators.count(r)) {
            EXPECT_EQ(t.text(r), twoBlanks.count(r) ? QStringLiteral("  ") : QStringLiteral(" "));
            EXPECT_TRUE(t.code(r).isEmpty());
        } else {
            // A function row: its code is its first three characters, then one blank.
            EXPECT_EQ(t.code(r).size(), 3);
            // The text repeats the code, as in "001 Port 1 CTCSS Access", so whoever changes one
            // has to change the other.
            EXPECT_EQ(t.text(r).left(4), t.code(r) + QLatin1Char(' '));
        }
    }
}

TEST(MacroFunctionTable, CodesAreThoseOfTheController) {
    std::set<int> codes;
    for (const CodeRow& row : MacroFunctionTable())
        if (!row.code.isEmpty()) codes.insert(row.code.toInt());
    // The numbers from 1 to 490 that no row has. 490 - 7 = 483, which is also the number of
    // function rows, 532 - 49, so no code can appear twice. As the loop below finds all 483 within
    // 1 to 490, none lies outside that range either.
    const std::set<int> missing{255, 350, 394, 395, 396, 399, 400};
    EXPECT_EQ(codes.size(), 483u);
    for (int c = 1; c <= 490; ++c) EXPECT_EQ(codes.count(c), missing.count(c) ? 0u : 1u) << c;
}

TEST(MacroFunctionTable, FindMacroFunction) {
    // Codes match as three characters, with no trimming or filling up: "1" and " 001" find
    // nothing. The empty code gives row 7, not -1, so a caller that treats every positive row as a
    // function must rule out empty input first.
    struct { const char* code; int row; } cases[] = {
        {"001", 1}, {"256", 287}, {"490", 532}, {"391", 394}, {"397", 398}, {"351", 401},
        {"255", -1}, {"350", -1}, {"400", -1}, {"1", -1}, {"01", -1}, {"0001", -1}, {"1.0", -1},
        {" 001", -1}, {"001 ", -1}, {"491", -1}, {"000", -1}, {"", 7}, {" ", -1},
    };
    for (auto& c : cases) EXPECT_EQ(FindMacroFunction(q(c.code)), c.row) << c.code;
}

TEST(PortSelectTable, RowsAndFinder) {
    // Rows 8 and 9 show the same text "None" but carry different codes, 0 and 99, so the text
    // alone does not tell which is meant. Rows 10 and 11 are empty in both columns.
    expectRows(PortSelectTable(), {
        {1, "Port 1", "1"}, {2, "Port 2", "2"}, {3, "Port 3", "3"}, {4, "Ports 1 & 2", "12"},
        {5, "Ports 1 & 3", "13"}, {6, "Ports 2 & 3", "23"}, {7, "All Ports", "123"},
        {8, "None", "0"}, {9, "None", "99"}, {10, "", ""}, {11, "", ""},
    });
    // The mode decides which "None" can be found: mode 2 finds code 0 in row 8, mode 3 finds 99 in
    // row 9, and mode 1 neither. The ports themselves do not depend on it. The digits must be in
    // rising order, so "21" fails, and an empty code does not lead to the empty rows.
    struct { const char* code; int mode; int row; } cases[] = {
        {"12", 1, 4}, {"12", 2, 4}, {"12", 3, 4}, {"123", 1, 7}, {"1", 3, 1},
        {"0", 1, -1}, {"0", 2, 8}, {"0", 3, -1}, {"99", 1, -1}, {"99", 2, -1}, {"99", 3, 9},
        {"21", 1, -1}, {"", 1, -1}, {"", 2, -1}, {"", 3, -1}, {"00", 2, -1}, {" 1", 1, -1}, {"12", 0, 4},
    };
    for (auto& c : cases) EXPECT_EQ(FindPortSelect(q(c.code), c.mode), c.row) << c.code << " mode " << c.mode;
}

// ---- Option tables ----

TEST(OptionTables, Rows) {
    // There is no code 6, so from row 6 on the code is one higher than the row: the Kenwood G707
    // is row 6 with code 7.
    expectRows(RadioTypeTable(), {
        {1, "Kenwood Serial", "1"}, {2, "Icom", "2"}, {3, "Yaesu", "3"}, {4, "Kenwood V7A", "4"},
        {5, "Norvane", "5"}, {6, "Kenwood G707", "7"}, {7, "Kenwood TM-271/471", "8"}, {8, "Kenwood TM-V71a", "9"},
    });
    expectRows(YaesuTypeTable(), {
        {1, "Non-Yaesu", "0"}, {2, "FT-100D", "1"}, {3, "FT-817", "2"}, {4, "FT-847", "3"},
        {5, "FT-857", "4"}, {6, "FT-897", "5"},
    });
    expectRows(MeterTypeTable(), {
        {1, "None", "0"}, {2, "Volts", "1"}, {3, "Amps", "2"}, {4, "Watts", "3"}, {5, "Degrees", "4"},
        {6, "MPH", "5"}, {7, "Percent", "6"},
    });
    expectRows(MeterAlarmTypeTable(), {{1, "None", "0"}, {2, "Low", "1"}, {3, "High", "2"}});
    expectRows(AccessModeTable(), {{1, "Carrier", "0"}, {2, "Tone & Carrier", "1"}, {3, "Tone Only", "2"}});
    // The list starts with Sunday, whose code is 7, while Monday has 1, and "Everyday" closes it
    // with code 0. Neither the row nor the row less one can be used as the code.
    expectRows(DayTable(), {
        {1, "Sunday", "7"}, {2, "Monday", "1"}, {3, "Tuesday", "2"}, {4, "Wednesday", "3"},
        {5, "Thursday", "4"}, {6, "Friday", "5"}, {7, "Saturday", "6"}, {8, "Weekdays", "8"},
        {9, "Weekends", "9"}, {10, "Everyday", "0"},
    });
    expectRows(WeekTable(), {{1, "1st", "1"}, {2, "2nd", "2"}, {3, "3rd", "3"}, {4, "4th", "4"}, {5, "5th", "5"}});
    // The texts after NONE are numbers equal to their codes, but each stands one row further on:
    // message 3 is row 4.
    expectRows(TailMessageTable(), {{1, "NONE", "0"}, {2, "1", "1"}, {3, "2", "2"}, {4, "3", "3"}});
}

TEST(OptionTables, HourTableAllRows) {
    // The two special rows come first, so hour h is in row h + 3: code 13 is row 16, "1 PM".
    // Midnight is "12 AM" with code 00 and noon "12 PM" with code 12. Codes keep two digits, and
    // 25 and 99 cannot clash with an hour.
    expectRows(HourTable(), {
        {1, "Disabled", "25"}, {2, "Every Hour", "99"}, {3, "12 AM", "00"}, {4, "1 AM", "01"},
        {5, "2 AM", "02"}, {6, "3 AM", "03"}, {7, "4 AM", "04"}, {8, "5 AM", "05"}, {9, "6 AM", "06"},
        {10, "7 AM", "07"}, {11, "8 AM", "08"}, {12, "9 AM", "09"}, {13, "10 AM", "10"},
        {14, "11 AM", "11"}, {15, "12 PM", "12"}, {16, "1 PM", "13"}, {17, "2 PM", "14"},
        {18, "3 PM", "15"}, {19, "4 PM", "16"}, {20, "5 PM", "17"}, {21, "6 PM", "18"},
        {22, "7 PM", "19"}, {23, "8 PM", "20"}, {24, "9 PM", "21"}, {25, "10 PM", "22"}, {26, "11 PM", "23"},
    });
}

TEST(OptionTables, Finders) {
    // The six finders share one signature, so a pointer to each lets one loop drive them all. They
    // match the code exactly: "05" and " 5" find nothing, and neither does "6", the gap in the
    // radio types. "NONE" is the text of a tail message row, not its code.
    struct { int16_t (*find)(const QString&); const char* code; int row; } cases[] = {
        {FindRadioType, "5", 5}, {FindRadioType, "7", 6}, {FindRadioType, "9", 8}, {FindRadioType, "1", 1},
        {FindRadioType, "6", -1}, {FindRadioType, "0", -1}, {FindRadioType, "05", -1}, {FindRadioType, "", -1},
        {FindRadioType, " 5", -1},
        {FindYaesuType, "0", 1}, {FindYaesuType, "5", 6}, {FindYaesuType, "6", -1},
        {FindMeterType, "6", 7}, {FindMeterType, "0", 1}, {FindMeterType, "7", -1},
        {FindMeterAlarmType, "2", 3}, {FindMeterAlarmType, "3", -1},
        {FindAccessMode, "1", 2}, {FindAccessMode, "01", -1},
        {FindTailMessage, "0", 1}, {FindTailMessage, "3", 4}, {FindTailMessage, "NONE", -1},
        {FindTailMessage, "", -1},
    };
    for (auto& c : cases) EXPECT_EQ(c.find(q(c.code)), c.row) << c.code;
}

TEST(NumberLists, Items) {
    // Macro numbers start at 1 and are shown without leading zeros.
    EXPECT_EQ(kMacroNumbers.count(), 90);
    EXPECT_EQ(kMacroNumbers.text(1), "1");
    EXPECT_EQ(kMacroNumbers.text(90), "90");
    // This list starts at 0, so its nine items include the 0 and its count is one more than the
    // highest number.
    EXPECT_EQ(kMeterNumbers.first, 0);
    EXPECT_EQ(kMeterNumbers.count(), 9);
    EXPECT_EQ(kAlarmNumbers.count(), 10);
    EXPECT_EQ(kCourtesyToneNumbers.count(), 10);
    EXPECT_EQ(kSetpointNumbers.count(), 20);
    EXPECT_EQ(kMinutes.count(), 60);
    // Minutes are filled up to two digits, and text() takes the minute itself, counted from 0: 7
    // gives "07".
    EXPECT_EQ(kMinutes.text(0), "00");
    EXPECT_EQ(kMinutes.text(7), "07");
    EXPECT_EQ(kMinutes.text(59), "59");
}

TEST(CodeItemData, NumericValueOfCodes) {
    // Leading zeros vanish, so codes that differ only in them, such as "07" and "7", give the same
    // number. The text has to be kept wherever the exact code is needed.
    EXPECT_EQ(CodeItemData("07"), 7);
    EXPECT_EQ(CodeItemData("99"), 99);
    EXPECT_EQ(CodeItemData("0"), 0);
    EXPECT_EQ(CodeItemData("-1"), -1);
    // An empty code gives 0, just like the code "0", and so do forty nines, which no integer type
    // holds. A result of 0 therefore does not prove that the code was "0", whereas the vocabulary
    // separator's "-1" keeps its sign and stays distinct.
    EXPECT_EQ(CodeItemData(""), 0);
    EXPECT_EQ(CodeItemData("123"), 123);
    EXPECT_EQ(CodeItemData(QString(40, QChar('9'))), 0);
}
