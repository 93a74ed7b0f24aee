// The Messages window on the offscreen platform: the message macro check and its empty marker,
// the vocabulary list, Apply and Cancel Changes, the DVR track list and the choice of the sound
// file. The recording itself is tested against the controller simulator elsewhere.
#include "editors/MessageMacros.h"
#include "ScriptedUi.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace tlx;
using namespace tlx::editors;

namespace {

// Joins n copies with single blanks and none at the end, so words("one", 9) holds nine words and
// eight blanks. That is already the spacing the check produces, which lets the same helper build
// both the typed and the expected text. With n = 0 the result is empty.
QString words(const QString& word, int n) {
    QStringList l;
    for (int i = 0; i < n; ++i) l << word;
    return l.join(' ');
}

} // namespace

// Most tests work through the keyboard focus: entering a box makes its macro the active one, and
// moving on to a button runs the check on it. The vocabulary list is the exception, as taking the
// focus there leaves the macro active and unchecked. Nothing reaches the model M before Apply.
class MessagesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<MessageMacros> w;
    // Declared after w, so plain member destruction would take it away first. cleanup() therefore
    // resets both by hand, the window before the scripted answers.
    std::unique_ptr<test::ScriptedUi> ui;

    // Macro numbers start at 1. An unknown name gives nullptr, which afterLoad() uses to show that
    // there is no box 41.
    QLineEdit* message(int i) { return w->findChild<QLineEdit*>("MessageSet" + QString::number(i)); }
    // Ten macros stand on a page and pages count from 0: macro 10 gives (10 - 1) / 10 = 0, macro
    // 15 gives 1. A box on a hidden page cannot take the focus, so its page has to come first.
    void showPageOf(int i) { w->pages()->setCurrentIndex((i - 1) / 10); }
    // Only focuses the button and does not click it: the box is checked, but nothing is applied.
    void leave() { w->findChild<QPushButton*>("Apply")->setFocus(); }

