// The DTMF memories window: the memory check (spacing, counting, refusals), the terminator
// warning and refusal, the parameters, the key list and Apply's flags.
#include "editors/DTMF.h"
#include "ScriptedUi.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace tlx;
using namespace tlx::editors;

// Tests the window's twenty key memories and its two timing parameters. Entering a memory makes it
// the active one and enables the key list; leaving it runs a check that spaces the keys, counts
// them and may refuse them. Most tests therefore set the focus, change the text, call leave() and
// read ui->messages(). Apply() checks again before it copies to M and raises flags for what
// changed.
class DTMFTest : public QObject {
    Q_OBJECT
    std::unique_ptr<DTMF> w;
    std::unique_ptr<test::ScriptedUi> ui;
    QLineEdit* box(const QString& n) { return w->findChild<QLineEdit*>(n); }
    // Memories count from 1, in the control names as in M.DTMF.
    QLineEdit* memory(int i) { return box("DTMFSet" + QString::number(i)); }
    // Takes the focus from the box being edited so that its check runs; nothing is applied.
    void leave() { w->findChild<QPushButton*>("Apply")->setFocus(); }

private slots:
    void init() {
        M = Model{};
        // The words "NONE STORED" mark a memory without keys. Memory 7 alone gets keys, so the
        // tests can use the others as empty ones.
        for (int i = 1; i <= 20; ++i) M.DTMF[i] = "NONE STORED";
        M.DTMF[7] = "1 2 3";
        M.DTMFDur = "50";
        M.DTMFDelay = "60";
        M.Terminator = "#";
        M.FileSaved = true;
        ui = std::make_unique<test::ScriptedUi>();
        w = std::make_unique<DTMF>();
        w->show();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    void cleanup() { w.reset(); ui.reset(); }

    void afterLoad() {
        QCOMPARE(memory(7)->text(), QString("1 2 3"));
        QCOMPARE(memory(1)->text(), QString("NONE STORED"));
        // The key list needs a memory to insert into, so it stays disabled until one gets the
        // focus.
        QVERIFY(!w->keyList()->isEnabled());
        QCOMPARE(w->keyList()->count(), 16);
        QCOMPARE(M.DTMFUnapplied, int16_t(-1));
    }

    void typedKeysAreSpacedAndCounted() {
        memory(3)->setFocus();
        QVERIFY(memory(3)->text().isEmpty());  // "NONE STORED" is emptied on entry
        QVERIFY(EditWindow::isRed(memory(3)));
        // Emptying the box on entry already counts as an edit, even before a key is typed.
        QCOMPARE(M.DTMFUnapplied, int16_t(1));
        QVERIFY(w->keyList()->isEnabled());
        QTest::keyClicks(memory(3), "12ab");
        QCOMPARE(w->digitCounter()->text(), QString("0"));  // not yet spaced
        leave();
        // Leaving turns the keys into capitals and puts one blank between them, so "12ab" becomes
        // "1 2 A B", and the counter then shows 4 keys.
        QCOMPARE(memory(3)->text(), QString("1 2 A B"));
        QCOMPARE(w->digitCounter()->text(), QString("4"));
        QVERIFY(ui->messages().isEmpty());
        QVERIFY(!w->keyList()->isEnabled());
        w->Apply();
        QCOMPARE(M.DTMF[3], QString("1 2 A B"));
        QVERIFY(M.DTMFChanged[3]);
        // Memory 7 and the two parameters were loaded but not edited, so their flags must stay
        // down.
        QVERIFY(!M.DTMFChanged[7] && !M.DTMFDurChanged && !M.DTMFDelayChanged);
        QVERIFY(!M.FileSaved);
    }

    void badMemoriesAreRefused_data() {
        QTest::addColumn<QString>("typed");
        // E is not a DTMF key; the letters stop at D. The other row has valid keys but one more
        // than the ten allowed.
        QTest::newRow("no key") << "12E";
        QTest::newRow("eleven keys") << "12345678901";
    }
    void badMemoriesAreRefused() {
        QFETCH(QString, typed);
        memory(5)->setFocus();
        memory(5)->setText(typed);
        leave();
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages()[0].text, QString("Invalid DTMF String or DTMF String contains more characters than 10"));
        QCOMPARE(ui->messages()[0].title, QString("DTMF Memory 5"));
        QCOMPARE(QApplication::focusWidget(), memory(5));
        // A refused memory stays active, so the key list remains usable for mending it.
        QVERIFY(w->keyList()->isEnabled());
    }

    void tenKeysPass() {
        memory(5)->setFocus();
        memory(5)->setText("1234567890");
        leave();
        QVERIFY(ui->messages().isEmpty());
        // The limit counts keys and not characters: ten keys with nine blanks make 19 characters
        // and still pass.
        QCOMPARE(memory(5)->text(), QString("1 2 3 4 5 6 7 8 9 0"));
    }

