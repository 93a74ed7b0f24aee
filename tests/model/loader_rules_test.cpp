// The loader's rules, key by key: the value in the file, the value after loading and the log's
// entries. Every case starts from a valid file, so only the key under test can log.
#include "loader_fixture.h"
#include <functional>

namespace tlx::test {
namespace {

// One row of a rule table, brace-initialised in member order: changes, reader, wanted value,
// wanted entries. A row may change several keys when one setting's rule depends on another, as
// with a radio type and its Yaesu type.
struct Case {
    std::vector<KeyValue> file;          // keys changed in the valid file
    // A callable rather than a value, because the table is built before run() loads anything;
    // reading M while building the row would capture the state left by an earlier load.
    std::function<QString()> got;        // the setting under test after loading
    QString want;
    // Compared as a whole list, so an entry too many, one missing or two in the wrong order fails
    // the row just as a wrong text does.
    QStringList entries;                 // every entry of the log, in order (none: empty)
};

// Turns a literal into a QString so that labels can be joined with +. It reads up to the
// terminating zero and decodes UTF-8, so a literal cannot carry an embedded NUL through it.
QString S(const char* s) { return QString::fromUtf8(s); }

// Adds the table runner to the shared fixture. Tests that look at message boxes, flags or several
// settings after one load call writeValidDat() and load() themselves instead of using run().
class LoaderRules : public LoaderTest {
protected:
    // Takes the rows one after another through write, load and compare. The ASSERT inside returns
    // from this function only: a load that fails skips the remaining rows, yet the calling test
    // goes on with whatever follows its run() call. The two EXPECTs let the next row run after a
    // mismatch.
    void run(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            QString what;
            // Collects the row's changed keys for the failure message, since rows share the same
            // source lines and could not be told apart otherwise. The three-string arg() fills its
            // placeholders in one pass, so a percent sign inside a value is not taken for another
            // placeholder.
            for (const auto& kv : c.file) what += QStringLiteral("[%1] %2=%3  ").arg(kv.section, kv.key, kv.value);
            SCOPED_TRACE(what.toStdString());
            writeValidDat(c.file);
            ui.clear();
            // A load can raise this flag (see SpecialCodesTouchedOnlyByTheirReplacements), so it
            // is put back before each row and no row inherits it from the one before.
            M.SpecialCodesTouched = false;
            ASSERT_EQ(load(), 0);
            // The reader is called here, after the load, and its text must match exactly: "05" and
            // "5" are different results, which is how the tables pin down padding and the dropping
            // of leading zeros.
            EXPECT_EQ(c.got(), c.want);
            EXPECT_EQ(entries(), c.entries);
        }
    }
};

// ---- Timers, alarms, scheduler ----

TEST_F(LoaderRules, Timers) {
    // The part of the log line that names the setting. FormB takes it with the key, the value
    // received and the replacement, and the hang timer rows differ only in those last two.
    const QString hang = S("Timers: Port 1: Hang Timer");
    // The rows pair a limit with its neighbour: 255 is kept and 256 becomes 50. Surrounding blanks
    // are dropped and so is a leading zero ("050" gives "50"), but a plus sign is refused. Macro
    // numbers are instead padded to two digits, "5" to "05". The word "Default" is replaced like a
    // bad value, and its entry shows an empty received value. Switches take no padding: FanSelect
    // "01" is refused.
    run({
        {{{"Timers", "HangTime(1)", "256"}}, [] { return M.HangTime[1]; }, "50", {FormB(hang, "HangTime(1)", "256", "50")}},
        {{{"Timers", "HangTime(1)", "255"}}, [] { return M.HangTime[1]; }, "255", {}},
        {{{"Timers", "HangTime(1)", "  60  "}}, [] { return M.HangTime[1]; }, "60", {}},
        {{{"Timers", "HangTime(1)", "Default"}}, [] { return M.HangTime[1]; }, "50", {FormB(hang, "HangTime(1)", "", "50")}},
        {{{"Timers", "HangTime(1)", "+5"}}, [] { return M.HangTime[1]; }, "50", {FormB(hang, "HangTime(1)", "+5", "50")}},
        {{{"Timers", "TimeOut(2)", ""}}, [] { return M.TimeOut[2]; }, "180",
         {FormB("Timers: Port 2: Timeout Timer", "TimeOut(2)", "", "180")}},
        {{{"Timers", "InActivityMacro(3)", "5"}}, [] { return M.InActivityMacro[3]; }, "05", {}},
        {{{"Timers", "InActivityMacro(3)", "0"}}, [] { return M.InActivityMacro[3]; }, "90",
         {FormB("Timers: Port 3: Inactivity Timer Macro", "InActivityMacro(3)", "0", "90")}},
        {{{"Timers", "DTMFTime(2)", "100"}}, [] { return M.DTMFTime[2]; }, "7",
         {FormB("Timers: Port 2: DTMF Mute Timer", "DTMFTime(2)", "100", "7")}},
        {{{"Timers", "KerchunkTime(1)", "0"}}, [] { return M.KerchunkTime[1]; }, "1000",
         {FormB("Timers: Port 1: Kerchunk Timer", "KerchunkTime(1)", "0", "1000")}},
        {{{"Timers", "AnnounceTime(3)", "3601"}}, [] { return M.AnnounceTime[3]; }, "0",
         {FormB("Timers: Port 3: TailMessage Timer", "AnnounceTime(3)", "3601", "0")}},
        {{{"Timers", "AuxTime(2)", "050"}}, [] { return M.AuxTime[2]; }, "50", {}},
        {{{"Timers", "AuxTime(2)", "40000"}}, [] { return M.AuxTime[2]; }, "50",
         {Entry("Timers: public: Aux Audio Timers 2 not valid -- DAT item: AuxTime(2)", "Value received was '40000'",
                "Defaulted to '50")}},
        {{{"Alarms", "GeneralTimer(3)", "32768"}}, [] { return M.GeneralTimer[3]; }, "0",
         {FormB("Timers: public: General Timers: Timer 3", "GeneralTimer(3)", "32768", "0")}},
        {{{"Alarms", "GeneralTimerMacro(2)", "9"}}, [] { return M.GeneralTimerMacro[2]; }, "09", {}},
        {{{"Timers", "FanSelect", "01"}}, [] { return M.FanSelect; }, "0",
         {FormB("Timers: public: Fan: All Xmt Activity", "FanSelect", "01", "0")}},
        {{{"Timers", "XmtDelay", ""}}, [] { return M.XmtDelay; }, "1000",
         {FormB("Timers: public: Speech/CW Delay Before Transmit", "XmtDelay", "", "1000")}},
        {{{"Timers", "TimeoutLink", "2"}}, [] { return M.TimeoutLink; }, "0",
         {FormB("Timers: public: Timeout Timer Control: Enable Linking Control", "TimeoutLink", "2", "0")}},
    });
}

// The speech timer's upper limit is the pending-ID timer times 60: with 10 the limit is 600, so
// 600 stays and 700 is cut back to 600. With the timer at 0 the limit is 15300, which is 255 times
// 60, but the replacement for 15301 is 0, not the limit. The loader therefore has to settle
// PIDTime before it judges IDSpeakTime.
TEST_F(LoaderRules, PendingIdSpeechTimerFollowsThePendingIdTimer) {
    // Carries the complete first line of the entry, including the key, because Entry takes the
    // finished lines while FormA and FormB are given the label and key separately.
    const QString speech = S("Timers: Port 1: Pending ID Speech Timer not valid -- DAT item: IDSpeakTime(1)");
    run({
        {{{"Timers", "PIDTime(1)", "10"}, {"Timers", "IDSpeakTime(1)", "700"}}, [] { return M.IDSpeakTime[1]; }, "600",
         {Entry(speech, "Value received was '700'", "Defaulted to value of Pending ID Timer (in SECONDS) = 600")}},
        {{{"Timers", "PIDTime(1)", "10"}, {"Timers", "IDSpeakTime(1)", "600"}}, [] { return M.IDSpeakTime[1]; }, "600", {}},
        {{{"Timers", "PIDTime(1)", "0"}, {"Timers", "IDSpeakTime(1)", "15300"}}, [] { return M.IDSpeakTime[1]; }, "15300", {}},
        {{{"Timers", "PIDTime(1)", "0"}, {"Timers", "IDSpeakTime(1)", "15301"}}, [] { return M.IDSpeakTime[1]; }, "0",
         {Entry(speech, "Value received was '15301'", "Defaulted to value of Pending ID Timer (in SECONDS) = 0")}},
        // A bad pending-ID timer is defaulted first, and the speech timer meets the default.
        {{{"Timers", "PIDTime(1)", "999"}, {"Timers", "IDSpeakTime(1)", "601"}}, [] { return M.IDSpeakTime[1]; }, "600",
         {FormB("Timers: Port 1: Pending ID Timer", "PIDTime(1)", "999", "10"),
          Entry(speech, "Value received was '601'", "Defaulted to value of Pending ID Timer (in SECONDS) = 600")}},
    });
}

// The low-to-high macro treats "0" and an empty value differently: both end as "90", but "0" does
// so silently while the empty value is logged. The inactivity macro in the Timers test does log
// its "0", so the macro-number settings cannot share one rule for zero.
TEST_F(LoaderRules, LogicAlarms) {
    run({
        {{{"Alarms", "AlarmLowMacroNum(4)", "0"}}, [] { return M.AlarmLowMacroNum[4]; }, "90", {}},
        {{{"Alarms", "AlarmLowMacroNum(4)", "7"}}, [] { return M.AlarmLowMacroNum[4]; }, "07", {}},
        {{{"Alarms", "AlarmHighMacroNum(1)", "91"}}, [] { return M.AlarmHighMacroNum[1]; }, "90",
         {FormB("LgcAlrms/RBase/AuxAudio: Logic Alarm Setup: Alarm Number 1 Alarm High-to-Low Macro", "AlarmHighMacroNum(1)", "91",
                "90")}},
        {{{"Alarms", "AlarmLowMacroNum(5)", ""}}, [] { return M.AlarmLowMacroNum[5]; }, "90",
         {FormB("LgcAlrms/RBase/AuxAudio: Logic Alarm Setup: Alarm Number 5 Low-to-High Macro To Use", "AlarmLowMacroNum(5)", "",
                "90")}},
        {{{"PortSwitches", "Alarm(3)", "2"}}, [] { return M.Alarm[3]; }, "1",
         {FormA("LgcAlrms/RBase/AuxAudio: Logic Alarm Setup", "Alarm(3)", "2", "1")}},
    });
}

// Hours and minutes follow different padding rules. Hours needs its two digits, so "5" is refused
// and becomes "25" while "05" stays; Minutes accepts "7" and pads it to "07". "0A" and "254" both
// load as "99" without an entry. An empty Monthly or Week takes its default silently, but an empty
// DOW is logged.
TEST_F(LoaderRules, Scheduler) {
    // Builds the common label of a setpoint's settings. Chaining arg() is fine here because the
    // first argument is a number and cannot bring in a new placeholder.
    const auto sp = [](int i, const char* what) { return QStringLiteral("Scheduler/Clock: Scheduler: Setpoint %1: %2").arg(i).arg(what); };
    run({
        {{{"Scheduler", "Hours(7)", "0A"}}, [] { return M.Hours[7]; }, "99", {}},
        {{{"Scheduler", "Hours(7)", "254"}}, [] { return M.Hours[7]; }, "99", {}},
        {{{"Scheduler", "Hours(7)", "5"}}, [] { return M.Hours[7]; }, "25", {FormA(sp(7, "Start Hours"), "Hours(7)", "5", "25")}},
        {{{"Scheduler", "Hours(7)", "05"}}, [] { return M.Hours[7]; }, "05", {}},
        {{{"Scheduler", "Monthly(1)", ""}}, [] { return M.Monthly[1]; }, "0", {}},
        {{{"Scheduler", "Week(1)", ""}}, [] { return M.Week[1]; }, "1", {}},
        {{{"Scheduler", "Week(1)", "6"}}, [] { return M.Week[1]; }, "1", {FormA(sp(1, "Week Of The Month"), "Week(1)", "6", "1")}},
        {{{"Scheduler", "DOW(1)", ""}}, [] { return M.DOW[1]; }, "0", {FormA(sp(1, "Day Of The Week"), "DOW(1)", "", "0")}},
        {{{"Scheduler", "DOW(2)", "10"}}, [] { return M.DOW[2]; }, "0", {FormA(sp(2, "Day Of The Week"), "DOW(2)", "10", "0")}},
        {{{"Scheduler", "Minutes(20)", "7"}}, [] { return M.Minutes[20]; }, "07", {}},
        {{{"Scheduler", "Minutes(20)", "60"}}, [] { return M.Minutes[20]; }, "00",
         {FormA(sp(20, "Start Minutes"), "Minutes(20)", "60", "00")}},
        {{{"Scheduler", "MacroToRun(4)", "0"}}, [] { return M.MacroToRun[4]; }, "90",
         {FormA(sp(4, "Macro To Run"), "MacroToRun(4)", "0", "90")}},
        {{{"Scheduler", "SayYear", "x"}}, [] { return M.SayYear; }, "1",
         {FormA("Scheduler/Clock: Real Time Clock: Say Year", "SayYear", "x", "1")}},
    });
}

// A negative correction is held as "A" followed by the digits without leading zeros, so "a07"
// becomes "A7" and "-5" becomes "A5". The sign alone has no number to hold and falls back to "0",
// as does 75. The entry quotes the text as the file had it: "-" is logged as "-", not as "A".
TEST_F(LoaderRules, ClockCorrection) {
    const QString label = S("Scheduler/Clock: Real Time Clock: Clock Correction");
    const auto got = [] { return M.ClockCorrection; };
    run({
        {{{"Scheduler", "ClockCorrection", "a07"}}, got, "A7", {}},
        {{{"Scheduler", "ClockCorrection", "07"}}, got, "7", {}},
        {{{"Scheduler", "ClockCorrection", "59"}}, got, "59", {}},
        {{{"Scheduler", "ClockCorrection", "A"}}, got, "0", {FormA(label, "ClockCorrection", "A", "0")}},
        {{{"Scheduler", "ClockCorrection", "A75"}}, got, "0", {FormA(label, "ClockCorrection", "A75", "0")}},
        // A minus sign counts like "A".
        {{{"Scheduler", "ClockCorrection", "-5"}}, got, "A5", {}},
        {{{"Scheduler", "ClockCorrection", "-"}}, got, "0", {FormA(label, "ClockCorrection", "-", "0")}},
        {{{"Scheduler", "ClockCorrection", ""}}, got, "0", {FormA(label, "ClockCorrection", "", "0")}},
    });
}

// ---- Analog channels, meter alarms, remote base ----

TEST_F(LoaderRules, AnalogAndMeterAlarms) {
    // The meter-alarm label with its alarm number. Two settings below add their own ending to it
    // for Entry, since their log lines are worded differently: one says "is not valid" where the
    // other says "not valid", and one adds "(disabled)".
    const auto alarm = [](int i, const char* what) {
        return QStringLiteral("Analog: Reference / Meter Alarms: Alarm Number: %1: %2").arg(i).arg(what);
    };
    // Set points turn a minus sign into "A" before the check, so -40000 is logged as 'A40000',
    // unlike the clock correction, which quotes the original text. MeterMacro is the reverse of
    // AlarmLowMacroNum: here the empty value becomes "90" silently and "0" is logged. MeterNum has
    // two fallbacks: an empty value gives "0" without an entry, a bad one gives "1" with one.
    run({
        {{{"Analog", "Meter(1)", "6"}}, [] { return M.Meter[1]; }, "6", {}},
        {{{"Analog", "Meter(1)", "7"}}, [] { return M.Meter[1]; }, "0", {FormA("Analog: Ch 1: Meter Type", "Meter(1)", "7", "0")}},
        {{{"Analog", "MeterLow(3)", "-1"}}, [] { return M.MeterLow[3]; }, "0",
         {FormA("Analog: Ch 3: Meter Low Value", "MeterLow(3)", "-1", "0")}},
        {{{"Analog", "Vref", "520"}}, [] { return M.Vref; }, "520", {}},
        {{{"Analog", "Vref", ""}}, [] { return M.Vref; }, "500",
         {FormA("Analog: Reference / Meter Alarms: Reference Voltage", "Vref", "", "500")}},
        {{{"Analog", "MeterMacro(1)", "7"}}, [] { return M.MeterMacro[1]; }, "07", {}},
        {{{"Analog", "MeterMacro(1)", ""}}, [] { return M.MeterMacro[1]; }, "90", {}},
        {{{"Analog", "MeterMacro(1)", "0"}}, [] { return M.MeterMacro[1]; }, "90",
         {FormA(alarm(1, "Macro To Call"), "MeterMacro(1)", "0", "90")}},
        {{{"Analog", "MeterSetPoint(2)", "-250"}}, [] { return M.MeterSetPoint[2]; }, "A250", {}},
        {{{"Analog", "MeterSetPoint(2)", "a250"}}, [] { return M.MeterSetPoint[2]; }, "A250", {}},
        {{{"Analog", "MeterSetPoint(2)", "-40000"}}, [=] { return M.MeterSetPoint[2]; }, "0",
         {Entry(alarm(2, "Trip Value") + " is not valid -- DAT item: MeterSetPoint(2)", "Value received is 'A40000'",
                "Value has been defaulted to 0")}},
        {{{"Analog", "MeterAlarmType(3)", "3"}}, [] { return M.MeterAlarmType[3]; }, "0",
         {Entry(alarm(3, "Alarm Type") + " not valid -- DAT item: MeterAlarmType(3)", "Value received is '3'",
                "Value has been defaulted to 0 (disabled)")}},
        {{{"Analog", "MeterNum(4)", "9"}}, [] { return M.MeterNum[4]; }, "1", {FormA(alarm(4, "Meter Number"), "MeterNum(4)", "9", "1")}},
        {{{"Analog", "MeterNum(4)", ""}}, [] { return M.MeterNum[4]; }, "0", {}},
    });
}

// The enabled flags are derived from the alarm types after these have been checked. Type "7" is
// first replaced by "0" and so leaves its alarm off; deriving the flag from the raw text would
// switch on an alarm whose stored type says disabled.
TEST_F(LoaderRules, MeterAlarmsStayEnabledAsLoaded) {
    writeValidDat({{"Analog", "MeterAlarmType(1)", "2"}, {"Analog", "MeterAlarmType(2)", "0"}, {"Analog", "MeterAlarmType(3)", "7"}});
    ASSERT_EQ(load(), 0);
    // Type "2" counts as enabled just like the "1" of alarm 4, so the flag means a type other than
    // "0" and not one particular type.
    EXPECT_TRUE(M.MeterAlarmEnabled[1]);
    EXPECT_FALSE(M.MeterAlarmEnabled[2]);
    EXPECT_FALSE(M.MeterAlarmEnabled[3]);  // defaulted to "0"
    EXPECT_TRUE(M.MeterAlarmEnabled[4]);   // "1" in the valid file
}

// YaesuType is judged only in the light of the radio type that survives its own check. With type 3
// a bad or empty value becomes "1" and is logged. With type 5 it is set to "0" silently, and so it
// is when a bad type 6 has just been replaced by 2: that row logs the radio type and nothing about
// YaesuType. Checking the two in the other order would change the results.
TEST_F(LoaderRules, RemoteBase) {
    const QString setup = S("Logic Alarms/R Base: Remote Base Setup: ");
    run({
        {{{"Remote", "RadioType", "6"}}, [] { return M.RadioType; }, "2", {FormA(setup + "Radio Type", "RadioType", "6", "2")}},
        {{{"Remote", "RadioType", "6"}, {"Remote", "YaesuType", "9"}}, [] { return M.YaesuType; }, "0",
         {FormA(setup + "Radio Type", "RadioType", "6", "2")}},
        {{{"Remote", "RadioType", "5"}, {"Remote", "YaesuType", "9"}}, [] { return M.YaesuType; }, "0", {}},
        {{{"Remote", "RadioType", "3"}, {"Remote", "YaesuType", "7"}}, [] { return M.YaesuType; }, "1",
         {FormA(setup + "Yaesu Type", "YaesuType", "7", "1")}},
        {{{"Remote", "RadioType", "3"}, {"Remote", "YaesuType", ""}}, [] { return M.YaesuType; }, "1",
         {FormA(setup + "Yaesu Type", "YaesuType", "", "1")}},
        {{{"Remote", "RemoteBasePrefix", "a7b"}}, [] { return M.RemoteBasePrefix; }, "A7B", {}},
        {{{"Remote", "RemoteBasePrefix", ""}}, [] { return M.RemoteBasePrefix; }, "A7",
         {FormA(setup + "Remote Base Prefix", "RemoteBasePrefix", "", "A7")}},
    });
}

TEST_F(LoaderRules, RemoteBaseMemories) {
    // Label for a numbered memory. RadioMode does not use it: its log line leaves out "Remote Base
    // Memories", so that row spells its label in full.
    const auto mem = [](int i, const char* what) {
        return QStringLiteral("Logic Alarms/R Base: Remote Base Memories: Memory Number %1: %2").arg(i).arg(what);
    };
    // The entry for a frequency shorter than seven characters, which is filled with zeros on the
    // left: "14652" becomes "0014652". It is a notice and not a refusal, so a further entry may
    // follow it. Captures mem by reference, which holds because both live to the end of this test.
    const auto padded = [&](const char* before, const char* after) {
        return Entry(mem(1, "Frequency") + " less than required number of digits -- DAT item: FreqString(1)",
                     QStringLiteral("Value received is '%1'").arg(before), QStringLiteral("Value has been padded to %1").arg(after));
    };
    const auto freq = [] { return M.FreqString[1]; };
    // Frequencies go through steps in a fixed order: blanks are removed, the "none" spellings and
    // the empty value become "NONE", short values are padded, then the digits are checked. So
    // "ABC" logs twice, the second time as "0000ABC", the padded text. In "1465204" the last digit
    // is the offset, and the entry quotes just that digit, 4 replaced by 2. Nine digits pass; a
    // decimal point does not. CTCSS codes keep two digits, while CTCSSMode and RadioMode drop the
    // leading zero.
    run({
        {{{"Remote", "FreqString(1)", "146 520 2"}}, freq, "1465202", {}},
        {{{"Remote", "FreqString(1)", "none"}}, freq, "NONE", {}},
        {{{"Remote", "FreqString(1)", "NONE STORED"}}, freq, "NONE", {}},
        {{{"Remote", "FreqString(1)", ""}}, freq, "NONE", {}},
        {{{"Remote", "FreqString(1)", "14652"}}, freq, "0014652", {padded("14652", "0014652")}},
        {{{"Remote", "FreqString(1)", "ABC"}}, freq, "1465202",
         {padded("ABC", "0000ABC"), FormA(mem(1, "Frequency"), "FreqString(1)", "0000ABC", "1465202")}},
        {{{"Remote", "FreqString(1)", "1465204"}}, freq, "1465202", {FormA(mem(1, "Offset"), "FreqString(1)", "4", "2")}},
        {{{"Remote", "FreqString(1)", "146520123"}}, freq, "146520123", {}},
        {{{"Remote", "FreqString(1)", "146.5202"}}, freq, "1465202", {FormA(mem(1, "Frequency"), "FreqString(1)", "146.5202", "1465202")}},
        {{{"Remote", "CTCSS(2)", "05"}}, [] { return M.CTCSS[2]; }, "05", {}},
        // Held in two digits: the code is joined into a command line later.
        {{{"Remote", "CTCSS(2)", "5"}}, [] { return M.CTCSS[2]; }, "05", {}},
        {{{"Remote", "CTCSS(2)", "50"}}, [] { return M.CTCSS[2]; }, "10", {FormA(mem(2, "CTCSS Code"), "CTCSS(2)", "50", "10")}},
        {{{"Remote", "CTCSS(2)", "none stored"}}, [] { return M.CTCSS[2]; }, "NONE", {}},
        {{{"Remote", "CTCSSMode(3)", "02"}}, [] { return M.CTCSSMode[3]; }, "2", {}},
        {{{"Remote", "CTCSSMode(3)", "3"}}, [] { return M.CTCSSMode[3]; }, "0",
         {FormA(mem(3, "CTCSS Off/En/Dec"), "CTCSSMode(3)", "3", "0")}},
        {{{"Remote", "RadioMode(4)", "0"}}, [] { return M.RadioMode[4]; }, "4",
         {FormA("Logic Alarms/R Base: Memory Number 4: Mode", "RadioMode(4)", "0", "4")}},
        {{{"Remote", "RadioMode(4)", "04"}}, [] { return M.RadioMode[4]; }, "4", {}},
        {{{"Remote", "RadioMode(4)", "none"}}, [] { return M.RadioMode[4]; }, "NONE", {}},
    });
}

// ---- Identifiers ----

TEST_F(LoaderRules, Identifiers) {
    // Twenty-three words, passed in lower case by its row. The entry is expected to quote them in
    // upper case, which shows that the case is changed before the identifier is judged.
    const QString words23 = S("ONE TWO THREE FOUR FIVE SIX SEVEN EIGHT NINE TEN ELEVEN TWELVE THIRTEEN FOURTEEN FIFTEEN SIXTEEN "
                              "SEVENTEEN EIGHTEEN NINETEEN TWENTY THIRTY FOURTY FIFTY");
    // Voice and CW identifiers both have runs of blanks reduced to one, but only voice texts are
    // upper-cased: the lower-case "c q" is refused as a CW identifier. "NONE STORED", which
    // message macros and DTMF memories fall back to, is not accepted as a voice identifier. A tone
    // of 0 is valid although 100 is too low, so zero stands apart from the range. The speed rows
    // sit just outside both ends that are refused, 4 and 51.
    run({
        {{{"ID", "VoiceID1(1)", "hello  this   is"}}, [] { return M.VoiceID1[1]; }, "HELLO THIS IS", {}},
        {{{"ID", "VoiceID1(1)", words23.toLower()}}, [] { return M.VoiceID1[1]; }, "V Q FOUR FIFTY",
         {FormA("IDs: Port 1: Voice ID 1", "VoiceID1(1)", words23, "V Q FOUR FIFTY")}},
        {{{"ID", "VoiceID3(2)", "NONE STORED"}}, [] { return M.VoiceID3[2]; }, "V Q FOUR FIFTY",
         {FormA("IDs: Port 2: Voice ID 3", "VoiceID3(2)", "NONE STORED", "V Q FOUR FIFTY")}},
        {{{"ID", "CWID1(1)", "C  Q"}}, [] { return M.CWID1[1]; }, "C Q", {}},
        {{{"ID", "CWID2(3)", "c q"}}, [] { return M.CWID2[3]; }, "V Q 4 5 0", {FormA("IDs: Port 3: CW ID 2", "CWID2(3)", "c q", "V Q 4 5 0")}},
        {{{"ID", "CWTone2(1)", "0"}}, [] { return M.CWTone2[1]; }, "0", {}},
        {{{"ID", "CWTone2(1)", "100"}}, [] { return M.CWTone2[1]; }, "500", {FormA("IDs: Port 1: CW Tone 2", "CWTone2(1)", "100", "500")}},
        {{{"ID", "CWTone2(1)", "3501"}}, [] { return M.CWTone2[1]; }, "500", {FormA("IDs: Port 1: CW Tone 2", "CWTone2(1)", "3501", "500")}},
        {{{"ID", "CWSpeed(2)", "4"}}, [] { return M.CWSpeed[2]; }, "20", {FormA("IDs: Port 2: CW Speed", "CWSpeed(2)", "4", "20")}},
        {{{"ID", "CWSpeed(2)", "51"}}, [] { return M.CWSpeed[2]; }, "20", {FormA("IDs: Port 2: CW Speed", "CWSpeed(2)", "51", "20")}},
        {{{"ID", "SpeechEnable(1)", "2"}}, [] { return M.SpeechEnable[1]; }, "1",
         {FormA("IDs: Port 1: Speech IDs", "SpeechEnable(1)", "2", "1")}},
        {{{"IDExtras", "ID2Extras(2)", "12"}}, [] { return M.ID2Extras[2]; }, "0",
         {FormA("IDs: Port 2: ID Extras ID2", "ID2Extras(2)", "12", "0")}},
        // Entries follow the reading order: port 1's tone before port 2's voice identifier.
        {{{"ID", "VoiceID1(2)", "XYZZY"}, {"ID", "CWTone1(1)", "100"}}, [] { return M.CWTone1[1]; }, "500",
         {FormA("IDs: Port 1: CW Tone 1", "CWTone1(1)", "100", "500"), FormA("IDs: Port 2: Voice ID 1", "VoiceID1(2)", "XYZZY", "V Q FOUR FIFTY")}},
    });
}

// ---- Access codes and special codes ----

const QString kCode = S("Special Codes/Autopatch: Unlock/Lock/Terminator: ");

// A refused code is logged as "****" whatever it was. The empty code of port 3 is masked as well,
// so the log does not even tell that it was missing. Letters are upper-cased silently. The
// replacement differs by port: 26073 for port 2, 36073 for port 3. A lock code may have two
// characters, a terminator may not.
TEST_F(LoaderRules, CurrentAccessCodes) {
    run({
        {{{"Unlock", "CurrentPortUnlock(2)", "123456789"}}, [] { return M.CurrentPortUnlock[2]; }, "26073",
         {FormA(kCode + "Port 2", "CurrentPortUnlock(2)", "****", "26073")}},
        {{{"Unlock", "CurrentPortUnlock(1)", "1607a"}}, [] { return M.CurrentPortUnlock[1]; }, "1607A", {}},
        {{{"Unlock", "CurrentPortUnlock(3)", ""}}, [] { return M.CurrentPortUnlock[3]; }, "36073",
         {FormA(kCode + "Port 3", "CurrentPortUnlock(3)", "****", "36073")}},
        {{{"Unlock", "Lock", "12"}}, [] { return M.Lock; }, "12", {}},
        {{{"Unlock", "Lock", "12345"}}, [] { return M.Lock; }, "D", {FormA(kCode + "Lock", "Lock", "****", "D")}},
        {{{"Unlock", "Terminator", "12"}}, [] { return M.Terminator; }, "#", {FormA(kCode + "Terminator", "Terminator", "****", "#")}},
        {{{"Unlock", "Terminator", "c"}}, [] { return M.Terminator; }, "C", {}},
    });
}

// Replacing a code in force is also announced in a box of its own, ahead of the summary box that
// tells of the log. The texts are compared in full, line breaks included, so a change of wording
// in the loader has to be made here too.
TEST_F(LoaderRules, InvalidAccessCodesAreAnnounced) {
    writeValidDat({{"Unlock", "CurrentPortUnlock(2)", "123456789"}});
    ASSERT_EQ(load(), 0);
    // Asserted rather than expected: the lines after it take boxes by position, which must not run
    // on an empty list.
    ASSERT_EQ(titles(), QStringList({"INVALID UNLOCK CODE", "DAT File Errors"}));
    const Shown box = ui.messages().first();
    EXPECT_EQ(box.text, S("The DAT file does not have a valid Unlock Code for Port 2 and will use the factory default unlock code as "
                          "specified in the VQ450 Operations Manual\r\n\r\nIf that is not the Unlock Code, you must correct the "
                          "Unlock Code data before you can upload any other changes to the controller"));
    EXPECT_EQ(box.icon, Icon::Critical);
    EXPECT_EQ(box.buttons, Buttons::Ok);

    writeValidDat({{"Unlock", "Lock", ""}, {"Unlock", "Terminator", "#1"}});
    // Drops the boxes of the first load; otherwise they would stand before the new ones and the
    // list of titles and the positions used below would be wrong.
    ui.clear();
    ASSERT_EQ(load(), 0);
    // Two bad codes give two boxes, lock code before terminator, and a single summary at the end.
    // The assertion also guards the indexed reads that follow.
    ASSERT_EQ(titles(), QStringList({"INVALID LOCK CODE", "INVALID TERMINATOR CODE", "DAT File Errors"}));
    EXPECT_EQ(ui.messages()[0].text,
              S("The DAT file does not have a valid Lock Code and will use the factory default lock code as specified in the VQ450 "
                "Operations Manual\r\n\r\nIf that is not the Lock Code, you must correct the Lock Code data before you can upload any "
                "other changes to the controller"));
    EXPECT_EQ(ui.messages()[1].text,
              S("The DAT file does not have a valid Terminator Code and will use the factory default Terminator Code as specified in the "
                "VQ450 Operations Manual\r\n\r\nIf that is not the Terminator Code, you must correct the Terminator Code data before you "
                "can upload any other changes to the controller"));
    // The codes themselves never reach the log.
    EXPECT_FALSE(logText().contains(QLatin1String("#1")));
}

// A code in force that holds the terminator would be cut short when played by radio. Each one
// is named in a box of its own, in reading order, and the access-code window opens after the load;
// no value changes and nothing is logged.
TEST_F(LoaderRules, CodesHoldingTheTerminatorOpenTheAccessCodeWindow) {
    // The wording for a lock code equal to the terminator. It takes the place of the "contains"
    // wording and is not shown in addition to it, as the row with "5" for both expects a single
    // box.
    const QString same = S("ERROR! Your Current Lock Code and Current Terminator Digit are the same. This is not allowed! "
                           "You must change one or the other before you proceed further");
    // The wording for a code that contains the terminator but is longer than it. The argument is
    // the code's name as the box shows it, with the port number for an unlock code.
    const auto holds = [](const char* code) {
        return S("ERROR! Your ") + S(code) +
               S(" contains the Current Terminator Digit. This is not allowed! You must change one or the other before you "
                 "proceed further");
    };
    // Unlike Case, a row lists the boxes instead of log entries and checks five settings at once,
    // since the point is that none of them is replaced.
    struct Row {
        std::vector<KeyValue> file;
        QStringList boxes;
        QStringList codes;  // after the load: unlock codes of ports 1 to 3, lock code, terminator
    };
    // The valid file holds lock code "D" and terminator "#". That is why the port 2 row also sets
    // the lock code to "1": with terminator "D" the untouched lock code would clash too and bring
    // a second box. The unlock codes 16073, 26073 and 36073 contain none of the terminators D, 5
    // and C, so they stay quiet. The last row changes nothing and expects no box.
    const std::vector<Row> rows = {
        {{{"Unlock", "Lock", "D221"}, {"Unlock", "Terminator", "D"}}, {holds("Current Lock Code")},
         {"16073", "26073", "36073", "D221", "D"}},
        // Anywhere in the code, not only at its start.
        {{{"Unlock", "Lock", "1D"}, {"Unlock", "Terminator", "D"}}, {holds("Current Lock Code")},
         {"16073", "26073", "36073", "1D", "D"}},
        {{{"Unlock", "CurrentPortUnlock(2)", "2D60"}, {"Unlock", "Lock", "1"}, {"Unlock", "Terminator", "D"}},
         {holds("Current Unlock Code for Port 2")}, {"16073", "2D60", "36073", "1", "D"}},
        {{{"Unlock", "Lock", "5"}, {"Unlock", "Terminator", "5"}}, {same}, {"16073", "26073", "36073", "5", "5"}},
        // Letters are compared after upper-casing; the unlock codes come before the lock code.
        {{{"Unlock", "CurrentPortUnlock(3)", "3c"}, {"Unlock", "Lock", "c1"}, {"Unlock", "Terminator", "c"}},
         {holds("Current Unlock Code for Port 3"), holds("Current Lock Code")}, {"16073", "26073", "3C", "C1", "C"}},
        {{}, {}, {"16073", "26073", "36073", "D", "#"}},
    };
    for (const Row& r : rows) {
        // The expected codes name the row in a failure message; they differ from row to row,
        // whereas the box texts repeat.
        SCOPED_TRACE(r.codes.join(u' ').toStdString());
        writeValidDat(r.file);
        ui.clear();
        // Lowered before the load so that a true value left by the previous row cannot pass for
        // this one's. Without it the last row, which expects false, would depend on the rows
        // before it.
        M.ShowUnlockAfterLoad = false;
        ASSERT_EQ(load(), 0);
        // The clash is not a log matter: the values are each acceptable on their own, so the boxes
        // are the sole notice and no summary box is expected among them.
        EXPECT_TRUE(entries().isEmpty());
        QStringList texts;
        for (const Shown& box : ui.messages()) {
            texts << box.text;
            EXPECT_EQ(box.title, "Error!");
            EXPECT_EQ(box.icon, Icon::None);
            EXPECT_EQ(box.buttons, Buttons::Ok);
        }
        EXPECT_EQ(texts, r.boxes);
        // The request to open the window and the boxes go together: a box for a clash without the
        // request, or the request without a box, fails the row.
        EXPECT_EQ(M.ShowUnlockAfterLoad, !r.boxes.isEmpty());
        // The codes in force must come through unreplaced, apart from upper-casing ("3c" to "3C").
        // Swapping in a default here would make the model disagree with the file about which code
        // is in use.
        EXPECT_EQ(QStringList({M.CurrentPortUnlock[1], M.CurrentPortUnlock[2], M.CurrentPortUnlock[3], M.Lock, M.Terminator}),
                  r.codes);
    }
}

// A refused pending code becomes empty, not a factory default, and the code that then counts is
// the current one. Terminator "6" is refused since 16073, 26073 and 36073 contain a 6, and
// accepted once 111, 222 and 333 are pending for the three ports. With terminator "5" and pending
// "1235" the unlock code gives way: it is cleared, port 1 counts as 16073 again, and the
// terminator draws no entry. So the unlock and lock codes must be settled before the terminator.
TEST_F(LoaderRules, PendingAccessCodesMeetTheAccessCodeWindowsChecks) {
    // The entry for a refused pending code: the label of the current code plus " (new)", the
    // masked value, and an empty replacement.
    const auto rejected = [](const char* code, const char* key) { return FormA(kCode + code + " (new)", key, "****", ""); };
    run({
        {{{"Unlock", "NewPortUnlock(1)", "1234"}}, [] { return M.NewPortUnlock[1]; }, "1234", {}},
        {{{"Unlock", "NewPortUnlock(1)", "ab12"}}, [] { return M.NewPortUnlock[1]; }, "AB12", {}},
        {{{"Unlock", "NewPortUnlock(1)", "XYZ"}}, [] { return M.NewPortUnlock[1]; }, "", {rejected("Port 1", "NewPortUnlock(1)")}},
        {{{"Unlock", "NewPortUnlock(3)", "123456789"}}, [] { return M.NewPortUnlock[3]; }, "", {rejected("Port 3", "NewPortUnlock(3)")}},
        // No terminator inside an unlock or lock code (the valid file's terminator is "#").
        {{{"Unlock", "NewPortUnlock(2)", "12#4"}}, [] { return M.NewPortUnlock[2]; }, "", {rejected("Port 2", "NewPortUnlock(2)")}},
        {{{"Unlock", "NewLock", "1#"}}, [] { return M.NewLock; }, "", {rejected("Lock", "NewLock")}},
        {{{"Unlock", "NewLock", "12345"}}, [] { return M.NewLock; }, "", {rejected("Lock", "NewLock")}},
        {{{"Unlock", "NewLock", "*"}}, [] { return M.NewLock; }, "*", {}},
        {{{"Unlock", "NewTerminator", "**"}}, [] { return M.NewTerminator; }, "", {rejected("Terminator", "NewTerminator")}},
        {{{"Unlock", "NewTerminator", "*"}}, [] { return M.NewTerminator; }, "*", {}},
        // The pending terminator is judged against the codes that would be in force with it.
        {{{"Unlock", "NewTerminator", "6"}}, [] { return M.NewTerminator; }, "", {rejected("Terminator", "NewTerminator")}},
        {{{"Unlock", "NewTerminator", "6"}, {"Unlock", "NewPortUnlock(1)", "111"}, {"Unlock", "NewPortUnlock(2)", "222"},
          {"Unlock", "NewPortUnlock(3)", "333"}},
         [] { return M.NewTerminator; }, "6", {}},
        {{{"Unlock", "NewTerminator", "5"}, {"Unlock", "NewPortUnlock(1)", "1235"}}, [] { return M.NewPortUnlock[1]; }, "",
         {rejected("Port 1", "NewPortUnlock(1)")}},
        {{{"Unlock", "NewTerminator", "D"}}, [] { return M.NewTerminator; }, "", {rejected("Terminator", "NewTerminator")}},
        {{{"Unlock", "NewTerminator", "D"}, {"Unlock", "NewLock", "A"}}, [] { return M.NewTerminator; }, "D", {}},
    });
}

TEST_F(LoaderRules, UserDtmfRegenerate) {
    // The prefix shared by the labels of the three settings, which the log groups together
    // although their keys bear no common name.
    const QString regen = S("Special Codes/Autopatch: User DTMF Regenerate: ");
    // DTMFPort accepts "99" here, while the macros' PortToAllow refuses it, so the two port lists
    // must not share a check. For DTMFSpeech the entry speaks of '0' (NONE) but the model holds
    // "00", as the setting is kept in two digits like the "07" above it.
    run({
        {{{"Unlock", "CommandPrefix", "1234567"}}, [] { return M.CommandPrefix; }, "12345",
         {FormA(regen + "User DTMF Prefix", "CommandPrefix", "1234567", "12345")}},
        {{{"Unlock", "CommandPrefix", "abc"}}, [] { return M.CommandPrefix; }, "ABC", {}},
        {{{"Unlock", "DTMFPort", "99"}}, [] { return M.DTMFPort; }, "99", {}},
        {{{"Unlock", "DTMFPort", "0"}}, [] { return M.DTMFPort; }, "1", {FormA(regen + "Send To Port", "DTMFPort", "0", "1")}},
        {{{"Unlock", "DTMFSpeech", "7"}}, [] { return M.DTMFSpeech; }, "07", {}},
        {{{"Unlock", "DTMFSpeech", "91"}}, [] { return M.DTMFSpeech; }, "00",
         {Entry(regen + "Macro To Use not valid -- DAT item: DTMFSpeech", "Value received is '91'",
                "Value has been defaulted to '0' (NONE)")}},
    });

    // Two more loads look at the change flag. The test does not lower it between loads, so the
    // load of the valid file must itself end with false, whatever the rows above left behind, and
    // a different DTMFPort must turn it to true.
    writeValidDat();
    ASSERT_EQ(load(), 0);
    EXPECT_FALSE(M.DTMFRegenChanged);
    writeValidDat({{"Unlock", "DTMFPort", "4"}});
    ASSERT_EQ(load(), 0);
    EXPECT_TRUE(M.DTMFRegenChanged);
}

// An empty value is not treated alike across this section: AnswerCode, RingNumber and APTimeOut
// take their defaults silently, PatchMute logs it. Likewise "0" is a valid choice for EnablePatch
// but not for APTimeOut. A lower-case "c1" ends as "C1" with an entry, where the remote base
// prefix is upper-cased without one. Autodial text is kept as written, case and blanks included.
// RingNumber and APTimeOut drop leading zeros.
TEST_F(LoaderRules, Autopatch) {
    const QString ap = S("Special Codes/Autopatch: ");
    run({
        {{{"Autopatch", "APPrefix", "c1"}}, [] { return M.APPrefix; }, "C1", {FormA(ap + "Prefix", "APPrefix", "c1", "C1")}},
        {{{"Autopatch", "AnswerCode", ""}}, [] { return M.AnswerCode; }, "8069", {}},
        {{{"Autopatch", "AnswerCode", "1234567890123456"}}, [] { return M.AnswerCode; }, "8069",
         {FormA(ap + "Answer Code", "AnswerCode", "1234567890123456", "8069")}},
        {{{"Autopatch", "AutoDial(200)", "anything at all"}}, [] { return M.AutoDial[200]; }, "anything at all", {}},
        {{{"Autopatch", "RingNumber", "9"}}, [] { return M.RingNumber; }, "2", {FormA(ap + "Number of Rings to Answer", "RingNumber", "9", "2")}},
        {{{"Autopatch", "RingNumber", ""}}, [] { return M.RingNumber; }, "2", {}},
        {{{"Autopatch", "RingNumber", "03"}}, [] { return M.RingNumber; }, "3", {}},
        {{{"Autopatch", "APTimeOut", "0090"}}, [] { return M.APTimeOut; }, "90", {}},
        {{{"Autopatch", "APTimeOut", ""}}, [] { return M.APTimeOut; }, "120", {}},
        {{{"Autopatch", "APTimeOut", "0"}}, [] { return M.APTimeOut; }, "120", {FormA(ap + "Timeout", "APTimeOut", "0", "120")}},
        {{{"Autopatch", "EnablePatch", "0"}}, [] { return M.EnablePatch; }, "0", {}},
        {{{"Autopatch", "EnablePatch", "99"}}, [] { return M.EnablePatch; }, "1", {FormA(ap + "Ports To Allow", "EnablePatch", "99", "1")}},
        {{{"Autopatch", "PatchMute", ""}}, [] { return M.PatchMute; }, "1", {FormA(ap + "Patch Muting", "PatchMute", "", "1")}},
    });
}

TEST_F(LoaderRules, ControlCharactersLeaveAutodialAndTollTexts) {
    const QString ap = S("Special Codes/Autopatch: ");
    // Control characters are taken out of the text and the rest is kept; no default replaces it.
    // The entry shows them in caret form, so byte 1b reads ^[ and 7f reads ^?, and the log itself
    // stays printable. The literals are split after the escape because a hex escape takes in as
    // many hex digits as follow: "\x1b1234" would be read as one oversized character.
    run({
        {{{"Autopatch", "AutoDial(3)", S("555\x1b" "1234")}}, [] { return M.AutoDial[3]; }, "5551234",
         {FormA(ap + "Autodial 3", "AutoDial(3)", "555^[1234", "5551234")}},
        {{{"Autopatch", "TollRestrict(5)", S("1\x7f" "900\x01")}}, [] { return M.TollRestrict[5]; }, "1900",
         {FormA(ap + "Toll Restrict 5", "TollRestrict(5)", "1^?900^A", "1900")}},
    });
    // The summary box tells of it.
    writeValidDat({{"Autopatch", "AutoDial(1)", S("12\x03")}});
    // The rows above have left their boxes behind, and the count below is meant for this load
    // alone.
    ui.clear();
    ASSERT_EQ(load(), 0);
    // Exactly one box: removing a character is reported through the summary and has no box of its
    // own, unlike a bad access code. Asserted because the next line reads element 0.
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].title, "DAT File Errors");
}

