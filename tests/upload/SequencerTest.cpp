// The upload engine over a recording link: stages, flag rules, stops, framing by radio.
#include "FakeLink.h"
#include "ScriptedUi.h"
#include "model/Ini.h"
#include "model/Model.h"
#include "link/RecordingSerialPort.h"
#include "link/Sound.h"
#include "upload/Sequencer.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tlx;
using tlx::test::FakeLink;
using Reply = FakeLink::Reply;

namespace {

// Replaces the whole global M, so flags, pending codes and error states left by an earlier test
// cannot leak in. It has to run before a test sets its own fields, because the assignment wipes
// them.
void baseModel() {
    M = Model{};
    M.Terminator = "#";
    M.Lock = "9";
    // Each port has its own code, so an expected line shows whose code went out: 2*9000222 is port
    // digit 2, the command *9000 and the code 222.
    M.CurrentPortUnlock[1] = "111";
    M.CurrentPortUnlock[2] = "222";
    M.CurrentPortUnlock[3] = "333";
    // The value comes back as the PAUSE 250 event that follows KEY ON in the radio runs.
    M.TxTemp = 250;
}

// The match is on the exact text without its CR, which FakeLink strips before it asks. The text is
// captured by value because the returned function outlives the argument, which is often a
// temporary made from a literal.
std::function<Reply(const QString&)> refuse(const QString& line) {
    return [line](const QString& l) { return l == line ? Reply::Refuse : Reply::Accept; };
}

// The second argument of fSendUpdate is its progress callback. The lambda captures the pointer by
// copy, so a test that passes no counter still hands over a callable that counts nothing. The
// result is 0 for a finished run and 8 for a stopped one.
int run(FakeLink& link, bool complete, int* steps = nullptr) {
    return fSendUpdate(complete, [steps] { if (steps) ++*steps; }, link);
}

} // namespace

TEST(Sequencer, ChangesOnlyWithNothingFlaggedOpensAndClosesTheCable) {
    baseModel();
    FakeLink link;
    int steps = 0;
    EXPECT_EQ(run(link, false, &steps), 0);
    EXPECT_EQ(link.events, QStringList({"OPEN", "CLOSE"}));
    // Items that are not flagged still report progress: the count is the same 971 that the
    // complete upload reaches, so a progress bar has one length for both modes.
    EXPECT_EQ(steps, 971);
    EXPECT_FALSE(M.CommError);
}

TEST(Sequencer, ChangesOnlyWithNothingFlaggedByRadioLocksEachPortGroup) {
    baseModel();
    FakeLink link;
    link.cableMode = false;
    EXPECT_EQ(run(link, false), 0);
    // The first three LOCK events close the groups of ports 1, 2 and 3, where no item asked for an
    // unlock. The UNLOCK 1 and LOCK pair frames the remaining items and comes even when none of
    // them is flagged.
    EXPECT_EQ(link.events, QStringList({"KEY ON", "PAUSE 250", "LOCK", "LOCK", "LOCK", "UNLOCK 1", "LOCK", "KEY OFF"}));
}

TEST(Sequencer, CompleteUploadSendsTheCodesFirstAndEndsWithTerminatorSpeech) {
    baseModel();
    M.AllowTerminatorSpeech = "1";
    FakeLink link;
    int steps = 0;
    EXPECT_EQ(run(link, true, &steps), 0);
    EXPECT_EQ(steps, 971);
    const QStringList lines = link.sentLines();
    // ASSERT leaves the test here if the list is short, since last() below needs a list that is
    // not empty.
    ASSERT_GT(lines.size(), 6);
    // Three unlock codes come first, then the lock code (1*9010 and 9), the terminator (1*9020 and
    // #), and as sixth line the first ordinary item, the hang time of port 1 with an empty value.
    EXPECT_EQ(lines.mid(0, 6), QStringList({"1*9000111", "2*9000222", "3*9000333", "1*90109", "1*9020#", "1*1000"}));
    // Entries 3 and 4 are the lock code and the terminator. The text quoted to the reply check is
    // not always the line written: the terminator goes out as 1*9020# but is quoted without its
    // port digit.
    EXPECT_EQ(link.quotes.mid(3, 2), QStringList({"1*90109", "*9020#"}));
    // AllowTerminatorSpeech set to 1 gives this line, and it has to stay behind every other
    // command of the run.
    EXPECT_EQ(lines.last(), "1*20911");
    // Counting the CRs as well as checking the end catches a CR in the middle of a line, which
    // would split one command into two.
    for (const QString& l : link.lines) EXPECT_TRUE(l.endsWith('\r') && l.count('\r') == 1) << qPrintable(l);
    // The autodial and toll-restriction lines each wait 100 ms after their reply.
    EXPECT_EQ(link.events.count("PAUSE 100"), 300);
    EXPECT_EQ(link.events.first(), "OPEN");
    EXPECT_EQ(link.events.last(), "CLOSE");
}

