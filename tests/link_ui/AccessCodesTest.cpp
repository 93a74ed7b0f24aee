// The access codes: checks and terminator conflicts on the values of all boxes, the three ways a
// new code goes, on the wire (simulator) and by radio (captured tones), and the DAT file's keys.
#include "LinkUiSupport.h"
#include "SimClient.h"
#include "link/AccessCodes.h"
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using namespace tlx;
using namespace tlx::test;

namespace {

// Drives the access code editor without its window: a test types into boxes, presses a button and
// then compares four places, namely the messages shown, the codes in the model, the DAT file and
// what left through the port or the sound output. Scripted answers must be queued before the
// button is pressed, as the question is asked inside the call. The fixtures differ in the far end:
// a port answering in memory on a fake clock, a simulator process in real time, or captured tones.
// They share the global model, which the home object resets for each test.
const QString kQuestion = crlf(
    {"Are you connected to the controller (serial mode)/ready to transmit updates (DTMF mode) at this time?", "",
     "YES, I am connected/ready to transmit and want to update the controller",
     "NO, I am not connected/not ready to transmit", "CANCEL, I do not want to update anything at this time", "",
     "Do not answer yes if you are not connected/not ready to transmit or you risk blocking further updates to the "
     "controller"});

// The [Unlock] codes of the model, for comparing before and after.
struct Codes {
    // Both lists and the flags hold five places in the same order: ports 1 to 3, then the lock
    // code, then the terminator.
    QStringList current, pending;
    QList<bool> flags;
    // The defaulted comparison covers all three members, so a refused entry that merely set a
    // pending flag would be noticed too.
    bool operator==(const Codes&) const = default;
};
// Copies the values out of the global model, so a snapshot taken before a button press is not
// changed by it. Port indexes start at 1 here.
Codes modelCodes() {
    Codes c;
    for (int i = 1; i <= 3; ++i) {
        c.current << M.CurrentPortUnlock[i];
        c.pending << M.NewPortUnlock[i];
        c.flags << M.PortUnlockPending[i];
    }
    c.current << M.Lock << M.Terminator;
    c.pending << M.NewLock << M.NewTerminator;
    c.flags << M.LockPending << M.TerminatorPending;
    return c;
}

class AccessCodes : public ::testing::Test {
protected:
    // Its constructor gives the model COM1, the port codes 111, 222 and 333, lock code 1234 and
    // terminator #. The expected commands and conflicts below are built on these values.
    LinkHome home;
    ScriptedUi ui;
    FakeRuntime rt;
    AnsweringPort port;
};

// ---- Checks and conflicts, the same for all three storing buttons ----

struct BadEntry {
    // The box that receives the text is also the one expected to get the focus back.
    CodeBox box;
    const char* text;
    const char* message;
    const char* title;
};

// The rows cover both kinds of mistake: too long (nine characters for a port, five for the lock,
// two for the terminator) and a character that is no DTMF key, such as E, x or a space between
// digits.
const BadEntry kBadEntries[] = {
    {CodeBox::Port2, "123456789", "Unlock invalid.  Must be between 1 and 8 DTMF characters", "Unlock Code Port 2"},
    {CodeBox::Port1, "12E", "Unlock invalid.  Must be between 1 and 8 DTMF characters", "Unlock Code Port 1"},
    {CodeBox::Port3, "1 2", "Unlock invalid.  Must be between 1 and 8 DTMF characters", "Unlock Code Port 3"},
    {CodeBox::Lock, "12345", "Lock code invalid.  Must be between 1 and 4 DTMF characters", "Lock Code"},
    {CodeBox::Terminator, "*1", "Terminator Digit invalid.  Must be a single DTMF character", "Terminator Code"},
    {CodeBox::Terminator, "x", "Terminator Digit invalid.  Must be a single DTMF character", "Terminator Code"},
};

struct Button {
    const char* name;
    // Wraps the three member functions in one signature, so the same tables can run against each
    // button.
    std::function<AccessCodeEditor::Result(AccessCodeEditor&)> press;
};
const Button kStoringButtons[] = {
    {"Send", [](AccessCodeEditor& e) { return e.Send(); }},
    {"Save", [](AccessCodeEditor& e) { return e.Save(); }},
    {"Record", [](AccessCodeEditor& e) { return e.Record(); }},
};

// The model and the DAT file are not reset between rows. A row that stored something would fail
// its own comparison, and later rows would start from changed codes.
TEST_F(AccessCodes, BadEntriesAreRefusedByEveryStoringButton) {
    for (const Button& b : kStoringButtons) {
        for (const BadEntry& bad : kBadEntries) {
            SCOPED_TRACE(std::string(b.name) + " " + bad.text);
            ui.clear();
            const Codes before = modelCodes();
            const QByteArray dat = home.datBytes();
            AccessCodeEditor e;
            e.Edited(CodeBox::Port1, "4444");  // a good entry elsewhere is not stored either
            // In the row for port 1 this replaces the 4444 typed above; in the other rows that
            // good entry remains beside the bad one.
            e.Edited(bad.box, bad.text);
            const auto r = b.press(e);
            ASSERT_TRUE(r.focus.has_value());
            EXPECT_EQ(*r.focus, bad.box);
            EXPECT_FALSE(r.reloaded);
            ASSERT_EQ(ui.messages().size(), 1);
            EXPECT_EQ(ui.messages()[0].text, bad.message);
            EXPECT_EQ(ui.messages()[0].title, bad.title);
            EXPECT_EQ(ui.messages()[0].icon, Icon::Exclamation);
            EXPECT_EQ(modelCodes(), before);
            EXPECT_EQ(home.datBytes(), dat);
            EXPECT_TRUE(port.events.isEmpty());
            // -1 means that no edit is waiting, so after a refusal the typed text must still count
            // as unapplied.
            EXPECT_NE(e.unapplied(), -1);
        }
    }
}

struct Conflict {
    const char* name;
    std::vector<std::pair<CodeBox, QString>> entries;
    // The focus goes to the box whose code contains the digit, not to the terminator box, even
    // when the terminator is the new entry.
    CodeBox focus;
    const char* message;
    const char* title;
};

// Codes are checked in the order ports, then lock. Terminator 2 occurs in 222 and in lock code
// 1234, and port 2 is reported; terminator 4 occurs in no port code, so the lock is reached.
const Conflict kConflicts[] = {
    {"unlock holds the terminator", {{CodeBox::Port3, "12#4"}}, CodeBox::Port3,
     "Port 3 Unlock Code cannot contain the Terminator Digit'#'", "Unlock Code and Terminator Conflict"},
    {"lock holds the terminator", {{CodeBox::Lock, "1#"}}, CodeBox::Lock,
     "Lock Code cannot contain the Terminator Digit", "Lock Code and Terminator Conflict"},
    // The new terminator counts though its box was never left, against entries and current codes.
    {"new terminator in a new unlock code", {{CodeBox::Port1, "1523"}, {CodeBox::Terminator, "5"}}, CodeBox::Port1,
     "Port 1 Unlock Code cannot contain the Terminator Digit'5'", "Unlock Code and Terminator Conflict"},
    {"new terminator in a current unlock code", {{CodeBox::Terminator, "2"}}, CodeBox::Port2,
     "Port 2 Unlock Code cannot contain the Terminator Digit'2'", "Unlock Code and Terminator Conflict"},
    {"lower-case terminator", {{CodeBox::Port2, "9A9"}, {CodeBox::Terminator, " a "}}, CodeBox::Port2,
     "Port 2 Unlock Code cannot contain the Terminator Digit'A'", "Unlock Code and Terminator Conflict"},
    {"new terminator in the current lock", {{CodeBox::Terminator, "4"}}, CodeBox::Lock,
     "Lock Code cannot contain the Terminator Digit", "Lock Code and Terminator Conflict"},
};

TEST_F(AccessCodes, TerminatorConflictsUseEveryBoxAsItStands) {
    for (const Button& b : kStoringButtons) {
        for (const Conflict& c : kConflicts) {
            SCOPED_TRACE(std::string(b.name) + ": " + c.name);
            ui.clear();
            const Codes before = modelCodes();
            const QByteArray dat = home.datBytes();
            AccessCodeEditor e;
            // The entries go in without any sign that a box was left, so the editor has to trim
            // and capitalise by itself: " a " must meet the A in 9A9.
            for (const auto& [box, text] : c.entries) e.Edited(box, text);
            const auto r = b.press(e);
            ASSERT_TRUE(r.focus.has_value());
            EXPECT_EQ(*r.focus, c.focus);
            ASSERT_EQ(ui.messages().size(), 1);
            EXPECT_EQ(ui.messages()[0].text, c.message);
            EXPECT_EQ(ui.messages()[0].title, c.title);
            EXPECT_EQ(modelCodes(), before);
            EXPECT_EQ(home.datBytes(), dat);
            EXPECT_TRUE(port.events.isEmpty());
        }
    }
}

TEST_F(AccessCodes, ACodeStoredForLaterCountsInTheConflictCheck) {
    // Set before the editor is created, which reads the stored codes. The current code 222 has no
    // 5, so a conflict at port 2 can come only from 2525.
    M.NewPortUnlock[2] = "2525";
    AccessCodeEditor e;
    e.Edited(CodeBox::Port2, "");  // emptying the box does not withdraw the stored code
    e.Edited(CodeBox::Terminator, "5");
    const auto r = e.Save();
    ASSERT_TRUE(r.focus.has_value());
    EXPECT_EQ(*r.focus, CodeBox::Port2);
    // The refused terminator did not reach the model either.
    EXPECT_EQ(M.NewTerminator, "");
}

// ---- Save LATER, Record, Cancel, Close ----

TEST_F(AccessCodes, SaveLaterWritesOnlyTheNewCodes) {
    const QByteArray dat = home.datBytes();
    AccessCodeEditor e;
    // Spaces around the code are dropped and letters capitalised before storing.
    e.Edited(CodeBox::Lock, " 5b7 ");
    const auto r = e.Save();
    EXPECT_FALSE(r.focus.has_value());
    EXPECT_TRUE(r.reloaded);
    EXPECT_TRUE(ui.messages().isEmpty());  // no question
    EXPECT_EQ(M.NewLock, "5B7");
    EXPECT_EQ(M.Lock, "1234");
    EXPECT_FALSE(M.LockPending);
    QByteArray expected = dat;
    // The expected file is the old one with this single line changed, so a rewrite that reordered
    // or dropped other keys would fail the byte comparison.
    expected.replace("NewLock=\r\n", "NewLock=5B7\r\n");
    EXPECT_EQ(home.datBytes(), expected);
    EXPECT_EQ(e.entered(CodeBox::Lock), "5B7");
    EXPECT_EQ(e.unapplied(), -1);
    EXPECT_TRUE(port.events.isEmpty());
}

// An empty box means "no new code" and not "delete the stored one". After saving, the box is
// filled from the model again and 7777 reappears.
TEST_F(AccessCodes, SavedCodeCannotBeWithdrawnByEmptyingItsBox) {
    M.NewPortUnlock[1] = "7777";
    AccessCodeEditor e;
    EXPECT_EQ(e.entered(CodeBox::Port1), "7777");
    e.Edited(CodeBox::Port1, "");
    e.Save();
    EXPECT_EQ(M.NewPortUnlock[1], "7777");
    EXPECT_EQ(e.entered(CodeBox::Port1), "7777");
}

TEST_F(AccessCodes, RecordMakesTheEntriesCurrentWithoutSending) {
    // An older stored terminator is waiting. The typed * must win over it, and the stored 5 must
    // be emptied rather than left for a later upload.
    M.NewTerminator = "5";
    M.TerminatorPending = true;
    AccessCodeEditor e;
    e.Edited(CodeBox::Terminator, "*");
    e.Edited(CodeBox::Port3, "3a3");
    const auto r = e.Record();
    EXPECT_TRUE(r.reloaded);
    EXPECT_EQ(M.Terminator, "*");
    EXPECT_EQ(M.NewTerminator, "");
    EXPECT_TRUE(M.TerminatorPending);  // the flags are left alone
    EXPECT_EQ(M.CurrentPortUnlock[3], "3A3");
    EXPECT_EQ(home.datKey("Terminator"), "*");
    EXPECT_EQ(home.datKey("NewTerminator"), "");
    EXPECT_EQ(home.datKey("CurrentPortUnlock(3)"), "3A3");
    EXPECT_EQ(home.datKey("NewPortUnlock(3)"), "");
    // The lock box was not edited, so recording leaves its current code alone.
    EXPECT_EQ(home.datKey("Lock"), "1234");
    EXPECT_TRUE(port.events.isEmpty());
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(AccessCodes, CancelAsksAndReloads) {
    M.NewLock = "99";
    AccessCodeEditor e;
    e.Edited(CodeBox::Lock, "55");
    ui.answer(Answer::No);
    EXPECT_FALSE(e.Cancel());
    EXPECT_EQ(e.entered(CodeBox::Lock), "55");
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "This will cancel all changes that have not yet been sent to the controller\r\n\r\n"
                                     "YES to proceed, NO to continue editing the data");
    EXPECT_EQ(ui.messages()[0].title, "CANCEL UPDATE");
    EXPECT_EQ(ui.messages()[0].buttons, Buttons::YesNo);
    EXPECT_EQ(ui.messages()[0].defaultButton, std::optional<Answer>(Answer::No));  // Enter keeps the entries
    // The first answer has been used up by the first Cancel, so the second call needs one of its
    // own.
    ui.answer(Answer::Yes);
    EXPECT_TRUE(e.Cancel());
    // Cancelling returns to the stored code 99, not to an empty box. It discards typing, while
    // codes saved for later survive.
    EXPECT_EQ(e.entered(CodeBox::Lock), "99");
    EXPECT_EQ(e.unapplied(), -1);
}

TEST_F(AccessCodes, CloseOnlyWhenClean) {
    AccessCodeEditor e;
    EXPECT_TRUE(e.Close());
    // The box was empty already. An edit marks the editor as changed even when the text stays the
    // same, so closing is refused.
    e.Edited(CodeBox::Terminator, "");
    EXPECT_EQ(e.unapplied(), 3);
    EXPECT_FALSE(e.Close());
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "You have unapplied changes\r\n\r\nEither apply them or cancel them");
    EXPECT_EQ(ui.messages()[0].title, "Unapplied Changes");
}

