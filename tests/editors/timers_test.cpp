// The Timers window on the offscreen platform: checks, defaults, colours, flags, Cancel Changes
// and its couplings, with a scripted user interface.
#include "editors/Timers.h"
#include "ScriptedUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace tlx;
using namespace tlx::editors;

namespace {

// Resets the whole model first, so change flags and counters left by an earlier test are gone,
// then gives ports 1 to 3 legal values. Several tests depend on these exact numbers as the
// "before" state, so changing one here can turn an edit into no change or a bad value into a good
// one.
void fillTimersModel() {
    M = Model{};
    for (int p = 1; p <= 3; ++p) {
        M.HangTime[p] = "50"; M.TimeOut[p] = "180"; M.IIDTime[p] = "10"; M.PIDTime[p] = "5";
        // Inactivity 0 on every port leaves the inactivity macro boxes disabled at load. The macro
        // is stored with a leading zero so that the load test can see "07" shown as "7".
        M.InActiveTime[p] = "0"; M.InActivityMacro[p] = "07"; M.DTMFTime[p] = "20";
        M.CTCSSTime[p] = "30"; M.KerchunkTime[p] = "500"; M.IDSpeakTime[p] = "60";
        M.AnnounceTime[p] = "600"; M.TailMessageNum[p] = "0"; M.TailCounter[p] = "3";
        M.AuxTime[p] = "15"; M.GeneralTimer[p] = "100"; M.GeneralTimerMacro[p] = "0" + QString::number(p);
        // In these three arrays the port is in the name and the index is the tail message number,
        // so p counts messages here. P2MessageNum[3] becomes "23": port 2, message 3.
        M.P1MessageNum[p] = "1" + QString::number(p);
        M.P2MessageNum[p] = "2" + QString::number(p);
        M.P3MessageNum[p] = "3" + QString::number(p);
    }
    // Port 2 alone gets a tail message, which enables its tail counter, announce timer and macro
    // list. Tests that need to type into those controls therefore use port 2.
    M.TailMessageNum[2] = "1";
    M.FanTime = "20"; M.FanSelect = "1"; M.XmtDelay = "250"; M.TimeoutLink = "0";
    // Starts as saved, so that a test can tell an Apply that changed something from one that found
    // nothing to store.
    M.FileSaved = true;
}

// Looks a control up by object name at any depth below w. A wrong name or type aborts the whole
// run with the name printed, so callers can use the result without a null check.
template <class T> T* child(QWidget* w, const QString& name) {
    auto* c = w->findChild<T*>(name);
    if (!c) qFatal("no control %s", qPrintable(name));
    return c;
}

} // namespace

// Drives a real Timers window through its named controls and compares the shared model M before
// and after Apply. Qt Test runs each private slot as a test, and a slot ending in _data supplies
// the rows for its namesake. init and cleanup surround every row, so edits, messages and flags do
// not carry over from one row to the next.
class TimersTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Timers> w;
    std::unique_ptr<test::ScriptedUi> ui;

    // The field checks run when focus leaves a box, so this moves the focus and then drains the
    // event queue. Without the second step a test could look at the messages before queued work
    // has been done.
    void leaveTo(QWidget* target) { target->setFocus(); QCoreApplication::processEvents(); }
    QLineEdit* box(const QString& n) { return child<QLineEdit>(w.get(), n); }
    QPushButton* applyButton() { return child<QPushButton>(w.get(), "Apply"); }

