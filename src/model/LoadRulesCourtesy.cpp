// Loader rows: courtesy tones, DTMF memories and the controller's DTMF timing.
#include "model/LoadRules.h"
#include "tables/Checks.h"
#include "tables/CodeTables.h"

namespace tlx::load {

namespace {
// Builds the load steps for the courtesy tones, the DTMF memories and the DTMF timing. Two small
// factories make the courtesy rows, which differ only in stem, limit, default and label ending;
// the remaining rows are written out. The courtesy step is the one that uses a port count, which
// gives both its keys and its labels a port and a tone.
constexpr const char* kCourtesy = "Courtesy";
constexpr const char* kDtmf = "DTMF";

using M_ = Model;

// The hi argument is the upper limit; the lower one is always 0. Leading zeros are dropped, so a
// delay of "0250" is held as "250".
Rule segment(const char* stem, ToneTexts Model::*member, int hi, const char* def, const char* ending) {
    const QString label = QStringLiteral("Courtesy Tones: Port {p}: Courtesy Tone {t}") + QLatin1String(ending);
    Rule r(kCourtesy, stem, member, range(0, hi), def, "", FormA());
    // Set after construction because the constructor takes a plain C string, while this label is
    // joined at run time.
    r.label = label;
    r.plainDecimal();
    return r;
}
// The last two segments' tones quote their default.
Rule quotedTone(const char* stem, ToneTexts Model::*member, const char* ending) {
    // Limit and default are fixed at 3500 and "0"; only the third line of the entry differs from
    // that of the other tones.
    Rule r = segment(stem, member, 3500, "0", ending);
    r.defaulted("Value has been defaulted to '", "'");
    return r;
}
} // namespace

// The first step covers 10 tones, 3 ports and 16 rows, so 480 keys. Tone1 to Tone8 belong to the
// segments in pairs: Tone5 and Tone6 are the two tones of segment 3.
void AddCourtesyDtmfRules(std::vector<Step>& out) {
    const Form A = FormA();

    // Tone by tone, and within a tone port by port.
    out.push_back({1, 10, 3, {
        segment("Delay1", &M_::Delay1, 10000, "250", ": Segment 1: Delay to This Segment"),
        segment("Delay2", &M_::Delay2, 10000, "250", ": Segment 2: Delay to This Segment"),
        segment("Delay3", &M_::Delay3, 10000, "250", ": Segment 3: Delay to This Segment"),
        segment("Delay4", &M_::Delay4, 10000, "250", ": Segment 4: Delay to This Segment"),
        segment("Dur1", &M_::Dur1, 10000, "250", ": Segment 1: Duration"),
        segment("Dur2", &M_::Dur2, 10000, "250", ": Segment 2: Duration"),
        segment("Dur3", &M_::Dur3, 10000, "250", ": Segment 3: Duration"),
        segment("Dur4", &M_::Dur4, 10000, "250", ": Segment 4: Duration"),
        segment("Tone1", &M_::Tone1, 3500, "0", ": Segment 1: Tone 1"),
        segment("Tone2", &M_::Tone2, 3500, "0", ": Segment 1: Tone 2"),
        segment("Tone3", &M_::Tone3, 3500, "0", ": Segment 2: Tone 1"),
        segment("Tone4", &M_::Tone4, 3500, "0", ": Segment 2: Tone 2"),
        quotedTone("Tone5", &M_::Tone5, ": Segment 3: Tone 1"),
        quotedTone("Tone6", &M_::Tone6, ": Segment 3: Tone 2"),
        quotedTone("Tone7", &M_::Tone7, ": Segment 4: Tone 1"),
        quotedTone("Tone8", &M_::Tone8, ": Segment 4: Tone 2"),
    }});

    // The spacing is normalised before the check, so the check sees the spaced form.
    out.push_back({1, 20, 0, {
        Rule(kDtmf, "DTMF", &M_::DTMF, [](const QString& v, const Idx&) { return CheckDTMFString(v) == 0; }, "NONE STORED",
             "DTMF: Message {i}", A)
            .normalize([](QString& v) { v = SpaceDTMFString(v); }),
    }});

    // A blank and a bad value end differently: an empty duration becomes "1" and passes without an
    // entry, while "256" is out of range, is logged and becomes "100".
    out.push_back({0, 0, 0, {
        Rule(kDtmf, "DTMFDur", &M_::DTMFDur, range(1, 255), "100", "DTMF: DTMF Parameters: Duration", A).blank({""}, "1"),
        Rule(kDtmf, "DTMFDelay", &M_::DTMFDelay, range(1, 255), "100", "DTMF: DTMF Parameters: Delay", A).blank({""}, "1"),
    }});
}

} // namespace tlx::load