// MacroSubset is held in four digits, and a shorter number is padded first: "190" becomes "0190",
// while "5" becomes "0005", is refused, and is logged in its padded form. "9001", the default with
// its halves swapped, is refused. "NONE" and "0" mean the default and are silent, but "none" in
// lower case is logged. An empty PreAccessPrefix is logged and an empty PreProgramPrefix is not,
// though both end as "0".
TEST_F(LoaderRules, SpecialCodes) {
    const QString sc = S("Special Codes/Autopatch: ");
    run({
        {{{"PadTest", "DTMFTestPrefix", "123456"}}, [] { return M.DTMFTestPrefix; }, "85",
         {FormA(sc + "DTMF Pad Test: Prefix", "DTMFTestPrefix", "123456", "85")}},
        {{{"PreAccess", "PreAccessPrefix", "a"}}, [] { return M.PreAccessPrefix; }, "A", {}},
        {{{"PreAccess", "PreAccessPrefix", ""}}, [] { return M.PreAccessPrefix; }, "0",
         {FormA(sc + "Pre Access Code", "PreAccessPrefix", "", "0")}},
        {{{"PreProgram", "PreProgramPrefix", ""}}, [] { return M.PreProgramPrefix; }, "0", {}},
        {{{"PreProgram", "PreProgramPrefix", "12345"}}, [] { return M.PreProgramPrefix; }, "0",
         {FormA(sc + "Pre Program Prefix", "PreProgramPrefix", "12345", "0")}},
        {{{"MacroSubset", "MacroSubset", "190"}}, [] { return M.MacroSubset; }, "0190", {}},
        {{{"MacroSubset", "MacroSubset", "NONE"}}, [] { return M.MacroSubset; }, "0190", {}},
        {{{"MacroSubset", "MacroSubset", "0"}}, [] { return M.MacroSubset; }, "0190", {}},
        {{{"MacroSubset", "MacroSubset", "9001"}}, [] { return M.MacroSubset; }, "0190",
         {FormA(sc + "Macro Subset: Range", "MacroSubset", "9001", "0190")}},
        {{{"MacroSubset", "MacroSubset", "5"}}, [] { return M.MacroSubset; }, "0190",
         {FormA(sc + "Macro Subset: Range", "MacroSubset", "0005", "0190")}},
        {{{"MacroSubset", "MacroSubset", "none"}}, [] { return M.MacroSubset; }, "0190",
         {FormA(sc + "Macro Subset: Range", "MacroSubset", "none", "0190")}},
        {{{"MacroSubset", "MacroSubsetEnable", "1"}}, [] { return M.MacroSubsetEnable; }, "1", {}},
        {{{"DTMFMuteDigitSelect", "DTMFMuteDigitSelect", ""}}, [] { return M.DTMFMuteDigitSelect; }, "1", {}},
        {{{"DTMFMuteDigitSelect", "DTMFMuteDigitSelect", "02"}}, [] { return M.DTMFMuteDigitSelect; }, "2", {}},
        {{{"DTMFMuteDigitSelect", "DTMFMuteDigitSelect", "3"}}, [] { return M.DTMFMuteDigitSelect; }, "1",
         {FormA(sc + "DTMF Mute Select", "DTMFMuteDigitSelect", "3", "1")}},
    });
}

