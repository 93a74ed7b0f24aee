// The Logic Alarms and Remote Base window: selectors, radio and Yaesu types, the prefix rules,
// the memories' frequency, offset and CTCSS rules and Apply's memory checks.
#include "editors/AlarmsRemote.h"
#include "ScriptedUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace tlx;
using namespace tlx::editors;

// Drives a real Alarms_Remote window through its child controls and compares what Apply or
// CancelChanges leaves in the global model M. The model is filled before the window is built,
// because the window takes its starting values from it. Tests then edit controls, sometimes moving
// the focus to set off a box's own check, and look at three places: M with its Changed flags, the
// red marks on edited controls, and the boxes recorded by the scripted user. Edits stay in the
// window until Apply accepts them, so a refused Apply must leave M as it was.
class AlarmsRemoteTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Alarms_Remote> w;
    // Plays the user: a test queues answers in it beforehand and reads back the boxes shown. It
    // has to exist for as long as the window can raise one.
    std::unique_ptr<test::ScriptedUi> ui;
    // Finds a control by object name and type. A missing one ends the whole run through qFatal,
    // since QVERIFY returns without a value and can't be used in a function that returns a
    // pointer.
    template <class T> T* c(const QString& n) {
        auto* x = w->findChild<T*>(n);
        if (!x) qFatal("no control %s", qPrintable(n));
        return x;
    }
    // Takes the focus from the box being edited, which runs that box's check. Apply is only
    // focused, not clicked, so nothing is stored in M.
    void leave() { c<QPushButton>("Apply")->setFocus(); }
    // Chooses by text because the list is sorted by name, so a row number is not the stored radio
    // type: Icom is row 0 but holds 2.
    void selectRadio(const QString& text) {
        auto* l = c<QComboBox>("RadioType");
        l->setCurrentIndex(l->findText(text));
    }

