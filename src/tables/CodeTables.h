#pragma once
// The controller's fixed vocabularies: read-only two-column tables (display text, controller
// code), built once and searched from row 1 upward (the first match wins). Rows are numbered
// from 1, as every finder reports them; -1 means "no row".
//
// Nothing here throws, shows a message or keeps state: a bad argument only gives -1 or the
// empty text. Widget helpers (list fillers, caret insertion) live in ListFill.h.
#include <QString>
#include <QStringView>
#include <QHash>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

namespace tlx {

// One row of a text-coded table.
struct CodeRow {
    QString text;   // what a list shows and what the DAT file or the user's text holds
    QString code;   // what the controller understands; decimal digits (or empty/"-1" for separators)
};

// One row of the DTMF key table; its code is a number, not a text.
struct DTMFDigitRow {
    QString key;    // "0".."9", "*", "#", "A".."D"
    int16_t code;   // 1..16 ("0" is 10)
};

// A read-only table with 1-based rows.
template <typename Row>
class Table {
public:
    Table() = default;
    explicit Table(std::vector<Row> rows) : rows_(std::move(rows)) {}

    int16_t rowCount() const { return static_cast<int16_t>(rows_.size()); }
    bool hasRow(int r) const { return r >= 1 && r <= static_cast<int>(rows_.size()); }
    // Row r (1-based); a row number out of range gives an empty row, never undefined behaviour.
    const Row& row(int r) const {
        static const Row empty{};
        return hasRow(r) ? rows_[static_cast<size_t>(r - 1)] : empty;
    }
    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }
    const std::vector<Row>& rows() const { return rows_; }

private:
    std::vector<Row> rows_;
};

// A text-coded table with exact-match indexes (first row wins, like a scan from row 1).
class CodeTable : public Table<CodeRow> {
public:
    CodeTable() = default;
    explicit CodeTable(std::vector<CodeRow> rows);
    QString text(int r) const { return row(r).text; }
    QString code(int r) const { return row(r).code; }
    // 1-based row whose code (or text) equals the argument exactly, or -1.
    int16_t rowOfCode(const QString& code) const { return byCode_.value(code, -1); }
    int16_t rowOfText(const QString& text) const { return byText_.value(text, -1); }

private:
    QHash<QString, int16_t> byCode_;
    QHash<QString, int16_t> byText_;
};

using DTMFTable = Table<DTMFDigitRow>;

// ---- The tables (each built on first use, once; the builders below only force that) ----
const DTMFTable& DTMFDigitTable();        // 16 rows
const CodeTable& VocabTable();            // 257 rows; row 237 is the separator (" ", "-1")
const CodeTable& CWTable();               // 43 rows
const CodeTable& IDExtrasTable();         // 12 rows
const CodeTable& MacroFunctionTable();    // 532 rows: 483 functions, 49 separators (code empty)
const CodeTable& PortSelectTable();       // 11 rows; rows 10 and 11 stay empty
const CodeTable& RadioTypeTable();        // 8 rows
const CodeTable& YaesuTypeTable();        // 6 rows
const CodeTable& MeterTypeTable();        // 7 rows
const CodeTable& MeterAlarmTypeTable();   // 3 rows
const CodeTable& AccessModeTable();       // 3 rows
const CodeTable& HourTable();             // 26 rows
const CodeTable& DayTable();              // 10 rows
const CodeTable& WeekTable();             // 5 rows
const CodeTable& TailMessageTable();      // 4 rows

// Row numbers worth naming.
inline constexpr int16_t kVocabSeparatorRow = 237;
inline constexpr int16_t kVocabWordCount = 236;     // rows 1..236 are the spoken words
inline constexpr int16_t kPortSelectUsedRows = 9;

// ---- Builders (idempotent; start-up runs all fourteen through InitCodeTables) ----
void InitDTMFDigitTable();
void InitVocabTable();
void InitCWTable();
void InitIDExtrasTable();
void InitMacroFunctionTable();
void InitPortSelectTable();
void InitRemoteBaseTables();   // RadioTypeTable and YaesuTypeTable
void InitMeterTypeTable();
void InitMeterAlarmTypeTable();
void InitAccessModeTable();
void InitHourTable();
void InitDayTable();
void InitWeekTable();
void InitTailMessageTable();
// The fourteen builders in start-up order.
void InitCodeTables();

// ---- Finders: the 1-based row of the first match, or -1 ----
int16_t FindDTMFDigit(const QString& key);           // exact; "d", " 1", "10" give -1
int16_t FindVocabWord(const QString& word);          // trimmed, case-insensitive
int16_t FindCWChar(const QString& text);             // exact, case-sensitive
int16_t FindIDExtras(const QString& code);           // trimmed, case-insensitive
int16_t FindMacroFunction(const QString& code);      // exact; "" finds row 7, the first separator
int16_t FindPortSelect(const QString& code, int mode); // mode 1: rows 1-7; 2 adds "0"; 3 adds "99"
int16_t FindRadioType(const QString& code);          // exact (also the five below)
int16_t FindYaesuType(const QString& code);
int16_t FindMeterType(const QString& code);
int16_t FindMeterAlarmType(const QString& code);
int16_t FindAccessMode(const QString& code);
int16_t FindTailMessage(const QString& code);

// ---- Lookups: the other column of the first match, or the empty text ----
QString DTMFDigitFromCode(const QString& code);      // "10" gives "0"; "010", "0", "17" give ""
QString VocabCodeFromWord(const QString& word);      // "seven" gives "007"
QString VocabWordFromCode(const QString& code);      // "7", "07", "007" give "SEVEN"
QString CWCodeFromChar(const QString& text);         // "A" gives "21"; "a" gives ""
QString CWCharFromCode(const QString& code);         // "5" and "05" give "5"

// The item data a list keeps for a code: its decimal value, -1 for "-1", 0 for anything else.
int CodeItemData(const QString& code);

// ---- Number lists (generated, not stored) ----
struct NumberList {
    int first;
    int last;
    int digits;   // minimum width with leading zeros; 0 = plain decimal
    int count() const { return last - first + 1; }
    QString text(int n) const;   // n written as the list shows it
};
inline constexpr NumberList kMacroNumbers{1, 90, 0};
inline constexpr NumberList kAlarmNumbers{1, 10, 0};
inline constexpr NumberList kMeterNumbers{0, 8, 0};
inline constexpr NumberList kCourtesyToneNumbers{1, 10, 0};
inline constexpr NumberList kSetpointNumbers{1, 20, 0};
inline constexpr NumberList kMinutes{0, 59, 2};

// ---- Small text helpers shared by the checks (blank = U+0020 only, as the DAT texts use) ----
QString TrimBlanks(const QString& s);      // leading and trailing U+0020 removed, nothing else
QString AsciiUpper(const QString& s);      // a-z folded to A-Z, every other character kept
// Pieces between blanks; an empty piece for every doubled, leading or trailing blank.
QStringList SplitAtBlanks(const QString& s);

} // namespace tlx
