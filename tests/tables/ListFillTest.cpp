// The list fillers, SelectListItemByData and the caret helpers on real widgets (offscreen).
#include "tables/ListFill.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>

using namespace tlx;

namespace {

// The row and its data are given apart because they differ in many lists: in the DTMF list, row 9
// shows "0" and carries 10.
struct Item {
    int index;
    QString text;
    int data;
};

// The primary template has no body, so a box type without a specialisation fails at link time.
template <typename Box>
QString textAt(Box* box, int i);
template <>
QString textAt(QComboBox* box, int i) { return box->itemText(i); }
// QListWidget::item() gives null for a row that does not exist, so the caller must ask for an
// existing one.
template <>
QString textAt(QListWidget* box, int i) { return box->item(i)->text(); }

// Compares the exact number of rows, then just the rows named, so that a long list can be pinned
// by its first, last and irregular rows. The count comes first because a failing QCOMPARE returns
// from this helper: with too few rows, textAt is not reached. The return ends the helper alone,
// and the calling test goes on with its next line.
template <typename Box>
void checkItems(Box* box, int count, std::initializer_list<Item> items) {
    QCOMPARE(box->count(), count);
    for (const Item& it : items) {
        QCOMPARE(textAt(box, it.index), it.text);
        QCOMPARE(ListItemData(box, it.index), it.data);
    }
}

template <typename Box>
void setCaret(Box* box, int caret, int sel);
template <>
void setCaret(QLineEdit* box, int caret, int sel) {
    // The cursor ends up behind the selection: caret 5 with sel 2 selects characters 5 and 6 and
    // leaves the cursor at 7.
    if (sel > 0) box->setSelection(caret, sel);
    else box->setCursorPosition(caret);
}
template <>
void setCaret(QPlainTextEdit* box, int caret, int sel) {
    QTextCursor c = box->textCursor();
    c.setPosition(caret);
    // KeepAnchor leaves the anchor at caret while the position moves on, which makes the
    // selection.
    if (sel > 0) c.setPosition(caret + sel, QTextCursor::KeepAnchor);
    // textCursor() returned a copy, so the widget sees the new position only once the copy is set
    // back.
    box->setTextCursor(c);
}

// These overloads give both widgets the same vocabulary, so runInsert can check either box with
// one body.
QString boxText(QLineEdit* b) { return b->text(); }
QString boxText(QPlainTextEdit* b) { return b->toPlainText(); }
int boxCaret(QLineEdit* b) { return b->cursorPosition(); }
int boxCaret(QPlainTextEdit* b) { return b->textCursor().position(); }
bool boxHasSelection(QLineEdit* b) { return b->hasSelectedText(); }
bool boxHasSelection(QPlainTextEdit* b) { return b->textCursor().hasSelection(); }

// One insertion that has to give the same text and caret in both widgets. The types of the two
// function pointers pick the matching version, which is why a table row can name the same function
// twice.
struct InsertCase {
    const char* name;
    void (*lineEdit)(QLineEdit*, const QString&);
    void (*plainEdit)(QPlainTextEdit*, const QString&);
    QString before;
    int caret, sel;
    QString item;
    QString after;
    int caretAfter;
};

} // namespace

class ListFillTest : public QObject {
    Q_OBJECT

private slots:
    // In the rows checked, the data is the row plus one, so the key "0" carries 10 and not 0.
    void dtmfList() {
        QListWidget list;
        FillDTMFList(&list);
        checkItems(&list, 16, {{0, "1", 1}, {9, "0", 10}, {10, "*", 11}, {11, "#", 12}, {15, "D", 16}});
    }

    // The separator in row 236 takes up a row but no code. Before it row and data agree (235 and
    // 235); after it the data is one behind (row 237 carries 236, row 256 carries 255).
    void vocabList() {
        QListWidget list;
        FillVocabList(&list);
        checkItems(&list, 257, {{0, "ZERO", 0}, {7, "SEVEN", 7}, {235, "SILENCE(PAUSE)", 235},
                                {236, " ", -1}, {237, "DVR1", 236}, {256, "DVR20", 255}});
    }

