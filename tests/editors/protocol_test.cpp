// What the feature windows share, window by window: the page Apply leaves in front and the look of
// the Apply / Cancel Changes column.
#include "editors/AlarmsRemote.h"
#include "editors/Analog.h"
#include "editors/CodesAutopatch.h"
#include "editors/Courtesy.h"
#include "editors/DTMF.h"
#include "editors/ID.h"
#include "editors/Macros.h"
#include "editors/MessageMacros.h"
#include "editors/PortSwitches.h"
#include "editors/Scheduler.h"
#include "editors/Timers.h"
#include "ScriptedUi.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace tlx;
using namespace tlx::editors;

namespace {

// A model every window loads without a difference from its controls.
void fillModel() {
    // Starts from an empty model so that nothing carries over from the test before; whatever the
    // loops below leave out keeps its default.
    M = Model{};
    for (int p = 1; p <= 3; ++p) {
        M.HangTime[p] = "50"; M.TimeOut[p] = "180"; M.IIDTime[p] = "10"; M.PIDTime[p] = "5";
        M.InActiveTime[p] = "0"; M.InActivityMacro[p] = "07"; M.DTMFTime[p] = "20";
        M.CTCSSTime[p] = "30"; M.KerchunkTime[p] = "500"; M.IDSpeakTime[p] = "60";
        M.AnnounceTime[p] = "600"; M.TailMessageNum[p] = "0"; M.TailCounter[p] = "3";
        M.AuxTime[p] = "15"; M.GeneralTimer[p] = "100"; M.GeneralTimerMacro[p] = "01";
        M.P1MessageNum[p] = M.P2MessageNum[p] = M.P3MessageNum[p] = "01";
    }
    M.FanTime = "20"; M.FanSelect = "1"; M.XmtDelay = "250"; M.TimeoutLink = "0";
    for (int m = 1; m <= 8; ++m) {
        M.Meter[m] = "1"; M.RealLow[m] = "10"; M.MeterLow[m] = "20"; M.RealHigh[m] = "30"; M.MeterHigh[m] = "40";
    }
    M.Vref = "500";
    for (int a = 1; a <= 10; ++a) {
        M.MeterAlarmType[a] = "0"; M.MeterNum[a] = "1"; M.MeterSetPoint[a] = "100"; M.MeterMacro[a] = "01";
    }
    for (int i = 1; i <= 40; ++i) {
        M.MessageMacro[i] = "NONE STORED";
        M.Macro[i] = "NONE STORED";
        // The codes run on without a repeat: macro 40 gets "109040" and short macro 1, through i +
        // 40, gets "109041", up to "109090".
        M.MacroCode[i] = "1090" + QString::number(i);
    }
    for (int i = 1; i <= 50; ++i) { M.ShortMacro[i] = "NONE STORED"; M.ShortMacroCode[i] = "1090" + QString::number(i + 40); }
    // Ninety entries, as many as the forty macros and fifty short macros together.
    for (int i = 1; i <= 90; ++i) M.PortToAllow[i] = "123";
    M.Terminator = "#";
    M.FileSaved = true;
}

// Turns the window name of a data row into a window, so one test body can serve them all through
// EditWindow. A new window needs a line here before a row can name it. An unknown name ends the
// run in qFatal, which does not return, so no value is needed after it.
std::unique_ptr<EditWindow> make(const QString& name) {
    if (name == "Timers") return std::make_unique<Timers>();
    if (name == "Courtesy") return std::make_unique<Courtesy>();
    if (name == "Macros") return std::make_unique<Macros>();
    if (name == "Scheduler") return std::make_unique<Scheduler>();
    if (name == "Analog") return std::make_unique<Analog>();
    if (name == "ID") return std::make_unique<ID>();
    if (name == "MessageMacros") return std::make_unique<MessageMacros>();
    if (name == "DTMF") return std::make_unique<DTMF>();
    if (name == "Alarms_Remote") return std::make_unique<Alarms_Remote>();
    if (name == "SpecialCodes") return std::make_unique<SpecialCodes>();
    if (name == "PortSwitches") return std::make_unique<PortSwitches>();
    qFatal("no window %s", qPrintable(name));
}

} // namespace