TEST_F(AccessCodes, EditStateAndColours) {
    AccessCodeEditor e;
    e.Edited(CodeBox::Port2, " 12 ");
    EXPECT_EQ(e.unapplied(), 1);
    EXPECT_EQ(e.entered(CodeBox::Port2), "12");
    e.Edited(CodeBox::Lock, "ab");
    EXPECT_EQ(e.unapplied(), 2);
    EXPECT_EQ(e.entered(CodeBox::Lock), "AB");
    EXPECT_TRUE(AccessCodeEditor::ShowsRed(CodeBox::Lock, "  "));   // the lock box judges its raw text
    EXPECT_FALSE(AccessCodeEditor::ShowsRed(CodeBox::Port1, "  "));
    // A single # passes the terminator check and is still red, so the colour does not stand for a
    // refused entry.
    EXPECT_TRUE(AccessCodeEditor::ShowsRed(CodeBox::Terminator, "#"));
}

// ---- Send NOW ----

TEST_F(AccessCodes, SendAnsweredNoChangesNothing) {
    for (Answer a : {Answer::No, Answer::Cancel}) {
        ui.clear();
        // An earlier stored code is in place to show that declining neither sends it nor clears
        // it.
        M.NewLock = "77";  // stored earlier for an upload
        const Codes before = modelCodes();
        const QByteArray dat = home.datBytes();
        AccessCodeEditor e;
        e.Edited(CodeBox::Port1, "4444");
        e.Edited(CodeBox::Terminator, "*");
        ui.answer(a);
        const auto r = e.Send();
        EXPECT_FALSE(r.focus.has_value());
        EXPECT_FALSE(r.reloaded);
        // The first message is the question, the second the notice that nothing was sent.
        ASSERT_EQ(ui.messages().size(), 2);
        EXPECT_EQ(ui.messages()[1].text, "The controller was NOT updated");
        EXPECT_EQ(ui.messages()[1].title, "CONTROLLER NOT UPDATED");
        EXPECT_EQ(ui.messages()[1].icon, Icon::Information);
        EXPECT_EQ(modelCodes(), before);
        EXPECT_EQ(home.datBytes(), dat);
        EXPECT_TRUE(port.events.isEmpty());
        EXPECT_EQ(e.entered(CodeBox::Port1), "4444");  // the entries stay, unapplied
        EXPECT_EQ(e.unapplied(), 3);
    }
}

