// Every radio sender with a lock or unlock code that holds the terminator: it refuses with one box
// naming the code before it keys, so the PTT port never opens and no tone plays (captured sound,
// and for some senders the null sink decoded by multimon-ng). A code the sender does not play
// does not stop it, and over the serial cable no code stops anything.
#include "LinkUiSupport.h"
#include "Simulator.h"
#include "SinkRecording.h"
#include "editors/Macros.h"
#include "editors/MessageMacros.h"
#include "editors/Scheduler.h"
#include "link/AccessCodes.h"
#include "link/ManualSend.h"
#include "tables/CodeTables.h"
#include "upload/Sequencer.h"
#include <QtTest>
#include <functional>

using namespace tlx;
using namespace tlx::editors;

namespace {

const QString kConflict = QStringLiteral("Access Code and Terminator Conflict");

// A code in force that holds the terminator "D", and the new code a user would enter to mend it.
struct HeldCode {
    const char* name;
    CodeBox box;
    const char* keys;
    const char* mended;
    const char* named;  // how the box names it
    // Puts `code` in force in place of this one.
    void set(const QString& code) const {
        if (box == CodeBox::Lock) M.Lock = code;
        else M.CurrentPortUnlock[PortOf(box)] = code;
    }
    void set() const { set(keys); }
};
const HeldCode kHeldCodes[] = {
    {"lock code", CodeBox::Lock, "D221", "1221", "The lock code"},
    {"port 1 unlock code", CodeBox::Port1, "1D23", "1423", "The unlock code of port 1"},
    {"port 2 unlock code", CodeBox::Port2, "2D23", "2423", "The unlock code of port 2"},
    {"port 3 unlock code", CodeBox::Port3, "3D23", "3423", "The unlock code of port 3"},
};

// Every sender closes its transmission with the lock code; most open it with port 1's code.
bool LockOrPort1(CodeBox box) { return box == CodeBox::Lock || box == CodeBox::Port1; }
bool EveryCode(CodeBox) { return true; }

// One radio sender: runs it and says whether it reported success.
struct Sender {
    const char* name;
    std::function<bool(test::ScriptedUi&, const HeldCode&)> run;
    std::function<bool(CodeBox)> plays = LockOrPort1;  // whether it plays the code of that box
};

bool shownTitle(const test::ScriptedUi& ui, const QString& title) {
    for (const test::Shown& m : ui.messages())
        if (m.title == title) return true;
    return false;
}

const Sender kSenders[] = {
    {"complete upload", [](test::ScriptedUi&, const HeldCode&) { return fSendUpdate(true) == 0; }, EveryCode},
    {"changes-only upload",
     [](test::ScriptedUi&, const HeldCode&) {
         M.HangTime[1] = "50";
         M.HangTimeChanged[1] = true;
         const bool done = fSendUpdate(false) == 0;
         return done || !M.HangTimeChanged[1];
     }},
    {"Set Clock",
     [](test::ScriptedUi& ui, const HeldCode&) {
         Scheduler w;
         w.SetClock();
         return shownTitle(ui, "Done");
     }},
    {"Erase All Macros",
     [](test::ScriptedUi& ui, const HeldCode&) {
         Macros w;
         ui.answer(Answer::Yes);
         ui.answer(Answer::Yes);
         w.EraseAllMacros();
         return shownTitle(ui, "MACROS ERASED");
     }},
    {"recording",
     [](test::ScriptedUi& ui, const HeldCode&) {
         MessageMacros w;
         ui.answerFile(QDir(qEnvironmentVariable("TLX_HOME")).filePath("msg.wav"));
         w.GetFile();
         w.SendToVQ450();
         for (const test::Shown& m : ui.messages())
             if (m.text == "Wav File Upload Complete.") return true;
         return false;
     }},
    {"manual command", [](test::ScriptedUi&, const HeldCode&) { return fSendManual("5"); },
     [](CodeBox box) { return box == CodeBox::Lock; }},
    {"access codes sent now",
     // The mending code itself cannot go by radio: its frame opens with the port's current code
     // (port 1's for the lock code) and closes with the lock code, and one of them holds the terminator.
     [](test::ScriptedUi& ui, const HeldCode& held) {
         AccessCodeEditor e;
         e.Edited(held.box, held.mended);
         ui.answer(Answer::Yes);
         e.Send();
         return AccessCodeEditor::current(held.box) == held.mended;
     },
     EveryCode},
};

const QStringList kAllCodes = {"lock code", "port 1 unlock code", "port 2 unlock code", "port 3 unlock code"};

} // namespace

class RadioCodesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<test::LinkHome> home;
    std::unique_ptr<test::ScriptedUi> ui;

    static void addColumns() {
        QTest::addColumn<int>("sender");
        QTest::addColumn<int>("held");
    }
    // Rows of senders (those named, or all) and the held codes named.
    static void addRows(const QStringList& senders, const QStringList& codes) {
        for (int s = 0; s < int(std::size(kSenders)); ++s) {
            if (!senders.isEmpty() && !senders.contains(kSenders[s].name)) continue;
            for (int h = 0; h < int(std::size(kHeldCodes)); ++h)
                if (codes.contains(kHeldCodes[h].name))
                    QTest::addRow("%s, %s", kSenders[s].name, kHeldCodes[h].name) << s << h;
        }
    }