// A replaced pad-test prefix raises the flag; a replaced macro subset does not, although its log
// label begins with the same "Special Codes/Autopatch". The label of an entry therefore says
// nothing about whether the flag is raised.
TEST_F(LoaderRules, SpecialCodesTouchedOnlyByTheirReplacements) {
    writeValidDat({{"PadTest", "DTMFTestPrefix", ""}});
    M.SpecialCodesTouched = false;
    ASSERT_EQ(load(), 0);
    EXPECT_TRUE(M.SpecialCodesTouched);

    writeValidDat({{"MacroSubset", "MacroSubset", "9001"}, {"Unlock", "CommandPrefix", ""}});
    // The first load has just raised the flag, so it must be lowered again for the false below to
    // say anything about the second load.
    M.SpecialCodesTouched = false;
    ASSERT_EQ(load(), 0);
    EXPECT_FALSE(M.SpecialCodesTouched);
}

// ---- Macros and message macros ----

QString codes(int n, const char* code) {
    // Joins n copies of the code with single blanks and none at the end, which is the form the
    // loader stores. The results can therefore serve as input, as expected value and as the value
    // quoted in an entry.
    QStringList l;
    for (int i = 0; i < n; ++i) l << QString::fromLatin1(code);
    return l.join(u' ');
}

