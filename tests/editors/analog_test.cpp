// The Analog window: channel and reference checks, the trip value's sign, the alarm selector and
// the meter-alarm enables derived by Apply.
#include "editors/Analog.h"
#include "ScriptedUi.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace tlx;
using namespace tlx::editors;

// Edits a real Analog window through its named boxes and lists, then checks the global model M,
// the recorded messages and the page on show. The window has a page for each of eight channels
// and, at index 8, one for the reference voltage and the meter alarms. Values are checked when a
// box loses the focus and again by Apply, which alone moves edits into M and raises the Changed
// flags. The model must be filled before the window is built, as init does.
class AnalogTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Analog> w;
    std::unique_ptr<test::ScriptedUi> ui;
    // Channel boxes end in their channel number, so RealLowSetting3 belongs to channel 3 on page
    // index 2.
    QLineEdit* box(const QString& n) { return w->findChild<QLineEdit*>(n); }
    QComboBox* list(const QString& n) { return w->findChild<QComboBox*>(n); }
    // Moves the focus without clicking, so only the check of the box just left is run.
    void leave() { w->findChild<QPushButton*>("Apply")->setFocus(); }

private slots:
    void init() {
        M = Model{};
        for (int m = 1; m <= 8; ++m) {
            M.Meter[m] = QString::number(m % 7);
            // Four different values, so a box wired to the wrong field would show.
            M.RealLow[m] = "10"; M.MeterLow[m] = "20"; M.RealHigh[m] = "30"; M.MeterHigh[m] = "40";
        }
        M.Vref = "500";
        for (int a = 1; a <= 10; ++a) {
            // Types run 1, 2, 0 and round again, so alarms 3, 6 and 9 start as None and the others
            // have a type. Trip values are 101 to 110, which tells from the box alone which alarm
            // is on show.
            M.MeterAlarmType[a] = QString::number(a % 3);
            M.MeterNum[a] = QString::number(a % 9);
            M.MeterSetPoint[a] = QString::number(100 + a);
            M.MeterMacro[a] = QString::asprintf("%02d", a + 10);
        }
        M.FileSaved = true;
        ui = std::make_unique<test::ScriptedUi>();
        w = std::make_unique<Analog>();
        w->show();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    void cleanup() { w.reset(); ui.reset(); }

    // The rows sit at the limits or one past them: 520 passes and 521 fails. A leading A counts as
    // a minus sign, so A35001 fails on its size, one over 35000.
    void boxLimits_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("title");  // empty: accepted
        QTest::addColumn<QString>("text");
        QTest::newRow("real low 32768") << "RealLowSetting1" << "32768" << "Real Low" << "Real Low invalid, must be between 0 and 32767";
        QTest::newRow("meter high 32768") << "MeterHighSetting1" << "32768" << "Meter High" << "Meter High invalid, must be between 0 and 32767";
        QTest::newRow("real high 32767") << "RealHighSetting1" << "32767" << "" << "";
        QTest::newRow("vref 521") << "VrefSetting" << "521" << "VREF" << "VREF invalid, must be between 0 and 520";
        QTest::newRow("vref 520") << "VrefSetting" << "520" << "" << "";
        QTest::newRow("trip A35001") << "MeterSetPointSet" << "A35001" << "Meter Trip Value"
            << "Trip Value invalid, must be between 0 and 35000 with a leading 'A' allowed to indicate negative";
        QTest::newRow("trip a150") << "MeterSetPointSet" << "a150" << "" << "";
    }
    void boxLimits() {
        QFETCH(QString, control); QFETCH(QString, value); QFETCH(QString, title); QFETCH(QString, text);
        // Names ending in 1 are on the first page, which is already open. The other boxes are on
        // page index 8, and a box on a hidden page can't take the focus.
        if (!control.endsWith('1')) w->pages()->setCurrentIndex(8);
        QLineEdit* b = box(control);
        b->setFocus();
        b->setText(value);
        leave();
        if (title.isEmpty()) { QVERIFY(ui->messages().isEmpty()); return; }
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages()[0].title, title);
        QCOMPARE(ui->messages()[0].text, text);
        // A refused box gets the focus back, even though leave() had moved it to Apply.
        QCOMPARE(QApplication::focusWidget(), b);
    }

    // A typed minus turns into A wherever it stands. "1-5" therefore becomes "1A5", and only the
    // check on leaving refuses it, as the sign must come first.
    void tripValueSignAndCase() {
        w->pages()->setCurrentIndex(8);
        QLineEdit* b = box("MeterSetPointSet");
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, "-150");
        QCOMPARE(b->text(), QString("A150"));
        leave();
        QVERIFY(ui->messages().isEmpty());
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, "1-5");
        QCOMPARE(b->text(), QString("1A5"));
        leave();
        QCOMPARE(ui->messages().size(), 1);
        // setText sends no key events, so the small a gets past the typing rules and Apply has to
        // make it a capital.
        b->setText("a150");
        w->Apply();
        QCOMPARE(M.MeterSetPoint[1], QString("A150"));  // kept in capitals
        QVERIFY(M.MeterAlarmChanged[1]);
    }

    void lettersCannotBeTypedIntoNumberBoxes() {
        QLineEdit* b = box("RealLowSetting1");
        b->setFocus();
        b->selectAll();
        // Real key events are needed here, since the filter works on typing: the x is dropped and
        // 12 remains.
        QTest::keyClicks(b, "1x2");
        QCOMPARE(b->text(), QString("12"));
    }

    void emptiedBoxBecomesZero() {
        QLineEdit* b = box("MeterLowSetting1");
        b->setFocus();
        b->setText(" ");
        leave();
        QCOMPARE(b->text(), QString("0"));
    }

    void applyRechecksTheChannelEditedLast() {
        w->pages()->setCurrentIndex(2);
        // The box never had the focus, so its check on leaving can't have caught 40000; Apply must
        // find it.
        box("RealLowSetting3")->setText("40000");
        w->pages()->setCurrentIndex(8);
        w->Apply();
        QCOMPARE(ui->messages()[0].title, QString("Real Low"));
        // Two boxes come in order: first the reason, then the notice that Apply failed. The window
        // also turns back to the page with the bad value.
        QCOMPARE(ui->messages()[1].title, QString("APPLY FAIL"));
        QCOMPARE(w->pages()->currentIndex(), 2);
        box("RealLowSetting3")->setText("11");
        w->Apply();
        QCOMPARE(M.RealLow[3], QString("11"));
        QVERIFY(M.AnalogChanged[3]);
        // Entry 9 stands for the reference voltage, which was not edited.
        QVERIFY(!M.AnalogChanged[9]);
    }

    // The reference has its own flag after the eight channels, so changing it alone must not mark
    // any channel as changed.
    void vrefAloneRaisesEntryNine() {
        box("VrefSetting")->setText("400");
        w->Apply();
        QVERIFY(M.AnalogChanged[9]);
        for (int m = 1; m <= 8; ++m) QVERIFY(!M.AnalogChanged[m]);
        QVERIFY(!M.FileSaved);
    }

    void alarmSelectorKeepsEditsAndTheEditState() {
        auto* selector = list("MeterAlarmNumSet");
        selector->setCurrentIndex(1);  // alarm 2
        QCOMPARE(box("MeterSetPointSet")->text(), QString("102"));
        box("MeterSetPointSet")->setText("77");
        // Row 4 is alarm 5, whose stored trip value is 105. The 77 typed for alarm 2 must wait in
        // the window, not follow the selector.
        selector->setCurrentIndex(4);
        QCOMPARE(box("MeterSetPointSet")->text(), QString("105"));
        // Still the value set by the edit, not -1, though the alarm now on show is unedited.
        QCOMPARE(M.AnalogUnapplied, int16_t(6));
        selector->setCurrentIndex(1);
        QVERIFY(EditWindow::isRed(box("MeterSetPointSet")));
        QCOMPARE(box("MeterSetPointSet")->text(), QString("77"));
    }

    // init never sets MeterAlarmEnabled. Apply works it out for all ten alarms from the type,
    // where "0" means off, so alarm 2 goes off when its type becomes None while alarm 1 stays on.
    void applyDerivesTheAlarmEnables() {
        auto* selector = list("MeterAlarmNumSet");
        selector->setCurrentIndex(1);            // alarm 2, type High
        list("MeterAlarmTypeSet")->setCurrentIndex(0);  // None
        w->Apply();
        QCOMPARE(M.MeterAlarmType[2], QString("0"));
        QVERIFY(M.MeterAlarmChanged[2]);
        QCOMPARE(M.MeterSetPoint[2], QString("102"));  // the rest stays stored
        for (int a = 1; a <= 10; ++a) QCOMPARE(M.MeterAlarmEnabled[a], M.MeterAlarmType[a] != "0");
        QVERIFY(!M.MeterAlarmEnabled[2] && M.MeterAlarmEnabled[1]);
    }

    void cancelChanges() {
        box("RealHighSetting5")->setText("1");
        // The answer must be waiting before CancelChanges asks. With Yes, the box is loaded again
        // from M and shows 30.
        ui->answer(Answer::Yes);
        w->CancelChanges();
        QCOMPARE(ui->messages()[0].title, QString("ANALOG CANCEL CHANGES"));
        QCOMPARE(box("RealHighSetting5")->text(), QString("30"));
        QCOMPARE(M.AnalogUnapplied, int16_t(-1));
    }
};

QTEST_MAIN(AnalogTest)
#include "analog_test.moc"