    void leftEmptyGetsNoneStoredBack() {
        memory(2)->setFocus();
        leave();
        QCOMPARE(memory(2)->text(), QString("NONE STORED"));
        QVERIFY(!EditWindow::isRed(memory(2)));
        // The box equals the model again and loses its red, yet the mark raised on entry is not
        // taken back.
        QCOMPARE(M.DTMFUnapplied, int16_t(1));
    }

    void currentTerminatorWarnsOnceAndIsStored() {
        memory(4)->setFocus();
        // The "#" is the terminator set in init(). That brings a warning, but the value is kept.
        memory(4)->setText("1#2");
        leave();
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages()[0].title, QString("DTMF Strings"));
        QCOMPARE(ui->messages()[0].text, QString("*** WARNING  WARNING  WARNING ***\r\nThe DTMF string contains the "
            "character that is presently defined as your DTMF Terminator ('#')\r\n\r\nChange the Terminator before "
            "trying to upload the new DTMF strings or else change the DTMF strings"));
        QVERIFY(QApplication::focusWidget() != memory(4));  // the focus moved on
        w->Apply();
        QCOMPARE(ui->messages().size(), 1);  // not shown again for the same value
        QCOMPARE(M.DTMF[4], QString("1 # 2"));
    }

    void pendingTerminatorIsRefused() {
        // Set after the window has loaded, so the check has to read the pending terminator from M
        // when it runs. A match with it is refused, where a match with the current one just warns.
        M.NewTerminator = "A";
        memory(4)->setFocus();
        memory(4)->setText("1A");
        leave();
        QCOMPARE(ui->messages().size(), 1);
        QVERIFY(ui->messages()[0].text.endsWith("('A')"));
        QCOMPARE(ui->messages()[0].title, QString("DTMF Memory 4"));
        w->Apply();
        // Apply() checks the memory again and may report it before its own failure message, so the
        // test looks at the last one.
        QCOMPARE(ui->messages().last().title, QString("APPLY FAIL"));
        QCOMPARE(M.DTMF[4], QString("NONE STORED"));
    }

    void keyListInsertsIntoTheActiveMemory() {
        memory(9)->setFocus();
        w->keyList()->setFocus();  // the list does not validate: memory 9 stays active
        w->keyList()->setCurrentRow(10);  // "*"
        w->insertSelectedKey();
        w->keyList()->setCurrentRow(0);
        w->insertSelectedKey();
        QCOMPARE(memory(9)->text(), QString("*  1"));  // blanks are added even next to blanks
        // The counter counts keys and not characters: the text is four characters long but holds
        // two keys.
        QCOMPARE(w->digitCounter()->text(), QString("2"));
        QCOMPARE(w->activeMemory(), 9);
        QVERIFY(ui->messages().isEmpty());
    }

    void parameters_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");     // the box afterwards
        QTest::addColumn<QString>("title");     // empty: accepted
        QTest::newRow("duration 0") << "DTMFDurSet" << "0" << "0" << "DTMF Paramters: Duration";
        QTest::newRow("duration 256") << "DTMFDurSet" << "256" << "256" << "DTMF Paramters: Duration";
        QTest::newRow("duration 255") << "DTMFDurSet" << "255" << "255" << "";
        // An emptied box is filled with the lower limit, 1, and passes, while a typed 0 is
        // refused.
        QTest::newRow("delay emptied") << "DTMFDelaySet" << "" << "1" << "";
        QTest::newRow("delay 1") << "DTMFDelaySet" << "1" << "1" << "";
        QTest::newRow("delay 256") << "DTMFDelaySet" << "256" << "256" << "DTMF Paramters: Delay";
    }
    void parameters() {
        QFETCH(QString, control); QFETCH(QString, value); QFETCH(QString, shown); QFETCH(QString, title);
        QLineEdit* b = box(control);
        b->setFocus();
        b->setText(value);
        leave();
        // A refused number stays as it was typed, so 0 and 256 are still there to be mended.
        QCOMPARE(b->text(), shown);
        if (title.isEmpty()) { QVERIFY(ui->messages().isEmpty()); return; }
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages()[0].title, title);
        QVERIFY(ui->messages()[0].text.endsWith("Must be integer number between 1 and 255"));
    }

    void cancelChanges() {
        memory(7)->setText("9");
        ui->answer(Answer::Yes);
        // Goes through the button, so its connection to the cancel question is tested too. The
        // answer must already be queued by then.
        w->findChild<QPushButton*>("Cancel")->click();
        QCOMPARE(ui->messages()[0].title, QString("DTMF CANCEL CHANGES"));
        QVERIFY(ui->messages()[0].text.startsWith("This will cancel all DTMF changes made since your last DTMF 'Apply' "
                                                  "or DTMF 'Cancel Changes'\r\n\r\n"));
        QCOMPARE(memory(7)->text(), QString("1 2 3"));
        QCOMPARE(M.DTMFUnapplied, int16_t(-1));
    }

    void applyWithNothingChangedKeepsTheFileSaved() {
        // With no edit and no flag standing, Apply() must leave the file marked as saved.
        w->Apply();
        QVERIFY(M.FileSaved);
    }
};

QTEST_MAIN(DTMFTest)
#include "dtmf_test.moc"
