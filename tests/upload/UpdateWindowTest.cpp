// The upload window on the offscreen platform: real widgets, scripted boxes, virtual time and a
// recording link.
#include "FakeLink.h"
#include "ScriptedUi.h"
#include "model/Ini.h"
#include "model/Model.h"
#include "model/Platform.h"
#include "shell/ShellHooks.h"
#include "tables/CodeTables.h"
#include "upload/ui/UpdateWindow.h"
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tlx;
using tlx::test::FakeLink;
using tlx::test::FakeRuntime;
using tlx::test::ScriptedUi;

namespace {

// Virtual time whose event pump also tells the test what the window shows.
class WatchedRuntime : public FakeRuntime {
public:
    // Runs after the base pump, so a hook reads the widgets once that pump has done its work. It
    // stays empty unless a test sets it, hence the null check.
    std::function<void()> onPump;
    void pumpEvents() override {
        FakeRuntime::pumpEvents();
        if (onPump) onPump();
    }
};

// Assigning a fresh Model first clears the change flags and the interrupt flag an earlier test may
// have left, since every test shares M. Some values come back in the recorded events: the 300 as
// "PAUSE 300" and the "#" as the end of "TONES *21999#".
void loadedModel() {
    M = Model{};
    M.DatLoaded = true;
    M.Terminator = "#";
    M.Lock = "9";
    M.CurrentPortUnlock[1] = "111";
    M.CurrentPortUnlock[2] = "222";
    M.CurrentPortUnlock[3] = "333";
    M.TxTemp = 300;
}

// Finds a child by type and object name. A missing child ends the whole run through qFatal, so
// callers use the result without a null check, and renaming a widget in the window means renaming
// it here too.
template <typename T>
T* part(QWidget& w, const char* name) {
    T* p = w.findChild<T*>(QLatin1String(name));
    if (!p) qFatal("no %s", name);
    return p;
}

// buttons() fills this by position, so the order of the fields must match the order of its four
// lookups.
struct ButtonStates {
    bool update, complete, close, interrupt;
};

ButtonStates buttons(QWidget& w) {
    return {part<QPushButton>(w, "Update")->isEnabled(), part<QPushButton>(w, "Complete")->isEnabled(),
            part<QPushButton>(w, "Close")->isEnabled(), part<QPushButton>(w, "Interrupt")->isEnabled()};
}

} // namespace

// Qt Test runs initTestCase once and init before each test function. The tests share M and one
// settings file, so a test that reads the model sets it up itself.
class UpdateWindowTest : public QObject {
    Q_OBJECT
private:
    // Lives as long as the test object, and its destructor deletes the directory with the settings
    // the tests wrote.
    QTemporaryDir home_;

private slots:
    void initTestCase() {
        // Set here because initTestCase runs before the first init(), the first place in this
        // class that asks for ProgramFile.
        qputenv("TLX_HOME", home_.path().toLocal8Bit());
        InitCodeTables();
    }
    // Geometry saved by one test would otherwise shape the window of the next. A file that does
    // not exist is no error here, as the result is ignored.
    void init() { QFile::remove(ProgramFile("tlx.ini")); }

