// The Scheduler and Clock window: setpoint selector and lists, the monthly and 24-hour couplings,
// the clock correction, the unsaved rule and Set Clock against the controller simulator and by
// radio (captured sound).
#include "editors/Scheduler.h"
#include "LinkUiSupport.h"
#include "ScriptedUi.h"
#include "SimClient.h"
#include "link/Link.h"
#include "link/RecordingSerialPort.h"
#include "link/Sound.h"
#include "shell/ShellHooks.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace tlx;
using namespace tlx::editors;

// Drives a live Scheduler window through its named child controls and compares the result with the
// shared model M, the boxes that ScriptedUi records, and the lines or tones that leave by cable or
// radio. An edit in a control stays in the window, with M.SchedulerUnapplied going from -1 to 0,
// until Apply writes it to M, raises the matching changed flag and clears M.FileSaved. Set Clock
// bypasses that path and goes straight to the link. Since M is global, init refills it before each
// test and only then builds the window that shows it.
class SchedulerTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Scheduler> w;
    std::unique_ptr<test::ScriptedUi> ui;
    // Looks a control up by object name and type. A miss ends the whole run through qFatal, so
    // callers can use the pointer without a null check.
    template <class T> T* c(const QString& n) {
        auto* x = w->findChild<T*>(n);
        if (!x) qFatal("no control %s", qPrintable(n));
        return x;
    }
    // Selects by the visible text. findText gives -1 for an entry that is not in the list, which
    // clears the selection instead of failing here, so a misspelt entry surfaces only in a later
    // comparison.
    void choose(const QString& list, const QString& text) {
        auto* l = c<QComboBox>(list);
        l->setCurrentIndex(l->findText(text));
    }