TEST_F(AccessCodes, SendAsksWithCancelAsTheDefault) {
    AccessCodeEditor e;
    e.Edited(CodeBox::Port1, "4444");
    // No answer is queued, so the scripted window falls back to the default button.
    e.Send();  // Enter on the question: Cancel
    ASSERT_GE(ui.messages().size(), 1);
    const Shown q = ui.messages()[0];
    EXPECT_EQ(q.text, kQuestion);
    EXPECT_EQ(q.title, "UPDATE CONTROLLER");
    EXPECT_EQ(q.icon, Icon::Question);
    EXPECT_EQ(q.buttons, Buttons::YesNoCancel);
    EXPECT_EQ(q.defaultButton, Answer::Cancel);
    EXPECT_TRUE(port.events.isEmpty());
}

TEST_F(AccessCodes, SerialPortThatCannotOpenChangesNoCode) {
    // COM1 is the model's port for sending. The path must be both bound in tlx.ini and listed as
    // missing, so that the lookup succeeds and the opening fails.
    home.bind(1, home.dir.filePath("gone"));
    port.missing << home.dir.filePath("gone");
    const QByteArray dat = home.datBytes();
    AccessCodeEditor e;
    e.Edited(CodeBox::Port2, "4321");
    ui.answer(Answer::Yes);
    const auto r = e.Send();
    EXPECT_TRUE(r.reloaded);
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(ui.messages()[1].title, "Serial Port Error");
    EXPECT_EQ(M.CurrentPortUnlock[2], "222");
    // The entry is kept as pending in memory only; the file does not change.
    EXPECT_EQ(home.datBytes(), dat);
    EXPECT_EQ(e.entered(CodeBox::Port2), "4321");  // still shown as pending
    EXPECT_TRUE(port.written.isEmpty());
    // The error flag is cleared again, so it cannot affect the next send.
    EXPECT_FALSE(M.PortError);
}