private slots:
    void initTestCase() { InitCodeTables(); }
    void init() {
        M = Model{};
        home = std::make_unique<test::LinkHome>();
        ui = std::make_unique<test::ScriptedUi>();
        M.ComPort = 0;
        M.Terminator = "D";
        for (int i = 1; i <= 90; ++i) M.PortToAllow[i] = "123";
    }
    void cleanup() {
        ui.reset();
        home.reset();
    }

    void refusedBeforeKeying_data() {
        addColumns();
        addRows({}, {"lock code", "port 1 unlock code"});
        // Ports 2 and 3 open only the transmissions that send to them.
        addRows({"complete upload", "changes-only upload", "access codes sent now"},
                {"port 2 unlock code", "port 3 unlock code"});
    }
    void refusedBeforeKeying() {
        QFETCH(int, sender);
        QFETCH(int, held);
        const Sender& s = kSenders[sender];
        const HeldCode& h = kHeldCodes[held];
        h.set();
        test::FakeRuntime clock;
        RecordingSerialPort port;
        CaptureSoundOutput sound;
        const bool succeeded = s.run(*ui, h);
        QStringList conflicts;
        for (const test::Shown& m : ui->messages())
            if (m.title == kConflict) conflicts << m.text;
        if (!s.plays(h.box)) {
            // The code is not played: the sender goes ahead.
            QVERIFY(conflicts.isEmpty());
            QVERIFY(succeeded);
            QVERIFY(!sound.streams.empty());
            return;
        }
        QCOMPARE(conflicts.size(), 1);
        QVERIFY2(conflicts[0].startsWith(QString(h.named) + " holds the terminator key D."), qPrintable(conflicts[0]));
        QVERIFY(!conflicts[0].contains(h.mended) && !conflicts[0].contains(h.keys));
        QCOMPARE(port.events, QStringList{});
        QVERIFY(sound.streams.empty());
        QVERIFY(!succeeded);
    }

    // The same through the PulseAudio null sink: nothing at all is heard.
    void nothingHeardOnTheSink_data() {
        addColumns();
        addRows({"complete upload", "Set Clock", "manual command"}, {"lock code"});
    }
    void nothingHeardOnTheSink() {
        const QString why = test::SinkUnavailable();
        if (!why.isEmpty()) QSKIP(qPrintable(why));
        QFETCH(int, sender);
        const Sender& s = kSenders[sender];
        kHeldCodes[0].set();
        M.InterdigitDelay = 80;
        test::FakeRuntime clock;
        RecordingSerialPort port;
        bool succeeded = true;
        const QString keys = test::SinkKeys(home->dir.filePath("rec.raw"), [&] { succeeded = s.run(*ui, kHeldCodes[0]); });
        QCOMPARE(keys, QString());
        QVERIFY(!succeeded);
        QVERIFY(shownTitle(*ui, kConflict));
        QCOMPARE(port.events, QStringList{});
    }

    // Over the serial cable no code is cut short: the uploads go out in full, each code as it
    // stands, and report success. The lines are those of the same upload with the code mended,
    // but for the code's own command.
    void cableSendsTheCodesAsTheyStand_data() {
        addColumns();
        addRows({"complete upload", "changes-only upload"}, kAllCodes);
    }
    void cableSendsTheCodesAsTheyStand() {
        QFETCH(int, sender);
        QFETCH(int, held);
        const Sender& s = kSenders[sender];
        const HeldCode& h = kHeldCodes[held];
        const bool complete = QString(s.name) == "complete upload";
        const auto upload = [&](const QString& code, QStringList& lines) {
            h.set(code);
            test::Simulator sim;
            QVERIFY2(sim.ok(), qPrintable(sim.error()));
            sim.bind(1);
            M.ComPort = 1;
            M.SerialDelay = 0;
            test::FakeRuntime clock;  // the upload's pauses pass on a virtual clock
            QVERIFY(s.run(*ui, h));
            sim.stop();
            lines = sim.lines();
        };
        QStringList mended, asItStands;
        upload(h.mended, mended);
        if (QTest::currentTestFailed()) return;
        upload(h.keys, asItStands);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(ui->messages().size(), 0);
        QCOMPARE(asItStands.size(), mended.size());
        QVERIFY(!asItStands.empty());
        const QString command = h.box == CodeBox::Lock ? "1*9010" : QString::number(PortOf(h.box)) + "*9000";
        int differing = 0;
        for (qsizetype i = 0; i < asItStands.size(); ++i) {
            if (asItStands[i] == mended[i]) continue;
            ++differing;
            QCOMPARE(mended[i], command + h.mended + "\r");
            QCOMPARE(asItStands[i], command + h.keys + "\r");
        }
        // Only the complete upload sends the access codes.
        QCOMPARE(differing, complete ? 1 : 0);
        if (!complete) QCOMPARE(asItStands, QStringList{"1*100050\r"});
    }
};

QTEST_MAIN(RadioCodesTest)
#include "radio_codes_test.moc"
