// Loader rows: voice and CW identifiers, CW speed and tones, speech switch, ID extras.
#include "model/LoadRules.h"
#include "tables/Checks.h"
#include "tables/CodeTables.h"

namespace tlx::load {

namespace {
// Builds one load step that reads the identifiers, CW settings, speech switch and ID extras for
// ports 1 to 3, all keys of one port before the next. Small adapters turn the table functions into
// the check and edit shapes that the rows expect.
constexpr const char* kId = "ID";
constexpr const char* kExtras = "IDExtras";
// Shared by all identifiers of their kind, so several bad IDs on one port end up with the same
// text.
constexpr const char* kVoiceDefault = "V Q FOUR FIFTY";
constexpr const char* kCwDefault = "V Q 4 5 0";

using M_ = Model;

// The check functions answer 0 for a good value, but the lookup in idExtras answers -1 for an
// unknown one, so the comparisons differ.
CheckFn voiceId() { return [](const QString& v, const Idx&) { return CheckVoiceID(v) == 0; }; }
CheckFn cwId() { return [](const QString& v, const Idx&) { return CheckCWID(v) == 0; }; }
CheckFn idExtras() { return [](const QString& v, const Idx&) { return FindIDExtras(v) != -1; }; }
void words(QString& v) { v = NormalizeWords(v); }
} // namespace

void AddIdentifierRules(std::vector<Step>& out) {
    const Form A = FormA();
    // CWTone2 accepts "0" as well as 200 to 3500, while CWTone1 does not: "0" stays in the second
    // tone but becomes "500" in the first. A value between, such as "100", becomes "500" in both.
    out.push_back({1, 3, 0, {
        Rule(kId, "VoiceID1", &M_::VoiceID1, voiceId(), kVoiceDefault, "IDs: Port {i}: Voice ID 1", A).upper().normalize(words),
        Rule(kId, "VoiceID2", &M_::VoiceID2, voiceId(), kVoiceDefault, "IDs: Port {i}: Voice ID 2", A).upper().normalize(words),
        Rule(kId, "VoiceID3", &M_::VoiceID3, voiceId(), kVoiceDefault, "IDs: Port {i}: Voice ID 3", A).upper().normalize(words),
        // CW characters are case-sensitive: no upper-casing here.
        Rule(kId, "CWID1", &M_::CWID1, cwId(), kCwDefault, "IDs: Port {i}: CW ID 1", A).normalize(words),
        Rule(kId, "CWID2", &M_::CWID2, cwId(), kCwDefault, "IDs: Port {i}: CW ID 2", A).normalize(words),
        Rule(kId, "CWSpeed", &M_::CWSpeed, range(5, 50), "20", "IDs: Port {i}: CW Speed", A),
        Rule(kId, "CWTone1", &M_::CWTone1, range(200, 3500), "500", "IDs: Port {i}: CW Tone 1", A),
        Rule(kId, "CWTone2", &M_::CWTone2,
             [](const QString& v, const Idx&) { return ValidateIntRange(v, 200, 3500) == 0 || ValidateIntRange(v, 0, 0) == 0; },
             "500", "IDs: Port {i}: CW Tone 2", A),
        Rule(kId, "SpeechEnable", &M_::SpeechEnable, flag01(), "1", "IDs: Port {i}: Speech IDs", A),
        Rule(kExtras, "ID1Extras", &M_::ID1Extras, idExtras(), "0", "IDs: Port {i}: ID Extras ID1", A),
        Rule(kExtras, "ID2Extras", &M_::ID2Extras, idExtras(), "0", "IDs: Port {i}: ID Extras ID2", A),
        Rule(kExtras, "ID3Extras", &M_::ID3Extras, idExtras(), "0", "IDs: Port {i}: ID Extras ID3", A),
    }});
}

} // namespace tlx::load