    // The data does not follow the row here: "A" in row 10 carries 21 and WORD_SPACE in row 36
    // carries 11.
    void cwList() {
        QListWidget list;
        FillCWList(&list);
        checkItems(&list, 43, {{0, "0", 0}, {10, "A", 21}, {36, "WORD_SPACE", 11}, {42, "SK", 60}});
    }

    // The comparison is exact, so the two spaces after "Time" belong to the expected text.
    void idExtrasCombo() {
        QComboBox combo;
        FillIDExtrasList(&combo);
        checkItems(&combo, 12, {{0, "None Selected", 0}, {10, "Time  & Good M/A/E After ID", 10},
                                {11, "Random Rotation", 11}});
    }

    // Blank rows carrying 0 and jumps in the numbering move row and function number apart by
    // changing amounts: row 286 carries 256, row 393 carries 391 and row 531 carries 490. Code
    // that needs the number has to take it from the data, not work it out from the row.
    void functionList() {
        QListWidget list;
        FillFunctionList(&list);
        checkItems(&list, 532, {{0, "001 Port 1 CTCSS Access", 1}, {6, "  ", 0}, {77, " ", 0},
                                {286, "256 Port 1 Resume ID/TimeOut", 256}, {393, "391 Stop General Timer 1", 391},
                                {531, "490 Call Macro 90", 490}});
    }

    // The data strings the port digits together, so ports 1 and 2 give 12 and all three give 123.
    // Mode 2 appends a "None" row carrying 0 and mode 3 one carrying 99; mode 1 and the unlisted
    // mode 7 append none.
    void portSelectModes() {
        QComboBox m1, m2, m3, m0;
        FillPortSelectList(&m1, 1);
        FillPortSelectList(&m2, 2);
        FillPortSelectList(&m3, 3);
        FillPortSelectList(&m0, 7);
        checkItems(&m1, 7, {{0, "Port 1", 1}, {3, "Ports 1 & 2", 12}, {6, "All Ports", 123}});
        checkItems(&m2, 8, {{6, "All Ports", 123}, {7, "None", 0}});
        checkItems(&m3, 8, {{6, "All Ports", 123}, {7, "None", 99}});
        checkItems(&m0, 7, {{6, "All Ports", 123}});
    }

    void optionCombos() {
        QComboBox radio, yaesu, meter, alarm, access, day, hour, week, tail;
        FillRadioTypeList(&radio);
        FillYaesuTypeList(&yaesu);
        FillMeterTypeList(&meter);
        FillMeterAlarmTypeList(&alarm);
        FillAccessModeList(&access);
        FillDayList(&day);
        FillHourList(&hour);
        FillWeekList(&week);
        FillTailMessageList(&tail);
        checkItems(&radio, 8, {{0, "Kenwood Serial", 1}, {5, "Kenwood G707", 7}, {7, "Kenwood TM-V71a", 9}});
        checkItems(&yaesu, 6, {{0, "Non-Yaesu", 0}, {5, "FT-897", 5}});
        checkItems(&meter, 7, {{0, "None", 0}, {6, "Percent", 6}});
        checkItems(&alarm, 3, {{2, "High", 2}});
        checkItems(&access, 3, {{1, "Tone & Carrier", 1}});
        // Sunday stands first but carries 7, while Monday in row 1 carries 1; 0 means every day.
        checkItems(&day, 10, {{0, "Sunday", 7}, {1, "Monday", 1}, {9, "Everyday", 0}});
        // Two special rows come first, so an hour sits two rows below its own number: 7 AM is in
        // row 9 and 11 PM, hour 23, in row 25. The special rows carry 25 and 99, outside the hours
        // 0 to 23.
        checkItems(&hour, 26, {{0, "Disabled", 25}, {1, "Every Hour", 99}, {2, "12 AM", 0},
                               {9, "7 AM", 7}, {14, "12 PM", 12}, {25, "11 PM", 23}});
        checkItems(&week, 5, {{0, "1st", 1}, {4, "5th", 5}});
        checkItems(&tail, 4, {{0, "NONE", 0}, {3, "3", 3}});
    }