TEST_F(LoaderRules, Macros) {
    // A single arg() call fills both places marked %1, the macro number in the label and the index
    // in the key. The received value is appended with + and stands without quotation marks in this
    // entry.
    const auto functions = [](int i, const QString& v) {
        return Entry(QStringLiteral("Macros: Macro Number %1: Functions not valid -- DAT item: Macro(%1)").arg(i),
                     QStringLiteral("Value received is ") + v, QStringLiteral("Value has been defaulted to NONE STORED"));
    };
    // The two sides of the length limit for low codes: fifteen of them are kept, sixteen are
    // refused.
    const QString fifteen = codes(15, "001"), sixteen = codes(16, "001");
    // Both texts hold eight codes, yet just the second is accepted, so the limit is not a plain
    // count. The figures fit a budget of 15 in which a 256 costs two and a 001 costs one: eight
    // times 2 is 16 and too much, seven times 2 plus 1 is 15 and fits.
    const QString eightLong = codes(8, "256"), sevenLongOneShort = codes(7, "256") + " 001";
    // Function codes need three digits, so "1 2" is refused rather than padded. An empty macro or
    // "none" becomes "NONE STORED" silently. Short macros are numbered on from 40: short macro 1
    // is macro 41 and short macro 50 is macro 90, which also shows in the default code, 109040 for
    // macro 40 and 109090 for short macro 50. Letters in a code are upper-cased, but E is not an
    // accepted one.
    run({
        {{{"Macros", "Macro(3)", "001  145 402"}}, [] { return M.Macro[3]; }, "001 145 402", {}},
        {{{"Macros", "Macro(3)", "1 2"}}, [] { return M.Macro[3]; }, "NONE STORED", {functions(3, "1 2")}},
        {{{"Macros", "Macro(1)", "none"}}, [] { return M.Macro[1]; }, "NONE STORED", {}},
        {{{"Macros", "Macro(1)", ""}}, [] { return M.Macro[1]; }, "NONE STORED", {}},
        {{{"Macros", "Macro(2)", fifteen}}, [] { return M.Macro[2]; }, fifteen, {}},
        {{{"Macros", "Macro(2)", sixteen}}, [] { return M.Macro[2]; }, "NONE STORED", {functions(2, sixteen)}},
        {{{"Macros", "Macro(2)", eightLong}}, [] { return M.Macro[2]; }, "NONE STORED", {functions(2, eightLong)}},
        {{{"Macros", "Macro(2)", sevenLongOneShort}}, [] { return M.Macro[2]; }, sevenLongOneShort, {}},
        {{{"Macros", "ShortMacro(1)", "256 257 258"}}, [] { return M.ShortMacro[1]; }, "NONE STORED",
         {FormA("Macros: Macro Number 41 (Short Macro 1): Functions", "ShortMacro(1)", "256 257 258", "NONE STORED")}},
        {{{"Macros", "ShortMacro(1)", "256 257"}}, [] { return M.ShortMacro[1]; }, "256 257", {}},
        {{{"Macros", "MacroCode(40)", "123456789"}}, [] { return M.MacroCode[40]; }, "109040",
         {Entry("Macros: Macro Number 40: Code not valid -- DAT item: MacroCode(40)", "Value received is 123456789",
                "Value has been defaulted to 109040")}},
        {{{"Macros", "MacroCode(5)", "a1"}}, [] { return M.MacroCode[5]; }, "A1", {}},
        {{{"Macros", "ShortMacroCode(50)", "12E"}}, [] { return M.ShortMacroCode[50]; }, "109090",
         {FormA("Macros: Macro Number 90 (Short Macro 50): Code", "ShortMacroCode(50)", "12E", "109090")}},
        {{{"Macros", "PortToAllow(7)", "0"}}, [] { return M.PortToAllow[7]; }, "123",
         {FormA("Macros: Port Restrictions: Port 7", "PortToAllow(7)", "0", "123")}},
        {{{"Macros", "PortToAllow(7)", "99"}}, [] { return M.PortToAllow[7]; }, "123",
         {FormA("Macros: Port Restrictions: Port 7", "PortToAllow(7)", "99", "123")}},
        {{{"Macros", "PortToAllow(90)", "23"}}, [] { return M.PortToAllow[90]; }, "23", {}},
    });
}

