// The IDs window on the offscreen platform: the checks of the voice IDs, CW IDs and CW numbers with
// their texts, the lists that switch with the box focused and insert at its caret, the port that
// Apply re-checks, and the file marked unsaved by the flags that stand after Apply.
#include "editors/ID.h"
#include "ScriptedUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace tlx;
using namespace tlx::editors;

namespace {

// Joins n copies with single blanks and none at the ends, so the result has exactly n words. The
// limit rows use it for 22 and 23 words, and for 15 and 16 CW characters.
QString words(const QString& word, int n) {
    QStringList l;
    for (int i = 0; i < n; ++i) l << word;
    return l.join(' ');
}

// Fills the three ports alike with values that pass their checks, so a message in a test comes
// from what that test changed. The Extras are indexes into a list of twelve: "0" is the first
// entry and "11" the last.
void fillIDModel() {
    M = Model{};
    for (int p = 1; p <= 3; ++p) {
        M.VoiceID1[p] = "HELLO";
        M.VoiceID2[p] = "ONE TWO";
        M.VoiceID3[p] = "REPEATER";
        M.CWID1[p] = "D E";
        M.CWID2[p] = "D E";
        M.CWSpeed[p] = "20";
        M.CWTone1[p] = "800";
        M.CWTone2[p] = "0";
        M.SpeechEnable[p] = "1";
        M.ID1Extras[p] = "0";
        M.ID2Extras[p] = "3";
        M.ID3Extras[p] = "11";
    }
    M.FileSaved = true;
}

} // namespace

// Tests the voice IDs, CW IDs and CW numbers of three ports, one page for each. The focus steers
// the window: an ID box becomes the target of the word or CW list, and leaving a box runs its
// check. Tests show the page, focus the box, edit, then call leave() or Apply() and read
// ui->messages(). Apply() checks the port shown again and copies edits to M if nothing is refused.
class IDTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ID> w;
    std::unique_ptr<test::ScriptedUi> ui;

    // A wrong name or type ends the run at once with the name printed, so the callers need no null
    // check.
    template <class T> T* child(const QString& name) {
        auto* c = w->findChild<T*>(name);
        if (!c) qFatal("no control %s", qPrintable(name));
        return c;
    }
    // Returns the plain QWidget, so that a data row can name a one-line or a multi-line box in the
    // same column.
    QWidget* box(const QString& name) { return child<QWidget>(name); }
    // n is the number of the ID and p the port: voice(2, 3) is "VoiceID2Set3".
    QPlainTextEdit* voice(int n, int p) { return child<QPlainTextEdit>(QString("VoiceID%1Set%2").arg(n).arg(p)); }
    QLineEdit* line(const QString& name) { return child<QLineEdit>(name); }
    // Works for the two kinds of box used here. Anything that is not a QLineEdit is taken to be a
    // QPlainTextEdit without a further check, so a combo box must not be passed.
    static QString textOf(QWidget* b) {
        if (auto* e = qobject_cast<QLineEdit*>(b)) return e->text();
        return static_cast<QPlainTextEdit*>(b)->toPlainText();
    }
    // Replaces the whole text at once without key events, which lets a test enter what the
    // keyboard handling might hold back.
    static void type(QWidget* b, const QString& text) {
        if (auto* e = qobject_cast<QLineEdit*>(b)) e->setText(text);
        else static_cast<QPlainTextEdit*>(b)->setPlainText(text);
    }
    // Ports count from 1 and pages from 0.
    void showPort(int p) { w->pages()->setCurrentIndex(p - 1); }
    // Moves the focus to a control that runs the check of the box left.
    void leave() { child<QPushButton>("Apply")->setFocus(); }