TEST_F(AccessCodes, UnansweredCodeTimesOutAndStaysPending) {
    // Matches the command for port 2 alone, so port 1 is acknowledged first and the run stops in
    // the middle.
    port.silent.setPattern("^2\\*9000");
    AccessCodeEditor e;
    e.Edited(CodeBox::Port1, "4444");
    e.Edited(CodeBox::Port2, "4321");
    e.Edited(CodeBox::Lock, "9");
    ui.answer(Answer::Yes);
    e.Send();
    // One line for port 2 and none for the lock: the silent command is not repeated, and what
    // follows it is not sent.
    EXPECT_EQ(port.lines, (QStringList{"1*90004444", "2*90004321"}));
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(ui.messages()[1].text, CommBox(false, "2*9000****", ""));
    EXPECT_EQ(M.CurrentPortUnlock[1], "4444");
    EXPECT_EQ(M.CurrentPortUnlock[2], "222");
    // Entries are marked pending before they are sent and unmarked one by one on a reply. The
    // lock, which was not reached, is therefore still marked.
    EXPECT_TRUE(M.PortUnlockPending[2]);
    EXPECT_TRUE(M.LockPending);
    EXPECT_EQ(e.entered(CodeBox::Port2), "4321");
    EXPECT_EQ(e.entered(CodeBox::Lock), "9");
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(M.CommError);
}