private slots:
    void init() {
        M = Model{};
        // The model's arrays are used from index 1. Minutes differ per setpoint ("01" to "20"),
        // while the other fields are alike.
        for (int i = 1; i <= 20; ++i) {
            M.DOW[i] = "1"; M.Monthly[i] = "0"; M.Week[i] = "2"; M.Hours[i] = "10";
            M.Minutes[i] = QString::asprintf("%02d", i); M.MacroToRun[i] = "01";
        }
        // Setpoint 5 is the exception that shows when the selector moves: monthly, every hour, on
        // Sunday.
        M.Monthly[5] = "1"; M.Hours[5] = "99"; M.DOW[5] = "7";
        M.SayYear = "0"; M.TwentyFour = "1"; M.SayHour = "1"; M.ClockCorrection = "0";
        M.FileSaved = true;
        ui = std::make_unique<test::ScriptedUi>();
        // Built after M is filled, because tests expect the controls to show these values without
        // any further load.
        w = std::make_unique<Scheduler>();
        w->show();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    void cleanup() { w.reset(); ui.reset(); }

    void setpointSelectorIsNoEdit() {
        QVERIFY(!c<QComboBox>("WeekSet")->isEnabled());
        QCOMPARE(c<QComboBox>("WeekSet")->currentText(), QString("2nd"));  // disabled, still shown
        // The selector counts from 0, so index 4 is setpoint 5.
        c<QComboBox>("SetPointNumSet")->setCurrentIndex(4);
        QCOMPARE(c<QComboBox>("HoursSet")->currentText(), QString("Every Hour"));
        QCOMPARE(c<QComboBox>("DOWSet")->currentText(), QString("Sunday"));
        QVERIFY(c<QCheckBox>("DOMEnable")->isChecked());
        QVERIFY(c<QComboBox>("WeekSet")->isEnabled());
        // -1 means no edit is waiting. Moving the selector refills the controls, and that refill
        // must not count as an edit.
        QCOMPARE(M.SchedulerUnapplied, int16_t(-1));
    }

    // Pairs the text a user picks with the code kept in M: "12 AM" is stored as "00", and macro 7
    // is padded to "07".
    void listValues_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("stored");
        QTest::newRow("every hour") << "HoursSet" << "Every Hour" << "99";
        QTest::newRow("disabled") << "HoursSet" << "Disabled" << "25";
        QTest::newRow("12 AM") << "HoursSet" << "12 AM" << "00";
        QTest::newRow("macro 7") << "MacroSet" << "7" << "07";
        QTest::newRow("sunday") << "DOWSet" << "Sunday" << "7";
        QTest::newRow("minute") << "MinutesSet" << "45" << "45";
    }
    void listValues() {
        QFETCH(QString, list); QFETCH(QString, entry); QFETCH(QString, stored);
        c<QComboBox>("SetPointNumSet")->setCurrentIndex(2);
        choose(list, entry);
        QCOMPARE(M.SchedulerUnapplied, int16_t(0));
        w->Apply();
        // Read after Apply, at index 3, because selector index 2 is setpoint 3. The minutes are
        // the fallback choice, so a row for another list needs its own case here.
        const QString values[] = {M.Hours[3], M.MacroToRun[3], M.DOW[3], M.Minutes[3]};
        const int k = list == "HoursSet" ? 0 : list == "MacroSet" ? 1 : list == "DOWSet" ? 2 : 3;
        QCOMPARE(values[k], stored);
        QVERIFY(M.SetpointChanged[3]);
        // Only the edited setpoint may be flagged.
        QVERIFY(!M.SetpointChanged[1]);
        QVERIFY(!M.FileSaved);
    }

    void monthlyEnablesTheWeek() {
        c<QCheckBox>("DOMEnable")->click();
        QVERIFY(c<QComboBox>("WeekSet")->isEnabled());
        QVERIFY(c<QLabel>("WOMLabel")->isEnabled());
        QCOMPARE(M.SchedulerUnapplied, int16_t(0));
    }

    void twentyFourHourEnablesSayHours() {
        QVERIFY(c<QCheckBox>("HoursSelect")->isEnabled());
        // init stores "1" for both settings, so this click unticks the 24-hour box. Say hours is
        // then greyed out but keeps its "1", and since its value did not change, its flag stays
        // down.
        c<QCheckBox>("TwentyFourSet")->click();
        QVERIFY(!c<QCheckBox>("HoursSelect")->isEnabled());
        QVERIFY(c<QCheckBox>("HoursSelect")->isChecked());  // its value stays
        w->Apply();
        QCOMPARE(M.TwentyFour, QString("0"));
        QCOMPARE(M.SayHour, QString("1"));
        QVERIFY(M.TwentyFourChanged && !M.SayHourChanged);
    }

    void clockCorrection_data() {
        QTest::addColumn<QString>("before");  // the model's value
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");  // empty: refused
        QTest::addColumn<bool>("changed");    // Apply raises the flag and marks the file unsaved
        // An empty entry is accepted and stored as "0". It is the stored column, not the typed
        // one, that marks a refusal when empty.
        QTest::newRow("empty") << "5" << "" << "0" << true;
        QTest::newRow("A30") << "0" << "A30" << "A30" << true;
        QTest::newRow("-30 becomes A30") << "0" << "-30" << "A30" << true;
        QTest::newRow("a30 becomes A30") << "0" << "a30" << "A30" << true;
        QTest::newRow("-30 over A30 is no change") << "A30" << "-30" << "A30" << false;
        QTest::newRow("a30 over A30 is no change") << "A30" << "a30" << "A30" << false;
        QTest::newRow("59") << "0" << "59" << "59" << true;
        QTest::newRow("60") << "0" << "60" << "" << false;
        QTest::newRow("+5") << "0" << "+5" << "" << false;
        QTest::newRow("lone A") << "0" << "A" << "" << false;
    }
    void clockCorrection() {
        QFETCH(QString, before); QFETCH(QString, typed); QFETCH(QString, stored); QFETCH(bool, changed);
        M.ClockCorrection = before;
        w->CancelChanges();  // answered Yes: the window shows the model's value
        // Drops the box shown by CancelChanges so that only those from Apply are counted.
        ui->clear();
        // QLineEdit signals a change only when its text differs. No row types "1", so the next
        // setText is a real change whatever the window showed before.
        c<QLineEdit>("ClockCorrectionSet")->setText("1");
        c<QLineEdit>("ClockCorrectionSet")->setText(typed);
        w->Apply();
        if (stored.isEmpty()) {
            // A refusal brings two boxes, the first stating the rule, and leaves M at its earlier
            // value.
            QCOMPARE(ui->messages().size(), 2);
            QCOMPARE(ui->messages()[0].text, QString("Clock correction must be an integer between 0 and 59, with a "
                                                     "leading 'A' or '-' allowed to indicate negative correction"));
            QCOMPARE(ui->messages()[0].title, QString("Clock Corrections"));
            QCOMPARE(M.ClockCorrection, before);
            return;
        }
        QVERIFY(ui->messages().isEmpty());
        QCOMPARE(M.ClockCorrection, stored);
        QCOMPARE(M.ClockCorrectionChanged, changed);
        // init starts with the file saved, so it stays saved only when the normalised value equals
        // the old one, as with "-30" over "A30".
        QCOMPARE(M.FileSaved, !changed);
    }

    // Apply looks at raised flags as well as new edits. The second Apply follows no edit, yet it
    // marks the file unsaved again because SayYearChanged is still up; once that flag is down, the
    // third leaves FileSaved alone.
    void raisedFlagsKeepTheFileUnsaved() {
        c<QCheckBox>("SayYearSet")->click();
        w->Apply();
        M.FileSaved = true;
        w->Apply();
        QVERIFY(!M.FileSaved);
        M.SayYearChanged = false;  // an upload sent it
        M.FileSaved = true;
        w->Apply();
        QVERIFY(M.FileSaved);
    }

    void cancelChanges() {
        c<QCheckBox>("SayYearSet")->click();
        // The answer is queued first, because CancelChanges asks its question during the call.
        ui->answer(Answer::Yes);
        w->CancelChanges();
        QCOMPARE(ui->messages()[0].title, QString("SCHEDULER CANCEL CHANGES"));
        QVERIFY(ui->messages()[0].text.contains("It does not cancel any 'Set Clock' or 'Date Format' changes"));
        QVERIFY(!c<QCheckBox>("SayYearSet")->isChecked());
    }

    void setClockOverTheCable() {
        QTemporaryDir home;
        qputenv("TLX_HOME", home.path().toLocal8Bit());
        sim::SimProcess sim(std::vector<std::string>{});
        QVERIFY(sim.start());
        QFile ini(home.filePath("tlx.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Ports]\r\nCOM1=" + QByteArray::fromStdString(sim.devicePath()) + "\r\n");
        // Closing writes the buffered text to disk before SetClock needs the port binding.
        ini.close();
        M.ComPort = 1;
        test::FakeRuntime clock;
        clock.clock = QDateTime(QDate(2027, 1, 4), QTime(9, 8, 7));
        w->SetClock();
        QVERIFY(sim.waitForTranscript(2, 5000));
        // The date goes first, as month, day, year (010427 for 4 January 2027), then the time as
        // 090807 for 9:08:07. The fields differ from each other, so a swapped pair would show.
        QCOMPARE(sim.transcript(), (std::vector<std::string>{"1*5101010427", "1*5100090807"}));
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages()[0].text, QString("Clock and Calendar have been successfully set"));
        QCOMPARE(ui->messages()[0].title, QString("Done"));
        QVERIFY(!MSComm2().isOpen());
        QCOMPARE(M.SchedulerUnapplied, int16_t(-1));
    }

    // By radio with a sound output that fails on open or on write, from the first stream (port
    // 1's unlock code) on: the sound box, no success, and the PTT port keyed once and released
    // once, with nothing keyed after the failure.
    void setClockByRadioWithAFailingSoundOutputShowsNoSuccess() {
        M.ComPort = 0;
        M.DTMFComPort = 2;
        M.WhichSend = 1;  // keyed by DTR
        M.Terminator = "#";
        M.Lock = "1";
        M.CurrentPortUnlock[1] = "111";
        test::FakeRuntime clock;
        RecordingSerialPort ptt;
        // The window and the PTT port serve both rounds, so their records are cleared each time,
        // while the sound output is made anew.
        for (bool onWrite : {false, true}) {
            ui->clear();
            ptt.events.clear();
            CaptureSoundOutput sound;
            sound.fail = !onWrite;
            sound.failWrite = onWrite;
            w->SetClock();
            QCOMPARE(ui->messages().size(), 1);
            QCOMPARE(ui->messages()[0].title, QString("Sound Output Error"));
            QCOMPARE(ptt.events, (QStringList{"open " + DevicePathForPort(2), "rts 0", "dtr 1", "dtr 0", "rts 0", "close"}));
            // A failed open records no stream; a failed write leaves the one that had begun.
            QCOMPARE(sound.streams.size(), size_t(onWrite ? 1 : 0));  // only the first stream was begun
        }
    }

    // By radio: port 1 unlocked, the date, the time, locked again, the transmitter keyed
    // throughout; every tone plays while the link is held and the button is off.
    void setClockByRadio() {
        test::LinkHome link;
        test::FakeRuntime clock;
        clock.clock = QDateTime(QDate(2027, 1, 4), QTime(9, 8, 7));
        RecordingSerialPort port;
        test::KeyedCapture sound(port);
        M.ComPort = 0;
        std::vector<bool> held;
        // Takes one sample as each stream begins. The later comparison with streams.size() fails
        // if a single tone started with the link free or the button enabled.
        sound.atBegin = [&] { held.push_back(LinkBusy::active() && !c<QPushButton>("ClockSet")->isEnabled()); };
        // Goes through the button's own connection, which the direct SetClock calls in the other
        // tests skip.
        QTest::mouseClick(c<QPushButton>("ClockSet"), Qt::LeftButton);
        // In order: unlock code 111, the date, the time and lock code 1234, each closed by the
        // terminator "#".
        QCOMPARE(sound.keys().join(""), QString("111#*5101010427#*5100090807#1234#"));
        QVERIFY(sound.allKeyed());
        QCOMPARE(held, std::vector<bool>(sound.streams.size(), true));
        QVERIFY(!port.isOpen());
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages()[0].title, QString("Done"));
        QVERIFY(!LinkBusy::active());
        QVERIFY(c<QPushButton>("ClockSet")->isEnabled());
        QVERIFY(M.FileSaved);
    }

    void setClockRefusedShowsNoSuccess() {
        QTemporaryDir home;
        qputenv("TLX_HOME", home.path().toLocal8Bit());
        // The simulator refuses lines starting with 1*5101, which is the date, the first line
        // sent.
        sim::SimProcess sim({"--nack", "^1\\*5101"});
        QVERIFY(sim.start());
        QFile ini(home.filePath("tlx.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Ports]\r\nCOM1=" + QByteArray::fromStdString(sim.devicePath()) + "\r\n");
        ini.close();
        M.ComPort = 1;
        w->SetClock();
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages()[0].title, QString("VQ450 Communications Error"));
        // The refused line is still recorded, so a size of 1 shows that the time was not sent
        // after it.
        QCOMPARE(sim.transcript().size(), size_t(1));
        QVERIFY(!MSComm2().isOpen());
    }
};

QTEST_MAIN(SchedulerTest)
#include "scheduler_test.moc"