// One of the two flag rules: the hang time lowers its flag after an accepted reply, so a refusal
// leaves the item marked for the next changes-only run. The time-out flag shows that nothing after
// the refused line was tried.
TEST(Sequencer, RefusedKeptItemKeepsItsFlagAndStops) {
    baseModel();
    M.HangTime[1] = "50";
    M.HangTimeChanged[1] = M.TimeOutChanged[1] = true;
    FakeLink link;
    link.reply = refuse("1*100050");
    EXPECT_EQ(run(link, false), 8);
    EXPECT_EQ(link.sentLines(), QStringList({"1*100050"}));
    EXPECT_TRUE(M.HangTimeChanged[1]);
    EXPECT_TRUE(M.TimeOutChanged[1]);
    // FakeLink raised CommError on the refusal and the run lowers it again before returning, so a
    // caller learns of the failure from the result 8 and not from this field.
    EXPECT_FALSE(M.CommError);
    EXPECT_EQ(link.events.last(), "CLOSE");
}

// The other flag rule: the voice ID has its flag lowered even though its line was refused. The
// hang time before it was accepted and is clear as well, while the CW ID after it was never
// reached and stays flagged.
TEST(Sequencer, RefusedPlainItemClearsItsFlagLaterFlagsStay) {
    baseModel();
    M.VoiceID1[1] = "HELLO";
    M.HangTimeChanged[1] = M.VoiceID1Changed[1] = M.CWID1Changed[1] = true;
    FakeLink link;
    // HELLO goes out as the number 124 behind the command *8004, so the refusal has to name the
    // converted line and not the text.
    link.reply = refuse("1*8004124");
    EXPECT_EQ(run(link, false), 8);
    EXPECT_EQ(link.sentLines(), QStringList({"1*1000", "1*8004124"}));
    EXPECT_FALSE(M.HangTimeChanged[1]);
    EXPECT_FALSE(M.VoiceID1Changed[1]);
    EXPECT_TRUE(M.CWID1Changed[1]);
}

// Items whose lines share one flag: where a refusal leaves it.
struct GroupCase {
    // Becomes the suffix of the generated test name, where GoogleTest accepts letters, digits and
    // underscores but no spaces.
    const char* name;
    std::function<void()> setup;
    // Written without the CR, in the form that refuse() compares.
    QString refused;
    // The refused line is the last entry, because it was written before its reply stopped the run.
    QStringList sent;
    // A function and not a value, so that it reads M after the run. The table is built long before
    // baseModel() and setup() fill the model.
    std::function<bool()> flag;
    bool flagAfter;
};

class GroupRefusals : public ::testing::TestWithParam<GroupCase> {};

// The order matters: setup() adds to the base model, and baseModel() run after it would wipe the
// case.
TEST_P(GroupRefusals, FlagRule) {
    const GroupCase& c = GetParam();
    baseModel();
    c.setup();
    FakeLink link;
    link.reply = refuse(c.refused);
    EXPECT_EQ(run(link, false), 8);
    EXPECT_EQ(link.sentLines(), c.sent);
    EXPECT_EQ(c.flag(), c.flagAfter);
}

// The cases pin the point at which an item of several lines lowers its flag. A general timer
// lowers it between its first line and its macro line, a meter alarm between its setting and its
// enable line, and the regenerate item only after its second line. The remote memories hold it
// through the tenth. Example: 1*101715 is port digit 1, command *1017, timer 1 and value 5, and
// 1*2092109 is *2092, timer 1 and macro 09.
INSTANTIATE_TEST_SUITE_P(
    Upload, GroupRefusals,
    ::testing::Values(
        GroupCase{"GeneralTimerFirstLine", [] { M.GeneralTimer[1] = "5"; M.GeneralTimerChanged[1] = true; }, "1*101715",
                  {"1*101715"}, [] { return M.GeneralTimerChanged[1]; }, true},
        GroupCase{"GeneralTimerMacroLine", [] { M.GeneralTimer[1] = "5"; M.GeneralTimerMacro[1] = "09"; M.GeneralTimerChanged[1] = true; },
                  "1*2092109", {"1*101715", "1*2092109"}, [] { return M.GeneralTimerChanged[1]; }, false},
        GroupCase{"MeterAlarmFirstLineNoEnable",
                  [] { M.MeterNum[2] = "1"; M.MeterAlarmType[2] = "1"; M.MeterSetPoint[2] = "5"; M.MeterMacro[2] = "10"; M.MeterAlarmChanged[2] = true; },
                  "1*20662*1*1*5*10*", {"1*20662*1*1*5*10*"}, [] { return M.MeterAlarmChanged[2]; }, true},
        GroupCase{"MeterAlarmEnableLine",
                  [] { M.MeterNum[2] = "1"; M.MeterAlarmType[2] = "1"; M.MeterSetPoint[2] = "5"; M.MeterMacro[2] = "10"; M.MeterAlarmChanged[2] = true; },
                  "11600021", {"1*20662*1*1*5*10*", "11600021"}, [] { return M.MeterAlarmChanged[2]; }, false},
        GroupCase{"RegenerateSecondLine", [] { M.CommandPrefix = "7"; M.DTMFPort = "1"; M.DTMFRegenChanged = true; }, "1*21171",
                  {"1*21047", "1*21171"}, [] { return M.DTMFRegenChanged; }, true},
        GroupCase{"RegenerateThirdLine", [] { M.CommandPrefix = "7"; M.DTMFPort = "1"; M.DTMFSpeech = "00"; M.DTMFRegenChanged = true; },
                  "1*211800", {"1*21047", "1*21171", "1*211800"}, [] { return M.DTMFRegenChanged; }, false},
        GroupCase{"MessageNumbersSecondLine",
                  [] { M.P3MessageNum[1] = "01"; M.P3MessageNum[2] = "02"; M.P3MessageNum[3] = "03"; M.MessageNumChanged[3] = true; },
                  "3*2110202", {"3*2110101", "3*2110202"}, [] { return M.MessageNumChanged[3]; }, false},
        GroupCase{"RemoteMemoryTen",
                  [] {
                      // With all four fields at NONE a memory sends a single line, 1*2086 and its
                      // number, so ten memories give exactly ten lines. Slot 0 is not filled.
                      for (int k = 1; k <= 10; ++k) M.FreqString[k] = M.CTCSS[k] = M.CTCSSMode[k] = M.RadioMode[k] = "NONE";
                      M.RemoteMemoryChanged = true;
                  },
                  "1*208610",
                  {"1*20861", "1*20862", "1*20863", "1*20864", "1*20865", "1*20866", "1*20867", "1*20868", "1*20869", "1*208610"},
                  [] { return M.RemoteMemoryChanged; }, true}),
    [](const ::testing::TestParamInfo<GroupCase>& i) { return std::string(i.param.name); });

