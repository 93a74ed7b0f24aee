/*
 * Describes each setting once in a table and expands that table into the full list of DAT keys.
 * Two tables work together: buildSettings says what a setting is, and writerSteps says in which
 * order its entries are written. The Registry constructor joins them by name, then fills the
 * hashes behind the Find functions. All public functions read one shared instance, built on first
 * use and constant afterwards. Its entries point at one another, so each vector must have its
 * final size and place before addresses into it are taken.
 */
#include "model/Registry.h"
#include <QHash>
#include <algorithm>
#include <cassert>
#include <type_traits>
#include <utility>

namespace tlx {

namespace {

// Accessors, one tiny instantiation per model member.
template <auto Mem> QString& singleText(Model& m, int, int) { return m.*Mem; }
// The index is used as it comes, with no shift, so entry 1 is element 1 of the model's array. The
// unused port parameter keeps the signature equal to TextRef.
template <auto Mem> QString& indexedText(Model& m, int i, int) { return (m.*Mem)[i]; }
// The order of the arguments turns round here: callers pass the tone first, while the model's grid
// takes the port first.
template <auto Mem> QString& toneText(Model& m, int tone, int port) { return (m.*Mem)(port, tone); }
template <auto Mem> bool& singleFlag(Model& m, int, int) { return m.*Mem; }
template <auto Mem> bool& indexedFlag(Model& m, int i, int) { return (m.*Mem)[i]; }
template <auto Mem> bool& toneFlag(Model& m, int tone, int port) { return (m.*Mem)(port, tone); }
// Ignores the index, so all entries of a setting share element I. For example, every
// P2MessageNum(t) raises MessageNumChanged[2], whatever t is.
template <auto Mem, int I> bool& fixedFlag(Model& m, int, int) { return (m.*Mem)[I]; }

// Takes an entry count from the type of the model member, so resizing the array in the model also
// changes the number of keys.
template <auto Mem> constexpr int arraySize() {
    using T = std::remove_cvref_t<decltype(std::declval<Model&>().*Mem)>;
    // Called on the type without an object, so size() must be a static constexpr member. The
    // member expression above has a reference type, which is why the reference is stripped first.
    return T::size();
}

// The three builders below fill in the usual case: stored unchanged, loaded, and cleared.
// Exceptions are made by wrapping the result in rule, notLoaded or kept.
DatSetting one(const char* section, const char* name, TextRef t, FlagRef f) {
    return {QString::fromLatin1(section), QString::fromLatin1(name), KeyShape::Single, 1,
            WriteRule::Plain, true, true, t, f};
}
// Here n is both the number of entries and the highest index, because indexes run from 1 to n.
DatSetting many(const char* section, const char* name, int n, TextRef t, FlagRef f) {
    return {QString::fromLatin1(section), QString::fromLatin1(name), KeyShape::Indexed, n,
            WriteRule::Plain, true, true, t, f};
}
// The count of 30 covers all port and tone pairs and is not an upper limit for the tone index.
// Code that loops over a PortTone setting needs two loops, one for tones and one for ports.
DatSetting tones(const char* name, TextRef t, FlagRef f) {
    return {QStringLiteral("Courtesy"), QString::fromLatin1(name), KeyShape::PortTone, 30,
            WriteRule::Plain, true, true, t, f};
}
// Works on its own copy and returns it, so the wrappers nest in any order, as in
// notLoaded(kept(rule(...))).
DatSetting rule(DatSetting s, WriteRule r) { s.rule = r; return s; }
DatSetting notLoaded(DatSetting s) { s.loaded = false; return s; }
DatSetting kept(DatSetting s) { s.cleared = false; return s; }

// The name is stringified from the member, so a key's name and its model member cannot drift apart.
#define ONE(sec, Name, flag) one(sec, #Name, &singleText<&Model::Name>, flag)
// Pastes Changed onto the name, so FanTime is paired with FanTimeChanged. A setting whose flag has
// another name, or that shares one, must use ONE and pass the flag itself.
#define ONEF(sec, Name) ONE(sec, Name, &singleFlag<&Model::Name##Changed>)
// The entry count comes from the member itself, so no size is written in the table.
#define ARR(sec, Name, flag) many(sec, #Name, arraySize<&Model::Name>(), &indexedText<&Model::Name>, flag)
// Expects a flag array parallel to the text array: HangTime(2) is covered by HangTimeChanged[2].
#define ARRF(sec, Name) ARR(sec, Name, &indexedFlag<&Model::Name##Changed>)
// Seg names the flag grid, which is read at the same port and tone as the text. Several names can
// share it, so changing Tone1 or Tone2 at one position raises the same Seg1Changed element.
#define TONE(Name, Seg) tones(#Name, &toneText<&Model::Name>, &toneFlag<&Model::Seg>)

// In the order the writer first writes each name.
std::vector<DatSetting> buildSettings() {
    // A typed null for settings without an upload flag; DatSetting::flag answers nullptr for them.
    constexpr FlagRef none = nullptr;
    return {
        // [Version]
        notLoaded(kept(rule(ONE("Version", TLXVersion, none), WriteRule::ProgramVersion))),
        rule(ONE("Version", FirmwareVersion, none), WriteRule::Trimmed),
        notLoaded(kept(rule(DatSetting{QStringLiteral("Version"), QStringLiteral("HasRTC"), KeyShape::Single, 1,
                                       WriteRule::Plain, true, true, nullptr, nullptr},
                            WriteRule::RtcFlag))),
        // [Timers] by port
        ARRF("Timers", HangTime), ARRF("Timers", TimeOut), ARRF("Timers", IIDTime), ARRF("Timers", PIDTime),
        ARRF("Timers", InActiveTime), ARRF("Timers", InActivityMacro), ARRF("Timers", DTMFTime),
        ARRF("Timers", CTCSSTime), ARRF("Timers", KerchunkTime), ARRF("Timers", IDSpeakTime),
        ARRF("Timers", AnnounceTime),
        ARRF("Timers", AuxTime),
        // [Alarms] general timers: one flag for a timer and its macro
        ARR("Alarms", GeneralTimer, &indexedFlag<&Model::GeneralTimerChanged>),
        ARR("Alarms", GeneralTimerMacro, &indexedFlag<&Model::GeneralTimerChanged>),
        ONEF("Timers", FanTime), ONEF("Timers", FanSelect), ONEF("Timers", XmtDelay), ONEF("Timers", TimeoutLink),
        // logic alarms
        ARRF("Alarms", AlarmLowMacroNum), ARRF("Alarms", AlarmHighMacroNum), ARRF("PortSwitches", Alarm),
        // [Scheduler]: one flag per setpoint
        ARR("Scheduler", DOW, &indexedFlag<&Model::SetpointChanged>),
        ARR("Scheduler", Monthly, &indexedFlag<&Model::SetpointChanged>),
        ARR("Scheduler", Week, &indexedFlag<&Model::SetpointChanged>),
        rule(ARR("Scheduler", Hours, &indexedFlag<&Model::SetpointChanged>), WriteRule::EveryHour),
        ARR("Scheduler", Minutes, &indexedFlag<&Model::SetpointChanged>),
        ARR("Scheduler", MacroToRun, &indexedFlag<&Model::SetpointChanged>),
        ONEF("Scheduler", TwentyFour), ONEF("Scheduler", SayHour), ONEF("Scheduler", SayYear),
        ONEF("Scheduler", ClockCorrection),
        // [Analog]: one flag per channel (9 = Vref), one per meter alarm
        ARR("Analog", Meter, &indexedFlag<&Model::AnalogChanged>),
        ARR("Analog", RealLow, &indexedFlag<&Model::AnalogChanged>),
        ARR("Analog", MeterLow, &indexedFlag<&Model::AnalogChanged>),
        ARR("Analog", RealHigh, &indexedFlag<&Model::AnalogChanged>),
        ARR("Analog", MeterHigh, &indexedFlag<&Model::AnalogChanged>),
        ONE("Analog", Vref, (&fixedFlag<&Model::AnalogChanged, 9>)),
        ARR("Analog", MeterAlarmType, &indexedFlag<&Model::MeterAlarmChanged>),
        ARR("Analog", MeterNum, &indexedFlag<&Model::MeterAlarmChanged>),
        ARR("Analog", MeterSetPoint, &indexedFlag<&Model::MeterAlarmChanged>),
        ARR("Analog", MeterMacro, &indexedFlag<&Model::MeterAlarmChanged>),
        // [Remote]: one flag for the radio type pair, one for every memory
        ONE("Remote", RadioType, &singleFlag<&Model::RadioTypeChanged>),
        ONE("Remote", YaesuType, &singleFlag<&Model::RadioTypeChanged>),
        ONEF("Remote", RemoteBasePrefix),
        notLoaded(ONE("Remote", ControlPort, none)),
        ARR("Remote", FreqString, &singleFlag<&Model::RemoteMemoryChanged>),
        ARR("Remote", CTCSS, &singleFlag<&Model::RemoteMemoryChanged>),
        ARR("Remote", CTCSSMode, &singleFlag<&Model::RemoteMemoryChanged>),
        ARR("Remote", RadioMode, &singleFlag<&Model::RemoteMemoryChanged>),
        // [ID], [IDExtras] by port
        ARRF("ID", VoiceID1), ARRF("ID", VoiceID2), ARRF("ID", VoiceID3), ARRF("ID", CWID1), ARRF("ID", CWID2),
        ARRF("ID", CWSpeed), ARRF("ID", CWTone1), ARRF("ID", CWTone2), ARRF("ID", SpeechEnable),
        ARRF("IDExtras", ID1Extras), ARRF("IDExtras", ID2Extras), ARRF("IDExtras", ID3Extras),
        // [Unlock]: the user DTMF regenerate group shares one flag
        ONE("Unlock", CommandPrefix, &singleFlag<&Model::DTMFRegenChanged>),
        ONE("Unlock", DTMFPort, &singleFlag<&Model::DTMFRegenChanged>),
        ONE("Unlock", DTMFSpeech, &singleFlag<&Model::DTMFRegenChanged>),
        // [Autopatch]
        ONEF("Autopatch", APPrefix), ONEF("Autopatch", AnswerCode),
        ARRF("Autopatch", AutoDial), ARRF("Autopatch", TollRestrict),
        ONEF("Autopatch", RingNumber), ONEF("Autopatch", APTimeOut), ONEF("Autopatch", EnablePatch),
        ONEF("Autopatch", PatchMute),
        // one-key sections
        ONEF("PadTest", DTMFTestPrefix), ONEF("PreAccess", PreAccessPrefix), ONEF("PreProgram", PreProgramPrefix),
        ONEF("MacroSubset", MacroSubset), ONEF("MacroSubset", MacroSubsetEnable),
        ONEF("DTMFMuteDigitSelect", DTMFMuteDigitSelect),
        // [Macros]
        ARRF("Macros", Macro), ARRF("Macros", MacroCode), ARRF("Macros", ShortMacro), ARRF("Macros", ShortMacroCode),
        ARRF("Macros", PortToAllow),
        ARRF("MessageMacros", MessageMacro),
        // [Courtesy]: segment k covers DelayK, DurK and tones 2k-1, 2k
        TONE(Delay1, Seg1Changed), TONE(Delay2, Seg2Changed), TONE(Delay3, Seg3Changed), TONE(Delay4, Seg4Changed),
        TONE(Dur1, Seg1Changed), TONE(Dur2, Seg2Changed), TONE(Dur3, Seg3Changed), TONE(Dur4, Seg4Changed),
        TONE(Tone1, Seg1Changed), TONE(Tone2, Seg1Changed), TONE(Tone3, Seg2Changed), TONE(Tone4, Seg2Changed),
        TONE(Tone5, Seg3Changed), TONE(Tone6, Seg3Changed), TONE(Tone7, Seg4Changed), TONE(Tone8, Seg4Changed),
        // [DTMF]
        ARRF("DTMF", DTMF), ONEF("DTMF", DTMFDur), ONEF("DTMF", DTMFDelay),
        // [PortSwitches] by port; PnMessageNum(t) is port n's tail message t, one flag per port
        ARRF("PortSwitches", TxEnable), ARRF("PortSwitches", RxEnable), ARRF("PortSwitches", FDup),
        ARRF("PortSwitches", DisableTimeout), ARRF("PortSwitches", SpeechOverride),
        ARRF("PortSwitches", SpeechIDOverride), ARRF("PortSwitches", PLAccess), ARRF("PortSwitches", DTMFEnable),
        ARRF("PortSwitches", DTMFNeedPL), ARRF("PortSwitches", DTMFMute), ARRF("PortSwitches", DTMFCovertone),
        ARRF("PortSwitches", MonMix), ARRF("PortSwitches", Kerchunk), ARRF("PortSwitches", CTCSSID),
        ARRF("PortSwitches", CTCSSCT), ARRF("PortSwitches", TailMessageNum),
        rule(ARR("PortSwitches", P1MessageNum, (&fixedFlag<&Model::MessageNumChanged, 1>)), WriteRule::TailMacro),
        rule(ARR("PortSwitches", P2MessageNum, (&fixedFlag<&Model::MessageNumChanged, 2>)), WriteRule::TailMacro),
        rule(ARR("PortSwitches", P3MessageNum, (&fixedFlag<&Model::MessageNumChanged, 3>)), WriteRule::TailMacro),
        ARRF("PortSwitches", TailCounter), ARRF("PortSwitches", PLEncodePolarity), ARRF("PortSwitches", COSClose),
        ONEF("PortSwitches", AllowTerminatorSpeech),
        // [DVR]: kept by ClearAllSettings, never uploaded
        kept(ARR("DVR", DVRSeconds, none)), kept(ARR("DVR", DVRTracks, none)), kept(ARR("DVR", DVRRowsUsed, none)),
        // [Unlock] access codes: sent by every complete upload, no upload flag
        ARR("Unlock", CurrentPortUnlock, none), rule(ARR("Unlock", NewPortUnlock, none), WriteRule::PendingCode),
        ONE("Unlock", Lock, none), rule(ONE("Unlock", NewLock, none), WriteRule::PendingCode),
        ONE("Unlock", Terminator, none), rule(ONE("Unlock", NewTerminator, none), WriteRule::PendingCode),
    };
}
#undef ONE
#undef ONEF
#undef ARR
#undef ARRF
#undef TONE

// The writer's steps. A step is done completely before the next one.
enum class Loop {
    // These keys get index 0 and port 0.
    Once,         // each name's single key
    // The names take turns within each index, so they must all have the same count.
    ByIndex,      // for i = 1..n: each name's key i
    // Port 1's sixteen keys for tone 1 come first, then port 2's and port 3's, and only then tone
    // 2.
    ToneThenPort, // for tone 1..10, for port 1..3: each name's key
    // Each name brings its own count, so the lengths may differ.
    EachInTurn,   // each name's keys 1..count, one name after the other
};
// A run of keys that share one loop. The names may belong to different sections, as with
// AlarmLowMacroNum in Alarms and Alarm in PortSwitches.
struct Step {
    Loop loop;
    std::vector<const char*> names;
};

// Only names listed here get entries in DatKeys(). A new setting must be added both to
// buildSettings and to a step; with the first alone, FindDatSetting would know it but no key would
// exist. A name listed twice would give its keys twice.
const std::vector<Step>& writerSteps() {
    static const std::vector<Step> steps = {
        {Loop::Once, {"TLXVersion", "FirmwareVersion", "HasRTC"}},
        {Loop::ByIndex, {"HangTime", "TimeOut", "IIDTime", "PIDTime", "InActiveTime", "InActivityMacro",
                               "DTMFTime", "CTCSSTime", "KerchunkTime", "IDSpeakTime", "AnnounceTime"}},
        {Loop::ByIndex, {"AuxTime"}},
        {Loop::ByIndex, {"GeneralTimer", "GeneralTimerMacro"}},
        {Loop::Once, {"FanTime", "FanSelect", "XmtDelay", "TimeoutLink"}},
        {Loop::ByIndex, {"AlarmLowMacroNum", "AlarmHighMacroNum", "Alarm"}},
        {Loop::ByIndex, {"DOW", "Monthly", "Week", "Hours", "Minutes", "MacroToRun"}},
        {Loop::Once, {"TwentyFour", "SayHour", "SayYear", "ClockCorrection"}},
        {Loop::ByIndex, {"Meter", "RealLow", "MeterLow", "RealHigh", "MeterHigh"}},
        {Loop::Once, {"Vref"}},
        {Loop::ByIndex, {"MeterAlarmType", "MeterNum", "MeterSetPoint", "MeterMacro"}},
        {Loop::Once, {"RadioType", "YaesuType", "RemoteBasePrefix", "ControlPort"}},
        {Loop::ByIndex, {"FreqString", "CTCSS", "CTCSSMode", "RadioMode"}},
        {Loop::ByIndex, {"VoiceID1", "VoiceID2", "VoiceID3", "CWID1", "CWID2", "CWSpeed", "CWTone1",
                               "CWTone2", "SpeechEnable", "ID1Extras", "ID2Extras", "ID3Extras"}},
        {Loop::Once, {"CommandPrefix", "DTMFPort", "DTMFSpeech"}},
        {Loop::Once, {"APPrefix", "AnswerCode"}},
        {Loop::ByIndex, {"AutoDial"}},
        {Loop::ByIndex, {"TollRestrict"}},
        {Loop::Once, {"RingNumber", "APTimeOut", "EnablePatch", "PatchMute"}},
        {Loop::Once, {"DTMFTestPrefix", "PreAccessPrefix", "PreProgramPrefix", "MacroSubset",
                             "MacroSubsetEnable", "DTMFMuteDigitSelect"}},
        {Loop::ByIndex, {"Macro", "MacroCode"}},
        {Loop::ByIndex, {"ShortMacro", "ShortMacroCode"}},
        {Loop::ByIndex, {"PortToAllow"}},
        {Loop::ByIndex, {"MessageMacro"}},
        {Loop::ToneThenPort, {"Delay1", "Delay2", "Delay3", "Delay4", "Dur1", "Dur2", "Dur3", "Dur4",
                                    "Tone1", "Tone2", "Tone3", "Tone4", "Tone5", "Tone6", "Tone7", "Tone8"}},
        {Loop::ByIndex, {"DTMF"}},
        {Loop::Once, {"DTMFDur", "DTMFDelay"}},
        {Loop::ByIndex, {"TxEnable", "RxEnable", "FDup", "DisableTimeout", "SpeechOverride",
                               "SpeechIDOverride", "PLAccess", "DTMFEnable", "DTMFNeedPL", "DTMFMute",
                               "DTMFCovertone", "MonMix", "Kerchunk", "CTCSSID", "CTCSSCT", "TailMessageNum",
                               "P1MessageNum", "P2MessageNum", "P3MessageNum", "TailCounter",
                               "PLEncodePolarity", "COSClose"}},
        {Loop::Once, {"AllowTerminatorSpeech"}},
        {Loop::EachInTurn, {"DVRSeconds", "DVRTracks", "DVRRowsUsed"}},
        {Loop::ByIndex, {"CurrentPortUnlock", "NewPortUnlock"}},
        {Loop::Once, {"Lock", "NewLock", "Terminator", "NewTerminator"}},
    };
    return steps;
}

// Holds the tables together with pointers between their elements. A member-by-member copy would
// still point into the original, so the instance is handed out by reference only.
struct Registry {
    std::vector<DatSetting> settings;
    std::vector<DatKey> keys;
    std::vector<QString> sections;
    // Looks up by name without the section, so a name must be unique across all sections; a second
    // one would replace the first here.
    QHash<QString, const DatSetting*> byName;
    QHash<QString, const DatKey*> byFoldedKey;  // "section\nkey", lower case

