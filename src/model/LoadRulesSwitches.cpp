// Loader rows: per-port switches, tail-message macros, terminator speech, DVR data.
#include "model/LoadRules.h"
#include "tables/Checks.h"
#include "tables/CodeTables.h"

namespace tlx::load {

namespace {
// The logic alarm enables are stored under this section too, but the timers, alarms and scheduler
// loader adds their row.
constexpr const char* kSwitches = "PortSwitches";
constexpr const char* kDvr = "DVR";

using M_ = Model;

// Builds the row for one per-port flag. The constructor gets an empty label, and the real one is
// then joined from the shared prefix and the ending, so ": DTMF Mute" gives "Port Switches: Port
// {i}: DTMF Mute". The {i} has to stay in the text as the place of the port number.
Rule sw(const char* stem, PortTexts Model::*member, const char* def, const char* ending) {
    Rule r(kSwitches, stem, member, flag01(), def, "", FormA());
    r.label = QStringLiteral("Port Switches: Port {i}") + QLatin1String(ending);
    return r;
}
// For a switch that holds more than a flag. It goes through the overload above, so the label is
// built in one place, and then replaces the flag check with the given one.
Rule sw(const char* stem, PortTexts Model::*member, CheckFn check, const char* def, const char* ending) {
    Rule r = sw(stem, member, def, ending);
    r.check = std::move(check);
    return r;
}
} // namespace

// The first two numbers of a step are its index range, and they must fit the arrays its rows point
// to.
void AddPortSwitchDvrRules(std::vector<Step>& out) {
    const Form A = FormA();

    // PLAccess and TailMessageNum are checked by table lookups that answer -1 for no match, hence
    // the test against -1. The Check functions used in other rows answer 0 for a good value, so
    // the two tests can't be swapped.
    out.push_back({1, 3, 0, {
        sw("TxEnable", &M_::TxEnable, "1", ": Transmitter Enable"),
        sw("RxEnable", &M_::RxEnable, "1", ": Receiver Enable").blank({""}, "1"),
        sw("FDup", &M_::FDup, "1", ": Repeater Mode"),
        sw("DisableTimeout", &M_::DisableTimeout, "1", ": Disable Inactivity Timeout"),
        sw("SpeechOverride", &M_::SpeechOverride, "1", ": Timer Encode Control: ON During ID/Speech"),
        sw("SpeechIDOverride", &M_::SpeechIDOverride, "1", ": Timer Encode Control: ON During ID/Speech"),
        sw("PLAccess", &M_::PLAccess, [](const QString& v, const Idx&) { return FindAccessMode(v) != -1; }, "1", ": Access Mode"),
        sw("DTMFEnable", &M_::DTMFEnable, "1", ": DTMF Enable"),
        sw("DTMFNeedPL", &M_::DTMFNeedPL, "1", ": DTMF Require Tone"),
        sw("DTMFMute", &M_::DTMFMute, "1", ": DTMF Mute"),
        sw("DTMFCovertone", &M_::DTMFCovertone, "1", ": DTMF Covertone"),
        sw("MonMix", &M_::MonMix, "1", ": Monitor Mix"),
        sw("Kerchunk", &M_::Kerchunk, "1", ": Kerchunk Filter"),
        sw("CTCSSID", &M_::CTCSSID, "0", ": Tone Encode Control: ON During ID/Speech"),
        sw("CTCSSCT", &M_::CTCSSCT, "1", ": Tone Encode Control: Timer Starts After"),
        sw("TailMessageNum", &M_::TailMessageNum, [](const QString& v, const Idx&) { return FindTailMessage(v) != -1; }, "0",
           ": Tail Message: Msg Nbr"),
        sw("TailCounter", &M_::TailCounter, range(0, 254), "0", ": Tail Message: Tail Counter:"),
        Rule(kSwitches, "PLEncodePolarity", &M_::PLEncodePolarity, flag01(), "0", "Port Switches: Tone Encode Polarity: Port {i}", A),
        Rule(kSwitches, "COSClose", &M_::COSClose, flag01(), "0", "Port Switches: DTMF Evaluate On Closure: Port {i}", A).blank({""}, "0"),
    }});

    // The index here is the tail message, 1 to 3, while the port is fixed in the key and label.
    // P2MessageNum at index 3 is port 2, message 3. The values are macro numbers, and 90 is the
    // highest of those the model holds.
    out.push_back({1, 3, 0, {
        Rule(kSwitches, "P1MessageNum", &M_::P1MessageNum, range(1, 90), "90", "Port Switches: Port 1: Tail Message: Msg Nbr: {i}: Macro To Use", A).twoDigits(),
        Rule(kSwitches, "P2MessageNum", &M_::P2MessageNum, range(1, 90), "90", "Port Switches: Port 2: Tail Message: Msg Nbr: {i}: Macro To Use", A).twoDigits(),
        Rule(kSwitches, "P3MessageNum", &M_::P3MessageNum, range(1, 90), "90", "Port Switches: Port 3: Tail Message: Msg Nbr: {i}: Macro To Use", A).twoDigits(),
    }});

    // A single text, not an array, so the range is 0 to 0 and the label has no {i}.
    out.push_back({0, 0, 0, {
        Rule(kSwitches, "AllowTerminatorSpeech", &M_::AllowTerminatorSpeech, flag01(), "0", "Port Switches: Allow Speech w/ Terminator", A),
    }});

    // The DVR data are taken as the file holds them.
    out.push_back({1, 64, 0, {Rule(kDvr, "DVRSeconds", &M_::DVRSeconds)}});
    // Twenty entries against 64 for DVRSeconds, so this row can't share that step. Clearing the
    // settings keeps the DVR texts, so until these rows run the model still holds the ones from
    // before the load.
    out.push_back({1, 20, 0, {Rule(kDvr, "DVRTracks", &M_::DVRTracks)}});
    out.push_back({1, 20, 0, {Rule(kDvr, "DVRRowsUsed", &M_::DVRRowsUsed)}});
}

} // namespace tlx::load
