// The Special Codes and Autopatch window: code checks, the pre-access "NONE", the macro subset
// cross check, toll restrictions, autodial slots and the unsaved rules.
#include "editors/CodesAutopatch.h"
#include "ScriptedUi.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace tlx;
using namespace tlx::editors;

// Drives a real SpecialCodes window through its named child controls and checks what reaches the
// shared model M. init() builds a fresh model, scripted message boxes and window for each test.
// Edits land first in the window's working copy, w->work; Apply() carries them to M and raises the
// matching Changed flags. The checks that run when the focus leaves a box report through
// ScriptedUi, so those tests move the focus and then read ui->messages().
class SpecialCodesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SpecialCodes> w;
    std::unique_ptr<test::ScriptedUi> ui;
    // Name and type must both match, so asking for a QLineEdit under a combo box's name fails too.
    // A miss ends the run through qFatal, and callers can therefore use the result without a null
    // check.
    template <class T> T* c(const QString& n) {
        auto* x = w->findChild<T*>(n);
        if (!x) qFatal("no control %s", qPrintable(n));
        return x;
    }
    // Moving the focus to the button makes the box that had it run its check. The button is not
    // pressed, so nothing is applied to M.
    void leave() { c<QPushButton>("Apply")->setFocus(); }

private slots:
    void init() {
        // The model must be filled before the window is built, because the window shows what M
        // holds at that moment. The fresh Model also drops flags raised by the previous test.
        M = Model{};
        M.CommandPrefix = "12345"; M.DTMFPort = "99"; M.DTMFSpeech = "00";
        M.APPrefix = "A1"; M.AnswerCode = "123"; M.RingNumber = "4"; M.APTimeOut = "180";
        M.EnablePatch = "123"; M.PatchMute = "0"; M.DTMFTestPrefix = "B"; M.PreAccessPrefix = "0";
        M.PreProgramPrefix = "0"; M.MacroSubset = "0190"; M.MacroSubsetEnable = "0"; M.DTMFMuteDigitSelect = "2";
        // One toll entry and one autodial slot are occupied. The tests below rely on toll entry 2
        // being the first free one and on slot 37 being reached through list index 36.
        M.TollRestrict[1] = "1900"; M.AutoDial[37] = "5551234";
        // Starts as saved, so that a test can see Apply() turn it to false.
        M.FileSaved = true;
        M.SpecialCodesTouched = false;
        ui = std::make_unique<test::ScriptedUi>();
        w = std::make_unique<SpecialCodes>();
        w->show();
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // focus checks need an active window first.
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    // The window goes before the recorder it reports to. Left to the class destructor the order
    // would be the opposite, since ui is declared after w.
    void cleanup() { w.reset(); ui.reset(); }

    void afterLoad() {
        QVERIFY(c<QRadioButton>("SecondDigitSet")->isChecked());
        QVERIFY(!EditWindow::isRed(c<QGroupBox>("DTMF_Mute_Select_Frame")));
        // A stored "0" is shown as the word NONE; preAccessNoneOrEmptyStoresZero checks the way
        // back.
        QCOMPARE(c<QLineEdit>("PreAccessSet")->text(), QString("NONE"));
        QCOMPARE(c<QComboBox>("DTMFPortSet")->currentText(), QString("None"));
        QCOMPARE(c<QComboBox>("DTMFSpeechSet")->currentText(), QString("NONE"));
        QCOMPARE(c<QListWidget>("TollRestrictList")->count(), 1);
        // -1 means that no edit waits for Apply(). Loading the controls must not count as an edit.
        QCOMPARE(M.SpecialCodesUnapplied, int16_t(-1));
    }

    // Several rows sit in pairs on either side of a limit: 8 characters pass as the autopatch
    // prefix and 9 are refused, 32767 passes as the timeout and 32768 does not. Texts are compared
    // in full, so the double blanks count.
    void codeChecks_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("title");  // empty: accepted
        QTest::addColumn<QString>("text");
        QTest::newRow("ap prefix 8") << "APPrefixSet" << "12345678" << "" << "";
        QTest::newRow("ap prefix 9") << "APPrefixSet" << "123456789" << "Autopatch Prefix"
            << "Autopatch: Prefix invalid.  Must be between 1 and 8 DTMF characters";
        QTest::newRow("answer 15") << "AnswerCodeSet" << "123456789012345" << "" << "";
        QTest::newRow("answer 16") << "AnswerCodeSet" << "1234567890123456" << "Answer Code"
            << "Autopatch: Answer Code invalid.  Must be between 1 and 15 DTMF characters";
        QTest::newRow("rings 0") << "RingNumberSet" << "0" << "Ring Numbers"
            << "Autopatch: Number Of Rings To Answer invalid.  Must be between 1 and 8";
        QTest::newRow("rings 9") << "RingNumberSet" << "9" << "Ring Numbers"
            << "Autopatch: Number Of Rings To Answer invalid.  Must be between 1 and 8";
        QTest::newRow("timeout 32767") << "APTimeOutSet" << "32767" << "" << "";
        QTest::newRow("timeout 32768") << "APTimeOutSet" << "32768" << "AP Timeout"
            << "Autopatch: Timeout invalid.  Must be between 1 and 32767";
        // Empty input has zero keys and falls below the minimum of 1.
        QTest::newRow("regen prefix empty") << "DTMFRegenPrefixSet" << "" << "User DTMF Prefix"
            << "User DTMF Regenerate: User DTMF Prefix invalid.  Must be between 1 and 6 DTMF characters";
        QTest::newRow("pre access 4 keys") << "PreAccessSet" << "1234" << "Pre Access Code"
            << "Pre Access Code invalid.  Must be between 1 and 3 DTMF characters";
        QTest::newRow("pre program 5 keys") << "PreProgramSet" << "12345" << "Pre Program Prefix"
            << "Pre Program Prefix invalid.  Must be between 1 and 4 DTMF characters";
        QTest::newRow("pad test 6 keys") << "DTMFTestPrefixSet" << "123456" << "DTMF Pad Test"
            << "DTMF Pad Test: Prefix invalid.  Must be between 1 and 5 DTMF characters";
    }
    void codeChecks() {
        QFETCH(QString, control); QFETCH(QString, value); QFETCH(QString, title); QFETCH(QString, text);
        auto* b = c<QLineEdit>(control);
        // The box needs the focus before leave() can take it away; without this line its check
        // would not run.
        b->setFocus();
        b->setText(value);
        leave();
        if (title.isEmpty()) { QVERIFY(ui->messages().isEmpty()); return; }
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages()[0].title, title);
        QCOMPARE(ui->messages()[0].text, text);
        // leave() sent the focus to Apply, so finding it on the box again shows that the refusal
        // brought it back.
        QCOMPARE(QApplication::focusWidget(), b);
    }

    // M held "A1", so "C1" is a real change: the prefix flag goes up and the file becomes unsaved.
    void prefixIsStoredInCapitals() {
        c<QLineEdit>("APPrefixSet")->setText("c1");
        w->Apply();
        QCOMPARE(M.APPrefix, QString("C1"));
        QVERIFY(M.APPrefixChanged);
        QVERIFY(!M.FileSaved);
    }

    void preAccessNoneOrEmptyStoresZero() {
        auto* b = c<QLineEdit>("PreAccessSet");
        b->setText("12");
        w->Apply();
        QCOMPARE(M.PreAccessPrefix, QString("12"));
        // An empty pre-access box is accepted, unlike the empty regenerate prefix above: it is
        // stored as "0" and the box shows NONE again.
        b->setText("");
        w->Apply();
        QCOMPARE(M.PreAccessPrefix, QString("0"));
        QCOMPARE(b->text(), QString("NONE"));
        // The box already shows NONE after Apply(). QLineEdit signals a change only when the text
        // differs, so "12" goes in first to make the next line a real edit.
        b->setText("12");
        b->setText("NONE");
        // No Apply() has run since the last edit, so the result is read from the working copy
        // instead of M.
        QCOMPARE(w->work.PreAccessPrefix, QString("0"));
    }

    void macroSubsetCrossCheck() {
        // List index i stands for macro i + 1. Indexes 49 and 39 give start 50 and end 40, which
        // is refused because the start lies above the end.
        c<QComboBox>("cboMacroSubsetStart")->setCurrentIndex(49);
        c<QComboBox>("cboMacroSubsetEnd")->setCurrentIndex(39);
        w->Apply();
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages()[0].title, QString("Macro Subset"));
        QCOMPARE(ui->messages()[0].text, QString("Start and End must be valid macro numbers and Start must be less "
                                                 "than or equal to End"));
        QCOMPARE(QApplication::focusWidget(), c<QComboBox>("cboMacroSubsetStart"));
        QCOMPARE(M.MacroSubset, QString("0190"));
        c<QComboBox>("cboMacroSubsetStart")->setCurrentIndex(39);
        w->Apply();
        // The subset is stored as two digits of start followed by two of end. Index 39 in both
        // lists gives 40 and 40, hence "4040"; equal numbers are allowed.
        QCOMPARE(M.MacroSubset, QString("4040"));
        // The subset and its enable setting have separate flags, and only the one that changed
        // goes up.
        QVERIFY(M.MacroSubsetChanged && !M.MacroSubsetEnableChanged);
    }

    void tollRestrictionsReuseFreedEntries() {
        auto* box = c<QLineEdit>("TollRestrictSet");
        auto* list = c<QListWidget>("TollRestrictList");
        // Entry 1 is taken by "1900", so the two numbers go to entries 2 and 3.
        for (const char* n : {"1976", "1977"}) { box->setText(n); w->addTollRestriction(); }
        QCOMPARE(w->work.TollRestrict[2], QString("1976"));
        QCOMPARE(w->work.TollRestrict[3], QString("1977"));
        // Row 1 is the second line shown, which is entry 2. Deleting it blanks the entry and
        // leaves "1977" in entry 3, so the next number added fills the gap.
        list->setCurrentRow(1);
        w->deleteTollRestriction();
        QVERIFY(w->work.TollRestrict[2].isEmpty());
        box->setText("1988");
        w->addTollRestriction();
        QCOMPARE(w->work.TollRestrict[2], QString("1988"));
        w->Apply();
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(1)->text(), QString("1988"));
        // Flags follow the entry and not the list row. Entry 2 ended as "1988" and entry 3 as
        // "1977", while entry 1 kept its number.
        QVERIFY(M.TollRestrictChanged[2] && M.TollRestrictChanged[3] && !M.TollRestrictChanged[1]);
        QVERIFY(M.SpecialCodesTouched);
        list->clearSelection();
        list->setCurrentItem(nullptr);
        w->deleteTollRestriction();
        QCOMPARE(ui->messages().last().text, QString("Nothing was selected for delete"));
    }

    void autodialSlotBrowsingIsNoEdit() {
        auto* slot = c<QComboBox>("AutoDialSlotSet");
        // Index 36 is slot 37. Choosing it loads that slot's number into the box, which changes
        // the text but must not be taken for an edit.
        slot->setCurrentIndex(36);
        QCOMPARE(c<QLineEdit>("AutoDialNumberSet")->text(), QString("5551234"));
        QCOMPARE(M.SpecialCodesUnapplied, int16_t(-1));
        c<QLineEdit>("AutoDialNumberSet")->setText("5559999");
        QCOMPARE(M.SpecialCodesUnapplied, int16_t(0));
        w->Apply();
        QCOMPARE(M.AutoDial[37], QString("5559999"));
        // Checking slot 36 as well catches a mix-up between the list index and the slot number.
        QVERIFY(M.AutoDialChanged[37] && !M.AutoDialChanged[36]);
        QVERIFY(M.SpecialCodesTouched && !M.FileSaved);
        M.FileSaved = true;
        w->Apply();  // once touched, every Apply marks the file unsaved
        QVERIFY(!M.FileSaved);
    }

    void controlCharactersCannotBeTyped() {
        auto* b = c<QLineEdit>("AutoDialNumberSet");
        b->setFocus();
        QTest::keyClicks(b, "55");
        QTest::keyClick(b, Qt::Key_Tab, Qt::NoModifier);  // no effect on the text
        // insert() puts the text in as one piece without key events, so a filter that watched only
        // the keyboard would let the carriage return through.
        b->insert(QString("1\r2"));
        QVERIFY(!b->text().contains('\r'));
    }

    void regenerateGroupShareOneFlag() {
        // Index 5 is stored with a leading zero as "05", in the same two-digit form as the "00"
        // that shows as NONE. The change is reported through DTMFRegenChanged.
        c<QComboBox>("DTMFSpeechSet")->setCurrentIndex(5);
        w->Apply();
        QCOMPARE(M.DTMFSpeech, QString("05"));
        QVERIFY(M.DTMFRegenChanged);
        QVERIFY(!M.FileSaved);
    }

    void muteDigitColoursItsFrame() {
        // The frame is red while the choice differs from M. The model holds "2", so the first
        // digit turns it red, and Apply() makes both equal again.
        c<QRadioButton>("FirstDigitSet")->click();
        QVERIFY(EditWindow::isRed(c<QGroupBox>("DTMF_Mute_Select_Frame")));
        w->Apply();
        QCOMPARE(M.DTMFMuteDigitSelect, QString("1"));
        QVERIFY(!EditWindow::isRed(c<QGroupBox>("DTMF_Mute_Select_Frame")));
    }

    void cancelChanges() {
        c<QLineEdit>("AnswerCodeSet")->setText("999");
        // The answer has to be queued before CancelChanges() asks its question. Yes reloads the
        // box from M, which still holds "123".
        ui->answer(Answer::Yes);
        w->CancelChanges();
        QCOMPARE(ui->messages()[0].title, QString("SPECIAL CODES/AUTOPATCH CANCEL CHANGES"));
        QCOMPARE(c<QLineEdit>("AnswerCodeSet")->text(), QString("123"));
    }
};

QTEST_MAIN(SpecialCodesTest)
#include "codes_autopatch_test.moc"