// A value that cannot be sent is skipped without a line and without an error, so a result of 0
// does not mean that every flag is down. The rule goes by item: a short macro with the same NONE
// STORED text does send a command, as the MacroNoneStored case further down shows.
TEST(Sequencer, NotSendableItemsKeepTheirFlags) {
    baseModel();
    M.MessageMacro[1] = "NONE STORED";
    M.DTMF[1] = "NONE STORED";
    M.AlarmLowMacroNum[1] = "0";
    M.MessageMacroChanged[1] = M.DTMFChanged[1] = M.AlarmLowMacroNumChanged[1] = true;
    FakeLink link;
    EXPECT_EQ(run(link, false), 0);
    EXPECT_TRUE(link.sentLines().isEmpty());
    EXPECT_TRUE(M.MessageMacroChanged[1] && M.DTMFChanged[1] && M.AlarmLowMacroNumChanged[1]);
}

// Vref has no flag of its own name: entry 9 of AnalogChanged marks it, and the value 500 goes out
// behind *2065. Entry 8 starts lowered and must come out of the run unchanged.
TEST(Sequencer, ReferenceVoltageClearsOnlyItsOwnEntry) {
    baseModel();
    M.Vref = "500";
    M.AnalogChanged[9] = true;
    M.AnalogChanged[8] = false;
    FakeLink link;
    EXPECT_EQ(run(link, false), 0);
    EXPECT_EQ(link.sentLines(), QStringList({"1*2065500"}));
    EXPECT_FALSE(M.AnalogChanged[9]);
    EXPECT_FALSE(M.AnalogChanged[8]);
}

TEST(Sequencer, InterruptIsNoticedAfterTheItemBeingSent) {
    baseModel();
    M.HangTimeChanged[1] = M.TimeOutChanged[1] = M.IIDTimeChanged[1] = true;
    FakeLink link;
    // FakeLink calls this from inside checkReply, after the reply is settled, so the interrupt
    // arrives while the first item is still being finished. That item completes and lowers its
    // flag, and the next one is not started.
    link.afterEach = [&] { if (link.lines.size() == 1) M.UploadInterrupted = true; };
    EXPECT_EQ(run(link, false), 8);
    EXPECT_EQ(link.sentLines(), QStringList({"1*1000"}));
    EXPECT_FALSE(M.HangTimeChanged[1]);
    EXPECT_TRUE(M.TimeOutChanged[1]);
    // The run consumes the request. If it stayed set, the next upload would start out already
    // interrupted.
    EXPECT_FALSE(M.UploadInterrupted);
}

// A general timer is one item of two lines, and an interrupt is noticed between them. The flag is
// still up at that point, so the next run sends both lines again. 1*10173 is timer 3 with an empty
// value.
TEST(Sequencer, InterruptBetweenTheGeneralTimerLinesKeepsItsFlag) {
    baseModel();
    M.GeneralTimerChanged[3] = true;
    FakeLink link;
    link.afterEach = [&] { M.UploadInterrupted = true; };
    EXPECT_EQ(run(link, false), 8);
    EXPECT_EQ(link.sentLines(), QStringList({"1*10173"}));
    EXPECT_TRUE(M.GeneralTimerChanged[3]);
}