// A send that ends by an exception still tells the window that it has ended, so the window is
// never left locked.
TEST_F(AccessCodes, SendEndedByAnExceptionStillTellsTheWindow) {
    // Created after the fixture's port, so it is the one in use while the editor sends.
    struct ThrowingPort : AnsweringPort {
        bool write(const QByteArray&) override { throw std::runtime_error("the device went away"); }
    } throwing;
    AccessCodeEditor e;
    e.Edited(CodeBox::Port2, "4321");
    ui.answer(Answer::Yes);
    QList<bool> told;
    EXPECT_THROW(e.Send([&](bool on) { told << on; }), std::runtime_error);
    // Exactly one true and one false: the closing call has to be made while the exception passes
    // through, and must not be made twice.
    EXPECT_EQ(told, (QList<bool>{true, false}));
}

// Has no fake clock, because the replies come from another process and need real time to arrive.
class AccessCodesSim : public ::testing::Test {
protected:
    // ASSERT_TRUE returns from the enclosing function, so this helper has to return void. The
    // device path exists only once the simulator runs, hence binding COM1 last.
    void start(std::vector<std::string> options = {}) {
        sim = std::make_unique<sim::SimProcess>(std::move(options));
        ASSERT_TRUE(sim->start()) << sim->error();
        home.bind(1, QString::fromStdString(sim->devicePath()));
    }
    LinkHome home;
    ScriptedUi ui;
    // Declared last and so destroyed first, before the home object closes the serial port.
    std::unique_ptr<sim::SimProcess> sim;
};