    // Meter numbers start at 0, so nine rows end at 8, while macro and alarm numbers start at 1.
    // Minutes are shown with two digits but carry the plain number: "07" carries 7.
    void numberLists() {
        QComboBox macros, alarms, meters, tones, setpoints, minutes;
        FillMacroNumberList(&macros);
        FillAlarmNumberList(&alarms);
        FillMeterNumberList(&meters);
        FillCourtesyToneNumberList(&tones);
        FillSetpointList(&setpoints);
        FillMinuteList(&minutes);
        checkItems(&macros, 90, {{0, "1", 1}, {89, "90", 90}});
        checkItems(&alarms, 10, {{0, "1", 1}, {9, "10", 10}});
        checkItems(&meters, 9, {{0, "0", 0}, {8, "8", 8}});
        checkItems(&tones, 10, {{9, "10", 10}});
        checkItems(&setpoints, 20, {{19, "20", 20}});
        checkItems(&minutes, 60, {{0, "00", 0}, {7, "07", 7}, {59, "59", 59}});
    }

    // A filler adds to what the box holds and does not clear it, so a caller that refills a box
    // must clear it first. One old row and twice five weeks make 11, with the second "1st" in row
    // 6.
    void fillersAppend() {
        QComboBox combo;
        combo.addItem("already here", 42);
        FillWeekList(&combo);
        FillWeekList(&combo);
        checkItems(&combo, 11, {{0, "already here", 42}, {1, "1st", 1}, {6, "1st", 1}, {10, "5th", 5}});
        QListWidget list;
        FillCWList(&list);
        FillCWList(&list);
        QCOMPARE(list.count(), 86);
    }

    // A bare nullptr has no widget type, so the casts choose which version is called. For the
    // fillers and the insertion, getting past the call is the whole check.
    void nullWidgetsAreIgnored() {
        FillVocabList(static_cast<QListWidget*>(nullptr));
        FillPortSelectList(static_cast<QComboBox*>(nullptr), 2);
        QCOMPARE(SelectListItemByData(static_cast<QComboBox*>(nullptr), "1"), int16_t(0));
        InsertWordAtCaret(static_cast<QLineEdit*>(nullptr), "HELLO");
        QCOMPARE(ListItemData(static_cast<QComboBox*>(nullptr), 0), 0);
    }

    void selectListItemByData() {
        QComboBox combo;
        FillIDExtrasList(&combo);
        combo.setCurrentIndex(2);
        // The cases share one combo box, so their order matters: a value without a row leaves the
        // current row alone, and "99" therefore expects the 10 set just before it. Leading blanks
        // are skipped and digits count up to the first other character (" 7" gives 7, "3abc" gives
        // 3). Text without leading digits, such as "abc", goes to row 0.
        struct { const char* value; int index; } cases[] = {
            {"10", 10}, {"99", 10}, {"0", 0}, {" 7", 7}, {"3abc", 3}, {"abc", 0}, {"11", 11},
            {"", 0}, {"-1", 0}, {"99999999999999999999", 0}, {"5", 5},
        };
        for (auto& c : cases) {
            // The result is 0 for a hit and for a miss alike, so only the current row tells them
            // apart.
            QCOMPARE(SelectListItemByData(&combo, c.value), int16_t(0));
            QVERIFY2(combo.currentIndex() == c.index, c.value);
        }
        // The vocabulary's separator row carries -1 and is reachable only by that value.
        QListWidget vocab;
        FillVocabList(&vocab);
        SelectListItemByData(&vocab, "-1");
        QCOMPARE(vocab.currentRow(), 236);
        SelectListItemByData(&vocab, "255");
        QCOMPARE(vocab.currentRow(), 256);
        // The last row carries 255, so 256 finds nothing and the row chosen by the call before
        // stays.
        SelectListItemByData(&vocab, "256");
        QCOMPARE(vocab.currentRow(), 256);
    }