// The interrupt is raised after the very first code line, yet all five code lines go out and then
// the hang time of port 1, which makes six. The set of access codes is therefore not cut in half
// by an interrupt.
TEST(Sequencer, InterruptDuringTheAccessCodesWaitsForTheFirstItem) {
    baseModel();
    FakeLink link;
    link.afterEach = [&] { M.UploadInterrupted = true; };
    EXPECT_EQ(run(link, true), 8);
    EXPECT_EQ(link.sentLines().size(), 6);
    EXPECT_EQ(link.sentLines().last(), "1*1000");
}

TEST(Sequencer, PortThatFailsToOpenSendsNothing) {
    baseModel();
    M.HangTimeChanged[1] = true;
    FakeLink cable;
    cable.failOpen = true;
    EXPECT_EQ(run(cable, true), 8);
    // There is no CLOSE because FakeLink records one only for a port that was open.
    EXPECT_EQ(cable.events, QStringList({"OPEN"}));
    EXPECT_TRUE(M.HangTimeChanged[1]);

    // This half runs on the same model, with the flag from above still up. FakeLink sets PortError
    // afresh when the transmitter is keyed.
    FakeLink radio;
    radio.cableMode = false;
    radio.failOpen = true;
    EXPECT_EQ(run(radio, false), 8);
    // The pause and the commands are skipped when keying fails, but the closing LOCK and KEY OFF
    // are still asked of the link, so the transmitter is released on this path too.
    EXPECT_EQ(radio.events, QStringList({"KEY ON", "LOCK", "KEY OFF"}));
    EXPECT_TRUE(M.HangTimeChanged[1]);
}

TEST(Sequencer, PortClosedUnderTheRunEndsItAsAFailure) {
    baseModel();
    M.HangTimeChanged[1] = M.TimeOutChanged[1] = M.IIDTimeChanged[1] = true;
    FakeLink link;
    // The reply to the second line is still Accept and CommError stays false, so isOpen() turning
    // false is the one sign of trouble. The run has to ask it after the reply and before it lowers
    // the item's flag.
    link.afterEach = [&] { if (link.lines.size() == 2) link.portOpen = false; };
    EXPECT_EQ(run(link, false), 8);
    EXPECT_EQ(link.sentLines(), QStringList({"1*1000", "1*1001"}));
    EXPECT_FALSE(M.HangTimeChanged[1]);
    EXPECT_TRUE(M.TimeOutChanged[1]);  // kept: its reply never came
    EXPECT_TRUE(M.IIDTimeChanged[1]);
}

// Every code is promoted as soon as its own line is accepted, not at the end of the run. Port 2's
// new code is therefore current although the lock code after it is refused, and the lock code
// stays pending with the old one in force. Waiting for the end would leave the model with a port
// code that the controller no longer takes.
TEST(Sequencer, AccessCodesPromotedOnlyWhenAcceptedAndWrittenIntoTheDatFile) {
    QTemporaryDir dir;
    baseModel();
    M.CurrentDatFile = dir.filePath("codes.dat");
    M.NewPortUnlock[2] = "2468";
    M.PortUnlockPending[2] = true;
    M.NewLock = "77";
    M.LockPending = true;
    FakeLink link;
    link.reply = refuse("1*901077");
    EXPECT_EQ(run(link, true), 8);
    EXPECT_EQ(link.sentLines(), QStringList({"1*9000111", "2*90002468", "3*9000333", "1*901077"}));
    EXPECT_EQ(M.CurrentPortUnlock[2], "2468");
    EXPECT_TRUE(M.NewPortUnlock[2].isEmpty());
    EXPECT_FALSE(M.PortUnlockPending[2]);
    EXPECT_EQ(M.Lock, "9");
    EXPECT_EQ(M.NewLock, "77");
    EXPECT_TRUE(M.LockPending);
    const QString f = M.CurrentDatFile;
    // Ports 1 and 3 had nothing pending, but their accepted codes are written to the file as well.
    EXPECT_EQ(ReadSetting("Unlock", "CurrentPortUnlock(1)", f), "111");
    EXPECT_EQ(ReadSetting("Unlock", "CurrentPortUnlock(2)", f), "2468");
    EXPECT_EQ(ReadSetting("Unlock", "NewPortUnlock(2)", f), "");
    EXPECT_EQ(ReadSetting("Unlock", "CurrentPortUnlock(3)", f), "333");
    EXPECT_EQ(ReadSetting("Unlock", "Lock", f), "");  // never accepted, never written
}