private slots:
    // QtTest runs this before each test function and each data row, so no edit or Changed flag
    // carries over.
    void init() {
        M = Model{};
        for (int j = 1; j <= 5; ++j) {
            // Odd alarms are on and even ones off, and the macros differ by alarm: alarm 1 has 01
            // and 11, alarm 2 has 02 and 12. A selector that failed to switch would show.
            M.Alarm[j] = j % 2 ? "1" : "0";
            M.AlarmLowMacroNum[j] = QString::asprintf("%02d", j);
            M.AlarmHighMacroNum[j] = QString::asprintf("%02d", 10 + j);
        }
        M.RadioType = "1";
        M.YaesuType = "0";
        M.RemoteBasePrefix = "A7";
        for (int k = 1; k <= 10; ++k) {
            M.FreqString[k] = "NONE"; M.CTCSS[k] = "NONE"; M.CTCSSMode[k] = "NONE"; M.RadioMode[k] = "NONE";
        }
        // The last digit of the frequency string is the offset: "1465202" loads as 146520 with
        // Simplex (2) chosen. Memory 1 is the only filled one; the others hold "NONE".
        M.FreqString[1] = "1465202"; M.CTCSS[1] = "12"; M.CTCSSMode[1] = "1"; M.RadioMode[1] = "4";
        M.Terminator = "#";
        M.FileSaved = true;
        ui = std::make_unique<test::ScriptedUi>();
        w = std::make_unique<Alarms_Remote>();
        w->show();
        QApplication::setActiveWindow(w.get());
        // Focus changes reach the boxes only in an active window; without this wait, leave() might
        // not set off any check.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    // The window goes first, while the scripted user is still there for anything it may show on
    // closing.
    void cleanup() { w.reset(); ui.reset(); }

    // Stored macro numbers have two digits but are listed without the leading zero, so "01"
    // appears as "1".
    void loadShowsAlarmOneAndMemoryOne() {
        QCOMPARE(c<QComboBox>("UseLowMacroSet")->currentText(), QString("1"));
        QCOMPARE(c<QComboBox>("UseHighMacroSet")->currentText(), QString("11"));
        QVERIFY(c<QCheckBox>("LogicAlarmEnabled")->isChecked());
        QCOMPARE(c<QLineEdit>("OtherFreqStringSet")->text(), QString("146520"));
        QVERIFY(c<QRadioButton>("OtherSimplex")->isChecked());
        QVERIFY(c<QRadioButton>("OtherEncode")->isChecked());
        QVERIFY(c<QRadioButton>("FMSet")->isChecked());
        QCOMPARE(c<QComboBox>("RadioType")->currentText(), QString("Kenwood Serial"));
        QVERIFY(!c<QComboBox>("YaesuType")->isEnabled());
        // -1 is the value while no edit is waiting.
        QCOMPARE(M.AlarmsRemoteUnapplied, int16_t(-1));
    }

    void radioTypesAreSortedByName() {
        auto* l = c<QComboBox>("RadioType");
        QCOMPARE(l->count(), 8);
        QCOMPARE(l->itemText(0), QString("Icom"));
        QCOMPARE(l->itemData(0).toInt(), 2);
    }

    void yaesuNeedsAModel() {
        selectRadio("Yaesu");
        QVERIFY(c<QComboBox>("YaesuType")->isEnabled());
        QCOMPARE(c<QComboBox>("YaesuType")->currentText(), QString("Non-Yaesu"));
        w->Apply();
        QCOMPARE(ui->messages().last().text, QString("Yaesu Type required with Radio Type: Yaesu"));
        QCOMPARE(ui->messages().last().title, QString("Yaesu Type"));
        // The refused Apply stored nothing, not even the radio type, which was filled in
        // correctly.
        QCOMPARE(M.RadioType, QString("1"));
        c<QComboBox>("YaesuType")->setCurrentIndex(2);  // FT-817
        w->Apply();
        QCOMPARE(M.RadioType, QString("3"));
        QCOMPARE(M.YaesuType, QString("2"));
        QVERIFY(M.RadioTypeChanged);
        selectRadio("Icom");  // any other type sets the model back to Non-Yaesu
        QVERIFY(!c<QComboBox>("YaesuType")->isEnabled());
        w->Apply();
        QCOMPARE(M.YaesuType, QString("0"));
    }

    void prefixRules_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("title");  // empty: accepted without a box
        // An emptied box goes back to the prefix it had, A7, without a message.
        QTest::newRow("emptied") << "" << "A7" << "";
        QTest::newRow("small letters and blanks") << "a7 " << "A7" << "";
        // One key over the limit of five. The text stays in the box for the user to mend.
        QTest::newRow("six keys") << "123456" << "123456" << "Remote Base Prefix";
    }
    void prefixRules() {
        QFETCH(QString, typed); QFETCH(QString, shown); QFETCH(QString, title);
        auto* b = c<QLineEdit>("RemoteBasePrefixSet");
        b->setFocus();
        b->setText(typed);
        leave();
        QCOMPARE(b->text(), shown);
        if (title.isEmpty()) { QVERIFY(ui->messages().isEmpty()); return; }
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages()[0].text, QString("Remote Base Setup: Remote Base Prefix is invalid.  Must be 1-5 valid DTMF characters"));
        QCOMPARE(QApplication::focusWidget(), b);
    }

    // The two terminators are treated differently: a prefix holding the present one only brings a
    // warning and can be applied, while one holding the new terminator is refused and the focus
    // returns to the box.
    void prefixAndTerminators() {
        auto* b = c<QLineEdit>("RemoteBasePrefixSet");
        b->setFocus();
        b->setText("1#");
        leave();
        QCOMPARE(ui->messages().size(), 1);  // a warning, accepted
        QVERIFY(ui->messages()[0].text.contains("presently defined as your DTMF Terminator ('#')"));
        w->Apply();
        QCOMPARE(M.RemoteBasePrefix, QString("1#"));
        M.NewTerminator = "5";
        b->setFocus();
        b->setText("15");
        leave();
        QCOMPARE(ui->messages().last().text, QString("The Remote Base Prefix string may not contain the character that is "
            "going to be uploaded to the controller as your new Terminator Digit ('5')"));
        QCOMPARE(QApplication::focusWidget(), b);
    }

    void noPrefixIsShownButNotStored() {
        // The window is rebuilt because it has already loaded the prefix that init gave it.
        w.reset();
        M.RemoteBasePrefix = "0";
        w = std::make_unique<Alarms_Remote>();
        QCOMPARE(c<QLineEdit>("RemoteBasePrefixSet")->text(), QString("No Prefix"));
        // An unrelated edit gives Apply something to store, which shows that the label "No Prefix"
        // is not written over the stored "0".
        c<QCheckBox>("LogicAlarmEnabled")->click();
        w->Apply();
        QCOMPARE(M.RemoteBasePrefix, QString("0"));
        QVERIFY(!M.RemoteBasePrefixChanged);
    }

    void frequencyAndCtcssAreFilledWithZeros() {
        auto* f = c<QLineEdit>("OtherFreqStringSet");
        f->setFocus();
        f->setText("146");
        leave();
        QCOMPARE(f->text(), QString("000146"));
        f->setFocus();
        // Filling comes even when the text is wrong: 12A becomes 00012A and is then reported.
        f->setText("12A");
        leave();
        QCOMPARE(f->text(), QString("00012A"));
        QCOMPARE(ui->messages().last().title, QString("Remote Base Frequency"));
        f->setText("14652000");  // eight digits pass
        auto* ctcss = c<QLineEdit>("OtherCTCSSSet");
        ctcss->setFocus();
        // Still the one message from 12A, so leaving the eight-digit frequency raised none.
        QCOMPARE(ui->messages().size(), 1);
        ctcss->setText("5");
        leave();
        QCOMPARE(ctcss->text(), QString("05"));
        ctcss->setFocus();
        ctcss->setText("50");
        leave();
        QCOMPARE(ui->messages().last().text, QString("CTCSS code invalid, must be between 00 and 49 and must be valid for the radio"));
        // No leave() follows, so turning "0" into "00" can't depend on the box losing the focus.
        ctcss->setText("0");
        w->Apply();
        // The offset digit goes after whatever was typed: 14652000 and Simplex (2) give 146520002.
        QCOMPARE(M.FreqString[1], QString("146520002"));
        QCOMPARE(M.CTCSS[1], QString("00"));
        QVERIFY(M.RemoteMemoryChanged);
    }

    void memoryChecks() {
        // Memory 3 gets a frequency but nothing else: refused, although memory 3 is not shown then.
        c<QComboBox>("OtherMemoryNum")->setCurrentIndex(2);
        c<QLineEdit>("OtherFreqStringSet")->setText("147000");
        // Going back to memory 1 before Apply means the window must keep memory 3's edit itself
        // and check more than the memory on show.
        c<QComboBox>("OtherMemoryNum")->setCurrentIndex(0);
        w->Apply();
        QCOMPARE(ui->messages().last().text, QString("Offset, CTCSS, CTCSS Mode, Radio Mode required when Frequency String "
            "is entered (CTCSS = 0 is permitted if CTCSS not in use)\r\n\r\nData has NOT been applied!!!"));
        QCOMPARE(ui->messages().last().title, QString("Remote Base Error"));
        QCOMPARE(w->shownMemory(), 1);
        QCOMPARE(M.FreqString[3], QString("NONE"));
    }

    void clearingTheFrequencyDeletesTheMemory() {
        // Clearing memory 1's frequency also clears its offset, so Apply can store "NONE".
        c<QLineEdit>("OtherFreqStringSet")->setText("");
        QVERIFY(!c<QRadioButton>("OtherSimplex")->isChecked());
        QVERIFY(EditWindow::isRed(c<QGroupBox>("OffsetFrame")));
        w->Apply();
        // CTCSS and the modes are still filled in, yet no box appears: the other fields are
        // required only when there is a frequency.
        QCOMPARE(ui->messages().size(), 0);
        QCOMPARE(M.FreqString[1], QString("NONE"));
        QCOMPARE(M.CTCSS[1], QString("12"));  // the rest may stay
        QVERIFY(M.RemoteMemoryChanged);
        QVERIFY(!EditWindow::isRed(c<QGroupBox>("OffsetFrame")));
    }

    // Red marks and Changed flags follow the difference from the stored value, not the fact of a
    // click: Plus and then Simplex ends where it began.
    void memoryChangedBackRaisesNothing() {
        c<QRadioButton>("OtherPlus")->click();
        QVERIFY(EditWindow::isRed(c<QGroupBox>("OffsetFrame")));
        c<QRadioButton>("OtherSimplex")->click();
        QVERIFY(!EditWindow::isRed(c<QGroupBox>("OffsetFrame")));
        w->Apply();
        QVERIFY(!M.RemoteMemoryChanged);
    }

    void alarmSelectorKeepsTheEditState() {
        c<QComboBox>("AlarmNumSet")->setCurrentIndex(1);
        QCOMPARE(c<QComboBox>("UseLowMacroSet")->currentText(), QString("2"));
        QVERIFY(!c<QCheckBox>("LogicAlarmEnabled")->isChecked());
        c<QCheckBox>("LogicAlarmEnabled")->click();
        c<QComboBox>("AlarmNumSet")->setCurrentIndex(0);
        // The edit to alarm 2 moved this from -1 to 0, and showing alarm 1 again must not reset
        // it.
        QCOMPARE(M.AlarmsRemoteUnapplied, int16_t(0));
        c<QComboBox>("AlarmNumSet")->setCurrentIndex(1);
        // The mark belongs to the alarm, not the control, so it returns when alarm 2 is shown
        // again.
        QVERIFY(EditWindow::isRed(c<QCheckBox>("LogicAlarmEnabled")));
        w->Apply();
        QCOMPARE(M.Alarm[2], QString("1"));
        // Flags are kept per alarm, so only the edited one is raised.
        QVERIFY(M.AlarmChanged[2] && !M.AlarmChanged[1]);
    }

    void cancelChanges() {
        c<QRadioButton>("AMSet")->click();
        // Queued first, because CancelChanges asks its question before it returns.
        ui->answer(Answer::Yes);
        w->CancelChanges();
        QCOMPARE(ui->messages()[0].title, QString("ALARM/REMOTE BASE CANCEL CHANGES"));
        QVERIFY(c<QRadioButton>("FMSet")->isChecked());
        QVERIFY(!EditWindow::isRed(c<QGroupBox>("ModeFrame")));
        QCOMPARE(M.AlarmsRemoteUnapplied, int16_t(-1));
    }
};

QTEST_MAIN(AlarmsRemoteTest)
#include "alarmsremote_test.moc"
