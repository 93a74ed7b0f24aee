// Every radio sender with a lock or unlock code that holds the terminator: it refuses with one box
// naming the code before it keys, so the PTT port never opens and no tone plays (captured sound,
// and for some senders the null sink decoded by multimon-ng). A code the sender does not play
// does not stop it.
#include "LinkUiSupport.h"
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

// A code that holds the terminator "D", and the new code a user would enter to mend it.
struct HeldCode {
    const char* name;
    std::function<void()> set;
    CodeBox box;
    const char* mended;
    const char* named;  // how the box names it
};
const HeldCode kHeldCodes[] = {
    {"lock code", [] { M.Lock = "D221"; }, CodeBox::Lock, "1221", "The lock code"},
    {"port 1 unlock code", [] { M.CurrentPortUnlock[1] = "1D23"; }, CodeBox::Port1, "1423", "The unlock code of port 1"},
};

// One radio sender: runs it and says whether it reported success.
struct Sender {
    const char* name;
    std::function<bool(test::ScriptedUi&, const HeldCode&)> run;
    bool playsPort1 = true;  // plays port 1's unlock code (every sender plays the lock code)
};

bool shownTitle(const test::ScriptedUi& ui, const QString& title) {
    for (const test::Shown& m : ui.messages())
        if (m.title == title) return true;
    return false;
}

const Sender kSenders[] = {
    {"complete upload", [](test::ScriptedUi&, const HeldCode&) { return fSendUpdate(true) == 0; }},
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
    {"manual command", [](test::ScriptedUi&, const HeldCode&) { return fSendManual("5"); }, false},
    {"access codes sent now",
     // The mending code itself cannot go by radio: its frame plays the code that holds the terminator.
     [](test::ScriptedUi& ui, const HeldCode& held) {
         AccessCodeEditor e;
         e.Edited(held.box, held.mended);
         ui.answer(Answer::Yes);
         e.Send();
         return AccessCodeEditor::current(held.box) == held.mended;
     }},
};

} // namespace

class RadioCodesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<test::LinkHome> home;
    std::unique_ptr<test::ScriptedUi> ui;

    // Rows of senders (those named, or all) and held codes (the first, or all).
    void addRows(const QStringList& senders, bool allCodes) {
        QTest::addColumn<int>("sender");
        QTest::addColumn<int>("held");
        for (int s = 0; s < int(std::size(kSenders)); ++s) {
            if (!senders.isEmpty() && !senders.contains(kSenders[s].name)) continue;
            for (int h = 0; h < (allCodes ? int(std::size(kHeldCodes)) : 1); ++h)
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

    void refusedBeforeKeying_data() { addRows({}, true); }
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
        if (!s.playsPort1 && held == 1) {
            // The code is not played: the sender goes ahead.
            QVERIFY(conflicts.isEmpty());
            QVERIFY(succeeded);
            QVERIFY(!sound.streams.empty());
            return;
        }
        QCOMPARE(conflicts.size(), 1);
        QVERIFY2(conflicts[0].startsWith(QString(h.named) + " holds the terminator key D."), qPrintable(conflicts[0]));
        QVERIFY(!conflicts[0].contains(h.mended) && !conflicts[0].contains("D221") && !conflicts[0].contains("1D23"));
        QCOMPARE(port.events, QStringList{});
        QVERIFY(sound.streams.empty());
        QVERIFY(!succeeded);
    }

    // The same through the PulseAudio null sink: nothing at all is heard.
    void nothingHeardOnTheSink_data() { addRows({"complete upload", "Set Clock", "manual command"}, false); }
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
};

QTEST_MAIN(RadioCodesTest)
#include "radio_codes_test.moc"