// An empty message macro is logged, whereas an empty function macro is not, though both end as
// "NONE STORED". Case and repeated blanks are tidied before the check, and a message of ten words
// is refused.
TEST_F(LoaderRules, MessageMacros) {
    const QString ten = S("ONE TWO THREE FOUR FIVE SIX SEVEN EIGHT NINE TEN");
    run({
        {{{"MessageMacros", "MessageMacro(2)", "good  morning"}}, [] { return M.MessageMacro[2]; }, "GOOD MORNING", {}},
        {{{"MessageMacros", "MessageMacro(2)", "DVR20"}}, [] { return M.MessageMacro[2]; }, "NONE STORED",
         {FormA("Message: Number 2", "MessageMacro(2)", "DVR20", "NONE STORED")}},
        {{{"MessageMacros", "MessageMacro(2)", ten}}, [] { return M.MessageMacro[2]; }, "NONE STORED",
         {FormA("Message: Number 2", "MessageMacro(2)", ten, "NONE STORED")}},
        {{{"MessageMacros", "MessageMacro(40)", ""}}, [] { return M.MessageMacro[40]; }, "NONE STORED",
         {FormA("Message: Number 40", "MessageMacro(40)", "", "NONE STORED")}},
    });
}

// ---- Courtesy tones and DTMF memories ----