TEST_F(AccessCodesSim, NewUnlockCodeForPort2) {
    start();
    AccessCodeEditor e;
    e.Edited(CodeBox::Port2, "ab12");  // typed in lower case, sent in upper case
    ui.answer(Answer::Yes);
    const auto r = e.Send();
    EXPECT_TRUE(r.reloaded);
    // The simulator records lines in its own process, so the transcript is read only after waiting
    // for the expected count.
    ASSERT_TRUE(sim->waitForTranscript(1));
    EXPECT_EQ(sim->transcript(), (std::vector<std::string>{"2*9000AB12"}));
    EXPECT_EQ(ui.messages().size(), 1);  // the question only: no success box
    EXPECT_EQ(M.CurrentPortUnlock[2], "AB12");
    EXPECT_EQ(M.NewPortUnlock[2], "");
    EXPECT_FALSE(M.PortUnlockPending[2]);
    EXPECT_EQ(home.datKey("CurrentPortUnlock(2)"), "AB12");
    EXPECT_EQ(home.datKey("NewPortUnlock(2)"), "");
    EXPECT_EQ(e.entered(CodeBox::Port2), "");
    EXPECT_EQ(e.unapplied(), -1);
    EXPECT_FALSE(MSComm2().isOpen());
    EXPECT_FALSE(M.CommError);
}

