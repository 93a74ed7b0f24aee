// Loader rows: per-port timers, aux audio and general timers, fan, transmit delay, timeout link,
// logic alarms, scheduler setpoints and clock.
#include "model/LoadRules.h"
#include "tables/Checks.h"
#include "tables/CodeTables.h"

namespace tlx::load {

namespace {
constexpr const char* kTimers = "Timers";
// Besides the logic alarm macros, this section holds the general timers and their macros, although
// their labels begin with "Timers".
constexpr const char* kAlarms = "Alarms";
// Needed here for the logic alarm enables only, which are stored apart from the alarm macros.
constexpr const char* kSwitches = "PortSwitches";
constexpr const char* kScheduler = "Scheduler";

using M_ = Model;

// The pending-ID speech timer is tested against the same port's pending-ID timer as loaded.
CheckFn idSpeakCheck() {
    // The pending-ID timer is read when the check runs, not when the row is built, so PIDTime of
    // the same port must be loaded by then.
    return [](const QString& v, const Idx& x) { return CheckIDSpeakTimer(v, M.PIDTime[x.i]) == 0; };
}

// Splits a correction into sign and digits, looking at the first character only: "A12" gives "12"
// and negative, "7" stays "7" and positive. What remains isn't checked here. A lone "-" leaves an
// empty text and "A-5" leaves "-5", and both go to the caller's range check.
QString clockMagnitude(const QString& v, bool* negative) {
    // "A" (either case) marks a negative correction; so does a minus sign.
    const bool neg = !v.isEmpty() && (v[0] == u'A' || v[0] == u'a' || v[0] == u'-');
    // The caller may pass null when it needs only the digits, as clockCorrectionHolds does.
    if (negative) *negative = neg;
    return neg ? v.mid(1) : v;
}

// Reads, checks and stores the clock correction by itself, because the plain range check doesn't
// know the sign letter. A negative value is stored with an upper-case "A": "-7" becomes "A7" and
// "a59" becomes "A59". "A60" has the magnitude 60, above the limit of 59, so it is replaced by "0"
// and logged.
void clockCorrection(Run& run, const Idx&) {
    const QString key = QStringLiteral("ClockCorrection");
    // A reference to the model's own text, so each assignment below changes the model at once.
    QString& v = M.ClockCorrection;
    v = run.read(QLatin1String(kScheduler), key);
    bool negative = false;
    const QString magnitude = clockMagnitude(v, &negative);
    if (ValidateIntRange(magnitude, 0, 59) != 0) {
        // The refused text must be saved before the next line overwrites it, since the log entry
        // shows both the old and the new value.
        const QString shown = Visible(v);
        v = QStringLiteral("0");
        // Kind 1 marks the entry as an error, which makes the loader show its summary box at the
        // end.
        run.log(Entry(QStringLiteral("Scheduler/Clock: Real Time Clock: Clock Correction"), FormA(), key, shown, v), 1);
        return;
    }
    v = (negative ? QStringLiteral("A") : QString()) + PlainDecimal(magnitude);
}

// Tells whether the model's text is in the form that clockCorrection stores. clockMagnitude also
// accepts "a" and "-", so these two are refused first: "A12" holds, "a12" and "-12" don't, and
// "A60" fails on its range.
bool clockCorrectionHolds(const Idx&) {
    const QString& v = M.ClockCorrection;
    if (v.startsWith(u'a') || v.startsWith(u'-')) return false;  // stored with an upper-case "A"
    return ValidateIntRange(clockMagnitude(v, nullptr), 0, 59) == 0;
}
} // namespace

// The order of rows and steps matters where one value depends on another, as the pending-ID speech
// timer does on the pending-ID timer.
void AddTimerAlarmSchedulerRules(std::vector<Step>& out) {
    const Form A = FormA(), B = FormB();

    // PIDTime must stay ahead of IDSpeakTime, whose check and default both read it. The default is
    // worked out in seconds: a pending-ID timer of "10" gives "600", and the largest, 255, gives
    // "15300". That is why the row passes an empty fixed default.
    out.push_back({1, 3, 0, {
        Rule(kTimers, "HangTime", &M_::HangTime, range(0, 255), "50", "Timers: Port {i}: Hang Timer", B),
        Rule(kTimers, "TimeOut", &M_::TimeOut, range(0, 32767), "180", "Timers: Port {i}: Timeout Timer", B),
        Rule(kTimers, "IIDTime", &M_::IIDTime, range(0, 255), "10", "Timers: Port {i}: Initial ID Timer", B),
        Rule(kTimers, "PIDTime", &M_::PIDTime, range(0, 255), "10", "Timers: Port {i}: Pending ID Timer", B),
        Rule(kTimers, "InActiveTime", &M_::InActiveTime, range(0, 255), "20", "Timers: Port {i}: Inactivity Timer", B),
        Rule(kTimers, "InActivityMacro", &M_::InActivityMacro, range(1, 90), "90", "Timers: Port {i}: Inactivity Timer Macro", B).twoDigits(),
        Rule(kTimers, "DTMFTime", &M_::DTMFTime, range(0, 99), "7", "Timers: Port {i}: DTMF Mute Timer", B),
        Rule(kTimers, "CTCSSTime", &M_::CTCSSTime, range(0, 255), "50", "Timers: Port {i}: Encode Timer", B),
        Rule(kTimers, "KerchunkTime", &M_::KerchunkTime, range(1, 6000), "1000", "Timers: Port {i}: Kerchunk Timer", B),
        Rule(kTimers, "IDSpeakTime", &M_::IDSpeakTime, idSpeakCheck(), "", "Timers: Port {i}: Pending ID Speech Timer", B)
            .defaultTo([](const Run&, const QString&, const Idx& x) { return QString::number(M.PIDTime[x.i].toInt() * 60); })
            .defaulted("Defaulted to value of Pending ID Timer (in SECONDS) = ", ""),
        Rule(kTimers, "AnnounceTime", &M_::AnnounceTime, range(0, 3600), "0", "Timers: Port {i}: TailMessage Timer", B),
    }});

    // Indexed by aux audio timer, not by port. The range is 1 to 3 as in the step above, but it
    // follows the size of AuxTime.
    out.push_back({1, 3, 0, {
        Rule(kTimers, "AuxTime", &M_::AuxTime, range(0, 32767), "50", "Timers: public: Aux Audio Timers {i}", B)
            .defaulted("Defaulted to '", "").plainDecimal(),
    }});

    // The index counts general timers, and each timer is loaded together with the macro it uses.
    out.push_back({1, 3, 0, {
        Rule(kAlarms, "GeneralTimer", &M_::GeneralTimer, range(0, 32767), "0", "Timers: public: General Timers: Timer {i}", B),
        Rule(kAlarms, "GeneralTimerMacro", &M_::GeneralTimerMacro, range(1, 90), "90", "Timers: public: General Timers {i}: Macro To Use", B).twoDigits(),
    }});

    // These values exist once for the whole controller, so the range is 0 to 0 and the labels
    // carry no index.
    out.push_back({0, 0, 0, {
        Rule(kTimers, "FanTime", &M_::FanTime, range(0, 255), "1", "Timers: public: Fan", B),
        Rule(kTimers, "FanSelect", &M_::FanSelect, flag01(), "0", "Timers: public: Fan: All Xmt Activity", B),
        Rule(kTimers, "XmtDelay", &M_::XmtDelay, range(0, 32767), "1000", "Timers: public: Speech/CW Delay Before Transmit", B),
        Rule(kTimers, "TimeoutLink", &M_::TimeoutLink, flag01(), "0", "Timers: public: Timeout Timer Control: Enable Linking Control", B),
    }});

    // "0" lies below the macro range of 1 to 90, so both macro rows name it in blank() and map it
    // to "90", the same number as their default.
    out.push_back({1, 5, 0, {
        Rule(kAlarms, "AlarmLowMacroNum", &M_::AlarmLowMacroNum, range(1, 90), "90",
             "LgcAlrms/RBase/AuxAudio: Logic Alarm Setup: Alarm Number {i} Low-to-High Macro To Use", B).blank({"0"}, "90").twoDigits(),
        Rule(kAlarms, "AlarmHighMacroNum", &M_::AlarmHighMacroNum, range(1, 90), "90",
             "LgcAlrms/RBase/AuxAudio: Logic Alarm Setup: Alarm Number {i} Alarm High-to-Low Macro", B).blank({"0"}, "90").twoDigits(),
        Rule(kSwitches, "Alarm", &M_::Alarm, flag01(), "1", "LgcAlrms/RBase/AuxAudio: Logic Alarm Setup", A),
    }});

    // The index is the setpoint. Hours has two different substitutes: "25" is its default, while
    // the texts "0A" and "254" are mapped to "99". They are separate stored values, so don't merge
    // them. For Monthly and Week the replacement for an empty text equals the default.
    out.push_back({1, 20, 0, {
        Rule(kScheduler, "DOW", &M_::DOW, [](const QString& v, const Idx&) { return CheckDay(v) == 0; }, "0",
             "Scheduler/Clock: Scheduler: Setpoint {i}: Day Of The Week", A),
        Rule(kScheduler, "Monthly", &M_::Monthly, flag01(), "0", "Scheduler/Clock: Scheduler: Setpoint {i}: Monthly", A).blank({""}, "0"),
        Rule(kScheduler, "Week", &M_::Week, [](const QString& v, const Idx&) { return CheckWeek(v) == 0; }, "1",
             "Scheduler/Clock: Scheduler: Setpoint {i}: Week Of The Month", A).blank({""}, "1"),
        Rule(kScheduler, "Hours", &M_::Hours, [](const QString& v, const Idx&) { return CheckHour(v) == 0; }, "25",
             "Scheduler/Clock: Scheduler: Setpoint {i}: Start Hours", A).blank({"0A", "254"}, "99"),
        Rule(kScheduler, "Minutes", &M_::Minutes, range(0, 59), "00", "Scheduler/Clock: Scheduler: Setpoint {i}: Start Minutes", A).twoDigits(),
        Rule(kScheduler, "MacroToRun", &M_::MacroToRun, range(1, 90), "90", "Scheduler/Clock: Scheduler: Setpoint {i}: Macro To Run", A).twoDigits(),
    }});

    // ClockCorrection is a custom row without member, default or label, because its two functions
    // supply these themselves. The other three rows are plain flags.
    out.push_back({0, 0, 0, {
        Rule(kScheduler, "TwentyFour", &M_::TwentyFour, flag01(), "0", "Scheduler/Clock: Real Time Clock: 24 Hour Readback", A),
        Rule(kScheduler, "SayHour", &M_::SayHour, flag01(), "1", "Scheduler/Clock: Real Time Clock: Say Hours", A),
        Rule(kScheduler, "SayYear", &M_::SayYear, flag01(), "1", "Scheduler/Clock: Real Time Clock: Say Year", A),
        Rule::Custom(kScheduler, "ClockCorrection", clockCorrection, clockCorrectionHolds),
    }});
}

} // namespace tlx::load