TEST(Sequencer, AccessCodesByRadioEachFramedWithTheCodesInForce) {
    baseModel();
    // The new code is used although PortUnlockPending was not set: a text in NewPortUnlock is
    // enough.
    M.NewPortUnlock[1] = "1357";
    M.NewTerminator = "D";
    FakeLink link;
    link.cableMode = false;
    EXPECT_EQ(run(link, true), 0);
    // The command that changes the terminator still ends with the old one: *9020D# carries D as
    // its value and # as its end. M.Terminator may change only after that # has been played.
    // FakeLink compares each key with M.Terminator, so an earlier change would end the command at
    // the D.
    EXPECT_EQ(link.events.mid(0, 16),
              QStringList({"KEY ON", "PAUSE 250", "UNLOCK 1", "TONES *90001357#", "LOCK", "UNLOCK 2", "TONES *9000222#",
                           "LOCK", "UNLOCK 3", "TONES *9000333#", "LOCK", "UNLOCK 1", "TONES *90109#", "LOCK",
                           "UNLOCK 1", "TONES *9020D#"}));
    EXPECT_EQ(link.events.value(16), "LOCK");
    EXPECT_EQ(M.CurrentPortUnlock[1], "1357");
    EXPECT_EQ(M.Terminator, "D");
    EXPECT_EQ(link.events.value(17), "UNLOCK 1");  // port 1's group under its new code
    // The first command after the change already ends with D.
    EXPECT_EQ(link.events.value(18), "TONES *1000D");
}

// By radio a value holding the terminator key (as it sounds: upper-cased, or a one-key code) is
// not played: the run stops before the item, names it, keeps its flag and locks as any stop does.
// The command's own keys never count.
TEST(Sequencer, RadioRefusesAValueHoldingTheTerminator) {
    // A null box means the run is expected to go through. The flag pointer is taken from the
    // global M while the table is built, before baseModel() assigns over M, so it relies on the
    // flags keeping their place in M across that assignment.
    struct Case { const char* name; const char* terminator; bool complete; std::function<void()> set; const char* box;
                  bool* flag = nullptr; };
    // Two cases are easy to misread. The meter value 12 holds no # but is the code of that key, so
    // it counts as the terminator. In the star case the separators of the command are stars
    // themselves, and because they belong to the command and not to a value, the run goes through.
    const Case cases[] = {
        {"DTMF memory", "#", false, [] { M.DTMF[3] = "1 2 # 4"; M.DTMFChanged[3] = true; }, "DTMF memory 3", &M.DTMFChanged[3]},
        {"macro code, lower case", "D", false, [] { M.MacroCode[7] = "12d"; M.MacroCodeChanged[7] = true; },
         "The code of macro 7", &M.MacroCodeChanged[7]},
        {"autopatch prefix", "#", false, [] { M.APPrefix = "C#"; M.APPrefixChanged = true; }, "The autopatch prefix",
         &M.APPrefixChanged},
        {"one key given as its code", "#", false, [] { M.Meter[2] = "12"; M.AnalogChanged[2] = true; },
         "The value of command *2064", &M.AnalogChanged[2]},
        // Every command of an item counts, not only the first.
        {"later line of a remote base memory", "C", false,
         [] {
             // NONE in the other fields leaves the radio mode C of memory 1 as the one value that
             // holds the terminator C. Its prefix A7 and its frequency do not, so the check has to
             // look past the first command of the item.
             for (int k = 1; k <= 10; ++k) M.FreqString[k] = M.CTCSS[k] = M.CTCSSMode[k] = M.RadioMode[k] = "NONE";
             M.RemoteBasePrefix = "A7";
             M.FreqString[1] = "1465202";
             M.RadioMode[1] = "C";
             M.RemoteMemoryChanged = true;
         },
         "Remote base memory 1", &M.RemoteMemoryChanged},
        {"macro line of a general timer", "B", false,
         [] { M.GeneralTimer[2] = "5"; M.GeneralTimerMacro[2] = "1B"; M.GeneralTimerChanged[2] = true; },
         "The value of command *2092", &M.GeneralTimerChanged[2]},
        {"star separators with a star terminator", "*", false,
         [] { M.Meter[1] = "1"; M.RealLow[1] = "0"; M.MeterLow[1] = "0"; M.RealHigh[1] = "5"; M.MeterHigh[1] = "50";
              M.AnalogChanged[1] = true; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        baseModel();
        M.Terminator = c.terminator;
        c.set();
        // A new ScriptedUi and a new link in each pass keep the message count and the events to
        // the one case.
        tlx::test::ScriptedUi ui;
        FakeLink link;
        link.cableMode = false;
        const int result = run(link, c.complete);
        if (!c.box) {
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(ui.messages().isEmpty());
            continue;
        }
        EXPECT_EQ(result, 8);
        // ASSERT ends the whole test, not just this pass, and so guards the index 0 below.
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].title, "Upload Stopped");
        EXPECT_TRUE(ui.messages()[0].text.startsWith(QString(c.box) + " holds the terminator key " + c.terminator))
            << ui.messages()[0].text.toStdString();
        // This check comes when the item's turn comes, with the transmitter already keyed, so the
        // run must still lock and release it.
        EXPECT_EQ(link.events.mid(link.events.size() - 2), QStringList({"LOCK", "KEY OFF"}));
        if (c.flag) EXPECT_TRUE(*c.flag);
    }
}