    // The column holds just an index into insertCases(), so InsertCase needs no meta-type
    // registration.
    void insertAtCaret_data() {
        QTest::addColumn<int>("which");
        for (int i = 0; i < int(std::size(insertCases())); ++i) QTest::newRow(insertCases()[i].name) << i;
    }

    void insertAtCaret() {
        QFETCH(int, which);
        const InsertCase& c = insertCases()[which];
        runInsert<QLineEdit>(c, c.lineEdit);
        runInsert<QPlainTextEdit>(c, c.plainEdit);
    }

private:
    // The size has to match the number of rows: with fewer rows the rest would be zero-filled, and
    // their null function pointers would be called.
    static const std::array<InsertCase, 9>& insertCases() {
        // Inside a text the item gets a blank on both sides and existing blanks stay: "1 2" with
        // the caret at 1 becomes "1", " 5 ", " 2", with the caret at 4 behind the added blank. At
        // the end of a text no blank follows, but in an empty box one does. "NONE STORED" is
        // replaced whole, although just two of its characters are selected.
        static const std::array<InsertCase, 9> cases{{
            {"dtmf-empty", InsertDTMFDigit, InsertDTMFDigit, "", 0, 0, "5", "5 ", 2},
            {"dtmf-end", InsertDTMFDigit, InsertDTMFDigit, "1 2", 3, 0, "5", "1 2 5", 5},
            {"dtmf-inside", InsertDTMFDigit, InsertDTMFDigit, "1 2", 1, 0, "5", "1 5  2", 4},
            {"dtmf-selected-start", InsertDTMFDigit, InsertDTMFDigit, "1 2", 0, 1, "5", "5  2", 2},
            {"word-empty", InsertWordAtCaret, InsertWordAtCaret, "", 0, 0, "HELLO", "HELLO ", 6},
            {"function-none-stored", InsertFunctionAtCaret, InsertFunctionAtCaret, "NONE STORED", 5, 2, "005", "005 ", 4},
            {"function-end", InsertFunctionAtCaret, InsertFunctionAtCaret, "001", 3, 0, "005", "001 005", 7},
            {"function-inside", InsertFunctionAtCaret, InsertFunctionAtCaret, "001 002", 3, 0, "005", "001 005  002", 8},
            {"function-selected", InsertFunctionAtCaret, InsertFunctionAtCaret, "001 002", 0, 3, "005", "005  002", 4},
        }};
        return cases;
    }

    template <typename Box>
    void runInsert(const InsertCase& c, void (*insert)(Box*, const QString&)) {
        Box box;
        // The widgets name their setters differently; if constexpr drops the branch that would not
        // compile for this Box.
        if constexpr (std::is_same_v<Box, QLineEdit>) box.setText(c.before);
        else box.setPlainText(c.before);
        // The caret is placed after the text because setting the text moves it.
        setCaret(&box, c.caret, c.sel);
        // The spy starts after the preparation, so the signal from setting the first text is not
        // counted.
        QSignalSpy changed(&box, &Box::textChanged);
        insert(&box, c.item);
        QCOMPARE(boxText(&box), c.after);
        QCOMPARE(boxCaret(&box), c.caretAfter);
        QVERIFY(!boxHasSelection(&box));
        QVERIFY(changed.count() >= 1);   // the box's change reaction runs
    }
};

// The widgets need the application object this macro creates. The .moc include below is needed
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(ListFillTest)
#include "ListFillTest.moc"
