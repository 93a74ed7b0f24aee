// Loader rows: access codes, user DTMF regenerate, autopatch, pad test, pre-access, pre-program,
// macro subset, DTMF mute select.
#include "model/FactoryCodes.h"
#include "model/LoadRules.h"
#include "tables/Checks.h"
#include "tables/CodeTables.h"

namespace tlx::load {

namespace {
// Builds the load steps for the access codes, autopatch and special codes. Current codes are
// checked by their rows and fall back to the factory set held by the run, while pending codes are
// stored unchecked and judged together once all of them are in the model. Two hand-written rules
// do that cross-checking: one only reports clashes among current codes, the other empties pending
// codes until the rest agree. Both read the shared model M, so they must stay behind the rows that
// load the codes.
constexpr const char* kUnlock = "Unlock";
constexpr const char* kAutopatch = "Autopatch";

using M_ = Model;

const QString kCodeLabel = QStringLiteral("Special Codes/Autopatch: Unlock/Lock/Terminator: ");

void invalidCodeBox(const QString& text, const QString& title) { MsgBox(text, title, Icon::Critical, Buttons::Ok); }

// Runs after the log entry, when the factory code is already stored. It is called once for each
// failing port, so a document with three bad codes shows three boxes.
void unlockBox(Run&, const Idx& x) {
    invalidCodeBox(QStringLiteral("The DAT file does not have a valid Unlock Code for Port ") + QString::number(x.i) +
                       QStringLiteral(" and will use the factory default unlock code as specified in the VQ450 Operations Manual"
                                      "\r\n\r\n"
                                      "If that is not the Unlock Code, you must correct the Unlock Code data before you can "
                                      "upload any other changes to the controller"),
                   QStringLiteral("INVALID UNLOCK CODE"));
}

// The lock and the terminator are single values, so this box and the next one ignore the index.
void lockBox(Run&, const Idx&) {
    invalidCodeBox(QStringLiteral("The DAT file does not have a valid Lock Code and will use the factory default lock code as "
                                  "specified in the VQ450 Operations Manual"
                                  "\r\n\r\n"
                                  "If that is not the Lock Code, you must correct the Lock Code data before you can upload any "
                                  "other changes to the controller"),
                   QStringLiteral("INVALID LOCK CODE"));
}

void terminatorBox(Run&, const Idx&) {
    invalidCodeBox(QStringLiteral("The DAT file does not have a valid Terminator Code and will use the factory default Terminator "
                                  "Code as specified in the VQ450 Operations Manual"
                                  "\r\n\r\n"
                                  "If that is not the Terminator Code, you must correct the Terminator Code data before you can "
                                  "upload any other changes to the controller"),
                   QStringLiteral("INVALID TERMINATOR CODE"));
}

void codeErrorBox(const QString& text) { MsgBox(text, QStringLiteral("Error!"), Icon::None, Buttons::Ok); }

// A code in force that holds the terminator cannot be sent by radio: the controller would hear the
// code cut short at the terminator and the rest as a command of its own. The lock code equal to the
// terminator is the plain case of it. Each such code is named; the access-code window then opens
// after the load, and its own check asks for a fix. No value changes.
void lockTerminatorComparison(Run&, const Idx&) {
    // Shows one box per offending code and sets the flag that opens the access-code window after
    // the load.
    const auto holdsTerminator = [](const QString& what) {
        codeErrorBox(QStringLiteral("ERROR! Your ") + what +
                     QStringLiteral(" contains the Current Terminator Digit. This is not allowed! You must change one or the other "
                                    "before you proceed further"));
        M.ShowUnlockAfterLoad = true;
    };
    // M.Terminator must be filled by now: an empty string counts as contained in every text, so
    // each port would be reported.
    for (int p = 1; p <= 3; ++p)
        if (M.CurrentPortUnlock[p].contains(M.Terminator)) holdsTerminator(QStringLiteral("Current Unlock Code for Port %1").arg(p));
    // Equality is tested first because contains() is also true for equal texts. With terminator
    // "D", a lock of "D" gets this wording and a lock of "1D2" gets the one below, never both.
    if (M.Lock == M.Terminator) {
        codeErrorBox(QStringLiteral("ERROR! Your Current Lock Code and Current Terminator Digit are the same. This is not allowed! "
                                    "You must change one or the other before you proceed further"));
        M.ShowUnlockAfterLoad = true;
    } else if (M.Lock.contains(M.Terminator)) {
        holdsTerminator(QStringLiteral("Current Lock Code"));
    }
}

// Pending codes are sent by a complete upload, so they must pass what the access-code window
// demands: their lengths and keys, no terminator inside an unlock or lock code, all judged
// against the codes that would be in force (the pending one where set, else the current one).
// Answers the first pending code that fails: 1..3 a port's unlock code, 4 the lock, 5 the
// terminator; 0 when all are sound.
int pendingCodeProblem() {
    // An empty pending terminator means that none is set, and counts as well-formed.
    const bool terminatorForm = M.NewTerminator.isEmpty() || ValidateDTMFString(M.NewTerminator, 1, 1) == 0;
    // A malformed pending terminator is not used to judge the other codes. With "12" pending, the
    // unlock and lock codes are tested against the current terminator, and the "12" itself is
    // answered as 5 further down.
    const QString terminator = (!M.NewTerminator.isEmpty() && terminatorForm) ? M.NewTerminator : M.Terminator;
    for (int p = 1; p <= 3; ++p) {
        const QString& code = M.NewPortUnlock[p];
        // Unlock codes are tested before the terminator, so when a pending unlock code and a
        // pending terminator clash, the unlock code is the one named and emptied.
        if (!code.isEmpty() && (ValidateDTMFString(code, 1, 8) != 0 || code.contains(terminator))) return p;
    }
    if (!M.NewLock.isEmpty() && (ValidateDTMFString(M.NewLock, 1, 4) != 0 || M.NewLock.contains(terminator))) return 4;
    if (!M.NewTerminator.isEmpty()) {
        if (!terminatorForm) return 5;
        for (int p = 1; p <= 3; ++p) {
            // Pending unlock codes have already been tested against this terminator above, so only
            // a current code can still clash here.
            const QString& code = M.NewPortUnlock[p].isEmpty() ? M.CurrentPortUnlock[p] : M.NewPortUnlock[p];
            if (code.contains(M.NewTerminator)) return 5;
        }
        // The same holds for the lock: only the current one can still contain the new terminator
        // at this point.
        const QString& lock = M.NewLock.isEmpty() ? M.Lock : M.NewLock;
        if (lock.contains(M.NewTerminator)) return 5;
    }
    return 0;
}

void pendingCodes(Run& run, const Idx&) {
    // Emptying one code can change what the others are judged against: repeat until all hold.
    for (int k = pendingCodeProblem(); k != 0; k = pendingCodeProblem()) {
        // Points at the model's own string, so clear() below changes the loaded value and the next
        // call of pendingCodeProblem sees it.
        QString* code = nullptr;
        QString label, key;
        if (k <= 3) {
            code = &M.NewPortUnlock[k];
            label = kCodeLabel + QStringLiteral("Port ") + QString::number(k);
            key = QStringLiteral("NewPortUnlock(%1)").arg(k);
        } else if (k == 4) {
            code = &M.NewLock;
            label = kCodeLabel + QStringLiteral("Lock");
            key = QStringLiteral("NewLock");
        } else {
            code = &M.NewTerminator;
            label = kCodeLabel + QStringLiteral("Terminator");
            key = QStringLiteral("NewTerminator");
        }
        code->clear();
        // The entry shows asterisks in place of the code, and an empty default because nothing
        // takes its place: the current code simply stays in force.
        run.log(Entry(label + QStringLiteral(" (new)"), FormA(), key, QStringLiteral("****"), QString()), 1);
    }
}

// The model now holds a default that differs from the document, so the failure marks the group as
// changed. The next function does the same for the special codes.
void dtmfRegenChanged(Run&, const Idx&) { M.DTMFRegenChanged = true; }
void specialCodesTouched(Run&, const Idx&) { M.SpecialCodesTouched = true; }

// Looked up when a check fails, not when the rows are built, because the factory set belongs to
// the run. The index is the port.
QString factoryUnlock(const Run& run, const QString&, const Idx& x) { return run.codes().PortUnlock[x.i]; }

// Free text that goes into command lines: control characters are removed, with a warning.
template <int N>
Rule freeText(const char* stem, Texts<N> Model::*member, const char* label) {
    // The default is computed from the rejected value itself, so only the control characters are
    // lost: "555", ESC, "12" becomes "55512". It is logged as a warning because the rest of the
    // text is kept.
    return Rule(kAutopatch, stem, member, [](const QString& v, const Idx&) { return !HasControlChars(v); }, "", label, FormA())
        .defaultTo([](const Run&, const QString& v, const Idx&) { return WithoutControlChars(v); })
        .warning();
}
} // namespace

void AddAccessAndSpecialCodeRules(std::vector<Step>& out) {
    const Form A = FormA();

    // NewPortUnlock has no check here. It is only stored in upper case, and pendingCodes judges it
    // once the locks and terminators are loaded.
    out.push_back({1, 3, 0, {
        Rule(kUnlock, "CurrentPortUnlock", &M_::CurrentPortUnlock, dtmf(1, 8), "",
             "Special Codes/Autopatch: Unlock/Lock/Terminator: Port {i}", A)
            .upper().defaultTo(factoryUnlock).mask().onFailure(unlockBox),
        Rule(kUnlock, "NewPortUnlock", &M_::NewPortUnlock).upper(),
    }});

    // The two hand-written rows must follow the Lock and Terminator rows, current and new, and the
    // port step above. The comparison has no holds function, since a clash it reports stays in the
    // model. An empty AnswerCode takes the factory code without an entry, while a malformed one is
    // logged and sets the touched flag.
    out.push_back({0, 0, 0, {
        Rule(kUnlock, "Lock", &M_::Lock, dtmf(1, 4), "", "Special Codes/Autopatch: Unlock/Lock/Terminator: Lock", A)
            .upper().defaultTo([](const Run& r, const QString&, const Idx&) { return r.codes().Lock; }).mask().onFailure(lockBox),
        Rule(kUnlock, "NewLock", &M_::NewLock).upper(),
        Rule(kUnlock, "Terminator", &M_::Terminator, dtmf(1, 1), "", "Special Codes/Autopatch: Unlock/Lock/Terminator: Terminator", A)
            .upper().defaultTo([](const Run& r, const QString&, const Idx&) { return r.codes().Terminator; }).mask().onFailure(terminatorBox),
        Rule(kUnlock, "NewTerminator", &M_::NewTerminator).upper(),
        Rule::Custom("", "", lockTerminatorComparison, nullptr),
        Rule::Custom("", "", pendingCodes, [](const Idx&) { return pendingCodeProblem() == 0; }),
        Rule(kUnlock, "CommandPrefix", &M_::CommandPrefix, dtmf(1, 6), "", "Special Codes/Autopatch: User DTMF Regenerate: User DTMF Prefix", A)
            .upper().defaultTo([](const Run& r, const QString&, const Idx&) { return r.codes().CommandPrefix; }).onFailure(dtmfRegenChanged),
        Rule(kUnlock, "DTMFPort", &M_::DTMFPort, portSelect(3), "1", "Special Codes/Autopatch: User DTMF Regenerate: Send To Port", A)
            .onFailure(dtmfRegenChanged),
        Rule(kUnlock, "DTMFSpeech", &M_::DTMFSpeech, range(0, 90), "0", "Special Codes/Autopatch: User DTMF Regenerate: Macro To Use", A)
            .defaulted("Value has been defaulted to '", "' (NONE)").onFailure(dtmfRegenChanged).twoDigits(),
        Rule(kAutopatch, "APPrefix", &M_::APPrefix, dtmf(1, 8), "C1", "Special Codes/Autopatch: Prefix", A).onFailure(specialCodesTouched),
        Rule(kAutopatch, "AnswerCode", &M_::AnswerCode, dtmf(1, 15), "", "Special Codes/Autopatch: Answer Code", A)
            .defaultTo([](const Run& r, const QString&, const Idx&) { return r.codes().AnswerCode; })
            .emptyBecomesDefault().onFailure(specialCodesTouched),
    }});

    out.push_back({1, 200, 0, {freeText("AutoDial", &M_::AutoDial, "Special Codes/Autopatch: Autodial {i}")}});
    out.push_back({1, 100, 0, {freeText("TollRestrict", &M_::TollRestrict, "Special Codes/Autopatch: Toll Restrict {i}")}});

    // For MacroSubset the exact texts are replaced before the padding. "0" becomes "0190", but
    // after padding it would read "0000" and no longer match; "190" is padded to "0190" and "5" to
    // "0005". The last three rows set no changed flag when they fail.
    out.push_back({0, 0, 0, {
        Rule(kAutopatch, "RingNumber", &M_::RingNumber, range(1, 8), "2", "Special Codes/Autopatch: Number of Rings to Answer", A)
            .blank({""}, "2").onFailure(specialCodesTouched).plainDecimal(),
        Rule(kAutopatch, "APTimeOut", &M_::APTimeOut, range(1, 32767), "120", "Special Codes/Autopatch: Timeout", A)
            .blank({""}, "120").onFailure(specialCodesTouched).plainDecimal(),
        Rule(kAutopatch, "EnablePatch", &M_::EnablePatch, portSelect(2), "1", "Special Codes/Autopatch: Ports To Allow", A)
            .onFailure(specialCodesTouched),
        Rule(kAutopatch, "PatchMute", &M_::PatchMute, flag01(), "1", "Special Codes/Autopatch: Patch Muting", A).onFailure(specialCodesTouched),
        Rule("PadTest", "DTMFTestPrefix", &M_::DTMFTestPrefix, dtmf(1, 5), "85", "Special Codes/Autopatch: DTMF Pad Test: Prefix", A)
            .onFailure(specialCodesTouched),
        Rule("PreAccess", "PreAccessPrefix", &M_::PreAccessPrefix, dtmf(1, 3), "0", "Special Codes/Autopatch: Pre Access Code", A)
            .upper().onFailure(specialCodesTouched),
        Rule("PreProgram", "PreProgramPrefix", &M_::PreProgramPrefix, dtmf(1, 4), "0", "Special Codes/Autopatch: Pre Program Prefix", A)
            .blank({""}, "0").upper().onFailure(specialCodesTouched),
        Rule("MacroSubset", "MacroSubset", &M_::MacroSubset, [](const QString& v, const Idx&) { return CheckMacroSubset(v) == 0; }, "0190",
             "Special Codes/Autopatch: Macro Subset: Range", A)
            .blank({"", "0", "NONE"}, "0190")
            .normalize([](QString& v) { if (v.size() >= 1 && v.size() <= 3) v = QString(4 - v.size(), u'0') + v; }),
        Rule("MacroSubset", "MacroSubsetEnable", &M_::MacroSubsetEnable, flag01(), "0", "Special Codes/Autopatch: Macro Subset: Enable", A),
        // Joined into a command line later: held in plain decimal.
        Rule("DTMFMuteDigitSelect", "DTMFMuteDigitSelect", &M_::DTMFMuteDigitSelect, range(1, 2), "1",
             "Special Codes/Autopatch: DTMF Mute Select", A).blank({""}, "1").plainDecimal(),
    }});
}

} // namespace tlx::load