private slots:
    void init() {
        // The model must be filled before the window is built, because the tests expect the boxes
        // to show these values from the start. The scripted interface is also in place before the
        // window exists.
        fillTimersModel();
        ui = std::make_unique<test::ScriptedUi>();
        w = std::make_unique<Timers>();
        w->show();
        QApplication::setActiveWindow(w.get());
        // Focus changes and QApplication::focusWidget() depend on the window being active. If
        // activation times out, the test fails here and not later with a misleading focus error.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    // The window goes first, so the scripted interface outlives it. Left to the destructor the
    // order would be reversed, as members are destroyed from last to first.
    void cleanup() { w.reset(); ui.reset(); }

    void loadShowsModelAllBlack() {
        // -1 means that nothing is waiting for Apply. Any edit moves it off -1, and a successful
        // Apply or a confirmed cancel brings it back.
        QCOMPARE(M.TimersUnapplied, int16_t(-1));
        QCOMPARE(box("HangTimer1")->text(), QString("50"));
        QVERIFY(!EditWindow::isRed(box("HangTimer1")));
        QCOMPARE(child<QComboBox>(w.get(), "InActivityMacroSet1")->currentText(), QString("7"));
        QVERIFY(!child<QComboBox>(w.get(), "InActivityMacroSet1")->isEnabled());  // inactivity 0
        QVERIFY(child<QCheckBox>(w.get(), "FanSelect")->isChecked());
        QCOMPARE(w->currentPort(), 1);
    }

    // Each value is just above the limit it tests, such as 256 against 255 or 6001 against 6000.
    // The last character of the control name must be the port number, because the test reads the
    // page from it.
    void badValueRefusedWithItsMessage_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("hang") << "HangTimer1" << "256"
            << "Invalid Hang Timer, must be whole number between 0 and 255" << "Port 1: Hang Timer";
        QTest::newRow("timeout") << "TimeOutTimer1" << "32768"
            << "Invalid Timeout Timer, must be between 0 and 32767" << "Port 1: Timeout Timer";
        QTest::newRow("dtmf") << "DTMFTimer1" << "100" << "Invalid DTMF Timer, must be between 0 and 99"
            << "Port 1: DTMF Mute Timer";
        QTest::newRow("kerchunk") << "KerchunkTimer1" << "6001"
            << "Invalid Kerchunk Timer, must be between 1 and 6000" << "Port 1: Kerchunk Timer";
        // This limit is not fixed: it follows port 1's PIDTime, which the fixture sets to "5". A
        // larger fixture value could make 301 acceptable and break this row.
        QTest::newRow("id speech above pending id") << "IDSpeakTimer1" << "301"
            << "Invalid Pending ID Speech Timer, cannot be more than value of Pending ID Timer"
            << "Port 1: Pending ID Speech Timer";
        // Uses port 2 because AnnounceTimer1 is disabled while port 1 has no tail message, and a
        // disabled box cannot take the focus.
        QTest::newRow("announce, port 2") << "AnnounceTimer2" << "3601"
            << "TailMessage Timer invalid, must be between 0 and 3600" << "Port 2: TailMessage Timer";
    }
    void badValueRefusedWithItsMessage() {
        QFETCH(QString, control); QFETCH(QString, value); QFETCH(QString, text); QFETCH(QString, title);
        const QString port = control.right(1);
        // Pages 0 to 2 hold ports 1 to 3 and page 3 is "Global", hence the minus one. The page has
        // to be in front before its box can take the focus.
        w->pages()->setCurrentIndex(port.toInt() - 1);
        QLineEdit* b = box(control);
        b->setFocus();
        b->setText(value);
        // Red marks text that differs from the model, not text that is wrong: the valid "050"
        // turns red in a later test too.
        QVERIFY(EditWindow::isRed(b));
        // Focus must go to another box or no check runs. The timeout timer is the usual
        // destination, and when it is itself under test the hang timer takes its place.
        leaveTo(box("TimeOutTimer" + port) == b ? box("HangTimer" + port) : box("TimeOutTimer" + port));
        // Exactly one message also shows that handing the focus back to the bad box does not set
        // off a second check.
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages()[0].text, text);
        QCOMPARE(ui->messages()[0].title, title);
        QCOMPARE(ui->messages()[0].icon, Icon::Exclamation);
        QCOMPARE(QApplication::focusWidget(), b);
    }

    void globalMessages() {
        // Aux timer 2 and general timer 3 name their number; the tail counter has its own text.
        box("AuxTimer2")->setFocus();
        // 40000 is above the limit of 32767. The message is expected on leaving the box, not while
        // typing.
        box("AuxTimer2")->setText("40000");
        leaveTo(box("FanTimer"));
        box("GeneralTimerSet3")->setText("99999");
        // Still one message although general timer 3 already holds 99999: setting the text alone
        // does not report it.
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages()[0].title, QString("Aux Audio Timer 2"));
        // The refused box gets a legal value first. Otherwise leaving it for the general timer
        // would report it again and upset the count.
        box("AuxTimer2")->setText("4");
        box("GeneralTimerSet3")->setFocus();
        leaveTo(box("FanTimer"));
        QCOMPARE(ui->messages().size(), 2);
        QCOMPARE(ui->messages()[1].text, QString("General Timer invalid, must be between 0 and 32767"));
        QCOMPARE(ui->messages()[1].title, QString("General Timer 3"));
        box("GeneralTimerSet3")->setText("9");
        w->pages()->setCurrentIndex(1);
        box("TailCounterSet2")->setFocus();
        // The tail counter stops at 254, one lower than the hang timer, so 255 is the first value
        // refused.
        box("TailCounterSet2")->setText("255");
        leaveTo(box("AnnounceTimer2"));
        QCOMPARE(ui->messages().last().text, QString("Tail Counter Port 2 invalid.  Must be between 0 and 254"));
        QCOMPARE(ui->messages().last().title, QString("Tail Counter"));
    }

    void emptiedBoxGetsItsDefault() {
        QLineEdit* b = box("HangTimer1");
        b->setFocus();
        b->setText("");
        leaveTo(box("TimeOutTimer1"));
        // An empty box is filled with its default on leaving, before the range check. For the hang
        // timer 0 lies within 0 to 255, so there is no message.
        QCOMPARE(b->text(), QString("0"));
        QVERIFY(ui->messages().isEmpty());
        QCOMPARE(M.TimersUnapplied, int16_t(1));
        // The kerchunk timer's default lies outside its range and is refused at once.
        QLineEdit* k = box("KerchunkTimer1");
        k->setFocus();
        k->setText("");
        leaveTo(box("TimeOutTimer1"));
        QCOMPARE(k->text(), QString("0"));
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(QApplication::focusWidget(), k);
    }

    // Values are compared and stored as text. "050" and "50" are the same number but count as a
    // change, and the model receives "050" exactly as typed, without the zero being removed.
    void applyCommitsRaisesFlagsAndTurnsBlack() {
        box("HangTimer2")->setText("050");  // differs as text from "50"
        QVERIFY(EditWindow::isRed(box("HangTimer2")));
        QCOMPARE(M.TimersUnapplied, int16_t(1));
        w->Apply();
        QVERIFY(ui->messages().isEmpty());
        QCOMPARE(M.HangTime[2], QString("050"));
        QVERIFY(M.HangTimeChanged[2]);
        QVERIFY(!M.HangTimeChanged[1] && !M.HangTimeChanged[3]);
        QVERIFY(!M.FileSaved);
        QCOMPARE(M.TimersUnapplied, int16_t(-1));
        QVERIFY(!EditWindow::isRed(box("HangTimer2")));
    }

    // Two separate questions are answered differently here. Touching a box makes Apply necessary
    // even if the old text returns, while Apply raises a flag and clears FileSaved only for a
    // value that differs from the model.
    void changedBackStillNeedsApplyButRaisesNothing() {
        box("HangTimer1")->setText("51");
        box("HangTimer1")->setText("50");
        QVERIFY(!EditWindow::isRed(box("HangTimer1")));
        QCOMPARE(M.TimersUnapplied, int16_t(1));
        w->Apply();
        QVERIFY(!M.HangTimeChanged[1]);
        QVERIFY(M.FileSaved);
    }

    // Each box of the page "Global", edited and applied, is stored, raises its own flag and marks
    // the file unsaved.
    void globalBoxIsStoredAndFlagged_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("value");
        // The values are large but accepted, and differ from the fixture's, so Apply has a real
        // change to store. The fan timer gets 255 where the others get 32767.
        for (const char* c : {"AuxTimer1", "AuxTimer2", "AuxTimer3", "FanTimer", "XmtDelaySet",
                              "GeneralTimerSet1", "GeneralTimerSet2", "GeneralTimerSet3"})
            QTest::newRow(c) << c << (QString(c) == "FanTimer" ? "255" : "32767");
    }
    void globalBoxIsStoredAndFlagged() {
        QFETCH(QString, control); QFETCH(QString, value);
        struct Target { QString control; QString* stored; bool* flag; };
        // Pairs each control with the addresses of its model field and flag. The loop below can
        // then check all eight flags, so an edit that also raised a neighbour's flag would fail.
        const std::vector<Target> targets = {
            {"AuxTimer1", &M.AuxTime[1], &M.AuxTimeChanged[1]},
            {"AuxTimer2", &M.AuxTime[2], &M.AuxTimeChanged[2]},
            {"AuxTimer3", &M.AuxTime[3], &M.AuxTimeChanged[3]},
            {"FanTimer", &M.FanTime, &M.FanTimeChanged},
            {"XmtDelaySet", &M.XmtDelay, &M.XmtDelayChanged},
            {"GeneralTimerSet1", &M.GeneralTimer[1], &M.GeneralTimerChanged[1]},
            {"GeneralTimerSet2", &M.GeneralTimer[2], &M.GeneralTimerChanged[2]},
            {"GeneralTimerSet3", &M.GeneralTimer[3], &M.GeneralTimerChanged[3]},
        };
        w->pages()->setCurrentIndex(3);
        QLineEdit* b = box(control);
        b->setFocus();
        b->setText(value);
        // The box still has the focus when the button is clicked, so this covers the whole route:
        // the box's own check first, then the click, then Apply.
        QTest::mouseClick(applyButton(), Qt::LeftButton);
        QVERIFY(ui->messages().isEmpty());
        for (const Target& t : targets) {
            QCOMPARE(*t.flag, t.control == control);
            if (t.control == control) QCOMPARE(*t.stored, value);
        }
        QVERIFY(!M.FileSaved);
        QCOMPARE(M.TimersUnapplied, int16_t(-1));
    }

    void fanModeAloneRaisesOnlyItsFlag() {
        child<QCheckBox>(w.get(), "FanSelect")->click();
        // The fan mode is not tied to a port, and its edit leaves 0 here. That already counts as
        // unapplied, so tests for pending changes must compare with -1, not with 0.
        QCOMPARE(M.TimersUnapplied, int16_t(0));
        w->Apply();
        QCOMPARE(M.FanSelect, QString("0"));
        QVERIFY(M.FanSelectChanged);
        QVERIFY(!M.FanTimeChanged && !M.TimeoutLinkChanged);
    }

    void generalTimerMacroRaisesTheTimersFlag() {
        // The macro list starts at 1, so index 44 is macro 45.
        child<QComboBox>(w.get(), "GeneralTimerMacroSet2")->setCurrentIndex(44);
        QCOMPARE(M.TimersUnapplied, int16_t(0));
        w->Apply();
        QCOMPARE(M.GeneralTimerMacro[2], QString("45"));
        // The macro has no flag of its own here: changing it raises the flag of general timer 2,
        // although that timer's value is untouched.
        QVERIFY(M.GeneralTimerChanged[2]);
        QVERIFY(!M.GeneralTimerChanged[1] && !M.GeneralTimerChanged[3]);
    }

    void tailMessageCouplings() {
        // Port 2 has tail message 1: its controls are enabled and show P2MessageNum(1).
        auto* list2 = child<QComboBox>(w.get(), "TailMessageNumSet2");
        auto* macro2 = child<QComboBox>(w.get(), "MessageNumSet2");
        QVERIFY(macro2->isEnabled());
        QCOMPARE(macro2->currentText(), QString("21"));
        QVERIFY(!child<QComboBox>(w.get(), "MessageNumSet1")->isEnabled());
        QVERIFY(!box("TailCounterSet1")->isEnabled() && !box("AnnounceTimer1")->isEnabled());
        // Switching to message 3 shows the macro of message 3; changing it changes only that one.
        list2->setCurrentIndex(3);
        QCOMPARE(macro2->currentText(), QString("23"));
        macro2->setCurrentIndex(59);
        w->Apply();
        QCOMPARE(M.TailMessageNum[2], QString("3"));
        QCOMPARE(M.P2MessageNum[3], QString("60"));
        QCOMPARE(M.P2MessageNum[1], QString("21"));
        // MessageNumChanged is indexed by port, not by message. The edit was to message 3 of port
        // 2, and element 2 is the one raised.
        QVERIFY(M.MessageNumChanged[2] && !M.MessageNumChanged[1]);
        // "NONE" disables the three and keeps their values.
        list2->setCurrentIndex(0);
        QVERIFY(!macro2->isEnabled() && !box("TailCounterSet2")->isEnabled());
        w->Apply();
        QCOMPARE(M.TailMessageNum[2], QString("0"));
        QCOMPARE(M.P2MessageNum[3], QString("60"));
    }

    // The macro list follows the timer text at once, with no need to leave the box or apply. Any
    // test that uses the list must first give the timer a value other than 0.
    void inactivityTimerEnablesItsMacro() {
        auto* macro = child<QComboBox>(w.get(), "InActivityMacroSet1");
        box("InactiveTimer1")->setText("5");
        QVERIFY(macro->isEnabled());
        box("InactiveTimer1")->setText("0");
        QVERIFY(!macro->isEnabled());
    }

    void applyRechecksTheCurrentPort() {
        // Edited on page "Port 2", then page "Global": Apply re-checks port 2's hang timer.
        w->pages()->setCurrentIndex(1);
        // Set without giving the box the focus, so no check on leaving comes into play and Apply
        // itself has to find the bad value.
        box("HangTimer2")->setText("300");
        w->pages()->setCurrentIndex(3);
        // Moving to "Global" does not change the current port. This is what lets Apply find the
        // error on a page that is no longer in front.
        QCOMPARE(w->currentPort(), 2);
        w->Apply();
        QCOMPARE(ui->messages().size(), 2);
        QCOMPARE(ui->messages()[0].title, QString("Port 2: Hang Timer"));
        QCOMPARE(ui->messages()[1].text, QString("Changes were NOT applied due to errors"));
        QCOMPARE(ui->messages()[1].title, QString("APPLY FAIL"));
        QCOMPARE(M.HangTime[2], QString("50"));
        QVERIFY(!M.HangTimeChanged[2]);
        QCOMPARE(w->pages()->currentIndex(), 1);  // brought into view
    }

    void refusedValueNeverReachesTheModel() {
        // A bad value left through Cancel Changes (answered No), then another field edited:
        // Apply still refuses the bad one.
        QLineEdit* hang = box("HangTimer1");
        hang->setFocus();
        hang->setText("999");
        // The answer has to be supplied before the click, because the question is asked while the
        // click is being handled.
        ui->answer(Answer::No);
        child<QPushButton>(w.get(), "CancelChanges")->setFocus();
        child<QPushButton>(w.get(), "CancelChanges")->click();
        child<QCheckBox>(w.get(), "TimeoutLinkSet")->click();
        w->Apply();
        QCOMPARE(M.HangTime[1], QString("50"));
        // Apply is all or nothing: the valid link change is held back too, because another field
        // failed.
        QVERIFY(!M.HangTimeChanged[1] && !M.TimeoutLinkChanged);
        QCOMPARE(ui->messages().last().title, QString("APPLY FAIL"));
    }

    void cancelChangesBothAnswers() {
        box("TimeOutTimer3")->setText("200");
        ui->answer(Answer::No);
        w->CancelChanges();
        QCOMPARE(ui->messages()[0].text, QString("This will cancel all Timer changes made since your last Timer "
            "'Apply' or Timer 'Cancel'\r\n\r\nYes to proceed, No to return to editing without cancelling"));
        QCOMPARE(ui->messages()[0].title, QString("TIMER CANCEL CHANGES"));
        QCOMPARE(ui->messages()[0].buttons, Buttons::YesNo);
        QCOMPARE(ui->messages()[0].defaultButton, std::optional<Answer>(Answer::No));  // Enter keeps the edits
        QCOMPARE(box("TimeOutTimer3")->text(), QString("200"));
        // One edit on port 3 gives 2, while two edits on port 1 give 1 in an earlier test. The
        // value is therefore not a count of edits. Answering No leaves it as it was.
        QCOMPARE(M.TimersUnapplied, int16_t(2));
        ui->answer(Answer::Yes);
        w->CancelChanges();
        // Yes reloads the box from the model, which still holds the fixture's "180" because
        // nothing was applied.
        QCOMPARE(box("TimeOutTimer3")->text(), QString("180"));
        QVERIFY(!EditWindow::isRed(box("TimeOutTimer3")));
        QCOMPARE(M.TimersUnapplied, int16_t(-1));
        QVERIFY(!M.TimeOutChanged[3]);
    }

    // Apply by the mouse or by its access key from a box that fails its check: the box's own
    // message, no click, no "APPLY FAIL".
    void applyWithABadBoxDoesNotApply_data() {
        QTest::addColumn<bool>("accessKey");
        QTest::newRow("mouse") << false;
        QTest::newRow("Alt+A") << true;
    }
    void applyWithABadBoxDoesNotApply() {
        QFETCH(bool, accessKey);
        QLineEdit* hang = box("HangTimer1");
        hang->setFocus();
        hang->setText("999");
        // A valid change made alongside the bad one. If Apply ran in spite of the bad box, this is
        // the change that could reach the model.
        child<QCheckBox>(w.get(), "TimeoutLinkSet")->setChecked(true);
        hang->setFocus();
        if (accessKey) QTest::keyClick(hang, Qt::Key_A, Qt::AltModifier);
        else QTest::mouseClick(applyButton(), Qt::LeftButton);
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages()[0].title, QString("Port 1: Hang Timer"));
        QCOMPARE(ui->messages()[0].text, QString("Invalid Hang Timer, must be whole number between 0 and 255"));
        QVERIFY(!applyButton()->isDown());  // no click under way
        QVERIFY(!M.TimeoutLinkChanged);
        QCOMPARE(M.TimersUnapplied, int16_t(0));
        QCOMPARE(QApplication::focusWidget(), hang);
    }

    // The counterpart of the refused case: 255 is the highest legal hang time, so the check passes
    // and the focus may move to the button. The test ends while the button is still down, so it
    // makes no claim about the model.
    void accessKeyFromAGoodBoxGoesToApply() {
        QLineEdit* hang = box("HangTimer1");
        hang->setFocus();
        hang->setText("255");
        QTest::keyClick(hang, Qt::Key_A, Qt::AltModifier);
        QVERIFY(ui->messages().isEmpty());
        QCOMPARE(QApplication::focusWidget(), applyButton());
        QVERIFY(applyButton()->isDown());  // the key's click is under way
    }
};

// Supplies main with a QApplication, which widgets need. The moc include after it is required
// because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TimersTest)
#include "timers_test.moc"