// Uses the shortest and longest lengths, one and eight characters. The new terminator C appears in
// none of the other codes, otherwise the conflict check would stop the send.
TEST_F(AccessCodesSim, AllFiveCodesInOrder) {
    start();
    AccessCodeEditor e;
    e.Edited(CodeBox::Port1, "1");
    e.Edited(CodeBox::Port2, "22222222");
    e.Edited(CodeBox::Port3, "3*3");
    e.Edited(CodeBox::Lock, "D");
    e.Edited(CodeBox::Terminator, "C");
    ui.answer(Answer::Yes);
    e.Send();
    ASSERT_TRUE(sim->waitForTranscript(5));
    EXPECT_EQ(sim->transcript(),
              (std::vector<std::string>{"1*90001", "2*900022222222", "3*90003*3", "1*9010D", "1*9020C"}));
    EXPECT_EQ(home.datKey("Lock"), "D");
    EXPECT_EQ(home.datKey("Terminator"), "C");
    EXPECT_EQ(home.datKey("NewTerminator"), "");
    EXPECT_EQ(M.Terminator, "C");
    EXPECT_FALSE(M.TerminatorPending);
}

TEST_F(AccessCodesSim, RefusedLockCodeStopsAndStaysPending) {
    // The pattern refuses the lock command, which comes after the port codes and before the
    // terminator. That leaves one code accepted, one refused and one not sent.
    start({"--nack", "^1\\*9010"});
    AccessCodeEditor e;
    e.Edited(CodeBox::Port1, "4444");
    e.Edited(CodeBox::Lock, "5678");
    e.Edited(CodeBox::Terminator, "*");
    ui.answer(Answer::Yes);
    e.Send();
    ASSERT_TRUE(sim->waitForTranscript(2));
    EXPECT_EQ(sim->transcript(), (std::vector<std::string>{"1*90004444", "1*90105678"}));
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(ui.messages()[1].text, CommBox(true, "1*9010****", "-"));  // the code is masked
    EXPECT_EQ(M.CurrentPortUnlock[1], "4444");
    EXPECT_EQ(home.datKey("CurrentPortUnlock(1)"), "4444");
    EXPECT_EQ(M.Lock, "1234");
    EXPECT_EQ(M.NewLock, "5678");
    EXPECT_TRUE(M.LockPending);
    EXPECT_EQ(M.NewTerminator, "*");
    EXPECT_TRUE(M.TerminatorPending);
    EXPECT_EQ(home.datKey("Lock"), "1234");
    // The refused code waits in the model but is not written to the DAT file, unlike a code stored
    // with Save.
    EXPECT_EQ(home.datKey("NewLock"), "");
    EXPECT_EQ(e.entered(CodeBox::Lock), "5678");
    EXPECT_EQ(e.entered(CodeBox::Terminator), "*");
    EXPECT_FALSE(MSComm2().isOpen());
    EXPECT_FALSE(M.CommError);
}

TEST_F(AccessCodesSim, RefusedTerminatorQuotesItWithoutThePortDigit) {
    start({"--nack", "^1\\*9020"});
    AccessCodeEditor e;
    e.Edited(CodeBox::Terminator, "*");
    ui.answer(Answer::Yes);
    e.Send();
    ASSERT_EQ(ui.messages().size(), 2);
    // Here the quoted command starts at the asterisk and shows the new terminator unmasked, while
    // the port and lock commands keep their leading digit and hide the code.
    EXPECT_EQ(ui.messages()[1].text, CommBox(true, "*9020*", "-"));
    EXPECT_EQ(M.Terminator, "#");
}

// ---- By radio ----

class AccessCodesRadio : public AccessCodes {
protected:
    // Runs after the home object has set COM1; port number 0 then selects sending by tones.
    void SetUp() override { M.ComPort = 0; }
    QStringList sendWithYes(AccessCodeEditor& e) {
        ui.answer(Answer::Yes);
        e.Send();
        // Returns the keys of the streams captured so far, one string for each, so a test should
        // send once or expect the earlier ones too.
        return sound.keys();
    }
    // Keeps a reference to the port in the base class, which is destroyed later than this member.
    KeyedCapture sound{port};
};