// By radio the access codes a run would play are checked before the transmitter is keyed: one
// that holds the terminator it would be played with stops the run with one box naming it, and
// nothing is keyed or played. A complete upload plays every port's code and, after its access
// codes, the new codes under the new terminator; a changes-only upload plays port 1's code and
// the code of port 2 or 3 only for an item of theirs. The lock code closes every run.
TEST(Sequencer, RadioRefusesCodesHoldingTheTerminatorBeforeKeying) {
    // The box is the start of the message up to its first full stop, and null means that the run
    // goes through.
    struct Case { const char* name; bool complete; std::function<void()> set; const char* box; };
    // The codes are tested against the terminator in force when they would be played. The new code
    // 3*3 is harmless under # but is needed again for port 3's group once * has taken over. The
    // lock code 9 likewise clashes only with the new terminator 9, because the closing lock comes
    // after the change.
    const Case cases[] = {
        {"current unlock code", true, [] { M.CurrentPortUnlock[2] = "2#2"; },
         "The unlock code of port 2 holds the terminator key #"},
        {"pending lock code", true, [] { M.NewLock = "7#"; M.LockPending = true; },
         "The new lock code holds the terminator key #"},
        {"pending unlock code under the new terminator", true, [] { M.NewPortUnlock[3] = "3*3"; M.NewTerminator = "*"; },
         "The new unlock code of port 3 holds the new terminator key *"},
        {"lock code under the new terminator", true, [] { M.NewTerminator = "9"; },
         "The lock code holds the new terminator key 9"},
        {"lock code, changes only", false, [] { M.Lock = "1#"; }, "The lock code holds the terminator key #"},
        {"port 1, nothing flagged", false, [] { M.CurrentPortUnlock[1] = "#1"; },
         "The unlock code of port 1 holds the terminator key #"},
        {"port 2 with an item of port 2", false, [] { M.CurrentPortUnlock[2] = "2#"; M.HangTimeChanged[2] = true; },
         "The unlock code of port 2 holds the terminator key #"},
        {"port 3 with a courtesy segment of port 3", false, [] { M.CurrentPortUnlock[3] = "3#"; M.Seg4Changed(3, 10) = true; },
         "The unlock code of port 3 holds the terminator key #"},
        {"port 2 without an item of port 2", false, [] { M.CurrentPortUnlock[2] = "2#"; M.HangTimeChanged[1] = true; },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        baseModel();
        c.set();
        // The value 10 holds none of the terminators used here, so a conflict can come from the
        // codes alone.
        M.HangTime[2] = "10";
        // Taken after the case is set up and before the run, so the comparisons below show what
        // the run itself changed.
        const Model before = M;
        tlx::test::ScriptedUi ui;
        FakeLink link;
        link.cableMode = false;
        const int result = run(link, c.complete);
        if (!c.box) {
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(ui.messages().isEmpty());
            // Port 1's item went out although port 2's code holds the terminator, since that code
            // is never played in this run.
            EXPECT_FALSE(M.HangTimeChanged[1]);
            continue;
        }
        EXPECT_EQ(result, 8);
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].title, "Access Code and Terminator Conflict");
        EXPECT_TRUE(ui.messages()[0].text.startsWith(QString(c.box) + "."));
        // Not even KEY ON is recorded, which is the difference from a conflict found in an item's
        // value.
        EXPECT_TRUE(link.events.isEmpty()) << link.events.join(", ").toStdString();
        // Nothing went out: the codes stay as they were, pending ones included, and the flags stay up.
        EXPECT_EQ(M.NewLock, before.NewLock);
        EXPECT_EQ(M.LockPending, before.LockPending);
        EXPECT_EQ(M.NewPortUnlock[3], before.NewPortUnlock[3]);
        EXPECT_EQ(M.NewTerminator, before.NewTerminator);
        EXPECT_EQ(M.HangTimeChanged[2], before.HangTimeChanged[2]);
        EXPECT_EQ(M.Seg4Changed(3, 10), before.Seg4Changed(3, 10));
    }
}