private slots:
    void init() {
        fillIDModel();
        ui = std::make_unique<test::ScriptedUi>();
        w = std::make_unique<ID>();
        w->show();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    // Destroys the window while the scripted message boxes still exist; by declaration order alone
    // ui would go first.
    void cleanup() { w.reset(); ui.reset(); }

    void loadShowsTheModel() {
        QCOMPARE(w->windowTitle(), QString("ID Messages"));
        QCOMPARE(M.IDUnapplied, int16_t(-1));
        QCOMPARE(w->shownPort(), 1);
        // 0 means that no ID box has had the focus yet, so a list has nowhere to insert.
        QCOMPARE(w->listTarget(), 0);
        QCOMPARE(voice(2, 3)->toPlainText(), QString("ONE TWO"));
        QCOMPARE(line("CwTone2Set2")->text(), QString("0"));
        // The model holds "3" here, which picks the fourth entry; the "11" of ID3 picks the
        // twelfth, the last.
        QCOMPARE(child<QComboBox>("ID2ExtrasSet1")->currentText(), QString("Time Before ID"));
        QCOMPARE(child<QComboBox>("ID3ExtrasSet1")->currentText(), QString("Random Rotation"));
        QCOMPARE(child<QComboBox>("ID1ExtrasSet1")->count(), 12);
        QVERIFY(child<QCheckBox>("SpeechEnabled2")->isChecked());
        QVERIFY(!EditWindow::isRed(voice(1, 1)));
        // The vocabulary list shows, disabled; the CW list is hidden.
        QVERIFY(w->vocabList()->isVisibleTo(w.get()) && !w->vocabList()->isEnabled());
        QVERIFY(!w->cwList()->isVisibleTo(w.get()) && !w->cwList()->isEnabled());
        QVERIFY(w->wordCharLabel()->isVisibleTo(w.get()) && !w->cwCharLabel()->isVisibleTo(w.get()));
        QCOMPARE(w->wordCharLabel()->text(), QString("Words  (max 22)"));
    }

    // Each row holds one bad value and the exact text and title it must bring. They lie just past
    // a limit (23 words, 16 characters, speeds 4 and 51, tones 199 and 3501) or contain something
    // unknown. Emptied ID boxes are refused, whereas emptied number boxes are filled in, as
    // accepted_data shows.
    void refusals_data() {
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        // Voice IDs 2 and 3 share this text. The message of voice ID 1 writes "contents" with a
        // small c, so its row spells out its own.
        const QString voice2 = "Invalid Voice ID Contents or contains more than 22 words";
        const QString cw = "Invalid CW ID Contents or contains more than 15 characters";
        QTest::newRow("voice 1, unknown word") << 1 << "VoiceID1Set1" << "HELLO XYZZY"
            << "Invalid Voice ID contents or contains more than 22 words" << "Voice ID1 Port 1";
        QTest::newRow("voice 2 emptied") << 2 << "VoiceID2Set2" << "" << voice2 << "Voice ID2 Port 2";
        QTest::newRow("voice 3, 23 words") << 3 << "VoiceID3Set3" << words("ONE", 23) << voice2 << "Voice ID3 Port 3";
        QTest::newRow("cw 1, 16 characters") << 1 << "CWID1Set1" << words("E", 16) << cw << "CW ID1 Port 1";
        QTest::newRow("cw 2 emptied") << 2 << "CWID2Set2" << "" << cw << "CW ID2 Port 2";
        QTest::newRow("cw 2, not a CW character") << 3 << "CWID2Set3" << "D E *" << cw << "CW ID2 Port 3";
        QTest::newRow("speed 4") << 1 << "CWSpeedSet1" << "4" << "Entry must be whole number between 5 and 50"
            << "CW Speed Port 1";
        QTest::newRow("speed 51") << 2 << "CWSpeedSet2" << "51" << "Entry must be whole number between 5 and 50"
            << "CW Speed Port 2";
        QTest::newRow("tone 1 199") << 2 << "CWTone1Set2" << "199"
            << "Entry must be whole number between 200 and 3500" << "CW Tone 1 Port 2";
        // Tone 2 may be 0 or lie between 200 and 3500, so 100 falls into the gap between the two.
        QTest::newRow("tone 2 100") << 3 << "CwTone2Set3" << "100"
            << "Entry must be whole number between 200 and 3500, or 0" << "CW Tone 2 Port 3";
        QTest::newRow("tone 2 3501") << 1 << "CwTone2Set1" << "3501"
            << "Entry must be whole number between 200 and 3500, or 0" << "CW Tone 2 Port 1";
    }
    void refusals() {
        QFETCH(int, port); QFETCH(QString, control); QFETCH(QString, value); QFETCH(QString, text);
        QFETCH(QString, title);
        // The page has to be shown first, because a box on a hidden page cannot take the focus.
        showPort(port);
        QWidget* b = box(control);
        b->setFocus();
        type(b, value);
        QVERIFY(EditWindow::isRed(b));
        leave();
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages()[0].text, text);
        QCOMPARE(ui->messages()[0].title, title);
        QCOMPARE(ui->messages()[0].icon, Icon::Exclamation);
        // The focus had gone to Apply and was brought back by the refusal.
        QCOMPARE(QApplication::focusWidget(), b);
        QCOMPARE(textOf(b), value);  // nothing filled in, nothing taken away
        // Apply re-checks the same box on the port shown and applies nothing.
        w->Apply();
        // The refusal on leaving, the same refusal again from Apply(), and Apply()'s own failure
        // message make three.
        QCOMPARE(ui->messages().size(), 3);
        QCOMPARE(ui->messages()[1].title, title);
        QCOMPARE(ui->messages()[2].text, QString("Changes were NOT applied due to errors"));
        QCOMPARE(ui->messages()[2].title, QString("APPLY FAIL"));
        QVERIFY(M.FileSaved);
    }

    // Each row gives a value at or inside a limit and the text expected after the check. Voice
    // words come out in capitals with single blanks. An emptied number takes the lowest value
    // allowed: 5 for the speed, 200 for tone 1 and 0 for tone 2.
    void accepted_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");  // the box after its check
        QTest::newRow("voice, 22 words") << "VoiceID1Set1" << words("two", 22) << words("TWO", 22);
        QTest::newRow("voice, blanks") << "VoiceID2Set1" << "  one   two  " << "ONE TWO";
        QTest::newRow("cw, 15 characters") << "CWID1Set1" << words("K", 15) << words("K", 15);
        // Tokens such as SK and WORD_SPACE are written as words among the single characters, and
        // lower case is accepted for them as well.
        QTest::newRow("cw, tokens") << "CWID2Set1" << "d e  sk word_space ar" << "D E SK WORD_SPACE AR";
        QTest::newRow("speed emptied") << "CWSpeedSet1" << "" << "5";
        QTest::newRow("speed 50") << "CWSpeedSet1" << "50" << "50";
        QTest::newRow("tone 1 emptied") << "CWTone1Set1" << "" << "200";
        QTest::newRow("tone 1 3500") << "CWTone1Set1" << "3500" << "3500";
        QTest::newRow("tone 2 emptied") << "CwTone2Set1" << "" << "0";
        // Counts as zero and is accepted, and the text is not shortened to a single 0.
        QTest::newRow("tone 2 00") << "CwTone2Set1" << "00" << "00";
        QTest::newRow("tone 2 200") << "CwTone2Set1" << "200" << "200";
    }
    void accepted() {
        QFETCH(QString, control); QFETCH(QString, value); QFETCH(QString, shown);
        QWidget* b = box(control);
        b->setFocus();
        type(b, value);
        leave();
        // Prints the title of the unexpected message. value(0) gives an empty entry when the list
        // is empty, so the argument can be worked out in the passing case too.
        QVERIFY2(ui->messages().isEmpty(), qPrintable(ui->messages().value(0).title));
        QCOMPARE(textOf(b), shown);
        w->Apply();
        QVERIFY(ui->messages().isEmpty());
        // Apply() checks the box a second time, and text that is already normalised must come
        // through unchanged.
        QCOMPARE(textOf(b), shown);
        QVERIFY(!EditWindow::isRed(b));
        QCOMPARE(M.IDUnapplied, int16_t(-1));
    }

    void normalisedVoiceIDIsCountedAndApplied() {
        QPlainTextEdit* b = voice(2, 1);
        b->setFocus();
        type(b, "  one   two  ");
        // The mark tells which kind of box was edited last; voice ID 2 gives 2. The extra blanks
        // alone are enough to raise it.
        QCOMPARE(M.IDUnapplied, int16_t(2));
        leave();
        QCOMPARE(b->toPlainText(), QString("ONE TWO"));
        // For voice IDs the counter shows words and not characters.
        QCOMPARE(w->charCounter()->text(), QString("2"));
        QVERIFY(!EditWindow::isRed(b));  // equal to the model again
        QVERIFY(!w->vocabList()->isEnabled());  // the passed check disables the list
        QVERIFY(w->vocabList()->isVisibleTo(w.get()));
        w->Apply();
        // After normalising, the text equals the model, so Apply() finds no change: no flag goes
        // up and the file stays saved.
        QVERIFY(!M.VoiceID2Changed[1]);
        QVERIFY(M.FileSaved);
    }

    void focusSwitchesTheListsAndCounter() {
        line("CWID1Set1")->setFocus();
        // The target is the number of the ID within its own kind: 1 for CW ID 1 here, 3 for voice
        // ID 3 below. Which list is enabled tells the two kinds apart.
        QCOMPARE(w->listTarget(), 1);
        QVERIFY(w->cwList()->isVisibleTo(w.get()) && w->cwList()->isEnabled());
        QVERIFY(!w->vocabList()->isVisibleTo(w.get()) && !w->vocabList()->isEnabled());
        QVERIFY(w->cwCharLabel()->isVisibleTo(w.get()) && !w->wordCharLabel()->isVisibleTo(w.get()));
        QCOMPARE(w->cwCharLabel()->text(), QString("CW Characters (max 15)"));
        // "D E" holds two CW characters; the blank between them is not counted.
        QCOMPARE(w->charCounter()->text(), QString("2"));
        voice(3, 1)->setFocus();
        QCOMPARE(w->listTarget(), 3);
        QVERIFY(w->vocabList()->isVisibleTo(w.get()) && w->vocabList()->isEnabled());
        QVERIFY(!w->cwList()->isVisibleTo(w.get()) && !w->cwList()->isEnabled());
        QCOMPARE(w->charCounter()->text(), QString("1"));
        // The numbers, the lists and the check box leave the lists alone.
        line("CWSpeedSet1")->setFocus();
        // Leaving the voice ID ran its check, which passed and disabled the list. The list still
        // stays in view, because a number box has no list of its own to show.
        QVERIFY(!w->vocabList()->isEnabled() && w->vocabList()->isVisibleTo(w.get()));
        child<QCheckBox>("SpeechEnabled1")->setFocus();
        QVERIFY(w->vocabList()->isVisibleTo(w.get()));
        // The last ID box remains the target after the focus has moved on to other controls.
        QCOMPARE(w->listTarget(), 3);
    }

    void cwListInsertsAtTheCaret_data() {
        QTest::addColumn<bool>("atEnd");
        QTest::addColumn<QString>("result");
        QTest::newRow("caret at the end") << true << "D E SK";
        // The blank between the new token and its neighbour is added on whichever side needs it.
        QTest::newRow("caret at the start") << false << "SK D E";
    }
    void cwListInsertsAtTheCaret() {
        QFETCH(bool, atEnd); QFETCH(QString, result);
        showPort(2);
        QLineEdit* b = line("CWID2Set2");
        b->setFocus();
        // Focus first, then the caret, so that gaining the focus cannot move the caret afterwards.
        b->setCursorPosition(atEnd ? b->text().size() : 0);
        w->cwList()->setFocus();  // the list runs no check: the box stays the target
        // An exact match is asked for, so that longer entries containing the same letters are not
        // found.
        const auto found = w->cwList()->findItems("SK", Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        w->cwList()->setCurrentItem(found[0]);
        w->insertSelectedCWCharacter();
        QCOMPARE(b->text(), result);
        // SK counts as a single character although it has two letters: D, E and SK make 3.
        QCOMPARE(w->charCounter()->text(), QString("3"));
        QVERIFY(EditWindow::isRed(b));
        // CW ID 2 has the mark 5, and the CW speed gives 6 further down. Choices from lists and
        // check boxes give 0.
        QCOMPARE(M.IDUnapplied, int16_t(5));
        QVERIFY(ui->messages().isEmpty());
        w->Apply();
        QCOMPARE(M.CWID2[2], result);
        // Flags are kept by port. Port 2 was edited, so port 1 must stay down.
        QVERIFY(M.CWID2Changed[2] && !M.CWID2Changed[1]);
    }

    void vocabularyInsertsIntoTheTargetOfThePortShown() {
        showPort(3);
        QPlainTextEdit* b = voice(1, 3);
        b->setFocus();
        // Puts the caret after "HELLO", so the inserted word follows it instead of going in front.
        b->moveCursor(QTextCursor::End);
        w->vocabList()->setFocus();
        const auto found = w->vocabList()->findItems("REPEATER", Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        w->vocabList()->setCurrentItem(found[0]);
        w->insertSelectedWord();
        QCOMPARE(b->toPlainText(), QString("HELLO REPEATER"));
        // The target is kept as an ID number without a port, so the insertion has to use the page
        // shown. This makes sure that port 1's box of the same number is untouched.
        QCOMPARE(voice(1, 1)->toPlainText(), QString("HELLO"));
        QCOMPARE(w->charCounter()->text(), QString("2"));
        QCOMPARE(M.IDUnapplied, int16_t(1));
        // Without a target (nothing focused since load) the list inserts nothing.
        w.reset();
        // The new window is not shown, so none of its boxes can have gained the focus and the
        // target is still unset.
        w = std::make_unique<ID>();
        w->vocabList()->setCurrentRow(3);
        w->insertSelectedWord();
        QCOMPARE(M.IDUnapplied, int16_t(-1));
    }

    void aVoiceIDStaysOneLineOfWords() {
        QPlainTextEdit* b = voice(1, 2);
        showPort(2);
        b->setFocus();
        b->moveCursor(QTextCursor::End);
        QTest::keyClicks(b, " two");
        // The Return is swallowed, so the words typed next continue on the same line. They stay in
        // small letters here, because the check that makes capitals runs when the box is left.
        QTest::keyClick(b, Qt::Key_Return);
        QTest::keyClicks(b, " one");
        QCOMPARE(b->toPlainText(), QString("HELLO two one"));
        // Pasted line breaks become blanks.
        QApplication::clipboard()->setText(" three\nfour");
        // Pasting brings no key presses for the text itself, so the line break needs handling of
        // its own, apart from the Return key.
        b->paste();
        QCOMPARE(b->toPlainText(), QString("HELLO two one three four"));
    }

    void extrasAndSpeechAreListEdits() {
        showPort(2);
        auto* extras = child<QComboBox>("ID3ExtrasSet2");
        // Looks the entry up by its text, so the test states the stored number, 4, separately
        // below.
        extras->setCurrentIndex(extras->findText("Time After ID"));
        QVERIFY(EditWindow::isRed(extras));
        QCOMPARE(M.IDUnapplied, int16_t(0));
        w->Apply();
        QCOMPARE(M.ID3Extras[2], QString("4"));
        QVERIFY(M.ID3ExtrasChanged[2]);
        QVERIFY(!M.FileSaved);
        // Counts the raised flags of twelve fields on three ports, 36 in all. Exactly one may be
        // up, which also catches a flag raised for another field or port.
        int raised = 0;
        for (int p = 1; p <= 3; ++p)
            for (auto* f : {&M.VoiceID1Changed, &M.VoiceID2Changed, &M.VoiceID3Changed, &M.CWID1Changed,
                            &M.CWID2Changed, &M.CWSpeedChanged, &M.CWTone1Changed, &M.CWTone2Changed,
                            &M.SpeechEnableChanged, &M.ID1ExtrasChanged, &M.ID2ExtrasChanged, &M.ID3ExtrasChanged})
                raised += (*f)[p];
        QCOMPARE(raised, 1);
        QVERIFY(!EditWindow::isRed(extras));
        // Apply() must not throw the user back to the first page.
        QCOMPARE(w->shownPort(), 2);

        // Port 2's page is still shown, so this is an edit on a hidden page. Apply() has to store
        // it just the same.
        child<QCheckBox>("SpeechEnabled3")->setChecked(false);
        QCOMPARE(M.IDUnapplied, int16_t(0));
        w->Apply();
        QCOMPARE(M.SpeechEnable[3], QString("0"));
        QVERIFY(M.SpeechEnableChanged[3]);
    }

    void raisedFlagsKeepTheFileUnsaved() {
        line("CWSpeedSet3")->setText("25");
        w->Apply();
        // 25 lies within 5 to 50 and differs from the loaded 20, so the flag goes up and the file
        // becomes unsaved.
        QVERIFY(M.CWSpeedChanged[3] && !M.FileSaved);
        M.FileSaved = true;  // File, Save
        w->Apply();          // changes nothing, but the speed still waits for the upload
        QVERIFY(!M.FileSaved);
        M.CWSpeedChanged[3] = false;  // the upload sent it
        M.FileSaved = true;
        w->Apply();
        // With the last flag lowered and nothing edited, Apply() leaves the saved mark alone.
        QVERIFY(M.FileSaved);
    }

    void applyRechecksThePortShown() {
        M.CWSpeed[2] = "99";  // a bad value shown on port 2
        // The bad speed has to be in M when the window loads, so the one built by init() is
        // replaced.
        w.reset();
        w = std::make_unique<ID>();
        w->show();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QLineEdit* speed1 = line("CWSpeedSet1");
        // A good edit on port 1: it passes its check on leaving and waits in the working copy.
        speed1->setFocus();
        speed1->setText("10");
        leave();
        QVERIFY(ui->messages().isEmpty());
        showPort(2);
        // 6 is the mark of the CW speed, left by the edit on port 1. Turning to another page does
        // not clear it.
        QCOMPARE(M.IDUnapplied, int16_t(6));
        w->Apply();
        QCOMPARE(ui->messages().size(), 2);
        // Port 2's speed was never edited or focused. It is refused because Apply() checks the
        // boxes of the page shown, whether they were touched or not.
        QCOMPARE(ui->messages()[0].title, QString("CW Speed Port 2"));
        QCOMPARE(ui->messages()[1].title, QString("APPLY FAIL"));
        // One refusal stops the whole Apply(): the good 10 of port 1 is held back too, and the
        // model keeps 20.
        QCOMPARE(M.CWSpeed[1], QString("20"));
    }

    void cancelChanges_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    // Runs the same edit through both answers. Yes brings back the model's text and clears red and
    // mark; No leaves the edit as it was. The page shown and the model must be the same in either
    // case.
    void cancelChanges() {
        QFETCH(bool, yes);
        showPort(3);
        QPlainTextEdit* b = voice(3, 3);
        b->setFocus();
        type(b, "ONE");
        ui->answer(yes ? Answer::Yes : Answer::No);
        // click() presses the button without moving the focus, so the question is not preceded by
        // the check of the voice ID box.
        child<QPushButton>("CancelChanges")->click();
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages()[0].text, QString("This will cancel all ID changes made to all ports since your last ID "
            "'Apply' or 'Cancel'\r\n\r\nYes to proceed, No to return to editing without cancelling"));
        QCOMPARE(ui->messages()[0].title, QString("ID CANCEL CHANGES"));
        QCOMPARE(ui->messages()[0].icon, Icon::Question);
        QCOMPARE(ui->messages()[0].buttons, Buttons::YesNo);
        QCOMPARE(b->toPlainText(), QString(yes ? "REPEATER" : "ONE"));
        QCOMPARE(EditWindow::isRed(b), !yes);
        // 3 is the mark of voice ID 3, which stays up as long as the edit is kept.
        QCOMPARE(M.IDUnapplied, int16_t(yes ? -1 : 3));
        QCOMPARE(w->shownPort(), 3);
        QCOMPARE(M.VoiceID3[3], QString("REPEATER"));
    }
};

QTEST_MAIN(IDTest)
#include "id_test.moc"