TEST_F(LoaderRules, CourtesyTones) {
    const QString delay = S("Courtesy Tones: Port 1: Courtesy Tone 1: Segment 1: Delay to This Segment");
    // Not const, as the loop below appends more rows. Keys number the tones 1 to 8 straight
    // through, while the log counts two per segment: tone 5 is segment 3, tone 1, and tone 8 is
    // segment 4, tone 2. The port in the key's name and the index in brackets become the two
    // arguments of the accessor, so P2Tone5(10) is read as Tone5(2, 10).
    std::vector<Case> cases = {
        {{{"Courtesy", "P1Delay1(1)", "0250"}}, [] { return M.Delay1(1, 1); }, "250", {}},
        {{{"Courtesy", "P1Delay1(1)", "000"}}, [] { return M.Delay1(1, 1); }, "0", {}},
        {{{"Courtesy", "P1Delay1(1)", "10000"}}, [] { return M.Delay1(1, 1); }, "10000", {}},
        {{{"Courtesy", "P1Tone2(3)", "4000"}}, [] { return M.Tone2(1, 3); }, "0",
         {FormA("Courtesy Tones: Port 1: Courtesy Tone 3: Segment 1: Tone 2", "P1Tone2(3)", "4000", "0")}},
        {{{"Courtesy", "P2Tone5(10)", "3501"}}, [] { return M.Tone5(2, 10); }, "0",
         {Entry("Courtesy Tones: Port 2: Courtesy Tone 10: Segment 3: Tone 1 not valid -- DAT item: P2Tone5(10)",
                "Value received is '3501'", "Value has been defaulted to '0'")}},
        {{{"Courtesy", "P3Dur4(7)", ""}}, [] { return M.Dur4(3, 7); }, "250",
         {FormA("Courtesy Tones: Port 3: Courtesy Tone 7: Segment 4: Duration", "P3Dur4(7)", "", "250")}},
        {{{"Courtesy", "P2Tone8(1)", "x"}}, [] { return M.Tone8(2, 1); }, "0",
         {Entry("Courtesy Tones: Port 2: Courtesy Tone 1: Segment 4: Tone 2 not valid -- DAT item: P2Tone8(1)", "Value received is 'x'",
                "Value has been defaulted to '0'")}},
    };
    // Ways for a delay to be wrong: one above the limit of 10000 and four that are not plain
    // digits. They share the default and the log label, so the entry differs only in the quoted
    // text. The lambda needs no capture, since the replacement is the same each time.
    for (const char* bad : {"10001", "-5", "+5", "5.0", "2 5"})
        cases.push_back({{{"Courtesy", "P1Delay1(1)", bad}}, [] { return M.Delay1(1, 1); }, "250", {FormA(delay, "P1Delay1(1)", bad, "250")}});
    run(cases);
}