// By radio the access-code item plays the unlock code, the code's command and the lock code, each
// a stream of its own. When the lock cannot be played the run stops there, but the code was heard
// whole: it is the controller's now, in the model and in the DAT file.
TEST(Sequencer, RadioCodeHeardBeforeAFailedLockIsCurrent) {
    QTemporaryDir dir;
    qputenv("TLX_HOME", dir.path().toLocal8Bit());
    baseModel();
    // This test uses ProgramLink instead of FakeLink, so the model must carry the port and sending
    // settings that the real link works with.
    M.ComPort = 0;
    M.DTMFComPort = 2;
    M.WhichSend = 1;
    M.CurrentDatFile = dir.filePath("codes.dat");
    M.NewPortUnlock[1] = "1357";
    M.PortUnlockPending[1] = true;
    // The file starts with the old code as current and the new one as pending, so the checks at
    // the end prove that both entries were rewritten.
    WriteSetting("Unlock", "CurrentPortUnlock(1)", "111", M.CurrentDatFile);
    WriteSetting("Unlock", "NewPortUnlock(1)", "1357", M.CurrentDatFile);
    tlx::test::ScriptedUi ui;
    tlx::test::FakeRuntime clock;
    RecordingSerialPort ptt;
    // The counter rises before the comparison, so streams 1 and 2 (unlock code and command)
    // succeed, while stream 3, the lock code, fails along with any later attempt.
    struct FailingFromTheThird : CaptureSoundOutput {
        bool begin(int rate, int channels) override {
            fail = ++begun >= 3;
            return CaptureSoundOutput::begin(rate, channels);
        }
        int begun = 0;
    } sound;
    EXPECT_EQ(fSendUpdate(true, {}, ProgramLink()), 8);
    EXPECT_EQ(sound.streams.size(), 2u);  // port 1's unlock code and "*90001357"
    EXPECT_EQ(M.CurrentPortUnlock[1], "1357");
    EXPECT_EQ(M.NewPortUnlock[1], "");
    EXPECT_FALSE(M.PortUnlockPending[1]);
    // Loads the file afresh, so the check covers what reached the disk and not just the model.
    IniDocument dat;
    ASSERT_TRUE(dat.load(M.CurrentDatFile));
    EXPECT_EQ(dat.value("Unlock", "CurrentPortUnlock(1)"), "1357");
    EXPECT_EQ(dat.value("Unlock", "NewPortUnlock(1)"), "");
    EXPECT_EQ(M.CurrentPortUnlock[2], "222");  // the run stopped at the failed lock
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].title, "Sound Output Error");
    // The stop must also release the transmitter, or it would stay keyed after the failure.
    EXPECT_FALSE(ptt.isOpen());
}

TEST(Sequencer, RadioPortItemUnlocksItsPortFirst) {
    baseModel();
    M.P2MessageNum[1] = "05"; M.P2MessageNum[2] = "06"; M.P2MessageNum[3] = "07";
    M.MessageNumChanged[2] = true;
    FakeLink link;
    link.cableMode = false;
    EXPECT_EQ(run(link, false), 0);
    // The port is chosen by UNLOCK 2, so the commands carry no port digit as they do by cable. One
    // unlock covers the three commands of the item: *2110105 is *2110, number 1 and value 05.
    EXPECT_EQ(link.events, QStringList({"KEY ON", "PAUSE 250", "LOCK", "UNLOCK 2", "TONES *2110105#", "TONES *2110206#",
                                        "TONES *2110307#", "LOCK", "LOCK", "UNLOCK 1", "LOCK", "KEY OFF"}));
    EXPECT_FALSE(M.MessageNumChanged[2]);
}

// Courtesy segments are not sent with their port's own group but later, so each port is unlocked a
// second time for them. Port 1 is unlocked again afterwards, or the DTMF duration *210650 would go
// out under port 3's code.
TEST(Sequencer, RadioCourtesySegmentsGoOutUnderTheirOwnPort) {
    baseModel();
    M.Delay1(2, 1) = "0"; M.Dur1(2, 1) = "100"; M.Tone1(2, 1) = "440"; M.Tone2(2, 1) = "0";
    M.Seg1Changed(2, 1) = true;
    M.Seg4Changed(3, 10) = true;
    M.DTMFDur = "50";
    M.DTMFDurChanged = true;
    FakeLink link;
    link.cableMode = false;
    EXPECT_EQ(run(link, false), 0);
    // *31010*100*440*0* is *3, segment 1, tone 01 and then the four values closed by stars. Port
    // 3's empty segment 4 of tone 10 keeps its four stars, giving *3410****.
    EXPECT_EQ(link.events,
              QStringList({"KEY ON", "PAUSE 250", "LOCK", "LOCK", "LOCK", "UNLOCK 1", "LOCK", "UNLOCK 2",
                           "TONES *31010*100*440*0*#", "LOCK", "UNLOCK 3", "TONES *3410****#", "LOCK", "UNLOCK 1",
                           "TONES *210650#", "LOCK", "KEY OFF"}));
}

TEST(Sequencer, RadioCompleteUploadFramesEveryPortsSegments) {
    baseModel();
    FakeLink link;
    link.cableMode = false;
    EXPECT_EQ(run(link, true), 0);
    // Dropping the TONES events leaves the order of unlocks and locks, which can then be compared
    // without listing every command.
    QStringList framing;
    for (const QString& e : link.events)
        if (!e.startsWith("TONES")) framing << e;
    // Codes (5 framed), three port groups, port 1 for the rest; courtesy segments of ports 2 and 3
    // under their own codes, then port 1 again.
    EXPECT_EQ(framing, QStringList({"KEY ON", "PAUSE 250", "UNLOCK 1", "LOCK", "UNLOCK 2", "LOCK", "UNLOCK 3", "LOCK",
                                    "UNLOCK 1", "LOCK", "UNLOCK 1", "LOCK", "UNLOCK 1", "LOCK", "UNLOCK 2", "LOCK",
                                    "UNLOCK 3", "LOCK", "UNLOCK 1", "LOCK", "UNLOCK 2", "LOCK", "UNLOCK 3", "LOCK",
                                    "UNLOCK 1", "LOCK", "KEY OFF"}));
}

