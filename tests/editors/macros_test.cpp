// The Macros window: macro and code checks, insertion from the function list, the port
// restrictions and Erase All Macros over the cable (simulator) and by radio (captured sound), its
// refusals and the questions that must not erase on Enter.
#include "editors/Macros.h"
#include "LinkUiSupport.h"
#include "ScriptedUi.h"
#include "SimClient.h"
#include "link/Link.h"
#include "link/RecordingSerialPort.h"
#include "link/Sound.h"
#include "shell/QtPlatform.h"
#include "shell/ShellHooks.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace tlx;
using namespace tlx::editors;

// Qt Test runs init before and cleanup after every test row, so each row starts from a fresh model
// M, scripted answers and window. The tests talk to the window through its named controls or by
// calling its methods, then read the results from M, from the messages the scripted interface
// recorded and from the fake or simulated port.
class MacrosTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Macros> w;
    // Declared after w, so implicit destruction would take it away first, while the window still
    // exists. cleanup resets the two explicitly in the other order.
    std::unique_ptr<test::ScriptedUi> ui;
    // One directory serves the whole run, because the test object outlives the single tests. It is
    // removed together with that object.
    QTemporaryDir home;
    // Finds a control by its object name. A wrong name ends the whole run through qFatal, so
    // callers use the result without a null check.
    template <class T> T* c(const QString& n) {
        auto* x = w->findChild<T*>(n);
        if (!x) qFatal("no control %s", qPrintable(n));
        return x;
    }
    // Moves the focus to Apply without pressing it. The box that had the focus loses it, and that
    // is what starts its check.
    void leave() { c<QPushButton>("Apply")->setFocus(); }
    // Maps COM1 to the simulator's device in the ini file and selects that port. Call it after
    // sim.start(), and after init, which replaces M. A failing QVERIFY returns from this helper
    // only: the caller goes on, with ComPort not set here.
    void bindSimulator(sim::SimProcess& sim) {
        QFile ini(home.filePath("tlx.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Ports]\r\nCOM1=" + QByteArray::fromStdString(sim.devicePath()) + "\r\n");
        M.ComPort = 1;
    }

private slots:
    void init() {
        // The same directory in which bindSimulator writes tlx.ini.
        qputenv("TLX_HOME", home.path().toLocal8Bit());
        M = Model{};
        // Code i is "1090" followed by i, so macro 12 has 109012. The short macros carry the
        // numbering on from 41: short macro 1 has 109041.
        for (int i = 1; i <= 40; ++i) { M.Macro[i] = "NONE STORED"; M.MacroCode[i] = "1090" + QString::number(i); }
        for (int i = 1; i <= 50; ++i) { M.ShortMacro[i] = "NONE STORED"; M.ShortMacroCode[i] = "1090" + QString::number(i + 40); }
        // One array covers both kinds of macro: 40 long ones and 50 short ones make 90 entries.
        for (int i = 1; i <= 90; ++i) M.PortToAllow[i] = "123";
        // Macro 2, and port entry 5 below, differ from the filler values, so the erase tests can
        // tell an erased model from an untouched one.
        M.Macro[2] = "001 112";
        M.PortToAllow[5] = "12";
        M.Terminator = "#";
        // Starts as true so that a test can see whether an action marked the file as changed.
        M.FileSaved = true;
        ui = std::make_unique<test::ScriptedUi>();
        w = std::make_unique<Macros>();
        w->show();
        // Focus changes drive the box checks, and Qt gives a widget the keyboard focus only in an
        // active window.
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    // The window goes first, so the scripted interface is still there while it is being destroyed.
    void cleanup() { w.reset(); ui.reset(); }

    void macroChecks_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");   // the box after leaving it
        QTest::addColumn<QString>("title");   // empty: accepted
        QString fifteen, sixteen;
        for (int k = 1; k <= 15; ++k) fifteen += QString::asprintf("%s%03d", k > 1 ? " " : "", k);
        // Cuts the final "015" but keeps the blank before it: 59 characters become 56, then "300"
        // is added. The text still has 15 functions but needs 14 + 2 = 16 slots, so the limit is
        // on slots.
        sixteen = fifteen.left(fifteen.size() - 3) + "300";  // 14 one-slot functions and one of two slots
        QTest::newRow("15 functions") << "MacroSet7" << fifteen << fifteen << "";
        QTest::newRow("16 slots") << "MacroSet7" << sixteen << sixteen << "Macro 7";
        QTest::newRow("blanks") << "MacroSet7" << "  001   002 " << "001 002" << "";
        QTest::newRow("none in small letters") << "MacroSet7" << "none" << "NONE STORED" << "";
        // A refused text stays as typed; it is neither padded to "001" nor cleared.
        QTest::newRow("no leading zeros") << "MacroSet7" << "1" << "1" << "Macro 7";
        QTest::newRow("short four") << "ShortMacroSet3" << "001 002 003 004" << "001 002 003 004" << "";
        // 3 + 2 = 5 slots against a limit of 4. Short macro 3 is reported as 40 + 3 = 43, and the
        // blank at the end of the title is part of the exact comparison.
        QTest::newRow("short five slots") << "ShortMacroSet3" << "001 002 003 300" << "001 002 003 300" << "Macro 43 ";
    }
    void macroChecks() {
        QFETCH(QString, box); QFETCH(QString, typed); QFETCH(QString, shown); QFETCH(QString, title);
        // The short macro boxes are on the fifth tab. A box on a hidden page could not take the
        // focus, and then leaving it would check nothing.
        if (box.startsWith("Short")) w->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(4);
        auto* b = c<QLineEdit>(box);
        b->setFocus();
        b->setText(typed);
        leave();
        QCOMPARE(b->text(), shown);
        if (title.isEmpty()) { QVERIFY(ui->messages().isEmpty()); return; }
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages()[0].title, title);
        QCOMPARE(ui->messages()[0].text, QString(box.startsWith("Short")
            ? "Invalid Macro Contents or contains more than 4 functions"
            : "Invalid Macro Contents or contains more than 15 functions"));
        // leave() had put the focus on Apply; a refusal brings it back to the faulty box.
        QCOMPARE(QApplication::focusWidget(), b);
    }

    // An empty code is replaced without a question, by "1090" and the macro number. A code that is
    // too long, here 9 digits against a limit of 8, is reported instead, with short macro 1
    // numbered 41.
    void emptiedCodeGetsItsDefault() {
        w->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
        auto* b = c<QLineEdit>("MacroCodeSet12");
        b->setFocus();
        b->setText("");
        leave();
        QCOMPARE(b->text(), QString("109012"));
        w->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(4);
        auto* s = c<QLineEdit>("ShortMacroCodeSet1");
        s->setFocus();
        s->setText("123456789");
        leave();
        QCOMPARE(ui->messages().last().title, QString("Macro Code 41"));
        QCOMPARE(ui->messages().last().text, QString("Macro Code must be 1 to 8 characters DTMF characters"));
    }

    void noneStoredIsEmptiedOnEntry() {
        auto* b = c<QLineEdit>("MacroSet1");
        b->setFocus();
        QVERIFY(b->text().isEmpty());
        QVERIFY(EditWindow::isRed(b));
        QVERIFY(w->functionList()->isEnabled());
        leave();
        QCOMPARE(b->text(), QString("NONE STORED"));
        QVERIFY(!EditWindow::isRed(b));
        // The text is back to what it was, yet the visit leaves the marker at 1. The cast gives
        // QCOMPARE two operands of the same type.
        QCOMPARE(M.MacrosUnapplied, int16_t(1));
    }

    void functionListInsertsAtTheCaret() {
        auto* b = c<QLineEdit>("MacroSet2");
        b->setFocus();
        // Puts the caret behind the last function without selecting anything, so the insertion
        // appends and replaces nothing.
        b->end(false);
        w->functionList()->setFocus();  // does not validate: macro 2 stays the target
        int row = -1;
        for (int r = 0; r < w->functionList()->count(); ++r)
            if (w->functionList()->item(r)->text().startsWith("256 ")) row = r;
        QVERIFY(row >= 0);
        w->functionList()->setCurrentRow(row);
        w->insertSelectedFunction();
        QCOMPARE(b->text(), QString("001 112 256"));
        // Three functions give 4 because the counter counts slots, and a function can take two of
        // them.
        QCOMPARE(w->functionCounter()->text(), QString("4"));
        // A separator row inserts nothing.
        for (int r = 0; r < w->functionList()->count(); ++r)
            if (w->functionList()->item(r)->data(Qt::UserRole).toInt() == 0) { w->functionList()->setCurrentRow(r); break; }
        // Separator rows hold 0 as their user data; the loop above selected the first of these.
        w->insertSelectedFunction();
        QCOMPARE(b->text(), QString("001 112 256"));
        QVERIFY(!b->toolTip().isEmpty());
    }

    void portRestrictions() {
        auto* num = c<QComboBox>("MacroNum");
        auto* ports = c<QComboBox>("PortToAllow");
        // The list counts from 0, so index 4 is macro 5, whose entry "12" is shown as "Ports 1 &
        // 2".
        num->setCurrentIndex(4);
        QCOMPARE(ports->currentText(), QString("Ports 1 & 2"));
        // Picking a macro only displays its restriction, so the marker still reads -1, nothing
        // pending.
        QCOMPARE(M.MacrosUnapplied, int16_t(-1));
        ports->setCurrentIndex(ports->findText("Port 3"));
        QVERIFY(EditWindow::isRed(ports));
        QCOMPARE(M.MacrosUnapplied, int16_t(0));  // a restriction change is an edit the guard sees
        w->Apply();
        QCOMPARE(M.PortToAllow[5], QString("3"));
        // Apply flags just the edited entry; its neighbour 4 stays unflagged.
        QVERIFY(M.PortToAllowChanged[5] && !M.PortToAllowChanged[4]);
    }

    void eraseAnsweredNoChangesNothing() {
        ui->answer(Answer::No);
        w->EraseAllMacros();
        QCOMPARE(M.Macro[2], QString("001 112"));
        // A single message shows that No ends the erase at its first question.
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages()[0].title, QString("ERASING ALL MACROS and PORT RESTRICTIONS"));
    }

    void eraseOverTheCable() {
        sim::SimProcess sim(std::vector<std::string>{});
        QVERIFY(sim.start());
        bindSimulator(sim);
        // The cable path asks one question, so one Yes is enough. The radio path asks a second
        // one.
        ui->answer(Answer::Yes);
        w->EraseAllMacros();
        // The exact comparison fixes the order of the two commands and rules out any further
        // traffic.
        QCOMPARE(sim.transcript(), (std::vector<std::string>{"1*400499#", "1*400699#"}));
        QCOMPARE(M.Macro[2], QString("NONE STORED"));
        QCOMPARE(M.MacroCode[2], QString("10902"));  // the codes keep their values
        QCOMPARE(M.PortToAllow[5], QString("123"));
        // Flags are expected on every entry, including those that already held "NONE STORED" and
        // the codes whose values were kept.
        for (int i = 1; i <= 40; ++i) QVERIFY(M.MacroChanged[i] && M.MacroCodeChanged[i]);
        for (int i = 1; i <= 50; ++i) QVERIFY(M.ShortMacroChanged[i] && M.ShortMacroCodeChanged[i]);
        for (int i = 1; i <= 90; ++i) QVERIFY(M.PortToAllowChanged[i]);
        QVERIFY(!M.FileSaved);
        QCOMPARE(ui->messages().last().title, QString("MACROS ERASED"));
        QCOMPARE(c<QLineEdit>("MacroSet2")->text(), QString("NONE STORED"));
        QVERIFY(!MSComm2().isOpen());
        QCOMPARE(M.MacrosUnapplied, int16_t(-1));
    }

    // By radio with a sound output that fails: nothing was erased, so nothing changes here.
    void eraseByRadioWithAFailingSoundOutputKeepsTheMacros() {
        // Port 0 selects the radio path, which needs a Yes for each of its two questions.
        M.ComPort = 0;
        M.DTMFComPort = 2;
        M.Lock = "1";
        M.CurrentPortUnlock[1] = "111";
        test::FakeRuntime clock;
        RecordingSerialPort ptt;
        CaptureSoundOutput sound;
        sound.failWrite = true;
        ui->answer(Answer::Yes);
        ui->answer(Answer::Yes);
        w->EraseAllMacros();
        QCOMPARE(M.Macro[2], QString("001 112"));
        QVERIFY(!M.MacroChanged[2]);
        QVERIFY(M.FileSaved);
        QCOMPARE(ui->messages().last().title, QString("Sound Output Error"));
        QVERIFY(!ptt.isOpen());
    }

    void eraseRefusedKeepsTheMacros() {
        // The pattern makes the simulator refuse the first erase command. The asterisk is escaped
        // because it is a regular expression operator.
        sim::SimProcess sim(std::vector<std::string>{"--nack", "^1\\*400499"});
        QVERIFY(sim.start());
        bindSimulator(sim);
        ui->answer(Answer::Yes);
        w->EraseAllMacros();
        // The second command is missing: the erase stops at the first refusal, before it touches
        // the model.
        QCOMPARE(sim.transcript(), (std::vector<std::string>{"1*400499#"}));
        QCOMPARE(M.Macro[2], QString("001 112"));
        QVERIFY(!M.MacroChanged[2]);
        QVERIFY(M.FileSaved);
        QCOMPARE(ui->messages().last().title, QString("VQ450 Communications Error"));
    }

    // Neither question erases anything on Enter: both name No as the button Enter presses.
    void eraseNotConfirmedSendsNothing_data() {
        QTest::addColumn<bool>("radio");
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<QStringList>("titles");
        const QString erasing = "ERASING ALL MACROS and PORT RESTRICTIONS";
        // A row with fewer answers than titles leaves its last question unanswered, which stands
        // for Enter on the default button.
        QTest::newRow("cable, Enter") << false << QList<Answer>{} << QStringList{erasing};
        QTest::newRow("radio, Enter") << true << QList<Answer>{} << QStringList{erasing};
        QTest::newRow("radio, Yes then No") << true << QList<Answer>{Answer::Yes, Answer::No}
                                            << QStringList{erasing, "ERASE ALL MACROS"};
        QTest::newRow("radio, Yes then Enter") << true << QList<Answer>{Answer::Yes}
                                               << QStringList{erasing, "ERASE ALL MACROS"};
    }
    void eraseNotConfirmedSendsNothing() {
        QFETCH(bool, radio);
        QFETCH(QList<Answer>, answers);
        QFETCH(QStringList, titles);
        test::LinkHome link;
        test::AnsweringPort port;
        test::KeyedCapture sound(port);
        M.ComPort = radio ? 0 : 1;
        for (Answer a : answers) ui->answer(a);
        w->EraseAllMacros();
        QStringList shown;
        for (const test::Shown& m : ui->messages()) {
            shown << m.title;
            QCOMPARE(m.defaultButton, std::optional<Answer>(Answer::No));
        }
        QCOMPARE(shown, titles);
        // Checked on both outputs: no event on the port and no sound stream, so neither path
        // started before the last confirmation.
        QVERIFY(port.events.isEmpty());
        QVERIFY(sound.streams.empty());
        QCOMPARE(M.Macro[2], QString("001 112"));
        QVERIFY(!M.MacroChanged[2] && !M.PortToAllowChanged[5]);
        QVERIFY(M.FileSaved);
    }

    // Enter on the real question box, as the user would press it.
    void enterOnTheEraseQuestionSendsNothing() {
        test::LinkHome link;
        test::AnsweringPort port;
        QtUserInterface real;
        // setUi hands back the interface it replaces. The scripted one must be reinstated before
        // real goes out of scope, so no check that could return early stands between the two
        // calls.
        UserInterface* scripted = setUi(&real);
        QString title;
        bool noIsDefault = false;
        // Named as a std::function so that the lambda can queue itself again.
        std::function<void()> pressEnter = [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                QTimer::singleShot(0, pressEnter);  // not up yet
                return;
            }
            title = box->windowTitle();
            noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
            QTest::keyClick(box, Qt::Key_Return);
        };
        // Queued before the click, because mouseClick does not return while the question is open.
        // The timer fires inside the box's own event loop.
        QTimer::singleShot(0, pressEnter);
        QTest::mouseClick(c<QPushButton>("Erase"), Qt::LeftButton);
        setUi(scripted);
        QCOMPARE(title, QString("ERASING ALL MACROS and PORT RESTRICTIONS"));
        QVERIFY(noIsDefault);
        QVERIFY(port.events.isEmpty());
        QCOMPARE(M.Macro[2], QString("001 112"));
        QVERIFY(M.FileSaved);
    }

    // By radio: port 1 unlocked, both erase commands, locked again, the transmitter keyed
    // throughout; every tone plays while the link is held and the button is off.
    void eraseByRadio() {
        test::LinkHome link;
        test::FakeRuntime clock;
        RecordingSerialPort port;
        test::KeyedCapture sound(port);
        M.ComPort = 0;
        std::vector<bool> held;
        // Runs as each sound stream begins, and so samples the link and the button during the
        // erase and not just after it.
        sound.atBegin = [&] { held.push_back(LinkBusy::active() && !c<QPushButton>("Erase")->isEnabled()); };
        ui->answer(Answer::Yes);
        ui->answer(Answer::Yes);
        QTest::mouseClick(c<QPushButton>("Erase"), Qt::LeftButton);
        // 111# unlocks, the two erase commands follow, and 1234# locks again. Unlike the cable
        // commands, these have no leading 1.
        QCOMPARE(sound.keys().join(""), QString("111#*400499#*400699#1234#"));
        QVERIFY(sound.allKeyed());
        // One entry for each stream, all true: a single tone played with the link free or the
        // button enabled would fail here.
        QCOMPARE(held, std::vector<bool>(sound.streams.size(), true));
        QVERIFY(!port.isOpen());
        QCOMPARE(M.Macro[2], QString("NONE STORED"));
        QCOMPARE(M.PortToAllow[5], QString("123"));
        QVERIFY(M.MacroChanged[2] && M.PortToAllowChanged[5]);
        QStringList titles;
        for (const test::Shown& m : ui->messages()) titles << m.title;
        QCOMPARE(titles, (QStringList{"ERASING ALL MACROS and PORT RESTRICTIONS", "ERASE ALL MACROS", "MACROS ERASED"}));
        QVERIFY(!LinkBusy::active());
        QVERIFY(c<QPushButton>("Erase")->isEnabled());
    }

    // A port that fails under the erase: its own box, nothing changed, the link and the button back.
    void eraseOverAPortThatFails() {
        test::LinkHome link;
        test::AnsweringPort port;
        port.failWrites = true;
        ui->answer(Answer::Yes);
        QTest::mouseClick(c<QPushButton>("Erase"), Qt::LeftButton);
        // A port that cannot write gets a different box from a command the simulator refuses.
        QCOMPARE(ui->messages().last().title, QString("MACRO ERASE FAILURE"));
        QCOMPARE(M.Macro[2], QString("001 112"));
        QVERIFY(M.FileSaved);
        QVERIFY(!LinkBusy::active());
        QVERIFY(c<QPushButton>("Erase")->isEnabled());
    }

    void cancelChanges() {
        // Set without giving the box the focus, so no check runs on leaving and M.Macro[2] keeps
        // its value. Cancelling then reloads the box from the model.
        c<QLineEdit>("MacroSet2")->setText("003");
        ui->answer(Answer::Yes);
        w->CancelChanges();
        QCOMPARE(ui->messages()[0].title, QString("MACRO CANCEL CHANGES"));
        QCOMPARE(c<QLineEdit>("MacroSet2")->text(), QString("001 112"));
    }
};

// Creates the QApplication that widgets need. The include after it is required because a Q_OBJECT
// class defined in a .cpp file has its moc code compiled into that same file.
QTEST_MAIN(MacrosTest)
#include "macros_test.moc"