// Memories are stored with a blank between the digits, and the spacing is done before the check:
// "12x" is logged as "1 2 x", and the eleven digits that are one too many appear spaced as well.
// An empty DTMFDur or DTMFDelay gives "1" silently, but a value out of range gives "100" with an
// entry. The last row reads both settings to show that a bad delay leaves a good duration alone.
TEST_F(LoaderRules, DtmfMemories) {
    run({
        {{{"DTMF", "DTMF(1)", "12AB"}}, [] { return M.DTMF[1]; }, "1 2 A B", {}},
        {{{"DTMF", "DTMF(1)", "1 2 3"}}, [] { return M.DTMF[1]; }, "1 2 3", {}},
        {{{"DTMF", "DTMF(1)", "NONE STORED"}}, [] { return M.DTMF[1]; }, "NONE STORED", {}},
        {{{"DTMF", "DTMF(1)", "12345678901"}}, [] { return M.DTMF[1]; }, "NONE STORED",
         {FormA("DTMF: Message 1", "DTMF(1)", "1 2 3 4 5 6 7 8 9 0 1", "NONE STORED")}},
        {{{"DTMF", "DTMF(20)", "12x"}}, [] { return M.DTMF[20]; }, "NONE STORED", {FormA("DTMF: Message 20", "DTMF(20)", "1 2 x", "NONE STORED")}},
        {{{"DTMF", "DTMF(2)", ""}}, [] { return M.DTMF[2]; }, "NONE STORED", {FormA("DTMF: Message 2", "DTMF(2)", "", "NONE STORED")}},
        {{{"DTMF", "DTMFDur", ""}}, [] { return M.DTMFDur; }, "1", {}},
        {{{"DTMF", "DTMFDur", "0"}}, [] { return M.DTMFDur; }, "100", {FormA("DTMF: DTMF Parameters: Duration", "DTMFDur", "0", "100")}},
        {{{"DTMF", "DTMFDur", "256"}}, [] { return M.DTMFDur; }, "100", {FormA("DTMF: DTMF Parameters: Duration", "DTMFDur", "256", "100")}},
        {{{"DTMF", "DTMFDelay", ""}}, [] { return M.DTMFDelay; }, "1", {}},
        {{{"DTMF", "DTMFDelay", "300"}, {"DTMF", "DTMFDur", "200"}}, [] { return M.DTMFDelay + "/" + M.DTMFDur; }, "100/200",
         {FormA("DTMF: DTMF Parameters: Delay", "DTMFDelay", "300", "100")}},
    });
}

