/*
 * Turns code tables and number ranges into list items, finds items again by number, and rewrites
 * text boxes around the caret. The fillers and caret helpers are overload pairs that forward to
 * one template, while the overloads of append, stateOf and apply absorb the differences between
 * the widget kinds. Filling and selecting meet only in the integer stored under kItemDataRole. An
 * insertion reads the box into a BoxState, has the new text and caret computed outside the widget,
 * then writes both back.
 */
#include "tables/ListFill.h"

#include "tables/Checks.h"
#include "tables/CodeTables.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <limits>
#include <optional>

namespace tlx {

namespace {

// addItem stores its data argument under Qt::UserRole, so this agrees with the list-widget
// overload only while kItemDataRole has that same value.
void append(QComboBox* box, const QString& text, int data) { box->addItem(text, data); }

// Constructing the item with the list as parent appends it and hands over ownership, so it must be
// neither added again nor deleted here.
void append(QListWidget* box, const QString& text, int data) {
    auto* item = new QListWidgetItem(text, box);
    item->setData(kItemDataRole, data);
}

// Separator rows are appended too, so in a list that began empty, item index i stays table row i +
// 1.
template <typename Box>
void fillTable(Box* box, const CodeTable& table) {
    if (!box) return;
    for (const CodeRow& row : table) append(box, row.text, CodeItemData(row.code));
}

template <typename Box>
void fillNumbers(Box* box, const NumberList& list) {
    if (!box) return;
    for (int n = list.first; n <= list.last; ++n) append(box, list.text(n), n);
}

// The data is the key's code, not its digit: the item showing "0" carries 10, so "10" selects it
// and "0" does not.
template <typename Box>
void fillDTMF(Box* box) {
    if (!box) return;
    for (const DTMFDigitRow& row : DTMFDigitTable()) append(box, row.key, row.code);
}

template <typename Box>
void fillPortSelect(Box* box, int mode) {
    if (!box) return;
    const CodeTable& t = PortSelectTable();
    // Rows 8 and 9 are alternatives picked by mode, so a list gets at most one of them; any other
    // mode leaves just these seven.
    for (int r = 1; r <= 7; ++r) append(box, t.text(r), CodeItemData(t.code(r)));
    if (mode == 2) append(box, t.text(8), CodeItemData(t.code(8)));
    if (mode == 3) append(box, t.text(9), CodeItemData(t.code(9)));
}

// The number at the start of a text, as a list's item data is compared with it: leading blanks
// skipped, an optional sign, then digits. No number reads as 0; a number beyond the range of
// item data can match no item.
std::optional<int> leadingNumber(const QString& value) {
    // For example, "  -12x" skips two blanks, notes the sign, reads 12, stops at the x and returns
    // -12.
    qsizetype i = 0;
    while (i < value.size() && value[i] == QLatin1Char(' ')) ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == QLatin1Char('-') || value[i] == QLatin1Char('+'))) {
        negative = value[i] == QLatin1Char('-');
        ++i;
    }
    qint64 v = 0;
    bool any = false;
    for (; i < value.size() && value[i] >= QLatin1Char('0') && value[i] <= QLatin1Char('9'); ++i) {
        any = true;
        v = v * 10 + (value[i].unicode() - '0');
        // Checking after each digit keeps v far from overflowing 64 bits however long the text is.
        // The test ignores the sign, so "-2147483648" is refused as well.
        if (v > std::numeric_limits<int>::max()) return std::nullopt;
    }
    if (!any) return 0;
    return static_cast<int>(negative ? -v : v);
}

struct BoxState {
    QString text;
    int caret;
    int selLength;
};

// With a selection the cursor may sit at either end of it, so the selection's start serves as the
// caret. That gives the insertion one fixed order: start, then length.
BoxState stateOf(const QLineEdit* box) {
    if (box->hasSelectedText())
        return {box->text(), box->selectionStart(), static_cast<int>(box->selectedText().size())};
    return {box->text(), box->cursorPosition(), 0};
}

BoxState stateOf(const QPlainTextEdit* box) {
    const QTextCursor c = box->textCursor();
    return {box->toPlainText(), c.selectionStart(), c.selectionEnd() - c.selectionStart()};
}

// setText moves the cursor to the end, so the computed caret has to be set after it. A slot
// directly connected to the change signal runs before that and sees the provisional position.
void apply(QLineEdit* box, const CaretEdit& e) {
    box->setText(e.text);
    box->setCursorPosition(e.caret);
    box->deselect();
}

void apply(QPlainTextEdit* box, const CaretEdit& e) {
    box->setPlainText(e.text);
    // textCursor returns a copy; moving it has no effect on the box until setTextCursor hands it
    // back.
    QTextCursor c = box->textCursor();
    c.setPosition(e.caret);
    box->setTextCursor(c);
}

template <typename Box>
void insertItem(Box* box, const QString& item) {
    if (!box) return;
    const BoxState s = stateOf(box);
    apply(box, InsertAtCaret(s.text, s.caret, s.selLength, item));
}

