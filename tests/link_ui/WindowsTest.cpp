// The access-code window, the manual command window and the DTMF pad on the offscreen platform,
// with a scripted user interface: checks when a box is left, the key filters, a single send per
// Enter, the window geometry and the pad's tones and keying.
#include "Contrast.h"
#include "LinkUiSupport.h"
#include "link/ui/LinkWindows.h"
#include "link/ui/ManualSendData.h"
#include "link/ui/TTPad.h"
#include "PadTyping.h"
#include "link/ui/frmUnlock.h"
#include "shell/ShellHooks.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace tlx;
using namespace tlx::test;

namespace {

// Finds a control by its object name. A wrong name ends the whole run through qFatal, so callers
// use the result without a null check.
template <class T> T* child(QWidget* w, const QString& name) {
    auto* c = w->findChild<T*>(name);
    if (!c) qFatal("no control %s", qPrintable(name));
    return c;
}

// Red text is how the window marks a new code that has not been taken over yet; the test reads it
// from the palette.
bool isRed(QLineEdit* e) { return e->palette().color(QPalette::Text) == QColor(Qt::red); }

// Focus changes take effect only in an active window, so tests that depend on focus wait for
// activation here.
void show(QWidget* w) {
    w->show();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// Types text key by key into the widget with the focus.
void type(QWidget* w, const QString& text) {
    // The keys go straight to w, so a test that depends on focus must set it first. Only Latin-1
    // characters survive the conversion.
    for (QChar c : text) QTest::keyClick(w, c.toLatin1());
}

} // namespace

// Qt Test runs each private slot as a test on one shared object, with init before it and cleanup
// after it. The doubles are therefore held by pointers and made anew for each test, and nothing
// recorded in one test is seen by the next.
class WindowsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LinkHome> home;
    std::unique_ptr<ScriptedUi> ui;
    std::unique_ptr<FakeRuntime> rt;
    std::unique_ptr<AnsweringPort> port;

private slots:
    void init() {
        // Home comes first because the other doubles are used within the state it sets up.
        home = std::make_unique<LinkHome>();
        ui = std::make_unique<ScriptedUi>();
        rt = std::make_unique<FakeRuntime>();
        port = std::make_unique<AnsweringPort>();
    }
    void cleanup() {
        // The reverse of the order in init. Without these resets the assignments in init would
        // build each new double while the old one still existed.
        port.reset();
        rt.reset();
        ui.reset();
        home.reset();
    }

    // ---- Access-code window ----

    void unlockWindowShowsCurrentAndPendingCodes() {
        // Set before the window is built, so that the constructor finds a pending code to show.
        M.NewLock = "55";
        frmUnlock w;
        show(&w);
        QCOMPARE(w.windowTitle(), QString("Unlock, Lock, and Terminator"));
        QCOMPARE(child<QLineEdit>(&w, "CurrentPortUnlock2")->text(), QString("222"));
        QCOMPARE(child<QLineEdit>(&w, "CurrentLock")->text(), QString("1234"));
        QCOMPARE(child<QLineEdit>(&w, "CurrentTerminator")->text(), QString("#"));
        QCOMPARE(child<QLineEdit>(&w, "NewLockSet")->text(), QString("55"));
        QVERIFY(isRed(child<QLineEdit>(&w, "NewLockSet")));       // a pending code shows red
        QVERIFY(!isRed(child<QLineEdit>(&w, "NewTerminatorSet")));
        // The value -1 means that nothing typed is waiting to be applied. A pending code from an
        // earlier session does not count, even though it is shown in red.
        QCOMPARE(w.codes().unapplied(), int16_t(-1));
        QCOMPARE(child<QPushButton>(&w, "cmdSend")->text(), QString("&Send to the controller NOW"));
        QCOMPARE(child<QPushButton>(&w, "cmdSave")->text(), QString("Save to send to the controller &LATER"));
        QCOMPARE(child<QPushButton>(&w, "cmdRecord")->text(), QString("&Record changes already made"));
        QCOMPARE(child<QPushButton>(&w, "cmdCancel")->text(), QString("Ca&ncel Changes"));
        QCOMPARE(child<QPushButton>(&w, "cmdClose")->text(), QString("&Close"));
        QCOMPARE(w.palette().color(QPalette::Window), QColor(192, 192, 0));
    }