// ---- Port switches and DVR ----

TEST_F(LoaderRules, PortSwitches) {
    const QString p1 = S("Port Switches: Port 1");
    // Empty switches are not uniform: RxEnable and COSClose take their defaults silently, TxEnable
    // and PLEncodePolarity log them. The switches compare the text itself, so "01" and "00" are
    // refused even though their number would be in range. The label of the tail counter ends in a
    // colon, and that colon is part of the expected text.
    run({
        {{{"PortSwitches", "RxEnable(1)", ""}}, [] { return M.RxEnable[1]; }, "1", {}},
        {{{"PortSwitches", "COSClose(1)", ""}}, [] { return M.COSClose[1]; }, "0", {}},
        {{{"PortSwitches", "TxEnable(1)", ""}}, [] { return M.TxEnable[1]; }, "1", {FormA(p1 + ": Transmitter Enable", "TxEnable(1)", "", "1")}},
        {{{"PortSwitches", "FDup(1)", "01"}}, [] { return M.FDup[1]; }, "1", {FormA(p1 + ": Repeater Mode", "FDup(1)", "01", "1")}},
        {{{"PortSwitches", "PLAccess(1)", "2"}}, [] { return M.PLAccess[1]; }, "2", {}},
        {{{"PortSwitches", "PLAccess(1)", "3"}}, [] { return M.PLAccess[1]; }, "1", {FormA(p1 + ": Access Mode", "PLAccess(1)", "3", "1")}},
        {{{"PortSwitches", "TailMessageNum(1)", "3"}}, [] { return M.TailMessageNum[1]; }, "3", {}},
        {{{"PortSwitches", "TailMessageNum(1)", "4"}}, [] { return M.TailMessageNum[1]; }, "0",
         {FormA(p1 + ": Tail Message: Msg Nbr", "TailMessageNum(1)", "4", "0")}},
        {{{"PortSwitches", "TailMessageNum(1)", "00"}}, [] { return M.TailMessageNum[1]; }, "0",
         {FormA(p1 + ": Tail Message: Msg Nbr", "TailMessageNum(1)", "00", "0")}},
        {{{"PortSwitches", "TailCounter(1)", "255"}}, [] { return M.TailCounter[1]; }, "0",
         {FormA(p1 + ": Tail Message: Tail Counter:", "TailCounter(1)", "255", "0")}},
        {{{"PortSwitches", "SpeechIDOverride(1)", "2"}}, [] { return M.SpeechIDOverride[1]; }, "1",
         {FormA(p1 + ": Timer Encode Control: ON During ID/Speech", "SpeechIDOverride(1)", "2", "1")}},
        {{{"PortSwitches", "CTCSSID(2)", "2"}}, [] { return M.CTCSSID[2]; }, "0",
         {FormA("Port Switches: Port 2: Tone Encode Control: ON During ID/Speech", "CTCSSID(2)", "2", "0")}},
        {{{"PortSwitches", "PLEncodePolarity(3)", ""}}, [] { return M.PLEncodePolarity[3]; }, "0",
         {FormA("Port Switches: Tone Encode Polarity: Port 3", "PLEncodePolarity(3)", "", "0")}},
        {{{"PortSwitches", "COSClose(2)", "2"}}, [] { return M.COSClose[2]; }, "0",
         {FormA("Port Switches: DTMF Evaluate On Closure: Port 2", "COSClose(2)", "2", "0")}},
    });
}

TEST_F(LoaderRules, TailMessageMacrosAndTerminatorSpeech) {
    const QString msg = S("Port Switches: Port 1: Tail Message: Msg Nbr: 2: Macro To Use");
    // The message's macro is read as a number and held in two digits, so "5" gives "05" and "007"
    // gives "07". Zero, 91 and an empty value are logged and become "90", itself the highest macro
    // number. The DVR values are taken as they stand: "xyz" is kept where a number would be
    // expected and an empty value stays empty, both without an entry.
    run({
        {{{"PortSwitches", "P1MessageNum(2)", "5"}}, [] { return M.P1MessageNum[2]; }, "05", {}},
        {{{"PortSwitches", "P1MessageNum(2)", "007"}}, [] { return M.P1MessageNum[2]; }, "07", {}},
        {{{"PortSwitches", "P1MessageNum(2)", "0"}}, [] { return M.P1MessageNum[2]; }, "90", {FormA(msg, "P1MessageNum(2)", "0", "90")}},
        {{{"PortSwitches", "P1MessageNum(2)", "91"}}, [] { return M.P1MessageNum[2]; }, "90", {FormA(msg, "P1MessageNum(2)", "91", "90")}},
        {{{"PortSwitches", "P1MessageNum(2)", ""}}, [] { return M.P1MessageNum[2]; }, "90", {FormA(msg, "P1MessageNum(2)", "", "90")}},
        {{{"PortSwitches", "P2MessageNum(3)", "0"}}, [] { return M.P2MessageNum[3]; }, "90",
         {FormA("Port Switches: Port 2: Tail Message: Msg Nbr: 3: Macro To Use", "P2MessageNum(3)", "0", "90")}},
        {{{"PortSwitches", "AllowTerminatorSpeech", "2"}}, [] { return M.AllowTerminatorSpeech; }, "0",
         {FormA("Port Switches: Allow Speech w/ Terminator", "AllowTerminatorSpeech", "2", "0")}},
        {{{"DVR", "DVRSeconds(64)", "xyz"}}, [] { return M.DVRSeconds[64]; }, "xyz", {}},
        {{{"DVR", "DVRRowsUsed(20)", ""}}, [] { return M.DVRRowsUsed[20]; }, "", {}},
    });
}

} // namespace
} // namespace tlx::test
