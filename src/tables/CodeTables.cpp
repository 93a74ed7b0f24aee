/*
 * Builds the fixed tables that pair a display text with a code, and answers lookups in both
 * directions. Each table is a static inside its accessor, built on first use and handed out by
 * const reference; InitCodeTables only triggers that early. Rows count from 1, and a finder
 * returns a row number, not the code. The lookups tidy their argument as far as their table needs,
 * find the row and read the other column from it. Row order matters beyond display, since
 * FindPortSelect and the vocabulary separator rely on fixed row numbers.
 */
#include "tables/CodeTables.h"

#include <initializer_list>
#include <limits>

namespace tlx {

// The base class takes the rows before this body runs, so the loop already walks the finished
// table, with r as the 1-based row number.
CodeTable::CodeTable(std::vector<CodeRow> rows) : Table<CodeRow>(std::move(rows)) {
    int16_t r = 1;
    for (const CodeRow& row : *this) {
        // First row wins, as a scan from row 1 would find it.
        if (!byCode_.contains(row.code)) byCode_.insert(row.code, r);
        // The two indexes are filled independently. In PortSelectTable "None" stands in rows 8 and
        // 9, so the text leads to row 8 while code "99" still leads to row 9.
        if (!byText_.contains(row.text)) byText_.insert(row.text, r);
        ++r;
    }
}

namespace {

// Text comes first and code second, as in the rows fromPairs fills. Both are plain strings, so the
// compiler would not notice a swapped pair.
struct Pair {
    const char* text;
    const char* code;
};

CodeTable fromPairs(std::initializer_list<Pair> pairs) {
    std::vector<CodeRow> rows;
    rows.reserve(pairs.size());
    for (const Pair& p : pairs) rows.push_back({QString::fromLatin1(p.text), QString::fromLatin1(p.code)});
    return CodeTable(std::move(rows));
}

// Pads with zeros but never cuts: 7 gives "007" and 490 gives "490".
QString threeDigits(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

// ---- Voice vocabulary: the words by code 000..235, then the DVR tracks ----
const char* const kVocabWords[kVocabWordCount] = {
    "ZERO", "ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE",
    "TEN", "ELEVEN", "TWELVE", "THIRTEEN", "FOURTEEN", "FIFTEEN", "SIXTEEN", "SEVENTEEN", "EIGHTEEN", "NINETEEN",
    "TWENTY", "THIRTY", "FOURTY", "FIFTY", "SIXTY", "SEVENTY", "EIGHTY", "NINETY", "HUNDRED", "THOUSAND",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J",
    "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
    "U", "V", "W", "X", "Y", "Z", "ABOVE", "ACTIVE", "AFTERNOON", "ALERT",
    "ALL", "AMATEUR", "AMPS", "AND", "ANSWER", "APRIL", "ASSOCIATION", "AT", "AUGUST", "AUTO",
    "AUTOMATIC", "AUXILIARY", "AVERAGE", "A.M.", "BAND", "BASE", "BATTERY", "BELOW", "BUSY", "BY",
    "CALIBRATE", "CALL", "CANCEL", "CARRIER", "CAUTION", "CHANGE", "CHECK", "CLEAR", "CLOCK", "CODE",
    "COMPLETE", "COMPUTER", "CONNECT", "CONNECTED", "CONTROL", "CONTROLLER", "CURRENT", "DANGER", "DATE", "DAY",
    "DECEMBER", "DEGREES", "DEVIATION", "DIRECTION", "DISCONNECTED", "DOWN", "EAST", "ECHO", "EMERGENCY", "ENTER",
    "EQUAL", "ERROR", "EVENING", "FAILURE", "FEBRUARY", "FEET", "FREQUENCY", "FRIDAY", "FROM", "FULL",
    "GET", "GO", "GOOD", "HAM", "HELLO", "HELP", "HERTZ", "HIGH", "HOLD", "HOUR",
    "INTERNET", "INTRUDER", "IS", "JANUARY", "JULY", "JUNE", "LEFT", "LIGHT", "LINE", "LINK",
    "LOCK", "LOW", "MANUAL", "MARCH", "MAXIMUM", "MAY", "MEETING", "MEGA", "MESSAGES", "METER",
    "MILES_PER_HOUR", "MINIMUM", "MINUS", "MINUTES", "MIX", "MONDAY", "MONITOR", "MORNING", "MUTE", "NEGATIVE",
    "NET", "NIGHT", "NO", "NORTH", "NOT", "NOVEMBER", "NUMBER", "OCLOCK", "OCTOBER", "OF",
    "OFF", "ON", "OPERATOR", "OUT", "OVER", "PATCH", "PERCENT", "PHONE", "PLEASE", "PLUS",
    "POINT", "PORT", "POWER", "PROGRAM", "P.M.", "RADIO", "READY", "RECEIVE", "REMOTE", "REPEAT",
    "REPEATER", "SATURDAY", "SECONDS", "SELECT", "SEPTEMBER", "SET", "SKYWARN", "SOUTH", "SQUELCH", "START",
    "STOP", "SUNDAY", "SYSTEM", "TEMPERATURE", "THANK_YOU", "THE(LONG)", "THE(SHORT)", "THE_TIME_IS", "THIS", "THURSDAY",
    "TIME", "TIMEOUT", "TIMER", "TODAY", "TOMORROW", "TONE", "TONIGHT", "TRANSMIT", "TUESDAY", "UNDER",
    "UP", "USE(NOUN)", "USE(VERB)", "VOLTAGE", "VOLTS", "WAIT", "WARNING", "WATTS", "WEATHER", "WEDNESDAY",
    "WELCOME", "WEST", "YESTERDAY", "ZULU", "-S(MAKES_PLURAL)", "SILENCE(PAUSE)",
};
constexpr int kDVRTracks = 20;

// A word sits one row after its code: "000" in row 1, "235" in row 236. The separator takes row
// 237 but uses up no code in the sequence, so DVR1 has code "236" in row 238 and DVR20 code "255"
// in row 257.
CodeTable buildVocab() {
    std::vector<CodeRow> rows;
    rows.reserve(kVocabWordCount + 1 + kDVRTracks);
    for (int i = 0; i < kVocabWordCount; ++i) rows.push_back({QString::fromLatin1(kVocabWords[i]), threeDigits(i)});
    // The separator shows as an empty line between the words and the recorder's tracks.
    rows.push_back({QStringLiteral(" "), QStringLiteral("-1")});
    for (int n = 1; n <= kDVRTracks; ++n)
        rows.push_back({QStringLiteral("DVR%1").arg(n), threeDigits(kVocabWordCount - 1 + n)});
    return CodeTable(std::move(rows));
}

// ---- Macro functions ----
// The table is written as runs: a run of one row is its full text; a longer run repeats a
// pattern in which '#' stands for k = 1..count while the code counts up from its first code.
// A separator is a run with code 0 whose pattern is its text (one or two blanks).
struct FunctionRun {
    int firstCode;      // 0 for a separator
    int count;          // rows in the run (1 for a single row)
    const char* pattern;
};

// Both kinds of separator become rows with an empty code. As the first row wins, the index leads
// an empty code to the first of them, row 7, right after the six access functions.
constexpr FunctionRun kSep1{0, 1, " "};
constexpr FunctionRun kSep2{0, 1, "  "};

// Rows follow the order of this list, not that of the codes: 391 to 393 come right after 349, and
// 397 and 398 stand before 351. Codes that no run covers, such as 255, 350 and 399, have no row,
// so CheckMacro refuses them. A new run must not overlap an existing one, because a code leads
// only to its first row.
const FunctionRun kFunctionRuns[] = {
    {1, 3, "Port # CTCSS Access"}, {4, 3, "Port # Carrier Access"},
    kSep2,
    {7, 3, "Port # DTMF Covertone ON"}, {10, 3, "Port # DTMF Covertone OFF"},
    kSep2,
    {13, 3, "Port # Transmit Enable"}, {16, 3, "Port # Transmit Disable"},
    kSep2,
    {19, 1, "Monitor Port 1 from Port 2"}, {20, 1, "Monitor Port 1 from Port 3"},
    {21, 1, "Disconnect Port 1 from Port 2"}, {22, 1, "Disconnect Port 1 from Port 3"},
    {23, 1, "Monitor Port 2 from Port 1"}, {24, 1, "Monitor Port 2 from Port 3"},
    kSep2,
    {25, 1, "Disconnect Port 2 from Port 1"}, {26, 1, "Disconnect Port 2 from Port 3"},
    {27, 1, "Monitor Port 3 from Port 1"}, {28, 1, "Monitor Port 3 from Port 2"},
    {29, 1, "Disconnect Port 3 from Port 1"}, {30, 1, "Disconnect Port 3 from Port 2"},
    kSep2,
    {31, 3, "Port # Monitor Mute"}, {34, 3, "Port # Monitor Mix"},
    kSep2,
    {37, 3, "Port # Repeat ON"}, {40, 3, "Port # Repeat OFF"},
    kSep2,
    {43, 3, "Port # Speech Override ON"}, {46, 3, "Port # Speech Override OFF"},
    kSep2,
    {49, 9, "Port 1 Courtesy Tone #"}, {58, 1, "Port 1Courtesy Tone 10"},
    kSep2,
    {59, 1, "Port 2 Courtesy Tone 1"}, {60, 1, "Port 2 Courtesy Tone 2  "},
    {61, 1, "Port 2 Courtesy Tone 3"}, {62, 1, "Port 2 Courtesy Tone 4"},
    {63, 1, "Port 2 Courtesy Tone 5"}, {64, 1, "Port 2 Courtesy Tone 6"},
    {65, 1, "Port 2 Courtesy Tone 7"}, {66, 1, "Port 2 Courtesy Tone 8"},
    {67, 1, "Port 2 Courtesy Tone 9"}, {68, 1, "Port 2 Courtesy Tone 10"},
    kSep1,
    {69, 10, "Port 3 Courtesy Tone #"},
    kSep2,
    {79, 3, "Port # DTMF Mute ON"}, {82, 3, "Port # DTMF Mute OFF"},
    kSep1,
    {85, 1, "CTCSS Encode ON"}, {86, 1, "CTCSS Encode OFF"},
    kSep1,
    {87, 3, "Read ADC Channel #"}, {90, 1, "Read ADC Channel 4  "},
    {91, 1, "Read ADC Channel 5"}, {92, 1, "Read ADC Channel 6"},
    {93, 1, "Read ADC Channel 7"}, {94, 1, "Read ADC Channel 8"},
    kSep1,
    {95, 7, "UF# ON"}, {102, 7, "UF# OFF"}, {109, 7, "UF# Pulse"},
    kSep1,
    {116, 1, "Say Time"}, {117, 1, "Say Date"},
    kSep1,
    {118, 1, "Link Port 1 to Port 2"}, {119, 1, "Link Port 1 to Port 3"},
    {120, 1, "Link Port 2 to Port 3"}, {121, 1, "Link All Ports"},
    {122, 1, "Unlink Port1 from Port 2"}, {123, 1, "Unlink Port 1 from Port 3"},
    {124, 1, "Unlink Port 2 from Port 3"}, {125, 1, "Unlink All Ports"},
    kSep1,
    {126, 20, "Play DVR Track #"},
    kSep1,
    {146, 3, "Auxiliary Audio # ON"}, {149, 3, "Auxiliary Audio # OFF"},
    kSep1,
    {152, 5, "Alarm # ON"}, {157, 5, "Alarm # OFF"},
    kSep1,
    {162, 3, "Speech Out Port #"}, {165, 1, "Speech Out Ports 1 & 2"},
    {166, 1, "Speech Out Ports 1 & 3"}, {167, 1, "Speech Out Ports 2 & 3"},
    {168, 1, "Speech Out All Ports"},
    kSep2,
    {169, 3, "Port # DTMF Enable"}, {172, 3, "Port # DTMF Disable"},
    kSep1,
    {175, 3, "Port # Need CTCSS/DTMF"}, {178, 3, "Port # Not Need CTCSS/DTMF"},
    kSep1,
    {181, 3, "Play Port # Voice ID"}, {184, 3, "Play Port # CW ID"},
    kSep1,
    {187, 40, "Play Message Macro #"},
    kSep1,
    {227, 1, "Good Mor/After/Eve"},
    kSep1,
    {228, 1, "Macro Priority High"}, {229, 1, "Macro Priority Low"},
    kSep1,
    {230, 3, "Port # Kerchunk Filter Enable"}, {233, 3, "Port # Kerchunk Filter Disable"},
    kSep1,
    {236, 3, "Port # Receiver Enable"}, {239, 3, "Port # Receiver Disable"},
    kSep1,
    {242, 3, "Port # Speech ID Override ON"}, {245, 3, "Port # Speech ID Override OFF"},
    kSep1,
    {248, 3, "Port # All Courtesy Tones OFF"},
    kSep1,
    {251, 1, "Force Audio to Entered Port"},
    kSep1,
    // 255 is no function: it is the controller's escape byte for codes above 255.
    {252, 3, "Port # Stop ID/TimeOut"}, {256, 3, "Port # Resume ID/TimeOut"},
    kSep1,
    {259, 20, "Send DTMF Memory #"},
    kSep1,
    {279, 1, "Reset All Meter Hi/Low"}, {280, 8, "Reset Meter # Hi/Low"},
    kSep1,
    {288, 8, "Enable Meter # Alarm"},
    kSep1,
    {296, 8, "Disable Meter # Alarm"},
    kSep1,
    {304, 1, "CTCSS Encode Force OFF"}, {305, 1, "CTCSS Encode Programmed Value"},
    kSep1,
    {306, 1, "Bump Clock By Correction Factor"}, {307, 1, "Say Year As Part of Date"},
    {308, 1, "Don't Say Year"},
    kSep1,
    {309, 3, "Port # Tail Message OFF"}, {312, 3, "Port # Tail Message 1"},
    {315, 3, "Port # Tail Message 2"}, {318, 3, "Port # Tail Message 3"},
    kSep1,
    {321, 10, "Remote Base Memory #"},
    kSep1,
    {331, 3, "Port # Zero Hang Time"}, {334, 3, "Port # Programmed Hang Time"},
    kSep1,
    {337, 1, "Allow Autopatch"}, {338, 1, "Disable Autopatch"},
    kSep1,
    {339, 3, "Enable Speech ID's Port #"}, {342, 3, "Disable Speech ID's Port #"},
    kSep1,
    {345, 1, "User DVR Record, Erase"}, {346, 1, "User DVR Record, Don't Erase"},
    kSep1,
    // The general timers' stop functions (391-393) are listed beside their start functions.
    {347, 3, "Start General Timer #"}, {391, 3, "Stop General Timer #"},
    kSep1,
    {397, 1, "Macro Subset Disable"}, {398, 1, "Macro Subset Enable"},
    kSep1,
    {351, 20, "Suspend Scheduler Setpoint #"},
    kSep1,
    {371, 20, "Resume Scheduler Setpoint #"},
    kSep1,
    {401, 90, "Call Macro #"},
};

CodeTable buildMacroFunctions() {
    std::vector<CodeRow> rows;
    rows.reserve(532);
    for (const FunctionRun& run : kFunctionRuns) {
        const QString pattern = QString::fromLatin1(run.pattern);
        // Without this branch a separator would reach the loop below and come out as a function
        // row with code "000".
        if (run.firstCode == 0) {
            rows.push_back({pattern, QString()});
            continue;
        }
        for (int k = 1; k <= run.count; ++k) {
            QString description = pattern;
            // A single row keeps its pattern to the letter, so a '#' in it would stay as it is.
            if (run.count > 1) description.replace(QLatin1Char('#'), QString::number(k));
            // For {95, 7, "UF# ON"} the third row has k = 3 and code 95 + 3 - 1 = 97, which gives
            // the text "097 UF3 ON".
            const QString code = threeDigits(run.firstCode + k - 1);
            // The prefix must stay three digits and one blank, because MacroToolTip cuts four
            // characters off the front to get the description.
            rows.push_back({code + QLatin1Char(' ') + description, code});
        }
    }
    return CodeTable(std::move(rows));
}

// Hour h sits in row h + 3, behind the two special rows. The codes have two digits, so CheckHour
// takes "07" but not "7".
CodeTable buildHours() {
    std::vector<CodeRow> rows{{QStringLiteral("Disabled"), QStringLiteral("25")},
                              {QStringLiteral("Every Hour"), QStringLiteral("99")}};
    for (int h = 0; h < 24; ++h) {
        // Hours 0 and 12 both show as 12: 0 gives "12 AM", 12 gives "12 PM" and 13 gives "1 PM".
        const int shown = (h % 12 == 0) ? 12 : h % 12;
        rows.push_back({QStringLiteral("%1 %2").arg(shown).arg(h < 12 ? QStringLiteral("AM") : QStringLiteral("PM")),
                        QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'))});
    }
    return CodeTable(std::move(rows));
}

} // namespace

// A key's place in the string gives its code: '1' is 1, '0' is 10, '*' is 11 and 'D' is 16. Code
// and row number are therefore the same in this table.
const DTMFTable& DTMFDigitTable() {
    static const DTMFTable t = [] {
        std::vector<DTMFDigitRow> rows;
        const char keys[] = "1234567890*#ABCD";
        // The array also holds the terminating zero, so its size is 17 and the bound has to be 16.
        for (int i = 0; i < 16; ++i) rows.push_back({QString(QLatin1Char(keys[i])), static_cast<int16_t>(i + 1)});
        return DTMFTable(std::move(rows));
    }();
    return t;
}

const CodeTable& VocabTable() {
    // The language initialises such a static once, even when several threads arrive together.
    static const CodeTable t = buildVocab();
    return t;
}

const CodeTable& CWTable() {
    // No text here may contain a blank, since CW texts are split at blanks before the lookup;
    // "WORD_SPACE" and "AR" each stay one piece. Every code has two digits, which CWCharFromCode
    // counts on when it pads.
    static const CodeTable t = fromPairs({
        {"0", "00"}, {"1", "01"}, {"2", "02"}, {"3", "03"}, {"4", "04"}, {"5", "05"}, {"6", "06"},
        {"7", "07"}, {"8", "08"}, {"9", "09"},
        {"A", "21"}, {"B", "22"}, {"C", "23"}, {"D", "31"}, {"E", "32"}, {"F", "33"}, {"G", "41"},
        {"H", "42"}, {"I", "43"}, {"J", "51"}, {"K", "52"}, {"L", "53"}, {"M", "61"}, {"N", "62"},
        {"O", "63"}, {"P", "70"}, {"Q", "71"}, {"R", "72"}, {"S", "73"}, {"T", "81"}, {"U", "82"},
        {"V", "83"}, {"W", "91"}, {"X", "92"}, {"Y", "93"}, {"Z", "90"},
        {"WORD_SPACE", "11"}, {"-", "10"}, {"/", "12"}, {"AR", "13"}, {",", "14"}, {"?", "20"}, {"SK", "60"},
    });
    return t;
}

const CodeTable& IDExtrasTable() {
    // These codes are not padded and start at 0, so a row is its code plus one: "11" is in row 12.
    static const CodeTable t = fromPairs({
        {"None Selected", "0"},
        {"Good M/A/E Before ID", "1"},
        {"Good M/A/E After ID", "2"},
        {"Time Before ID", "3"},
        {"Time After ID", "4"},
        {"Good M/A/E & Time Before ID", "5"},
        {"Good M/A/E & Time After ID", "6"},
        {"Good M/A/E Before & Time After ID", "7"},
        {"Time Before & Good M/A/E After ID", "8"},
        {"Time & Good M/A/E Before ID", "9"},
        {"Time  & Good M/A/E After ID", "10"},
        {"Random Rotation", "11"},
    });
    return t;
}

const CodeTable& MacroFunctionTable() {
    static const CodeTable t = buildMacroFunctions();
    return t;
}

const CodeTable& PortSelectTable() {
    // FindPortSelect knows these rows by number: 1 to 7 are the port choices, 8 and 9 the two
    // "None" rows. Inserting or moving a row means changing the numbers there too.
    static const CodeTable t = fromPairs({
        {"Port 1", "1"}, {"Port 2", "2"}, {"Port 3", "3"},
        {"Ports 1 & 2", "12"}, {"Ports 1 & 3", "13"}, {"Ports 2 & 3", "23"},
        {"All Ports", "123"}, {"None", "0"}, {"None", "99"},
        {"", ""}, {"", ""},   // two spare rows, never read
    });
    return t;
}

const CodeTable& RadioTypeTable() {
    // No row has code 6, so from there on row and code differ: "7" is in row 6 and "9" in row 8. A
    // row number must not be stored as a code.
    static const CodeTable t = fromPairs({
        {"Kenwood Serial", "1"}, {"Icom", "2"}, {"Yaesu", "3"}, {"Kenwood V7A", "4"},
        {"Norvane", "5"}, {"Kenwood G707", "7"}, {"Kenwood TM-271/471", "8"}, {"Kenwood TM-V71a", "9"},
    });
    return t;
}

const CodeTable& YaesuTypeTable() {
    static const CodeTable t = fromPairs({
        {"Non-Yaesu", "0"}, {"FT-100D", "1"}, {"FT-817", "2"}, {"FT-847", "3"}, {"FT-857", "4"}, {"FT-897", "5"},
    });
    return t;
}

const CodeTable& MeterTypeTable() {
    static const CodeTable t = fromPairs({
        {"None", "0"}, {"Volts", "1"}, {"Amps", "2"}, {"Watts", "3"}, {"Degrees", "4"}, {"MPH", "5"}, {"Percent", "6"},
    });
    return t;
}

const CodeTable& MeterAlarmTypeTable() {
    static const CodeTable t = fromPairs({{"None", "0"}, {"Low", "1"}, {"High", "2"}});
    return t;
}

const CodeTable& AccessModeTable() {
    static const CodeTable t = fromPairs({{"Carrier", "0"}, {"Tone & Carrier", "1"}, {"Tone Only", "2"}});
    return t;
}

const CodeTable& HourTable() {
    static const CodeTable t = buildHours();
    return t;
}

const CodeTable& DayTable() {
    // Rows start at Sunday but codes at Monday: Sunday is row 1 with code 7, Monday row 2 with
    // code 1. The groups of days, codes 8, 9 and 0, pass CheckDay like single days.
    static const CodeTable t = fromPairs({
        {"Sunday", "7"}, {"Monday", "1"}, {"Tuesday", "2"}, {"Wednesday", "3"}, {"Thursday", "4"},
        {"Friday", "5"}, {"Saturday", "6"}, {"Weekdays", "8"}, {"Weekends", "9"}, {"Everyday", "0"},
    });
    return t;
}

const CodeTable& WeekTable() {
    static const CodeTable t = fromPairs({{"1st", "1"}, {"2nd", "2"}, {"3rd", "3"}, {"4th", "4"}, {"5th", "5"}});
    return t;
}

const CodeTable& TailMessageTable() {
    static const CodeTable t = fromPairs({{"NONE", "0"}, {"1", "1"}, {"2", "2"}, {"3", "3"}});
    return t;
}

// ---- Builders: each table is built on first use; these make start-up pay for it up front ----
void InitDTMFDigitTable() { (void)DTMFDigitTable(); }
void InitVocabTable() { (void)VocabTable(); }
void InitCWTable() { (void)CWTable(); }
void InitIDExtrasTable() { (void)IDExtrasTable(); }
void InitMacroFunctionTable() { (void)MacroFunctionTable(); }
void InitPortSelectTable() { (void)PortSelectTable(); }
void InitRemoteBaseTables() { (void)RadioTypeTable(); (void)YaesuTypeTable(); }
void InitMeterTypeTable() { (void)MeterTypeTable(); }
void InitMeterAlarmTypeTable() { (void)MeterAlarmTypeTable(); }
void InitAccessModeTable() { (void)AccessModeTable(); }
void InitHourTable() { (void)HourTable(); }
void InitDayTable() { (void)DayTable(); }
void InitWeekTable() { (void)WeekTable(); }
void InitTailMessageTable() { (void)TailMessageTable(); }

// No table reads another while it is built, so the order of these calls is free, and a second call
// builds nothing. A table left out here still works, but is built at its first lookup.
void InitCodeTables() {
    InitRemoteBaseTables();
    InitHourTable();
    InitDayTable();
    InitWeekTable();
    InitMacroFunctionTable();
    InitPortSelectTable();
    InitMeterTypeTable();
    InitMeterAlarmTypeTable();
    InitVocabTable();
    InitCWTable();
    InitIDExtrasTable();
    InitDTMFDigitTable();
    InitAccessModeTable();
    InitTailMessageTable();
}

// ---- Text helpers ----
QString TrimBlanks(const QString& s) {
    // Only the blank U+0020 is cut; tabs and other white space stay. In a text of blanks alone b
    // reaches e, the second loop does nothing and the result is empty.
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == QLatin1Char(' ')) ++b;
    while (e > b && s[e - 1] == QLatin1Char(' ')) --e;
    return s.mid(b, e - b);
}

// QString::toUpper would also map letters such as the dotless i (U+0131) to 'I', and a non-ASCII
// text could then match a table word.
QString AsciiUpper(const QString& s) {
    QString out = s;
    for (QChar& c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
    return out;
}

// Empty parts are kept so that the checks can see doubled blanks: "A  B" gives "A", "" and "B". An
// empty text gives one empty piece, not an empty list.
QStringList SplitAtBlanks(const QString& s) { return s.split(QLatin1Char(' '), Qt::KeepEmptyParts); }

// "007" gives 7, and a text that is not all digits gives 0. As "000" gives 0 too, that result
// alone does not tell a bad code from a zero one.
int CodeItemData(const QString& code) {
    // The vocabulary separator carries this code; the digit loop below would turn it into 0, the
    // value of the word "ZERO".
    if (code == QLatin1String("-1")) return -1;
    // Nine digits reach at most 999999999, which fits an int; ten could overflow it.
    if (code.isEmpty() || code.size() > 9) return 0;
    int v = 0;
    for (QChar c : code) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
        v = v * 10 + (c.unicode() - '0');
    }
    return v;
}

// With digits at 2, 7 becomes "07" and 123 stays "123"; with digits at 0 there is no padding.
QString NumberList::text(int n) const {
    return digits > 0 ? QStringLiteral("%1").arg(n, digits, 10, QLatin1Char('0')) : QString::number(n);
}

// ---- Finders ----
namespace {

// The code is passed on exactly as given, so the finders built on this neither trim nor pad it.
int16_t findCodeIn(const CodeTable& t, const QString& code) { return t.rowOfCode(code); }

} // namespace

// Gives the row, which here equals the key's code, or -1. The comparison is exact, so "a" is not
// the key "A", and an empty or longer text is refused before the scan.
int16_t FindDTMFDigit(const QString& key) {
    if (key.size() != 1) return -1;
    int16_t r = 1;
    for (const DTMFDigitRow& row : DTMFDigitTable()) {
        if (row.key == key) return r;
        ++r;
    }
    return -1;
}

int16_t FindVocabWord(const QString& word) {
    // The table's words are in upper case, so folding the argument alone makes the search ignore
    // case: " ten " finds "TEN" in row 11.
    const QString w = AsciiUpper(TrimBlanks(word));
    if (w.isEmpty()) return -1;
    const int16_t r = VocabTable().rowOfText(w);
    return r == kVocabSeparatorRow ? int16_t(-1) : r;
}

int16_t FindCWChar(const QString& text) {
    // Trimming serves this test only; the search below uses the text as given, so neither " A" nor
    // "a" finds "A".
    if (TrimBlanks(text).isEmpty()) return -1;
    return CWTable().rowOfText(text);
}

// The result is the row, not the code: " 3 " is trimmed to "3" and found in row 4.
int16_t FindIDExtras(const QString& code) {
    // Codes are digits, so folding the table's side changes nothing; only the argument needs it.
    return IDExtrasTable().rowOfCode(AsciiUpper(TrimBlanks(code)));
}

// All three digits are needed: "001" is found, "1" is not. An empty code leads to a separator row,
// so a caller that wants functions only must drop empty pieces first, as MacroToolTip does.
int16_t FindMacroFunction(const QString& code) { return findCodeIn(MacroFunctionTable(), code); }

int16_t FindPortSelect(const QString& code, int mode) {
    const int16_t r = PortSelectTable().rowOfCode(code);
    // Rows from 8 up are not accepted by the table lookup alone. Code "0" counts only in mode 2
    // and "99" only in mode 3; other pairings, and an empty code that matches a spare row, end in
    // -1.
    if (r >= 1 && r <= 7) return r;
    if (mode == 2 && code == QLatin1String("0")) return 8;
    if (mode == 3 && code == QLatin1String("99")) return 9;
    return -1;
}

int16_t FindRadioType(const QString& code) { return findCodeIn(RadioTypeTable(), code); }
int16_t FindYaesuType(const QString& code) { return findCodeIn(YaesuTypeTable(), code); }
int16_t FindMeterType(const QString& code) { return findCodeIn(MeterTypeTable(), code); }
int16_t FindMeterAlarmType(const QString& code) { return findCodeIn(MeterAlarmTypeTable(), code); }
int16_t FindAccessMode(const QString& code) { return findCodeIn(AccessModeTable(), code); }
int16_t FindTailMessage(const QString& code) { return findCodeIn(TailMessageTable(), code); }

// ---- Lookups ----
QString DTMFDigitFromCode(const QString& code) {
    if (code.isEmpty()) return QString();
    // Codes are compared as unpadded decimal text: "10" gives the key "0", while "01" finds
    // nothing.
    for (const DTMFDigitRow& row : DTMFDigitTable())
        if (code == QString::number(row.code)) return row.key;
    return QString();
}

QString VocabCodeFromWord(const QString& word) {
    // "ten" gives "010"; an unknown word gives an empty string.
    const int16_t r = FindVocabWord(word);
    return r > 0 ? VocabTable().code(r) : QString();
}

QString VocabWordFromCode(const QString& code) {
    QString c = AsciiUpper(TrimBlanks(code));
    if (c.isEmpty()) return QString();
    // Stored codes have three digits, so "7" becomes "007" and gives "SEVEN". The separator's "-1"
    // becomes "0-1", which no row has. Longer texts are not shortened, so "0007" finds nothing.
    if (c.size() == 1) c.prepend(QLatin1String("00"));
    else if (c.size() == 2) c.prepend(QLatin1Char('0'));
    const int16_t r = VocabTable().rowOfCode(c);
    return (r > 0 && r != kVocabSeparatorRow) ? VocabTable().text(r) : QString();
}

QString CWCodeFromChar(const QString& text) {
    const int16_t r = FindCWChar(text);
    return r > 0 ? CWTable().code(r) : QString();
}

QString CWCharFromCode(const QString& code) {
    QString c = AsciiUpper(TrimBlanks(code));
    if (c.isEmpty()) return QString();
    // The table's codes have two digits, so "5" is looked up as "05".
    if (c.size() == 1) c.prepend(QLatin1Char('0'));
    const int16_t r = CWTable().rowOfCode(c);
    return r > 0 ? CWTable().text(r) : QString();
}

} // namespace tlx