template <typename Box>
void insertFunction(Box* box, const QString& code) {
    if (!box) return;
    const BoxState s = stateOf(box);
    apply(box, InsertFunctionAt(s.text, s.caret, s.selLength, code));
}

} // namespace

// A result of 0 is ambiguous: it can mean a null box, a bad index, or an item whose data really is
// 0, such as a separator with an empty code.
int ListItemData(const QComboBox* box, int index) {
    if (!box || index < 0 || index >= box->count()) return 0;
    return box->itemData(index, kItemDataRole).toInt();
}

int ListItemData(const QListWidget* box, int index) {
    if (!box || index < 0 || index >= box->count()) return 0;
    return box->item(index)->data(kItemDataRole).toInt();
}

// The body is expanded once in each overload, where box has its concrete type; that type selects
// the template instance and through it the matching append.
#define TLX_DEFINE_FILLER(name, body)             \
    void name(QComboBox* box) { body; }           \
    void name(QListWidget* box) { body; }

TLX_DEFINE_FILLER(FillDTMFList, fillDTMF(box))
TLX_DEFINE_FILLER(FillVocabList, fillTable(box, VocabTable()))
TLX_DEFINE_FILLER(FillCWList, fillTable(box, CWTable()))
TLX_DEFINE_FILLER(FillIDExtrasList, fillTable(box, IDExtrasTable()))
TLX_DEFINE_FILLER(FillFunctionList, fillTable(box, MacroFunctionTable()))
TLX_DEFINE_FILLER(FillRadioTypeList, fillTable(box, RadioTypeTable()))
TLX_DEFINE_FILLER(FillYaesuTypeList, fillTable(box, YaesuTypeTable()))
TLX_DEFINE_FILLER(FillMeterTypeList, fillTable(box, MeterTypeTable()))
TLX_DEFINE_FILLER(FillMeterAlarmTypeList, fillTable(box, MeterAlarmTypeTable()))
TLX_DEFINE_FILLER(FillAccessModeList, fillTable(box, AccessModeTable()))
TLX_DEFINE_FILLER(FillDayList, fillTable(box, DayTable()))
TLX_DEFINE_FILLER(FillHourList, fillTable(box, HourTable()))
TLX_DEFINE_FILLER(FillWeekList, fillTable(box, WeekTable()))
TLX_DEFINE_FILLER(FillTailMessageList, fillTable(box, TailMessageTable()))
TLX_DEFINE_FILLER(FillMacroNumberList, fillNumbers(box, kMacroNumbers))
TLX_DEFINE_FILLER(FillAlarmNumberList, fillNumbers(box, kAlarmNumbers))
TLX_DEFINE_FILLER(FillMeterNumberList, fillNumbers(box, kMeterNumbers))
TLX_DEFINE_FILLER(FillCourtesyToneNumberList, fillNumbers(box, kCourtesyToneNumbers))
TLX_DEFINE_FILLER(FillSetpointList, fillNumbers(box, kSetpointNumbers))
TLX_DEFINE_FILLER(FillMinuteList, fillNumbers(box, kMinutes))
#undef TLX_DEFINE_FILLER

void FillPortSelectList(QComboBox* box, int mode) { fillPortSelect(box, mode); }
void FillPortSelectList(QListWidget* box, int mode) { fillPortSelect(box, mode); }

// "007" and "7" select the same item because the comparison is numeric. An empty value reads as 0
// and can therefore select an item, such as "0" in the meter number list.
int16_t SelectListItemByData(QComboBox* box, const QString& value) {
    if (!box) return 0;
    const std::optional<int> v = leadingNumber(value);
    if (!v) return 0;
    const int index = box->findData(*v, kItemDataRole, Qt::MatchExactly);
    if (index >= 0) box->setCurrentIndex(index);
    return 0;
}

int16_t SelectListItemByData(QListWidget* box, const QString& value) {
    if (!box) return 0;
    const std::optional<int> v = leadingNumber(value);
    if (!v) return 0;
    // Stopping at the first match matters where several items share one number, as the separators
    // do.
    for (int i = 0; i < box->count(); ++i) {
        if (box->item(i)->data(kItemDataRole).toInt() == *v) {
            box->setCurrentRow(i);
            break;
        }
    }
    return 0;
}

// Keys and words share insertItem; function codes take insertFunction, whose text is computed by a
// different routine.
void InsertDTMFDigit(QLineEdit* box, const QString& key) { insertItem(box, key); }
void InsertDTMFDigit(QPlainTextEdit* box, const QString& key) { insertItem(box, key); }
void InsertWordAtCaret(QLineEdit* box, const QString& word) { insertItem(box, word); }
void InsertWordAtCaret(QPlainTextEdit* box, const QString& word) { insertItem(box, word); }
void InsertFunctionAtCaret(QLineEdit* box, const QString& code) { insertFunction(box, code); }
void InsertFunctionAtCaret(QPlainTextEdit* box, const QString& code) { insertFunction(box, code); }

} // namespace tlx