    // The line feed keeps the two parts apart, so section "ab" with key "c" cannot match section
    // "a" with key "bc". Timers and HangTime(2) become "timers", a line feed and "hangtime(2)".
    static QString fold(QStringView section, QStringView key) {
        return section.toString().toLower() + QLatin1Char('\n') + key.toString().toLower();
    }

    // The settings are complete before the body runs. Nothing may be added to them later, since
    // growing the vector could move the elements that byName and the keys point to.
    Registry() : settings(buildSettings()) {
        for (const DatSetting& s : settings) {
            byName.insert(s.name, &s);
            // The search keeps sections in order of first appearance, which a sorted set would
            // lose. PortSwitches, for instance, comes before Scheduler because the Alarm setting
            // stands ahead of the scheduler's settings.
            if (std::find(sections.begin(), sections.end(), s.section) == sections.end())
                sections.push_back(s.section);
        }
        // Appends one key. It relies on byName, so the loop above has to finish first.
        auto add = [&](const char* name, int index, int port) {
            const DatSetting* s = byName.value(QString::fromLatin1(name));
            // A step's name must match a setting's name exactly, including case, because the next
            // line dereferences the result.
            assert(s);
            // The key text is built once and stored. For example, add("Tone5", 4, 3) stores
            // "P3Tone5(4)" with index 4 and port 3.
            keys.push_back({s, s->section, s->key(index, port), index, port});
        };
        for (const Step& step : writerSteps()) {
            switch (step.loop) {
            case Loop::Once:
                for (const char* n : step.names) add(n, 0, 0);
                break;
            case Loop::ByIndex: {
                // The first name sets the range for the whole step.
                const int count = byName.value(QString::fromLatin1(step.names.front()))->count;
                // The index is the outer loop, so the result runs HangTime(1), TimeOut(1) and so
                // on, and reaches HangTime(2) only after the step's last name.
                for (int i = 1; i <= count; ++i)
                    for (const char* n : step.names) {
                        // With unequal counts, a shorter array would be given indexes beyond its
                        // end and a longer one would lose its last entries.
                        assert(byName.value(QString::fromLatin1(n))->count == count);
                        add(n, i, 0);
                    }
                break;
            }
            case Loop::ToneThenPort:
                // The sizes come from the grid type instead of the setting's count. With 10 tones,
                // 3 ports and 16 names this step adds 480 keys.
                for (int t = 1; t <= ToneTexts::tones(); ++t)
                    for (int p = 1; p <= ToneTexts::ports(); ++p)
                        for (const char* n : step.names) add(n, t, p);
                break;
            case Loop::EachInTurn:
                for (const char* n : step.names) {
                    // Read again for each name, unlike in ByIndex, because one name is finished
                    // before the next begins.
                    const int count = byName.value(QString::fromLatin1(n))->count;
                    for (int i = 1; i <= count; ++i) add(n, i, 0);
                }
                break;
            }
        }
        // This may move the elements to a smaller block, so it has to come before the next line
        // takes their addresses.
        keys.shrink_to_fit();
        // Runs last, when the vector has stopped changing. The text is folded just as FindDatKey
        // folds its arguments; a change to one side alone would make lookups miss.
        for (const DatKey& k : keys) byFoldedKey.insert(fold(k.section, k.key), &k);
    }
};

// Building on the first call makes this usable from the start-up code of other source files too.
// The language guarantees that the construction runs once, even if several threads call at the
// same time.
const Registry& registry() {
    static const Registry r;
    return r;
}

} // namespace

// Builds the text from its arguments without a range check, so an index outside 1..count gives a
// key that is not in DatKeys(). Single ignores both arguments and Indexed ignores the port.
QString DatSetting::key(int index, int port) const {
    switch (shape) {
    case KeyShape::Single: return name;
    case KeyShape::Indexed: return name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
    case KeyShape::PortTone:
        // The port goes in front of the name and the tone in brackets behind it: index 10 and port
        // 1 of Dur2 give "P1Dur2(10)".
        return QLatin1Char('P') + QString::number(port) + name + QLatin1Char('(') + QString::number(index) +
               QLatin1Char(')');
    }
    // None of the three shapes gets here; it gives the function a result for a value outside the
    // enum.
    return name;
}

const std::vector<DatKey>& DatKeys() { return registry().keys; }
// The span refers to the registry's own vector, so callers may keep pointers to its elements while
// the program runs.
std::span<const DatSetting> DatSettings() { return registry().settings; }
const std::vector<QString>& DatSections() { return registry().sections; }

// The hash yields a null pointer for an unknown name, which is how nullptr reaches the caller.
const DatSetting* FindDatSetting(QStringView name) { return registry().byName.value(name.toString()); }

// Both parts are needed, and the key must include its index: "HangTime" alone finds nothing,
// because only the full texts such as "HangTime(1)" were stored.
const DatKey* FindDatKey(QStringView section, QStringView key) {
    return registry().byFoldedKey.value(Registry::fold(section, key));
}

} // namespace tlx