TEST_F(AccessCodesRadio, NewLockCode) {
    AccessCodeEditor e;
    e.Edited(CodeBox::Lock, "5678");
    // Port 1's code, the command, the previous lock code; at the end the new lock code.
    EXPECT_EQ(sendWithYes(e), (QStringList{"111#*90105678#1234#", "5678#"}));
    // The transmitter must have been keyed as each stream began, and the port closed afterwards so
    // that it is released.
    EXPECT_TRUE(sound.allKeyed());
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(M.Lock, "5678");
    EXPECT_EQ(home.datKey("Lock"), "5678");
    EXPECT_EQ(home.datKey("NewLock"), "");
}

TEST_F(AccessCodesRadio, NewTerminatorEndsWithThePreviousOne) {
    AccessCodeEditor e;
    e.Edited(CodeBox::Terminator, "*");
    // The command still closes with #, since the controller has not changed yet: 111#, then
    // *9020*#, then 1234#. The second transmission repeats the lock code with the new terminator.
    EXPECT_EQ(sendWithYes(e), (QStringList{"111#*9020*#1234#", "1234*"}));
    EXPECT_EQ(M.Terminator, "*");
    EXPECT_EQ(home.datKey("Terminator"), "*");
}

TEST_F(AccessCodesRadio, PortCodesEachFramedByTheirPortsCode) {
    M.TxTemp = 300;
    AccessCodeEditor e;
    e.Edited(CodeBox::Port2, "42");
    e.Edited(CodeBox::Port3, "7");
    // The code in front is the current one of the port being changed, 222 or 333. The lock code
    // was not edited, so the closing transmission uses 1234.
    EXPECT_EQ(sendWithYes(e), (QStringList{"222#*900042#1234#", "333#*90007#1234#", "1234#"}));
    EXPECT_TRUE(sound.allKeyed());
    ASSERT_FALSE(sound.streams.empty());
    EXPECT_GE(sound.streams[0].startMs, 300);  // the key-up delay comes first
    EXPECT_EQ(M.CurrentPortUnlock[2], "42");
    EXPECT_EQ(M.CurrentPortUnlock[3], "7");
    EXPECT_EQ(home.datKey("CurrentPortUnlock(3)"), "7");
}

TEST_F(AccessCodesRadio, PttPortThatCannotOpenPlaysNothing) {
    // COM2 is the model's port for keying in radio mode, separate from the one used for serial
    // commands.
    home.bind(2, home.dir.filePath("gone"));
    port.missing << home.dir.filePath("gone");
    const QByteArray dat = home.datBytes();
    AccessCodeEditor e;
    e.Edited(CodeBox::Lock, "5678");
    EXPECT_TRUE(sendWithYes(e).isEmpty());
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(ui.messages()[1].title, "Com Port for PTT Port Error");
    EXPECT_EQ(M.Lock, "1234");
    EXPECT_EQ(home.datBytes(), dat);
}

// Tones the sound output could not play set no code: the codes stay pending, the DAT file as it
// was, the one sound box shown and the transmitter released.
TEST_F(AccessCodesRadio, SoundOutputThatFailsChangesNoCode) {
    for (bool onWrite : {false, true}) {
        SCOPED_TRACE(onWrite ? "write" : "open");
        ui.clear();
        // Exactly one of the two switches is on in each pass: the output either cannot be opened
        // or opens and then rejects the samples.
        sound.fail = !onWrite;
        sound.failWrite = onWrite;
        const QByteArray dat = home.datBytes();
        AccessCodeEditor e;
        e.Edited(CodeBox::Port2, "42");
        e.Edited(CodeBox::Lock, "5678");
        sendWithYes(e);
        // The question and one sound box, although two codes were to be sent. The failure must not
        // be announced again for the second.
        ASSERT_EQ(ui.messages().size(), 2);
        EXPECT_EQ(ui.messages()[1].title, "Sound Output Error");
        EXPECT_EQ(M.CurrentPortUnlock[2], "222");
        EXPECT_EQ(M.Lock, "1234");
        EXPECT_EQ(home.datBytes(), dat);
        EXPECT_FALSE(port.isOpen());
    }
}

} // namespace