    // The current codes are read-only boxes in the normal text colour, the labels read well on the
    // olive background, and Tab goes from one new code to the next past the current ones.
    void unlockWindowReadsWell() {
        frmUnlock w;
        show(&w);
        for (const char* name : {"CurrentPortUnlock1", "CurrentPortUnlock2", "CurrentPortUnlock3", "CurrentLock",
                                 "CurrentTerminator"}) {
            QLineEdit* e = child<QLineEdit>(&w, name);
            QVERIFY2(e->isReadOnly() && e->isEnabled(), name);
            const QPalette p = e->palette();
            // The colour group is named explicitly, so the result does not depend on whether the
            // window is active at that moment.
            QVERIFY2(contrastRatio(p.color(QPalette::Active, QPalette::Text), p.color(QPalette::Active, QPalette::Base)) >= 4.5, name);
        }
        int labels = 0;
        for (QLabel* l : w.findChildren<QLabel*>()) {
            ++labels;
            QVERIFY2(contrastRatio(l->palette().color(QPalette::Active, QPalette::WindowText), QColor(192, 192, 0)) >= 4.5,
                     qPrintable(l->text()));
        }
        // The count also keeps the loop above from passing because it found no labels to check.
        QCOMPARE(labels, 7);  // two headings and five row labels
        QLineEdit* first = child<QLineEdit>(&w, "NewPortUnlockSet1");
        first->setFocus();
        // One Tab has to reach the next new code directly, which fails if a read-only current code
        // still takes part in the tab order.
        QTest::keyClick(first, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(&w, "NewPortUnlockSet2"));
    }

    void typingKeepsTheBoxTextAndTurnsItRed() {
        frmUnlock w;
        show(&w);
        QLineEdit* e = child<QLineEdit>(&w, "NewPortUnlockSet3");
        e->setFocus();
        type(e, "ab1");
        QCOMPARE(e->text(), QString("ab1"));
        // The box keeps the text as typed, while the code taken from it is in upper case.
        QCOMPARE(w.codes().entered(CodeBox::Port3), QString("AB1"));
        QVERIFY(isRed(e));
        QCOMPARE(w.codes().unapplied(), int16_t(1));
        // An emptied box is no longer a change, so the red goes as well.
        e->clear();
        QVERIFY(!isRed(e));
    }