    void completeUploadShowsProgressThenResetsAndCountsDown() {
        loadedModel();
        ScriptedUi ui;
        WatchedRuntime rt;
        FakeLink link;
        UpdateWindow w(nullptr, link);
        w.show();
        QVERIFY(part<QProgressBar>(w, "ProgressBar1")->isHidden());
        QVERIFY(part<QLabel>(w, "lblReset1")->isHidden());

        int linesSeen = 0;
        bool allDisabled = true;
        QStringList percents;
        // Runs in the middle of the upload, while the click below has not yet returned. A QVERIFY
        // that fails in a lambda marks the test failed but leaves only the lambda, so the upload
        // goes on.
        link.afterEach = [&] {
            ++linesSeen;
            const ButtonStates b = buttons(w);
            // Once false it stays false, so one wrong moment among the hundreds of lines is still
            // seen after the run.
            allDisabled = allDisabled && !b.update && !b.complete && !b.close && b.interrupt && LinkBusy::active();
            const QString p = part<QLabel>(w, "PercentProgress")->text();
            // Many lines share one percentage, so only a change of the text is kept.
            if (percents.isEmpty() || percents.last() != p) percents << p;
            QVERIFY(part<QProgressBar>(w, "ProgressBar1")->isVisible());
        };
        QStringList countdown;
        // Starts with everything enabled, so the check after the run fails if the countdown never
        // appears.
        ButtonStates duringCountdown{true, true, true, true};
        rt.onPump = [&] {
            QLabel* l = part<QLabel>(w, "lblReset2");
            // The pump can run more than once while the same second is shown. Only a new text is
            // recorded, which lets the list be compared with exactly one entry per second.
            if (l->isVisible() && (countdown.isEmpty() || countdown.last() != l->text())) {
                countdown << l->text();
                duringCountdown = buttons(w);
                QVERIFY(part<QLabel>(w, "lblReset1")->isVisible());
                QVERIFY(part<QProgressBar>(w, "ProgressBar1")->isHidden());
            }
        };

        ui.answer(Answer::Yes);  // the confirmation defaults to No
        // The click returns only when the upload and the countdown are over, so the answer and
        // both hooks have to be in place before it.
        QTest::mouseClick(part<QPushButton>(w, "Complete"), Qt::LeftButton);

        QVERIFY(linesSeen > 900);
        QVERIFY(allDisabled);
        QCOMPARE(percents.first(), QString("0% Complete"));
        QCOMPARE(percents.last(), QString("100% Complete"));
        QCOMPARE(w.percentDone(), 100);
        QCOMPARE(w.totalSteps(), 971);
        // The bar's maximum is one above the 971 steps, yet the label and percentDone() must still
        // end at 100.
        QCOMPARE(part<QProgressBar>(w, "ProgressBar1")->maximum(), 972);

        // The reset line follows the last item; no reply is awaited.
        const QStringList lines = link.sentLines();
        QCOMPARE(lines.last(), QString("1*21999"));
        QCOMPARE(lines.at(lines.size() - 2).left(6), QString("1*2091"));
        // Each line but the reset had its reply checked against one quoted text, so there is one
        // quote fewer than there are lines.
        QCOMPARE(link.quotes.size(), lines.size() - 1);

        // The texts run from 30 down to 0, which makes 31 entries with 30 waits between them. At
        // one second each, that is the 30000 ms of virtual sleep checked below.
        QStringList expected{"Please Wait 30"};
        for (int s = 29; s >= 0; --s) expected << QString("Please Wait %1").arg(s);
        QCOMPARE(countdown, expected);
        QVERIFY(!duringCountdown.update && !duringCountdown.complete && !duringCountdown.close);
        QCOMPARE(rt.slept, qint64(30000));  // the link's own pauses are recorded, not slept

        const auto boxes = ui.messages();
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes[0].title, QString("Send Complete Configuration"));
        QCOMPARE(boxes[0].text, QString("Are you sure you want to update your complete configuration? It could take some time"));
        QCOMPARE(boxes[0].defaultButton, std::optional<Answer>(Answer::No));  // Enter sends nothing
        QCOMPARE(boxes[1].title, QString("Complete Upload"));
        QCOMPARE(boxes[1].text, QString("Complete Upload Is Done. The VQ450 will now reset."));
        QCOMPARE(boxes[1].icon, Icon::Information);
        // The window hides itself but still exists on the stack, so its parts can be read: the
        // buttons are back in their idle state and the busy mark is gone.
        QVERIFY(w.isHidden());
        QVERIFY(!link.portOpen);
        QVERIFY(part<QLabel>(w, "lblReset1")->isHidden());
        QVERIFY(buttons(w).complete);
        QVERIFY(!LinkBusy::active());
    }

    void refusedCompleteUploadReportsAndSendsNoReset() {
        loadedModel();
        ScriptedUi ui;
        WatchedRuntime rt;
        FakeLink link;
        // loadedModel() leaves the hang times empty, so the line for port 2 is just "2*1000"; with
        // a value of 50 it would be "2*100050". Lines sent before it are accepted, which puts the
        // failure in the middle of the run.
        link.reply = [](const QString& l) { return l.startsWith("2*1000") ? FakeLink::Reply::Refuse : FakeLink::Reply::Accept; };
        UpdateWindow w(nullptr, link);
        w.show();
        ui.answer(Answer::Yes);  // the confirmation defaults to No
        QTest::mouseClick(part<QPushButton>(w, "Complete"), Qt::LeftButton);
        // The refused line is the last one sent: the upload stops there and goes on neither to the
        // next item nor to the reset.
        QCOMPARE(link.sentLines().last(), QString("2*1000"));
        QVERIFY(!link.sentLines().contains("1*21999"));
        const auto boxes = ui.messages();
        QCOMPARE(boxes.last().title, QString("Update Error"));
        QVERIFY(boxes.last().text.startsWith("An error occurred during the update.\n\nThe controller was not fully updated"));
        // A full countdown alone would sleep 30000 ms, so a smaller total shows that it did not
        // run to its end.
        QVERIFY(rt.slept < 30000);
        QVERIFY(w.isHidden());
    }

    void completeUploadAnsweredNoSendsNothing() {
        loadedModel();
        ScriptedUi ui;
        ui.answer(Answer::No);
        FakeRuntime rt;
        FakeLink link;
        UpdateWindow w(nullptr, link);
        w.show();
        QTest::mouseClick(part<QPushButton>(w, "Complete"), Qt::LeftButton);
        // The events also record locking, keying and pauses, so an empty list proves more than
        // that no command line went out.
        QVERIFY(link.events.isEmpty());
        QVERIFY(w.isHidden());
    }

    void changesOnlyUploadNeverShowsTheBar() {
        loadedModel();
        M.HangTime[1] = "40";
        M.HangTimeChanged[1] = true;
        ScriptedUi ui;
        FakeRuntime rt;
        FakeLink link;
        UpdateWindow w(nullptr, link);
        w.show();
        bool barShown = false;
        // Looks after each line instead of at the end, because a bar shown briefly and hidden
        // again would otherwise go unnoticed.
        link.afterEach = [&] { barShown = barShown || part<QProgressBar>(w, "ProgressBar1")->isVisible(); };
        QTest::mouseClick(part<QPushButton>(w, "Update"), Qt::LeftButton);
        // The single raised flag gives a single line: port 1, the item code *1000 and the value
        // 40. No reset line follows a changes-only upload.
        QCOMPARE(link.sentLines(), QStringList({"1*100040"}));
        QVERIFY(!barShown);
        QCOMPARE(part<QProgressBar>(w, "ProgressBar1")->value(), part<QProgressBar>(w, "ProgressBar1")->minimum());
        QCOMPARE(ui.messages().last().title, QString("Selective Update"));
        QCOMPARE(ui.messages().last().text, QString("Update Complete"));
        QVERIFY(!M.HangTimeChanged[1]);
        QVERIFY(w.isHidden());
    }

    // Tones that were not played are a failed update: no success box, the flag still up.
    void radioUpdateWhoseTonesFailReportsAnError() {
        loadedModel();
        M.HangTime[1] = "40";
        M.HangTimeChanged[1] = true;
        ScriptedUi ui;
        FakeRuntime rt;
        FakeLink link;
        // Without the cable the commands go out as tones over the transmitter, and soundBroken
        // makes playing them fail.
        link.cableMode = false;
        link.soundBroken = true;
        UpdateWindow w(nullptr, link);
        w.show();
        QTest::mouseClick(part<QPushButton>(w, "Update"), Qt::LeftButton);
        QCOMPARE(ui.messages().size(), 1);
        QCOMPARE(ui.messages()[0].title, QString("Update Error"));
        QVERIFY(M.HangTimeChanged[1]);
        // The transmitter must be released after a failure as well, or it would stay keyed.
        QCOMPARE(link.events.last(), QString("KEY OFF"));
    }

    void interruptDuringARunOnlySetsTheFlag() {
        loadedModel();
        // Two items are pending, so an interrupt after the first leaves one that must not be sent.
        // Their values are empty, so the first line is only "1*1000".
        M.HangTimeChanged[1] = M.TimeOutChanged[1] = true;
        ScriptedUi ui;
        FakeRuntime rt;
        FakeLink link;
        UpdateWindow w(nullptr, link);
        w.show();
        bool visibleAfterInterrupt = false;
        link.afterEach = [&] {
            // Only the first line triggers the click. It is handled inside the handler of the
            // Update click, which is still running.
            if (link.lines.size() != 1) return;
            QTest::mouseClick(part<QPushButton>(w, "Interrupt"), Qt::LeftButton);  // Yes, then OK
            // During a run the button must leave the window open, because the upload is still
            // using it and has yet to finish the current item.
            visibleAfterInterrupt = w.isVisible() && M.UploadInterrupted;
        };
        QTest::mouseClick(part<QPushButton>(w, "Update"), Qt::LeftButton);
        QVERIFY(visibleAfterInterrupt);
        QCOMPARE(link.sentLines(), QStringList({"1*1000"}));
        // The item that was not sent keeps its flag, so a later changes-only upload still picks it
        // up. The interrupt flag itself is lowered by the end of the run.
        QVERIFY(M.TimeOutChanged[1]);
        QVERIFY(!M.UploadInterrupted);
        const auto boxes = ui.messages();
        QCOMPARE(boxes.size(), 3);
        QCOMPARE(boxes[0].title, QString("Interrupt Update"));
        QCOMPARE(boxes[0].text, QString("Are you sure you want to interrupt the update?"));
        QCOMPARE(boxes[1].title, QString("Wait"));
        QCOMPARE(boxes[1].text, QString("Please wait while I finish the current operation"));
        QCOMPARE(boxes[2].title, QString("Update Error"));
        QVERIFY(w.isHidden());
    }

    void interruptWhileIdleClosesAndTheNextRunStartsClean() {
        loadedModel();
        M.HangTimeChanged[1] = true;
        ScriptedUi ui;
        FakeRuntime rt;
        FakeLink link;
        UpdateWindow w(nullptr, link);
        w.show();
        QTest::mouseClick(part<QPushButton>(w, "Interrupt"), Qt::LeftButton);
        QVERIFY(w.isHidden());
        // With no run to stop, the flag stays raised after the window has closed. The next run has
        // to lower it before its first item, or it would stop without sending anything.
        QVERIFY(M.UploadInterrupted);
        UpdateWindow next(nullptr, link);
        next.show();
        QTest::mouseClick(part<QPushButton>(next, "Update"), Qt::LeftButton);
        QCOMPARE(link.sentLines(), QStringList({"1*1000"}));
        QCOMPARE(ui.messages().last().title, QString("Selective Update"));
    }

    void radioResetKeysTheTransmitterAgain() {
        loadedModel();
        ScriptedUi ui;
        FakeRuntime rt;
        FakeLink link;
        link.cableMode = false;
        UpdateWindow w(nullptr, link);
        w.show();
        ui.answer(Answer::Yes);  // the confirmation defaults to No
        QTest::mouseClick(part<QPushButton>(w, "Complete"), Qt::LeftButton);
        const QStringList e = link.events;
        // The last seven events start with the end of the upload itself, LOCK and KEY OFF. The
        // reset then needs a full cycle of its own: key, wait the 300 from TxTemp, unlock port 1,
        // play the tones, release.
        QCOMPARE(e.mid(e.size() - 7),
                 QStringList({"LOCK", "KEY OFF", "KEY ON", "PAUSE 300", "UNLOCK 1", "TONES *21999#", "KEY OFF"}));
    }

    void closeSavesTheGeometryAndTheNextWindowUsesIt() {
        loadedModel();
        ScriptedUi ui;
        FakeRuntime rt;
        FakeLink link;
        // Starts open, so the check after the click shows that Close really closes the port.
        link.portOpen = true;
        {
            UpdateWindow w(nullptr, link);
            w.show();
            w.resize(320, 250);
            w.move(40, 60);
            QTest::mouseClick(part<QPushButton>(w, "Close"), Qt::LeftButton);
            QVERIFY(w.isHidden());
            QVERIFY(!link.portOpen);
        }
        const QString ini = ProgramFile("tlx.ini");
        // Sizes are stored in units of 15 to the pixel: 320 * 15 = 4800 and 250 * 15 = 3750.
        QCOMPARE(ReadSetting("Update", "Window Width", ini), QString("4800"));
        QCOMPARE(ReadSetting("Update", "Window Height", ini), QString("3750"));
        QCOMPARE(ReadSetting("Update", "Window State", ini), QString("0"));
        // The stored value is read back instead of expecting 60 * 15 = 900, so the test does not
        // depend on where the platform really put the window.
        const QString top = ReadSetting("Update", "Window Top", ini);
        UpdateWindow again(nullptr, link);
        QCOMPARE(again.size(), QSize(320, 250));
        QCOMPARE(again.pos().y() * 15, top.toInt());
    }

    void unusableGeometryIsSkipped() {
        ScriptedUi ui;
        FakeLink link;
        const QString ini = ProgramFile("tlx.ini");
        // init() has removed the settings file, so this temporary window has the size it gets
        // without stored geometry.
        const QSize designed = UpdateWindow(nullptr, link).size();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // In turn: a width that is no number, an empty top, a negative width, and a position far
        // off the screen (9999999 / 15 is about 666666 pixels). Three of the four have a usable
        // height and one bad part elsewhere, yet the designed size is expected each time: one bad
        // value drops the whole set.
        const struct { const char *w, *h, *t, *l; } cases[] = {
            {"abc", "3750", "900", "600"},
            {"4800", "3750", "", "600"},
            {"-4800", "3750", "900", "600"},
            {"4800", "3750", "9999999", "9999999"},
        };
        for (const auto& c : cases) {
            WriteSetting("Update", "Window Width", c.w, ini);
            WriteSetting("Update", "Window Height", c.h, ini);
            WriteSetting("Update", "Window Top", c.t, ini);
            WriteSetting("Update", "Window Left", c.l, ini);
            // Stored in every case, and the window must still not come up minimised.
            WriteSetting("Update", "Window State", "1", ini);
            UpdateWindow w(nullptr, link);
            w.show();
            QCOMPARE(w.size(), designed);
            QVERIFY(!w.isMinimized());
            QVERIFY(screen.intersects(w.frameGeometry()));
        }
    }

    void uploadCommandRefusesWithoutADatFile() {
        M = Model{};
        ScriptedUi ui;
        RunUploadCommand(nullptr);
        QCOMPARE(ui.messages().size(), 1);
        QCOMPARE(ui.messages()[0].title, QString("Controller Update Error"));
        QCOMPARE(ui.messages()[0].text, QString("You do not have a DAT file open to be loaded to the controller"));
        QCOMPARE(ui.messages()[0].icon, Icon::Exclamation);
    }

    void mainWindowMenuRunsTheUploadCommand() {
        M = Model{};
        ScriptedUi ui;
        RegisterUploadCommand();
        // The upload is reached through the shell's command hook here. The empty model makes it
        // end at the missing-file box, so no modal window opens and blocks the test.
        QVERIFY(RunShellCommand(ShellCommand::Upload));
        QCOMPARE(ui.messages().size(), 1);
        QCOMPARE(ui.messages()[0].title, QString("Controller Update Error"));
    }

    void uploadCommandStopsAtTheGuardAndAtTheVersionQuestion() {
        loadedModel();
        M.FirmwarePrefix = "52";
        ScriptedUi ui;
        int guardRuns = 0;
        // A guard result other than 0 ends the command without a box of its own; the 0 returned
        // further down lets it go on to the version check.
        RunUploadCommand(nullptr, [&] { ++guardRuns; return 8; });
        QCOMPARE(guardRuns, 1);
        QVERIFY(ui.messages().isEmpty());

        M.FirmwareVersion = "";
        // No is scripted because going on would open the modal window, and nothing here would
        // close it.
        ui.answer(Answer::No);
        RunUploadCommand(nullptr, [] { return 0; });
        QCOMPARE(ui.messages().size(), 1);
        QCOMPARE(ui.messages()[0].title, QString("VERSION DIFFERENCE"));
        QCOMPARE(ui.messages()[0].icon, Icon::Question);
        QCOMPARE(ui.messages()[0].buttons, Buttons::YesNo);
        QVERIFY(ui.messages()[0].defaultButton == Answer::No);  // Enter does not upload
        QVERIFY(ui.messages()[0].text.startsWith("The Firmware version is not defined\nThis TLX is for Firmware version: 52xx\n\n"));
        QVERIFY(ui.messages()[0].text.endsWith("Do you wish to proceed anyway?\nYES to proceed\nNO to cancel upload"));

        // Empties the recorded boxes so that the count and index 0 below refer to the next run
        // alone.
        ui.clear();
        // 530 does not begin with the prefix 52, which brings up the critical box; an undefined
        // version only gets the question icon. The 528 of the next test matches and raises no box.
        M.FirmwareVersion = "530";
        ui.answer(Answer::No);
        RunUploadCommand(nullptr);
        QCOMPARE(ui.messages().size(), 1);
        QCOMPARE(ui.messages()[0].icon, Icon::Critical);
        QVERIFY(ui.messages()[0].defaultButton == Answer::No);
        QVERIFY(ui.messages()[0].text.startsWith(
            "This version of TLX is for use with Firmware version 52xx\nThis DAT file is for Firmware version 530\n\n"));
    }

    void uploadCommandShowsTheWindowModally() {
        loadedModel();
        M.FirmwarePrefix = "52";
        M.FirmwareVersion = "528";
        ScriptedUi ui;
        QString caption;
        bool modal = false;
        // RunUploadCommand blocks while its window is open, so the checks are queued beforehand
        // and run in the window's own event loop. The click on Close is what lets the command
        // return.
        QTimer::singleShot(0, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            // Title and modality are copied while the window exists and compared after the command
            // has returned. If no modal window was found, both keep values that fail the checks.
            caption = w->windowTitle();
            modal = w->isModal();
            QTest::mouseClick(w->findChild<QPushButton*>("Close"), Qt::LeftButton);
        });
        RunUploadCommand(nullptr);
        QCOMPARE(caption, QString("Send To VQ450"));
        QVERIFY(modal);
        QVERIFY(ui.messages().isEmpty());
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(UpdateWindowTest)
#include "UpdateWindowTest.moc"
