// The command forms of the upload items, one changes-only upload per case over a recording link.
#include "FakeLink.h"
#include "model/Model.h"
#include "model/Registry.h"
#include "tables/CodeTables.h"
#include "upload/Sequencer.h"
#include "upload/TextEncoders.h"
#include <gtest/gtest.h>

using namespace tlx;
using tlx::test::FakeLink;

namespace {

// Holds copies of what the link recorded, since the link itself is gone when changesOnly()
// returns.
struct Sent {
    int result;
    QStringList lines;   // without CR
    QStringList quotes;
    QStringList events;
};

// Resets the model, lets the setup raise its flags, and runs one upload with the complete switch
// off. The terminator is set before the setup, so a case may replace it. M is left as the upload
// leaves it, which is what raisedFlags() reads afterwards. Being a plain function pointer, reply
// takes only lambdas without captures; null keeps the link's own replies.
Sent changesOnly(const std::function<void()>& setup, FakeLink::Reply (*reply)(const QString&) = nullptr) {
    M = Model{};
    M.Terminator = "#";
    setup();
    FakeLink link;
    if (reply) link.reply = reply;
    const int r = fSendUpdate(false, {}, link);
    return {r, link.sentLines(), link.quotes, link.events};
}

} // namespace

TEST(VoiceAndCWEncoders, CodesOfTheWordsAndCharacters) {
    // Each known word becomes three digits: HELLO is 124, TEN is 010 and FOUR is 004. Case and
    // extra blanks make no difference.
    EXPECT_EQ(fVoiceCodes("HELLO"), "124");
    EXPECT_EQ(fVoiceCodes("TEN FOUR"), "010004");
    EXPECT_EQ(fVoiceCodes("ten four"), "010004");
    EXPECT_EQ(fVoiceCodes("TEN  FOUR"), "010004");
    EXPECT_EQ(fVoiceCodes(" TEN FOUR "), "010004");
    // "NONE STORED" stands for an empty message and gives no codes, just as an empty text does.
    // Unknown words are dropped without stopping the rest, so "HELLO XYZZY TEN" still gives 124
    // and 010.
    EXPECT_EQ(fVoiceCodes("NONE STORED"), "");
    EXPECT_EQ(fVoiceCodes(""), "");
    EXPECT_EQ(fVoiceCodes("XYZZY PLUGH"), "");
    EXPECT_EQ(fVoiceCodes("HELLO XYZZY TEN"), "124010");
    // Each character becomes two digits, A being 21 and B being 22. Unlike the voice words, lower
    // case is not accepted and yields nothing. A blank only separates; a pause has to be written
    // as WORD_SPACE, which gives 11.
    EXPECT_EQ(fCWCodes("A B"), "2122");
    EXPECT_EQ(fCWCodes("a b"), "");
    EXPECT_EQ(fCWCodes("WORD_SPACE"), "11");
    EXPECT_EQ(fCWCodes("  A  "), "21");
}

// One item with its flags raised; the exact lines, the texts the reply check quotes, and the keys
// whose upload flag is still raised afterwards (none: an accepted item lowers every flag it covers).
struct FormCase {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters, digits and underscores only.
    const char* name;
    std::function<void()> setup;
    QStringList lines;
    // Not always equal to the lines: for many items the quote leaves out the leading port digit,
    // as with "*10172300" for the line "1*10172300". Each case therefore spells out both.
    QStringList quotes;
    QStringList flagsAfter = {};
};

namespace {
// Goes through every key of the registry, not only those a case touches, so a flag raised by
// mistake elsewhere shows up too. Keys without an upload flag return null and are passed over.
QStringList raisedFlags() {
    QStringList keys;
    for (const DatKey& k : DatKeys())
        if (bool* f = k.flag(); f && *f) keys << k.key;
    return keys;
}
} // namespace

class CommandForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(CommandForms, LinesAndQuotes) {
    const FormCase& c = GetParam();
    // Must come before raisedFlags(), which reads the state that this upload leaves in the model.
    const Sent s = changesOnly(c.setup);
    EXPECT_EQ(s.result, 0);
    EXPECT_EQ(s.lines, c.lines);
    EXPECT_EQ(s.quotes, c.quotes);
    EXPECT_EQ(raisedFlags(), c.flagsAfter);
}