    void leavingABadBoxKeepsTheFocusThere() {
        frmUnlock w;
        show(&w);
        QLineEdit* unlock2 = child<QLineEdit>(&w, "NewPortUnlockSet2");
        unlock2->setFocus();
        // Nine characters, one more than the longest unlock code allowed.
        type(unlock2, "123456789");
        child<QLineEdit>(&w, "NewLockSet")->setFocus();
        // Lets anything posted by the focus change run before the result is examined.
        QCoreApplication::processEvents();
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages()[0].text, QString("Unlock invalid.  Must be between 1 and 8 DTMF characters"));
        QCOMPARE(ui->messages()[0].title, QString("Unlock Code Port 2"));
        QCOMPARE(QApplication::focusWidget(), unlock2);
        // A good entry passes on.
        unlock2->setText("4321");
        child<QLineEdit>(&w, "NewLockSet")->setFocus();
        QCoreApplication::processEvents();
        // Still one message, the old one: the corrected entry was accepted without a new box.
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(&w, "NewLockSet"));
    }

    void aClickOffABadBoxIsSwallowed() {
        frmUnlock w;
        show(&w);
        QLineEdit* term = child<QLineEdit>(&w, "NewTerminatorSet");
        term->setFocus();
        // Two characters are refused as a terminator.
        type(term, "12");
        // The click would take the focus from the bad box, which triggers the check. The button's
        // own action must not follow, or a question would appear and something might be sent.
        QTest::mouseClick(child<QPushButton>(&w, "cmdSend"), Qt::LeftButton);
        QCOMPARE(ui->messages().size(), 1);  // the check only: no question
        QCOMPARE(ui->messages()[0].title, QString("Terminator Code"));
        QCOMPARE(QApplication::focusWidget(), term);
        QVERIFY(port->events.isEmpty());
    }

    void cancelDoesNotCheckButTheNextButtonDoes() {
        frmUnlock w;
        show(&w);
        QLineEdit* lock = child<QLineEdit>(&w, "NewLockSet");
        lock->setFocus();
        type(lock, "12345");
        // Moving to Cancel is exempt from the check, since a bad entry must not stop the user from
        // dropping it.
        child<QPushButton>(&w, "cmdCancel")->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(ui->messages().isEmpty());
        // The call click() does not move the focus, so no box is being left here. The check has to
        // come from the button, which also returns the focus to the bad entry and stores nothing.
        child<QPushButton>(&w, "cmdSave")->click();
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages()[0].title, QString("Lock Code"));
        QCOMPARE(QApplication::focusWidget(), lock);
        QCOMPARE(M.NewLock, QString());
    }

    void anAccessKeyChecksTheBoxThatHasTheFocus() {
        frmUnlock w;
        show(&w);
        QLineEdit* unlock1 = child<QLineEdit>(&w, "NewPortUnlockSet1");
        unlock1->setFocus();
        // The x is not a DTMF character, so the entry is invalid whatever its length.
        type(unlock1, "1x");
        // A shortcut presses the button without taking the focus from the box, so a check tied
        // only to leaving the box would be missed and "1x" recorded as the current code.
        QTest::keyClick(&w, Qt::Key_R, Qt::AltModifier);  // "&Record changes already made"
        // Retries until the box appears, because the shortcut may be handled in a later round of
        // events.
        QTRY_COMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages()[0].title, QString("Unlock Code Port 1"));
        QCOMPARE(M.CurrentPortUnlock[1], QString("111"));
        QCOMPARE(QApplication::focusWidget(), unlock1);
    }

    void conflictPutsTheFocusOnTheBoxItNames() {
        frmUnlock w;
        show(&w);
        // 3533 and the terminator 5 are each valid alone; they conflict only together, since the
        // code contains the new terminator.
        child<QLineEdit>(&w, "NewPortUnlockSet3")->setText("3533");
        QLineEdit* term = child<QLineEdit>(&w, "NewTerminatorSet");
        term->setFocus();
        term->setText("5");
        QTest::mouseClick(child<QPushButton>(&w, "cmdSave"), Qt::LeftButton);
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages()[0].text, QString("Port 3 Unlock Code cannot contain the Terminator Digit'5'"));
        // The focus goes to the box that the message names and not to the terminator, which was
        // edited last.
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(&w, "NewPortUnlockSet3"));
        // The whole save is refused: the terminator, valid by itself, is not stored either.
        QCOMPARE(home->datKey("NewTerminator"), QString());
    }

    void sendNowShowsTheAcceptedCodes() {
        frmUnlock w;
        show(&w);
        QLineEdit* unlock2 = child<QLineEdit>(&w, "NewPortUnlockSet2");
        unlock2->setFocus();
        type(unlock2, "4321");
        ui->answer(Answer::Yes);
        bool held = false;  // the sending lets events run: the link is held meanwhile
        // Queued before the click, the timer fires while the send lets events run. Because held
        // starts as false, the later check also fails if the timer never ran in that time.
        QTimer::singleShot(0, [&] { held = LinkBusy::active(); });
        QTest::mouseClick(child<QPushButton>(&w, "cmdSend"), Qt::LeftButton);
        QVERIFY(held);
        QVERIFY(!LinkBusy::active());
        // The command for port 2 is 2*9000 followed directly by the new code, here 4321.
        QCOMPARE(port->lines, QStringList{"2*90004321"});
        QCOMPARE(child<QLineEdit>(&w, "CurrentPortUnlock2")->text(), QString("4321"));
        // An accepted code moves from the new box to the current one, so nothing is left
        // unapplied.
        QCOMPARE(unlock2->text(), QString());
        QCOMPARE(w.codes().unapplied(), int16_t(-1));
        QVERIFY(child<QPushButton>(&w, "cmdSend")->isEnabled());
        QVERIFY(unlock2->isEnabled());
        // The accepted code is also written to the data file, and not only to memory and the
        // window.
        QCOMPARE(home->datKey("CurrentPortUnlock(2)"), QString("4321"));
    }

    void closeOnlyWhenNothingIsUnapplied() {
        frmUnlock w;
        show(&w);
        QLineEdit* lock = child<QLineEdit>(&w, "NewLockSet");
        lock->setFocus();
        type(lock, "9");
        ui->answer(Answer::No);  // "NOT updated": the entry stays
        child<QPushButton>(&w, "cmdSend")->click();
        // The No above left the entry unapplied, so Close has to refuse and keep the window open.
        child<QPushButton>(&w, "cmdClose")->click();
        QCOMPARE(ui->messages().last().text, QString("You have unapplied changes\r\n\r\nEither apply them or cancel them"));
        QVERIFY(w.isVisible());
        QVERIFY(isRed(lock));
        QTest::keyClick(lock, Qt::Key_Escape);  // does not drop the entry either
        QVERIFY(w.isVisible());
        // Cancel asks before it drops entries; only after this Yes does the box become empty and
        // Close work.
        ui->answer(Answer::Yes);
        child<QPushButton>(&w, "cmdCancel")->click();
        QCOMPARE(lock->text(), QString());
        child<QPushButton>(&w, "cmdClose")->click();
        QVERIFY(!w.isVisible());
        // Close accepts the dialog and does not reject it.
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }

    // ---- Manual command window ----

    void manualWindowTakesOnlyDtmfKeys() {
        ManualSendData w;
        show(&w);
        QCOMPARE(w.windowTitle(), QString("Manual Send Data To VQ450"));
        QLineEdit* box = w.textBox();
        box->setFocus();
        type(box, "1*a");
        QCOMPARE(box->text(), QString("1*A"));
        QCOMPARE(w.manualText(), QString("1*A"));
        // Empties the record so that the beep for the refused key is the only entry counted below.
        ui->clear();
        type(box, "x");
        QCOMPARE(box->text(), QString("1*A"));
        QCOMPARE(ui->shown.size(), 1);
        QCOMPARE(ui->shown[0].kind, QString("beep"));
        // The filter must let editing keys through, although Backspace is no DTMF character.
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QString("1*"));
    }

    void manualWindowFiltersPastedText() {
        ManualSendData w;
        show(&w);
        QLineEdit* box = w.textBox();
        box->setFocus();
        // Pasting bypasses the check on single keys, so the text is filtered as a whole: the line
        // break goes, the letters become upper case, and one beep or more reports the loss.
        QGuiApplication::clipboard()->setText("2*9000ab\r\n1*5101");
        // Without a working clipboard the paste would bring nothing, so the test is skipped and
        // not failed.
        if (QGuiApplication::clipboard()->text() != "2*9000ab\r\n1*5101") QSKIP("no clipboard on this platform");
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), QString("2*9000AB1*5101"));
        QVERIFY(!ui->shown.isEmpty());
        QCOMPARE(ui->shown.last().kind, QString("beep"));
    }

    void enterSendsTheCommandOnce() {
        ManualSendData w;
        show(&w);
        QLineEdit* box = w.textBox();
        box->setFocus();
        type(box, "1*5101");
        // In a dialog, Return in a line edit can also press the default button. The exact lists
        // below would show a second send.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(port->lines, QStringList{"1*5101"});
        QCOMPARE(port->events, (QStringList{"open /dev/ttyS0", "write 1*5101\r", "close"}));
        QCOMPARE(box->text(), QString());
        QCOMPARE(w.manualText(), QString());
        // Enter on an empty box opens nothing.
        QTest::keyClick(box, Qt::Key_Enter);
        // Still the three events of the first send, so the empty box caused no open at all.
        QCOMPARE(port->events.size(), 3);
        QVERIFY(w.isVisible());
    }

    void aSecondSendWhileTheReplyIsAwaitedIsIgnored() {
        ManualSendData w;
        show(&w);
        QLineEdit* box = w.textBox();
        box->setFocus();
        type(box, "1*1001");
        port->silent.setPattern(".");  // the reply wait runs window events for nine seconds
        bool held = false;
        // Runs inside the reply wait and tries the three ways to interfere: Return, the Send
        // button and Close.
        QTimer::singleShot(0, [&] {
            held = LinkBusy::active() && !child<QPushButton>(&w, "cmdSend")->isEnabled();
            QTest::keyClick(box, Qt::Key_Return);
            // A disabled button ignores click(), so this has no effect as long as the send has
            // disabled it.
            child<QPushButton>(&w, "cmdSend")->click();
            child<QPushButton>(&w, "Close")->click();
        });
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(port->lines, QStringList{"1*1001"});
        QCOMPARE(ui->messages().size(), 1);   // the time-out
        // Close takes effect only after the send has ended, so the window is not torn down under a
        // running exchange.
        QVERIFY(!w.isVisible());              // the Close waited for the send
        QVERIFY(held);
        QVERIFY(!LinkBusy::active());
    }

    void manualWindowGeometry() {
        // The file that the window stores its geometry in; it is read back below as an independent
        // check.
        const QString ini = home->dir.filePath("tlx.ini");
        {
            ManualSendData w;
            // One pixel is 15 twips: 4860 / 15 is 324, and 2052 / 15 is 136.8, rounded to 137. The
            // height therefore comes back from the file as 137 * 15 = 2055 and not as 2052.
            QCOMPARE(w.size(), QSize(324, 137));  // the designed 4860 x 2052 twips
            show(&w);
            // In twips, 150 * 15 = 2250 for the left edge and 90 * 15 = 1350 for the top.
            w.move(150, 90);
            child<QPushButton>(&w, "Close")->click();
            QVERIFY(!w.isVisible());
        }
        IniDocument doc;
        QVERIFY(doc.load(ini));
        QCOMPARE(doc.value("Manualsend", "Window Width"), QString("4860"));
        QCOMPARE(doc.value("Manualsend", "Window Height"), QString("2055"));  // 137 pixels
        QCOMPARE(doc.value("Manualsend", "Window Top"), QString("1350"));
        QCOMPARE(doc.value("Manualsend", "Window Left"), QString("2250"));
        QCOMPARE(doc.value("Manualsend", "Window State"), QString("0"));
        const QByteArray bytes = [&] { QFile f(ini); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        // The order of the keys in the file is fixed too: width, height, top, left, state.
        QVERIFY(bytes.indexOf("Window Width") < bytes.indexOf("Window Height"));
        QVERIFY(bytes.indexOf("Window Height") < bytes.indexOf("Window Top"));
        QVERIFY(bytes.indexOf("Window Top") < bytes.indexOf("Window Left"));
        QVERIFY(bytes.indexOf("Window Left") < bytes.indexOf("Window State"));

        // Stored values come back; one that is no number keeps its designed value.
        WriteSetting("Manualsend", "Window Width", "6000", ini);
        // Only the bad value falls back to the design. The width beside it is still used, 6000 /
        // 15 = 400 pixels, and so is the stored position.
        WriteSetting("Manualsend", "Window Height", "tall", ini);
        ManualSendData again;
        QCOMPARE(again.size(), QSize(400, 137));
        QCOMPARE(again.pos(), QPoint(150, 90));
        // Closing by the title bar writes them as well.
        show(&again);
        again.resize(420, 150);
        again.close();
        // The document still holds the earlier values, so the file is loaded again. 420 and 150
        // pixels become 6300 and 2250 twips.
        QVERIFY(doc.load(ini));
        QCOMPARE(doc.value("Manualsend", "Window Width"), QString("6300"));
        QCOMPARE(doc.value("Manualsend", "Window Height"), QString("2250"));
    }

    // ---- DTMF pad ----

    void padKeysPlayAndShow() {
        M.ComPort = 0;
        KeyedCapture sound(*port);
        TTPad pad;
        show(&pad);
        QCOMPARE(pad.windowTitle(), QString("DTMF Dialer"));
        QCOMPARE(pad.size(), QSize(208, 328));
        // The position in this list is the key's index: digits 0 to 9 at their own value, nothing
        // at 10, then *, # and the letters from 11 to 16.
        const char* captions[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", nullptr,
                                  "*", "#", "A", "B", "C", "D"};
        for (int i = 0; i <= 16; ++i)
            if (captions[i]) QCOMPARE(pad.keyButton(i)->text(), QString(captions[i]));
        QTest::mouseClick(pad.keyButton(5), Qt::LeftButton);
        QTest::mouseClick(pad.keyButton(12), Qt::LeftButton);
        QCOMPARE(pad.display()->text(), QString("5#"));
        QTest::keyClick(pad.keyButton(12), '7');  // a typed key, whichever control has the focus
        QCOMPARE(pad.display()->text(), QString("5#7"));
        pad.display()->setFocus();
        QTest::keyClick(pad.display(), 'b');      // not a key: no tone
        QCOMPARE(pad.display()->text(), QString("5#7b"));
        // The last entry is empty because the lower-case b started an output that carries no tone,
        // although the display shows the letter.
        QCOMPARE(sound.keys(), (QStringList{"5", "#", "7", ""}));
        child<QPushButton>(&pad, "Clear")->click();
        QCOMPARE(pad.display()->text(), QString());
    }

    // Each key's tone lets events run; keys typed meanwhile wait their turn: shown and played in
    // the order typed, none lost or doubled.
    void padKeysTypedFasterThanTheirTones() {
        M.ComPort = 0;
        KeyedCapture sound(*port);
        TTPad pad;
        show(&pad);
        QWidget* focus = QApplication::focusWidget();
        // The keys go to the control that has the focus if it belongs to the pad, as real typing
        // would, and otherwise to the pad itself.
        TypeFast(focus && pad.isAncestorOf(focus) ? focus : &pad, "123456789*0#D");
        QCOMPARE(pad.display()->text(), QString("123456789*0#D"));
        // Display and sound are compared separately, since a key could be shown in order and still
        // be played twice or not at all.
        QCOMPARE(sound.keys(), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "*", "0", "#", "D"}));
    }

    void mainWindowCommandsOpenTheWindowsModally() {
        RegisterLinkWindows();
        // The pad plays every key at once: the link is held for as long as it is open.
        const struct { ShellCommand command; const char* window; bool held; } rows[] = {
            {ShellCommand::AccessCodes, "frmUnlock", false},
            {ShellCommand::TestPad, "TTPad", true},
            {ShellCommand::ManualData, "ManualSendData", false},
        };
        for (const auto& r : rows) {
            QString opened;
            // Starts as the opposite of the expected value, so the comparison fails if the timer
            // did not set it.
            bool held = !r.held;
            // The timer must be queued before the command, because a modal window returns only
            // once it is closed. It fires in the window's own event loop, notes the state and
            // rejects the dialog, which lets RunShellCommand return.
            QTimer::singleShot(0, [&] {
                QWidget* w = QApplication::activeModalWidget();
                if (w) opened = w->objectName();
                held = LinkBusy::active();
                if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
            });
            QVERIFY(RunShellCommand(r.command));
            QCOMPARE(opened, QString(r.window));
            QCOMPARE(held, r.held);
            QVERIFY(!LinkBusy::active());
        }
        // Handlers outlive this test, so they are replaced by empty ones and do not reach the
        // tests after it.
        for (const auto& r : rows) SetCommandHandler(r.command, {});
    }

    void padKeysTheTransmitterUntilRx() {
        // The delay after keying, in milliseconds. It passes on the virtual clock, which is
        // checked after the click.
        M.TxTemp = 250;
        TTPad pad;
        show(&pad);
        child<QPushButton>(&pad, "TxSet")->click();
        QVERIFY(rt->ms >= 250);
        // Keyed means that the port is open with DTR raised.
        QVERIFY(port->isOpen() && port->dtr);
        child<QPushButton>(&pad, "Exit")->click();
        QVERIFY(!pad.isVisible());
        QVERIFY(port->isOpen() && port->dtr);  // closing the pad keeps the transmitter keyed
        // The keyed state lives in the port and not in the window, so a newly made pad can release
        // it.
        TTPad again;
        show(&again);
        child<QPushButton>(&again, "RxSet")->click();
        QVERIFY(!port->isOpen());
        // No radio link was selected in this test, yet the pad still used COM2's device and not
        // the /dev/ttyS0 of the serial commands.
        QCOMPARE(port->openedPath, QString("/dev/ttyS1"));  // the PTT port, in either mode
    }
};

// Supplies main with a QApplication, which the windows need. The moc output is included below
// because the test class with its Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(WindowsTest)
#include "WindowsTest.moc"