// Each row opens one window by name, and what is tested is the behaviour the windows share. The
// tests see them only as EditWindow and find the controls by object name.
class ProtocolTest : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScriptedUi> ui;
    // Declared after ui and so destroyed before it, the same order cleanup() uses.
    std::unique_ptr<EditWindow> w;

    // The window loads from M, so fillModel() must have run, which init() sees to. It is made
    // active because moving the focus between boxes and buttons is part of the test.
    void open(const QString& name) {
        w = make(name);
        w->show();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    // Gives nullptr for a window without a tab control of this name, so only rows for paged
    // windows may use it.
    QTabWidget* pages() { return w->findChild<QTabWidget*>("SSTab1"); }

private slots:
    // No window is built yet, since the row that names it is read only inside the test.
    void init() {
        fillModel();
        ui = std::make_unique<test::ScriptedUi>();
    }
    void cleanup() { w.reset(); ui.reset(); }

    // A box is edited on its page, another page is brought to the front, then Apply. A value that
    // passes leaves the shown page in front; only a refused one brings its own page forward.
    void applyLeavesTheShownPage_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("boxPage");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("shownPage");
        QTest::addColumn<bool>("refused");
        // Pages count from 0, so port 2 is page 1 and Global is page 3. The row pairs differ in
        // the value: 60 passes where 256 is refused.
        QTest::newRow("Timers: port 2, then Global") << "Timers" << "HangTimer2" << 1 << "60" << 3 << false;
        QTest::newRow("Timers: refused on port 2") << "Timers" << "HangTimer2" << 1 << "256" << 3 << true;
        QTest::newRow("Analog: Ch 3, then Reference") << "Analog" << "RealLowSetting3" << 2 << "11" << 8 << false;
        QTest::newRow("Analog: refused on Ch 3") << "Analog" << "RealLowSetting3" << 2 << "32768" << 8 << true;
        QTest::newRow("Messages: 11-20, then 1-10") << "MessageMacros" << "MessageSet15" << 1 << "HELLO" << 0 << false;
        // "001" passes and "1" does not, so the digits are judged as typed and not as a number.
        // Box 15 is on the second page, (15 - 1) / 10 = 1.
        QTest::newRow("Macros: 11-20, then 1-10") << "Macros" << "MacroSet15" << 1 << "001" << 0 << false;
        QTest::newRow("Macros: refused on 11-20") << "Macros" << "MacroSet15" << 1 << "1" << 0 << true;
    }
    // The box is filled on its own page, the focus moves to a button, the other page is shown, and
    // then Apply runs. What counts is the page in front afterwards.
    void applyLeavesTheShownPage() {
        QFETCH(QString, window); QFETCH(QString, box); QFETCH(int, boxPage); QFETCH(QString, value);
        QFETCH(int, shownPage); QFETCH(bool, refused);
        open(window);
        pages()->setCurrentIndex(boxPage);
        auto* b = w->findChild<QLineEdit*>(box);
        // Stops here if the name in the row matches no box, before the pointer is used.
        QVERIFY(b);
        b->setFocus();
        b->setText(value);
        // Out of the box before the page changes, so that no box of the new page takes the focus:
        // to Apply, which checks the box, or to Cancel Changes, which leaves it unchecked.
        w->findChild<QPushButton*>(refused ? "CancelChanges" : "Apply")->setFocus();
        pages()->setCurrentIndex(shownPage);
        // Nothing may have been reported so far. In a refused row the value is still unchecked at
        // this point, so both messages counted below come from Apply itself.
        QVERIFY(ui->messages().isEmpty());
        w->Apply();
        if (refused) {
            // First the box's own refusal, then the failure of Apply as a whole.
            QCOMPARE(ui->messages().size(), 2);
            QCOMPARE(ui->messages()[1].title, QString("APPLY FAIL"));
            // The page has to come forward before the box can take the focus; on a hidden page it
            // could not.
            QCOMPARE(pages()->currentIndex(), boxPage);
            QCOMPARE(QApplication::focusWidget(), b);
        } else {
            QVERIFY(ui->messages().isEmpty());
            // -1 means that no edit is left waiting, so the value was really applied and not just
            // passed over.
            QCOMPARE(w->editState(), int16_t(-1));
            QCOMPARE(pages()->currentIndex(), shownPage);
        }
    }

    // Bold Apply and Cancel Changes captions where the window is drawn so; white notes under them
    // on the windows whose notes stand on a dark background.
    void applyCancelCaptions_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("whiteNote");
        QTest::newRow("Timers") << "Timers" << false << "All Ports and Global" << false;
        QTest::newRow("Courtesy") << "Courtesy" << true << "All Ports/All Courtesy Tones" << false;
        QTest::newRow("DTMF") << "DTMF" << true << "All Memories / Parameters" << false;
        QTest::newRow("ID") << "ID" << true << "All Ports" << false;
        QTest::newRow("Messages") << "MessageMacros" << true << "All Macros" << true;
        QTest::newRow("Alarms/Remote") << "Alarms_Remote" << true << "All" << false;
        QTest::newRow("Analog") << "Analog" << false << "All Channels / Meters" << false;
        QTest::newRow("Macros") << "Macros" << true << "All Ports / Port Restriction" << false;
        QTest::newRow("Scheduler") << "Scheduler" << true << "All Setpoints" << false;
        QTest::newRow("Special Codes") << "SpecialCodes" << true << "All" << true;
        QTest::newRow("Port Switches") << "PortSwitches" << false << "All" << false;
    }
    // Nothing is edited here; the window is only opened and its look read from fonts and palettes.
    void applyCancelCaptions() {
        QFETCH(QString, window); QFETCH(bool, bold); QFETCH(QString, note); QFETCH(bool, whiteNote);
        open(window);
        // The DTMF window's cancel button has a name of its own.
        for (const char* name : {"Apply", window == "DTMF" ? "Cancel" : "CancelChanges"}) {
            auto* b = w->findChild<QPushButton*>(name);
            QVERIFY(b);
            // Both buttons must match the row, so a window with only one bold caption fails
            // whichever way the row is set.
            QCOMPARE(b->font().bold(), bold);
        }
        QList<QLabel*> notes;
        // The notes are found by their whole text, so "All" does not pick up a label such as "All
        // Ports".
        for (QLabel* l : w->findChildren<QLabel*>()) if (l->text() == note) notes << l;
        // One note for each of the two buttons. The count also keeps the colour loop below from
        // passing on an empty list.
        QCOMPARE(notes.size(), 2);
        // Rows without a white note make no claim about the colour, so it is not compared for
        // them.
        if (!whiteNote) return;
        // WindowText is the palette role a label draws its text in.
        for (QLabel* l : notes) QCOMPARE(l->palette().color(QPalette::WindowText), QColor(Qt::white));
    }
};

// Each test source has its own main function and so is a program of its own, with its own model M.
QTEST_MAIN(ProtocolTest)
#include "protocol_test.moc"