// What a radio command sounds like, where the cable line and the radio form meet.
struct ToneCase {
    const char* name;
    std::function<void()> setup;
    // Whole commands in playing order, terminator included. The unlock and lock codes are not
    // among them, because FakeLink records those as events of their own.
    QStringList tones;
};

class RadioForms : public ::testing::TestWithParam<ToneCase> {};

TEST_P(RadioForms, KeysPlayed) {
    baseModel();
    GetParam().setup();
    FakeLink link;
    link.cableMode = false;
    EXPECT_EQ(run(link, false), 0);
    EXPECT_EQ(link.tones(), GetParam().tones);
}

// The cases fix how values turn into keys. A minus sign is played as A, so a clock correction of
// -3 gives *5105A3. A two-character value in a one-key field sounds nothing, which leaves *2088
// bare, and unknown words drop out of a voice ID.
INSTANTIATE_TEST_SUITE_P(
    Upload, RadioForms,
    ::testing::Values(
        ToneCase{"EmptyHangTimePort2", [] { M.HangTimeChanged[2] = true; }, {"*1000#"}},
        ToneCase{"PortSwitch", [] { M.TxEnable[3] = "1"; M.TxEnableChanged[3] = true; }, {"3111#"}},
        ToneCase{"COSCloseWithoutPortDigit", [] { M.COSClose[1] = "1"; M.COSCloseChanged[1] = true; }, {"221#"}},
        ToneCase{"IDExtrasNumberedByIdentifier", [] { M.ID2Extras[3] = "7"; M.ID2ExtrasChanged[3] = true; }, {"*800727#"}},
        ToneCase{"LogicAlarmSwitch", [] { M.Alarm[5] = "0"; M.AlarmChanged[5] = true; }, {"5910#"}},
        ToneCase{"YaesuModelUnchanged", [] { M.RadioType = "3"; M.YaesuType = "5"; M.RadioTypeChanged = true; },
                 {"*20833#", "*20845#"}},
        ToneCase{"OneKeyValueOfTwoCharactersSoundsNothing", [] { M.CTCSSCT[1] = "10"; M.CTCSSCTChanged[1] = true; },
                 {"*2088#"}},
        ToneCase{"LowerCaseValuePlayedUpperCase", [] { M.APPrefix = "c1"; M.APPrefixChanged = true; }, {"*2061C1#"}},
        ToneCase{"MeterAlarm10", [] { M.MeterNum[10] = "8"; M.MeterAlarmType[10] = "1"; M.MeterSetPoint[10] = "A5"; M.MeterMacro[10] = "90"; M.MeterAlarmChanged[10] = true; },
                 {"*206610*8*1*A5*90*#", "1600101#"}},
        ToneCase{"MacroNoneStored", [] { M.ShortMacro[50] = "NONE STORED"; M.ShortMacroChanged[50] = true; }, {"*400390#"}},
        ToneCase{"EmptyAutodial7", [] { M.AutoDialChanged[7] = true; }, {"*21150070#"}},
        ToneCase{"VoiceIDWithoutKnownWords", [] { M.VoiceID1[1] = "XYZZY"; M.VoiceID1Changed[1] = true; }, {"*8004#"}},
        ToneCase{"CourtesyPort3Tone10Segment4",
                 [] { M.Delay4(3, 10) = "5"; M.Dur4(3, 10) = "6"; M.Tone7(3, 10) = "7"; M.Tone8(3, 10) = "8"; M.Seg4Changed(3, 10) = true; },
                 {"*34105*6*7*8*#"}},
        ToneCase{"RemoteMemoryAllNone",
                 [] {
                     // Memory 1 gets its frequency after the loop has filled in NONE, so it alone
                     // plays an extra command, **A711465202, ahead of its *20861.
                     for (int k = 1; k <= 10; ++k) M.FreqString[k] = M.CTCSS[k] = M.CTCSSMode[k] = M.RadioMode[k] = "NONE";
                     M.RemoteBasePrefix = "A7";
                     M.FreqString[1] = "1465202";
                     M.RemoteMemoryChanged = true;
                 },
                 {"**A711465202#", "*20861#", "*20862#", "*20863#", "*20864#", "*20865#", "*20866#", "*20867#", "*20868#",
                  "*20869#", "*208610#"}},
        ToneCase{"SetpointHour254DialledAs0A",
                 [] {
                     // The keys are *4001, setpoint 05, day 3, hour 0A, minute 15 and macro 20.
                     // Hour 254 is the special value that becomes 0A, and neither the Monthly 0
                     // nor the Week 1 adds a key here.
                     M.DOW[5] = "3"; M.Monthly[5] = "0"; M.Week[5] = "1"; M.Hours[5] = "254"; M.Minutes[5] = "15";
                     M.MacroToRun[5] = "20"; M.SetpointChanged[5] = true;
                 },
                 {"*40010530A1520#"}},
        ToneCase{"ClockCorrectionMinus", [] { M.ClockCorrection = "-3"; M.ClockCorrectionChanged = true; }, {"*5105A3#"}}),
    [](const ::testing::TestParamInfo<ToneCase>& i) { return std::string(i.param.name); });
