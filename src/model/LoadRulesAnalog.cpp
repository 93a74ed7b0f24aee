// Loader rows: analog channels, meter alarms, remote base and its memories.
#include "model/LoadRules.h"
#include "tables/Checks.h"
#include "tables/CodeTables.h"

namespace tlx::load {

namespace {
// Builds the load steps for the analog channels, the meter alarms and the remote base, and appends
// them to the caller's list. Most keys are plain table rows; two rules carry their own action
// because they write flags derived from other keys or test one value in parts. The actions and
// several checks read the shared model M directly, so they rely on earlier rows having stored
// their values. Moving a row therefore changes results as well as the order of the log.
constexpr const char* kAnalog = "Analog";
constexpr const char* kRemote = "Remote";

using M_ = Model;

// The upload sends each meter alarm with its enable flag; after a load the flag must say what
// the loaded type says, or a complete upload would switch every alarm off.
void meterAlarmEnabled(Run&, const Idx&) {
    // The index is ignored: the row runs once and covers all ten alarms itself. A type that failed
    // its check already holds "0" here, so its flag becomes false.
    for (int a = 1; a <= 10; ++a) M.MeterAlarmEnabled[a] = M.MeterAlarmType[a] != QLatin1String("0");
}
// Repeats the comparison of meterAlarmEnabled without writing, and answers false at the first
// alarm whose flag and type disagree.
bool meterAlarmEnabledHolds(const Idx&) {
    for (int a = 1; a <= 10; ++a)
        if (M.MeterAlarmEnabled[a] != (M.MeterAlarmType[a] != QLatin1String("0"))) return false;
    return true;
}

// The {i} in these two patterns is filled by memoryLabel, because freqString writes its own
// entries.
const char* const kFreqLabel = "Logic Alarms/R Base: Remote Base Memories: Memory Number {i}: Frequency";
const char* const kOffsetLabel = "Logic Alarms/R Base: Remote Base Memories: Memory Number {i}: Offset";

QString memoryLabel(const char* pattern, int i) {
    return QString::fromLatin1(pattern).replace(QLatin1String("{i}"), QString::number(i));
}

// Six or more frequency digits and one offset digit, or "NONE": normalise, pad, test the digits,
// test the offset digit.
void freqString(Run& run, const Idx& x) {
    const QString key = QStringLiteral("FreqString(%1)").arg(x.i);
    // A reference into the model, so every edit below changes the loaded value in place.
    QString& v = M.FreqString[x.i];
    // Upper-casing comes first so that "none stored" also matches the comparison on the next line.
    v = run.read(QLatin1String(kRemote), key).toUpper();
    if (v.isEmpty() || v == QLatin1String("NONE STORED")) v = QStringLiteral("NONE");
    else v.remove(u' ');

    // Zeros go in on the left because the last character is the offset digit: "465202" becomes
    // "0465202" and keeps its offset 2. This is logged as a warning, kind 0.
    if (v != QLatin1String("NONE") && v.size() < 7) {
        const QString before = v;
        v = QString(7 - v.size(), u'0') + v;
        run.log(memoryLabel(kFreqLabel, x.i) + QLatin1String(" less than required number of digits -- DAT item: ") + key +
                    QLatin1String("\r\nValue received is '") + Visible(before) + QLatin1String("'\r\nValue has been padded to ") +
                    Visible(v),
                0);
    }

    if (CheckFreqDigits(v) != 0) {
        const QString shown = Visible(v);
        // The replacement ends in a valid offset digit, so the test below passes and one bad value
        // does not produce a second entry.
        v = QStringLiteral("1465202");
        run.log(Entry(memoryLabel(kFreqLabel, x.i), FormA(), key, shown, v), 1);
    }

    if (v != QLatin1String("NONE")) {
        const QString offset = v.right(1);
        if (ValidateIntRange(offset, 1, 3) != 0) {
            run.log(Entry(memoryLabel(kOffsetLabel, x.i), FormA(), key, Visible(offset), QStringLiteral("2")), 1);
            // Only the last character changes, so the frequency survives: "1465207" becomes
            // "1465202".
            v = v.left(v.size() - 1) + QLatin1Char('2');
        }
    }
}

bool freqStringHolds(const Idx& x) {
    const QString& v = M.FreqString[x.i];
    if (v == QLatin1String("NONE")) return true;
    // The length is tested again because a loaded value must already be padded; nothing is
    // repaired here.
    return v.size() >= 7 && CheckFreqDigits(v) == 0 && ValidateIntRange(v.right(1), 1, 3) == 0;
}

// "NONE" or a number: a blank or "NONE STORED" (either case) becomes "NONE".
Rule memoryField(Rule r) {
    // upper() stands before blank() because blank() compares exact text. The marker is needed
    // since "NONE" would fail the numeric ranges of these fields.
    r.upper().blank({"", "NONE STORED"}, "NONE").passes("NONE");
    return r;
}
} // namespace

void AddAnalogRemoteRules(std::vector<Step>& out) {
    const Form A = FormA();

    // Channel by channel: the five keys of channel 1 are read before the first key of channel 2.
    out.push_back({1, 8, 0, {
        Rule(kAnalog, "Meter", &M_::Meter, [](const QString& v, const Idx&) { return FindMeterType(v) != -1; }, "0", "Analog: Ch {i}: Meter Type", A),
        Rule(kAnalog, "RealLow", &M_::RealLow, longRange(0, 32767), "0", "Analog: Ch {i}: Actual Low Value", A),
        Rule(kAnalog, "MeterLow", &M_::MeterLow, longRange(0, 32767), "0", "Analog: Ch {i}: Meter Low Value", A),
        Rule(kAnalog, "RealHigh", &M_::RealHigh, longRange(0, 32767), "0", "Analog: Ch {i}: Actual High Value", A),
        Rule(kAnalog, "MeterHigh", &M_::MeterHigh, longRange(0, 32767), "0", "Analog: Ch {i}: Meter High Value", A),
    }});

    out.push_back({0, 0, 0, {
        Rule(kAnalog, "Vref", &M_::Vref, range(0, 520), "500", "Analog: Reference / Meter Alarms: Reference Voltage", A),
    }});

    // A blank and a bad value can end differently: an empty MeterNum becomes "0", which is in
    // range, while "9" fails and becomes "1". In a trip value the minus sign is turned into the
    // letter A before the check, so "-12" is tested as "A12".
    out.push_back({1, 10, 0, {
        Rule(kAnalog, "MeterAlarmType", &M_::MeterAlarmType, [](const QString& v, const Idx&) { return FindMeterAlarmType(v) != -1; }, "0",
             "Analog: Reference / Meter Alarms: Alarm Number: {i}: Alarm Type", A).blank({""}, "0").defaulted("Value has been defaulted to ", " (disabled)"),
        Rule(kAnalog, "MeterNum", &M_::MeterNum, range(0, 8), "1", "Analog: Reference / Meter Alarms: Alarm Number: {i}: Meter Number", A).blank({""}, "0"),
        Rule(kAnalog, "MeterSetPoint", &M_::MeterSetPoint, [](const QString& v, const Idx&) { return CheckMeterSetPoint(v) == 0; }, "0",
             "Analog: Reference / Meter Alarms: Alarm Number: {i}: Trip Value", A)
            .blank({""}, "0")
            .normalize([](QString& v) { v = v.replace(u'-', u'A').toUpper(); })
            .line1(" is not valid -- DAT item: "),
        Rule(kAnalog, "MeterMacro", &M_::MeterMacro, range(1, 90), "90", "Analog: Reference / Meter Alarms: Alarm Number: {i}: Macro To Call", A)
            .blank({""}, "90").twoDigits(),
    }});

    // The alarm flags need the types from the step above, so this row cannot move before it.
    // RadioType must likewise precede YaesuType: a bad radio type becomes "2", and YaesuType is
    // then forced to "0" whatever the document holds.
    out.push_back({0, 0, 0, {
        Rule::Custom("", "", meterAlarmEnabled, meterAlarmEnabledHolds),
        Rule(kRemote, "RadioType", &M_::RadioType, [](const QString& v, const Idx&) { return FindRadioType(v) != -1; }, "2",
             "Logic Alarms/R Base: Remote Base Setup: Radio Type", A),
        // Only a Yaesu radio has a Yaesu model; any other radio type holds "0" without a test.
        Rule(kRemote, "YaesuType", &M_::YaesuType,
             [](const QString& v, const Idx&) { return M.RadioType != QLatin1String("3") || FindYaesuType(v) != -1; }, "1",
             "Logic Alarms/R Base: Remote Base Setup: Yaesu Type", A)
            .normalize([](QString& v) { if (M.RadioType != QLatin1String("3")) v = QStringLiteral("0"); }),
        Rule(kRemote, "RemoteBasePrefix", &M_::RemoteBasePrefix, dtmf(1, 5), "A7", "Logic Alarms/R Base: Remote Base Setup: Remote Base Prefix", A).upper(),
    }});

    out.push_back({1, 10, 0, {
        Rule::Custom(kRemote, "FreqString", freqString, freqStringHolds),
        // Valid codes are joined into command lines later: hold them in one width.
        memoryField(Rule(kRemote, "CTCSS", &M_::CTCSS, range(0, 49), "10",
                         "Logic Alarms/R Base: Remote Base Memories: Memory Number {i}: CTCSS Code", A)).twoDigits(),
        memoryField(Rule(kRemote, "CTCSSMode", &M_::CTCSSMode, range(0, 2), "0",
                         "Logic Alarms/R Base: Remote Base Memories: Memory Number {i}: CTCSS Off/En/Dec", A)).plainDecimal(),
        memoryField(Rule(kRemote, "RadioMode", &M_::RadioMode, range(1, 5), "4", "Logic Alarms/R Base: Memory Number {i}: Mode", A))
            .plainDecimal(),
    }});
}

} // namespace tlx::load