// The values are built during static initialisation, but each setup runs only inside its test,
// after the tables exist. The function at the end takes the test names from the cases instead of
// numbering them.
INSTANTIATE_TEST_SUITE_P(
    Upload, CommandForms,
    ::testing::Values(
        FormCase{"HangTimePort2", [] { M.HangTime[2] = "50"; M.HangTimeChanged[2] = true; },
                 {"2*100050"}, {"2*100050"}},
        FormCase{"TxEnablePort3", [] { M.TxEnable[3] = "1"; M.TxEnableChanged[3] = true; }, {"33111"}, {"33111"}},
        FormCase{"AuxTimer2", [] { M.AuxTime[2] = "50"; M.AuxTimeChanged[2] = true; }, {"2*101450"}, {"2*101450"}},
        FormCase{"CWTones800and0", [] { M.CWTone1[1] = "800"; M.CWTone2[1] = "0"; M.CWTone2Changed[1] = true; },
                 {"1*8001080000"}, {"1*8001080000"}},
        FormCase{"CWTones1000and1200", [] { M.CWTone1[1] = "1000"; M.CWTone2[1] = "1200"; M.CWTone1Changed[1] = true; },
                 {"1*800110001200"}, {"1*800110001200"}},
        FormCase{"CWTonesBothFlagsOneLine",
                 [] { M.CWTone1[3] = "900"; M.CWTone2[3] = "50"; M.CWTone1Changed[3] = M.CWTone2Changed[3] = true; },
                 {"3*8001090050"}, {"3*8001090050"}},
        FormCase{"VoiceID", [] { M.VoiceID2[3] = "HELLO TEN"; M.VoiceID2Changed[3] = true; }, {"3*8005124010"},
                 {"3*8005124010"}},
        FormCase{"CWIDEmpty", [] { M.CWID1[1] = ""; M.CWID1Changed[1] = true; }, {"1*8002"}, {"1*8002"}},
        FormCase{"IDExtras3", [] { M.ID3Extras[2] = "11"; M.ID3ExtrasChanged[2] = true; }, {"2*8007311"}, {"2*8007311"}},
        FormCase{"COSClose", [] { M.COSClose[2] = "1"; M.COSCloseChanged[2] = true; }, {"2221"}, {"2221"}},
        FormCase{"MessageNumbersPort2",
                 [] {
                     // One flag, indexed by port, covers three numbers, indexed by slot. Slot 1
                     // with 05 gives "2*2110105": the code *211, then 01, then 05. The 99 belongs
                     // to port 1 and must not appear in any line.
                     M.P2MessageNum[1] = "05"; M.P2MessageNum[2] = "06"; M.P2MessageNum[3] = "07";
                     M.P1MessageNum[2] = "99";
                     M.MessageNumChanged[2] = true;
                 },
                 {"2*2110105", "2*2110206", "2*2110307"}, {"2*2110105", "2*2110206", "2*2110307"}},
        FormCase{"GeneralTimer", [] { M.GeneralTimer[2] = "300"; M.GeneralTimerMacro[2] = "07"; M.GeneralTimerChanged[2] = true; },
                 {"1*10172300", "1*2092207"}, {"*10172300", "*2092207"}},
        FormCase{"LinkTimeoutQuotedWithItsOne", [] { M.TimeoutLink = "1"; M.TimeoutLinkChanged = true; }, {"1*20511"},
                 {"1*20511"}},
        FormCase{"CourtesyPort2Tone7Segment3",
                 [] {
                     // The tone number is sent as 07, followed by the four values 0, 100, 440 and
                     // 0, each closed by a star.
                     M.Delay3(2, 7) = "0"; M.Dur3(2, 7) = "100"; M.Tone5(2, 7) = "440"; M.Tone6(2, 7) = "0";
                     M.Seg3Changed(2, 7) = true;
                 },
                 {"2*33070*100*440*0*"}, {"*33070*100*440*0*"}},
        FormCase{"RegenerateGroup", [] { M.CommandPrefix = "C"; M.DTMFPort = "12"; M.DTMFSpeech = "05"; M.DTMFRegenChanged = true; },
                 {"1*2104C", "1*211712", "1*211805"}, {"*2104C", "1*211712", "1*211805"}},
        FormCase{"EmptyAutodial5", [] { M.AutoDialChanged[5] = true; }, {"1*21150050"}, {"*21150050"}},
        FormCase{"AutodialControlCharactersDropped", [] { M.AutoDial[9] = "555\r1*9000\n12"; M.AutoDialChanged[9] = true; },
                 {"1*21150095551*900012"}, {"*21150095551*900012"}},
        FormCase{"TollRestrict", [] { M.TollRestrict[100] = "1900"; M.TollRestrictChanged[100] = true; },
                 {"1*20621001900"}, {"*20621001900"}},
        FormCase{"PatchMuteNoStar", [] { M.PatchMute = "1"; M.PatchMuteChanged = true; }, {"12701"}, {"12701"}},
        FormCase{"MacroSubsetEnableNoStar", [] { M.MacroSubsetEnable = "0"; M.MacroSubsetEnableChanged = true; },
                 {"12800"}, {"12800"}},
        FormCase{"SetpointMonthlyEveryHour",
                 [] {
                     // After *4001 come the setpoint 03, the week 2 and day 5 of a monthly
                     // setpoint, the hour, the minute 30 and the macro 12. Hour 99 is sent as 0A.
                     M.DOW[3] = "5"; M.Monthly[3] = "1"; M.Week[3] = "2"; M.Hours[3] = "99"; M.Minutes[3] = "30";
                     M.MacroToRun[3] = "12"; M.SetpointChanged[3] = true;
                 },
                 {"1*400103250A3012"}, {"*400103250A3012"}},
        FormCase{"SetpointHour254SentAs0A",
                 [] {
                     // With Monthly at 0 the week is left out although it is set: 05, day 3, hour
                     // 0A, minute 15, macro 20.
                     M.DOW[5] = "3"; M.Monthly[5] = "0"; M.Week[5] = "1"; M.Hours[5] = "254"; M.Minutes[5] = "15";
                     M.MacroToRun[5] = "20"; M.SetpointChanged[5] = true;
                 },
                 {"1*40010530A1520"}, {"*40010530A1520"}},
        FormCase{"SetpointWeekly", [] { M.DOW[20] = "0"; M.Monthly[20] = "0"; M.Week[20] = "4"; M.Hours[20] = "07"; M.Minutes[20] = "05"; M.MacroToRun[20] = "90"; M.SetpointChanged[20] = true; },
                 {"1*4001200070590"}, {"*4001200070590"}},
        FormCase{"ClockCorrectionMinusSentAsA", [] { M.ClockCorrection = "-5"; M.ClockCorrectionChanged = true; },
                 {"1*5105A5"}, {"*5105A5"}},
        FormCase{"AnalogChannel", [] { M.Meter[4] = "1"; M.RealLow[4] = "0"; M.MeterLow[4] = "10"; M.RealHigh[4] = "150"; M.MeterHigh[4] = "200"; M.AnalogChanged[4] = true; },
                 {"1*20644*1*0*10*150*200*"}, {"*20644*1*0*10*150*200*"}},
        FormCase{"MeterAlarmEnabledFromItsType",
                 [] {
                     // The second line carries the enable state: port digit 1, then 160, the alarm
                     // as 010, and 1 because the type is not 0. In the case below, type 0 sends 0
                     // even though MeterAlarmEnabled is true, so the type decides.
                     M.MeterNum[10] = "3"; M.MeterAlarmType[10] = "2"; M.MeterSetPoint[10] = "A120"; M.MeterMacro[10] = "44";
                     M.MeterAlarmChanged[10] = true;
                 },
                 {"1*206610*3*2*A120*44*", "11600101"}, {"*206610*3*2*A120*44*", "1600101"}},
        FormCase{"MeterAlarmOfTypeNoneDisabled", [] { M.MeterNum[1] = "0"; M.MeterAlarmType[1] = "0"; M.MeterSetPoint[1] = "0"; M.MeterMacro[1] = "90"; M.MeterAlarmEnabled[1] = true; M.MeterAlarmChanged[1] = true; },
                 {"1*20661*0*0*0*90*", "11600010"}, {"*20661*0*0*0*90*", "1600010"}},
        FormCase{"RadioTypeBothQuotedWithOne", [] { M.RadioType = "3"; M.YaesuType = "4"; M.RadioTypeChanged = true; },
                 {"1*20833", "1*20844"}, {"1*20833", "1*20844"}},
        FormCase{"RemoteMemories",
                 [] {
                     M.RemoteBasePrefix = "A7";
                     // All ten memories start out unused. A single flag covers them all, and even
                     // an unused one sends its closing line, from "1*20861" to "1*208610".
                     for (int k = 1; k <= 10; ++k) M.FreqString[k] = M.CTCSS[k] = M.CTCSSMode[k] = M.RadioMode[k] = "NONE";
                     // The settings of memory 2 go out before its closing line "1*20862". Each
                     // starts with the prefix A7 and a digit: 1 with the frequency, 2 with the
                     // tone 10 and its mode 1, 3 with the radio mode 4.
                     M.FreqString[2] = "1465202"; M.CTCSS[2] = "10"; M.CTCSSMode[2] = "1"; M.RadioMode[2] = "4";
                     M.CTCSS[3] = "12";  // mode NONE: no tone line
                     M.RemoteMemoryChanged = true;
                 },
                 {"1*20861", "1**A711465202", "1**A72101", "1**A734", "1*20862", "1*20863", "1*20864", "1*20865",
                  "1*20866", "1*20867", "1*20868", "1*20869", "1*208610"},
                 {"*20861", "A711465202", "A72101", "A734", "*20862", "*20863", "*20864", "*20865", "*20866",
                  "*20867", "*20868", "*20869", "*208610"}},
        FormCase{"LongMacroNoneStoredErases", [] { M.Macro[12] = "NONE STORED"; M.MacroChanged[12] = true; },
                 {"1*400312"}, {"*400312"}},
        FormCase{"ShortMacro1NoneStoredErases41", [] { M.ShortMacro[1] = "NONE STORED"; M.ShortMacroChanged[1] = true; },
                 {"1*400341"}, {"*400341"}},
        FormCase{"MacroAndCode",
                 [] {
                     // The blanks between the macro's codes are removed: 03 and then 001145402.
                     M.Macro[3] = "001 145 402"; M.MacroChanged[3] = true;
                     // Short macros are numbered on from 40, so index 50 is sent as 90, just as
                     // short macro 1 is erased as 41 in the case above.
                     M.ShortMacroCode[50] = "1234"; M.ShortMacroCodeChanged[50] = true;
                 },
                 {"1*400203001145402", "1*2050901234"}, {"*400203001145402", "*2050901234"}},
        FormCase{"PortToAllow", [] { M.PortToAllow[90] = "123"; M.PortToAllowChanged[90] = true; }, {"1*400590123"},
                 {"*400590123"}},
        FormCase{"LogicAlarm",
                 [] {
                     // Three flags are raised but only two lines go out. The skipped item does not
                     // count as a failure, as the test still expects a result of 0.
                     M.AlarmLowMacroNum[4] = "11"; M.AlarmHighMacroNum[4] = "0"; M.Alarm[4] = "1";
                     M.AlarmLowMacroNumChanged[4] = M.AlarmHighMacroNumChanged[4] = M.AlarmChanged[4] = true;
                 },
                 // A macro number of "0" is not sent and keeps its flag.
                 {"1*2101411", "14911"}, {"*2101411", "4911"}, {"AlarmHighMacroNum(4)"}},
        FormCase{"MessageMacro", [] { M.MessageMacro[7] = "HELLO TEN"; M.MessageMacroChanged[7] = true; },
                 {"1*210307124010"}, {"*210307124010"}},
        FormCase{"DTMFMemoryBlanksRemoved", [] { M.DTMF[20] = "1 2 A #"; M.DTMFChanged[20] = true; }, {"1*21052012A#"},
                 {"*21052012A#"}},
        FormCase{"SpeechWithTerminator", [] { M.AllowTerminatorSpeech = "1"; M.AllowTerminatorSpeechChanged = true; },
                 {"1*20911"}, {"*20911"}}),
    [](const ::testing::TestParamInfo<FormCase>& i) { return std::string(i.param.name); });

namespace {
// The code tables are built once, as start-up does.
class Tables : public ::testing::Environment {
public:
    // Google Test calls this once before the first test, so the encoders and all the command forms
    // find the tables ready.
    void SetUp() override { tlx::InitCodeTables(); }
};
// The variable exists only to make the registration run during static initialisation, before the
// tests start. Google Test takes ownership of the environment and deletes it, so it must not be
// deleted here.
const auto* const tablesEnvironment = ::testing::AddGlobalTestEnvironment(new Tables);
} // namespace