private slots:
    // The order matters: the model is filled before the window loads from it, and the scripted
    // answers stand before a window exists that could ask. The wait is needed because focus
    // changes take effect only in an active window.
    void init() {
        // M is shared by all tests, so it starts afresh here; otherwise a Changed flag raised by
        // one test would still be up in the next.
        M = Model{};
        for (int i = 1; i <= 40; ++i) M.MessageMacro[i] = "NONE STORED";
        M.MessageMacro[7] = "GOOD MORNING";
        M.MessageMacro[12] = "HELLO";
        M.FileSaved = true;
        ui = std::make_unique<test::ScriptedUi>();
        w = std::make_unique<MessageMacros>();
        w->show();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    void cleanup() { w.reset(); ui.reset(); }

    void afterLoad() {
        QCOMPARE(w->windowTitle(), QString("Message Macros"));
        QCOMPARE(message(7)->text(), QString("GOOD MORNING"));
        QCOMPARE(message(40)->text(), QString("NONE STORED"));
        QCOMPARE(w->findChild<QLineEdit*>("MessageSet41"), nullptr);
        // -1 means that no edit is waiting for Apply; 1 means that one is.
        QCOMPARE(M.MessageMacrosUnapplied, int16_t(-1));
        QCOMPARE(w->activeMessage(), 1);
        QCOMPARE(w->dvrTrack(), 1);
        QVERIFY(w->wavFile().isEmpty());
        QVERIFY(!w->vocabList()->isEnabled());
        QCOMPARE(w->trackList()->count(), 20);
        // List positions count from 0 and tracks from 1, so position 19 is track 20.
        QCOMPARE(w->trackList()->itemText(19), QString("20"));
        // Pages 1-10 to 31-40 can be used; 41-50 to 61-70 cannot be brought to the front.
        QCOMPARE(w->pages()->count(), 7);
        for (int p = 0; p < 7; ++p) QCOMPARE(w->pages()->isTabEnabled(p), p < 4);
        QCOMPARE(w->pages()->tabText(3), QString("31-40"));
        QCOMPARE(w->pages()->tabText(6), QString("61-70"));
    }

    // The marker gives way to an empty box on entry, so typing starts from nothing, and it returns
    // when the box is left empty. The round trip still counts as an edit, although the text ends
    // as it began.
    void focusingAnEmptyMacroEmptiesItsBox() {
        message(3)->setFocus();
        QVERIFY(message(3)->text().isEmpty());
        QVERIFY(EditWindow::isRed(message(3)));
        QCOMPARE(M.MessageMacrosUnapplied, int16_t(1));
        QCOMPARE(w->activeMessage(), 3);
        QVERIFY(w->vocabList()->isEnabled());
        // The counter shows words, not characters.
        QCOMPARE(w->charCounter()->text(), QString("0"));
        leave();
        QCOMPARE(message(3)->text(), QString("NONE STORED"));
        QVERIFY(!EditWindow::isRed(message(3)));
        QCOMPARE(M.MessageMacrosUnapplied, int16_t(1));  // until Apply or Cancel Changes
        QVERIFY(!w->vocabList()->isEnabled());
        QVERIFY(ui->messages().isEmpty());
    }

    // The rows sit on both sides of each limit: nine words against ten, DVR19 against DVR20. The
    // shown text is in capitals with single blanks even when it is refused, so the tidying does
    // not depend on the verdict.
    void checks_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");  // the box after its check
        QTest::addColumn<bool>("refused");
        QTest::newRow("nine words") << words("one", 9) << words("ONE", 9) << false;
        QTest::newRow("ten words") << words("one", 10) << words("ONE", 10) << true;
        QTest::newRow("DVR19") << "hello dvr19" << "HELLO DVR19" << false;
        QTest::newRow("DVR20") << "hello dvr20" << "HELLO DVR20" << true;
        QTest::newRow("not a word") << "hello xyzzy" << "HELLO XYZZY" << true;
        // The marker typed by hand is tidied into its exact form and accepted, which leaves the
        // macro empty.
        QTest::newRow("none stored in small letters") << " none   stored " << "NONE STORED" << false;
        QTest::newRow("blanks") << "  good    morning " << "GOOD MORNING" << false;
    }
    // Every row goes through box 15, which init() left empty, so the typed keys are its whole
    // content. An accepted row ends after Apply; a refused one goes on to show that Apply cannot
    // get past the check.
    void checks() {
        QFETCH(QString, typed); QFETCH(QString, shown); QFETCH(bool, refused);
        showPageOf(15);
        message(15)->setFocus();
        QTest::keyClicks(message(15), typed);
        leave();
        QCOMPARE(message(15)->text(), shown);
        // The tidied text has one blank between words, so blanks plus one is the word count:
        // "HELLO DVR19" gives 1 + 1 = 2. The marker would give 2 as well but must count as 0.
        QCOMPARE(w->charCounter()->text(), QString::number(shown == "NONE STORED" ? 0 : shown.count(' ') + 1));
        if (!refused) {
            QVERIFY(ui->messages().isEmpty());
            QVERIFY(!w->vocabList()->isEnabled());
            w->Apply();
            QCOMPARE(M.MessageMacro[15], shown);
            return;
        }
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages()[0].text, QString("Invalid Message Macro Contents or Message Macro contains 'DVR20' (not "
            "allowed in Message Macros) or Message Macro contains more than 9 words"));
        QCOMPARE(ui->messages()[0].title, QString("Message Macro 15"));
        QCOMPARE(ui->messages()[0].icon, Icon::Exclamation);
        // A refusal puts the focus back into the box, and with it the vocabulary list is enabled
        // again.
        QCOMPARE(QApplication::focusWidget(), message(15));
        QVERIFY(w->vocabList()->isEnabled());
        w->Apply();
        // Apply repeats the check of the box and then reports its own failure: one message from
        // leaving the box plus these two makes three.
        QCOMPARE(ui->messages().size(), 3);
        QCOMPARE(ui->messages()[1].title, QString("Message Macro 15"));
        QCOMPARE(ui->messages()[2].title, QString("APPLY FAIL"));
        QCOMPARE(M.MessageMacro[15], QString("NONE STORED"));
        QVERIFY(M.FileSaved);
    }

    // Apply is called while the focus is still in the box, so it has to tidy the text itself:
    // "good   day" is stored as "GOOD DAY". The loop over all forty flags shows that the other
    // macros stay untouched.
    void applySetsTheFlagOfTheChangedMacroOnly() {
        message(7)->setFocus();
        message(7)->setText("good   day");
        QVERIFY(EditWindow::isRed(message(7)));
        w->Apply();
        QCOMPARE(M.MessageMacro[7], QString("GOOD DAY"));
        for (int i = 1; i <= 40; ++i) QCOMPARE(M.MessageMacroChanged[i], i == 7);
        QVERIFY(!M.FileSaved);
        QVERIFY(!EditWindow::isRed(message(7)));
        QCOMPARE(M.MessageMacrosUnapplied, int16_t(-1));
        QCOMPARE(w->activeMessage(), 7);
    }

    void applyWithNothingChangedKeepsTheFileSaved() {
        message(12)->setFocus();  // writes the box, changes nothing
        w->Apply();
        QVERIFY(M.FileSaved);
        for (int i = 1; i <= 40; ++i) QVERIFY(!M.MessageMacroChanged[i]);
    }

    void vocabularyInsertsIntoTheActiveMacro() {
        showPageOf(12);
        message(12)->setFocus();
        // The word goes in at the cursor. From position 0, GOOD lands before HELLO with a blank
        // between them.
        message(12)->setCursorPosition(0);
        w->vocabList()->setFocus();  // no check: macro 12 stays the active one
        QCOMPARE(w->activeMessage(), 12);
        const auto found = w->vocabList()->findItems("GOOD", Qt::MatchExactly);
        // Exactly one match is required before found[0] is used; an empty list would be read out
        // of range.
        QCOMPARE(found.size(), 1);
        w->vocabList()->setCurrentItem(found[0]);
        w->insertSelectedWord();
        QCOMPARE(message(12)->text(), QString("GOOD HELLO"));
        QCOMPARE(w->charCounter()->text(), QString("2"));
        QCOMPARE(M.MessageMacrosUnapplied, int16_t(1));
        QVERIFY(ui->messages().isEmpty());
        w->Apply();
        QCOMPARE(M.MessageMacro[12], QString("GOOD HELLO"));
    }

    void cancelChanges_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void cancelChanges() {
        QFETCH(bool, yes);
        message(7)->setFocus();
        message(7)->setText("HELLO");
        // The answer has to be ready before the click, because click() runs the whole cancel,
        // question included, before it returns.
        ui->answer(yes ? Answer::Yes : Answer::No);
        w->findChild<QPushButton*>("CancelChanges")->click();
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages()[0].text, QString("This will cancel all Message Macro changes made since your last "
            "Message Macro 'Apply' or Message Macro 'Cancel'\r\n\r\nYes to proceed, No to return to editing without "
            "cancelling"));
        QCOMPARE(ui->messages()[0].title, QString("MESSAGE MACRO CANCEL CHANGES"));
        QCOMPARE(ui->messages()[0].buttons, Buttons::YesNo);
        // Yes reloads the box from the model, while No keeps the typed text and the pending edit.
        // The model holds the old text either way, as nothing was applied.
        QCOMPARE(message(7)->text(), QString(yes ? "GOOD MORNING" : "HELLO"));
        QCOMPARE(M.MessageMacrosUnapplied, int16_t(yes ? -1 : 1));
        QCOMPARE(M.MessageMacro[7], QString("GOOD MORNING"));
    }

    // The track is a setting of the window and not of the model: position 14 gives track 15, no
    // edit is noted, and Apply does not reset it.
    void trackChoiceIsNoEdit() {
        w->trackList()->setCurrentIndex(14);
        QCOMPARE(w->dvrTrack(), 15);
        QCOMPARE(M.MessageMacrosUnapplied, int16_t(-1));
        QVERIFY(!EditWindow::isRed(w->trackList()));
        w->Apply();
        QCOMPARE(w->dvrTrack(), 15);
    }

    // One file answer is prepared for two dialogs. The second finds none left, which counts as
    // cancelled, and it opens at the path chosen before.
    void loadWav() {
        ui->answerFile("/data/first.wav");
        w->findChild<QPushButton*>("GetFile")->click();
        QCOMPARE(w->wavFile(), QString("/data/first.wav"));
        QCOMPARE(ui->shown.last().kind, QString("open"));
        QCOMPARE(ui->shown.last().title, QString("Open Wav File"));
        QCOMPARE(ui->shown.last().filter, QString("Wav Files (*.wav)"));
        // Cancelled: the file chosen before stays.
        w->GetFile();
        QCOMPARE(w->wavFile(), QString("/data/first.wav"));
        QCOMPARE(ui->shown.last().initialPath, QString("/data/first.wav"));
        QCOMPARE(M.MessageMacrosUnapplied, int16_t(-1));
    }

    void sendWithoutAFileIsRefused() {
        // With a port set, the file is what the message has to be about.
        M.ComPort = 1;
        w->SendToVQ450();
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages()[0].icon, Icon::Exclamation);
        QVERIFY(ui->messages()[0].text.startsWith("No Wav File has been chosen."));
    }
};

// Makes the main function with a QApplication, which the widgets need. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(MessagesTest)
#include "messages_test.moc"
