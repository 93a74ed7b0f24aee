/*
 * Builds the ordered lists of upload items, in which an item is a bundle of closures over the
 * global model M. Small helpers nest: flagged() ties an item to a flag, single() adds one command
 * to it, and the port and controller wrappers shape that command's fields before PortItems() and
 * ControllerItems() string the results together. The closures hold pointers into M or read it by
 * index, so a list can be built early and still gives the texts M holds when an item is reached. M
 * must therefore stay in place while a list is in use. The order of the push_back calls is the
 * sending order.
 */
#include "upload/UploadItems.h"
#include "model/Model.h"
#include "upload/TextEncoders.h"

namespace tlx {

namespace {

// Marker texts of the model, compared exactly, so another spelling or letter case would count as
// real content. The longer one marks empty macros, message macros and DTMF memories; the shorter
// one marks unset parts of a remote base memory.
const QString kNoneStored = QStringLiteral("NONE STORED");
const QString kNone = QStringLiteral("NONE");
QString num(int n) { return QString::number(n); }

// An item gated and cleared by one flag of the model.
UploadItem flagged(bool* flag, int port = 0) {
    UploadItem it;
    it.port = port;
    // The pointer is captured, not the flag's value, so the gate sees changes made after the list
    // was built and clear lowers the flag in the model itself.
    it.gate = [flag] { return *flag; };
    it.clear = [flag] { *flag = false; };
    return it;
}

// Takes the item by value and returns it, so it can wrap single() or scalar() inside a push_back.
// ItemName() then returns this name instead of quoting the command.
UploadItem named(UploadItem it, const QString& name) {
    it.name = name;
    return it;
}

// An item of one command whose parts are built when it is reached.
UploadItem single(bool* flag, int port, std::function<Command()> build) {
    UploadItem it = flagged(flag, port);
    // The command is built anew at each call and wrapped in a list of one, which lets the caller
    // handle items of one and of several lines alike.
    it.commands = [build = std::move(build)] { return QList<Command>{build()}; };
    return it;
}

// ---- items of a port ----------------------------------------------------------------------

using PortValue = PortTexts Model::*;
using PortFlag = PortFlags Model::*;

// p + command + value, quoted with its port digit.
UploadItem portValue(int p, const char* command, PortValue value, PortFlag flag,
                     Keying keying = Keying::Keys, bool kept = false) {
    // The member pointers pick the setting and p picks the port, so one helper serves all three
    // ports. The address is taken now, the text is read only when the command is built.
    const QString* v = &(M.*value)[p];
    UploadItem it = single(&(M.*flag)[p], p, [=] {
        // Only the text of keys() is taken over, because the caller chooses the keying. The
        // command pointer is stored as it is, so it must be a string literal or live as long as
        // the item.
        return Command{num(p), {fixed(QLatin1String(command)), Field{keys(*v).text, keying}}, 0};
    });
    // The item has a single line, at index 0, so 1 is enough to keep its flag after a refusal. The
    // setting then stays marked as changed for a later changes-only upload.
    if (kept) it.keptThrough = 1;
    return it;
}

// A port value whose flag survives a refused line. PortItems() also uses it for the inactivity
// macro, which is no timer but follows the same rule.
UploadItem portTimer(int p, const char* command, PortValue value, PortFlag flag) {
    return portValue(p, command, value, flag, Keying::Keys, true);
}

// Port switches: p + p + switch number + value; by radio the port and the value are one key each.
UploadItem portSwitch(int p, const char* number, PortValue value, PortFlag flag) {
    const QString* v = &(M.*value)[p];
    return single(&(M.*flag)[p], p, [=] {
        // With port 2, switch "11" and value "1" the parts are "2", "2", "11" and "1", giving
        // 22111. The first digit addresses the port, the second is part of the command.
        return Command{num(p), {oneKey(num(p)), fixed(QLatin1String(number)), oneKey(*v)}, 0};
    });
}

UploadItem portEncoded(int p, const char* command, PortValue value, PortFlag flag,
                       QString (*encoder)(const QString&)) {
    const QString* v = &(M.*value)[p];
    return single(&(M.*flag)[p], p, [=] {
        return Command{num(p), {fixed(QLatin1String(command)), keys(encoder(*v))}, 0};
    });
}

UploadItem idExtras(int p, int id, PortValue value, PortFlag flag) {
    const QString* v = &(M.*value)[p];
    // The ID number is part of the fixed command text: ID 2 of port 1 goes out as 1*80072 followed
    // by the extras.
    return single(&(M.*flag)[p], p, [=] {
        return Command{num(p), {fixed(QStringLiteral("*8007") + num(id)), keys(*v)}, 0};
    });
}

// The message numbers lie in one array for each port instead of one array indexed by port, so the
// choice is made here. A p other than 1 or 2 gets the array of port 3.
Texts<3>& messageNumbers(int p) {
    return p == 1 ? M.P1MessageNum : p == 2 ? M.P2MessageNum : M.P3MessageNum;
}

// ---- items of the whole controller ---------------------------------------------------------

// "1" + command + value, quoted without its "1" unless quoteSkip says otherwise.
UploadItem scalar(const char* command, const QString* value, bool* flag,
                  Keying keying = Keying::Keys, int quoteSkip = 1) {
    // Port 0 marks an item of the whole controller. The same flag may be given to several scalars,
    // as the DTMF regenerate group does; the caller then has to set clearsFlag.
    return single(flag, 0, [=] {
        return Command{QStringLiteral("1"), {fixed(QLatin1String(command)), Field{keys(*value).text, keying}},
                       quoteSkip};
    });
}

Command general(const char* command, QList<Field> fields, int quoteSkip = 1) {
    // The command goes in front as a fixed field, which is where ItemName() looks for it. The list
    // is a copy, so the caller's fields are not changed.
    fields.prepend(fixed(QLatin1String(command)));
    return Command{QStringLiteral("1"), fields, quoteSkip};
}

// Removes blanks inside the text as well as at its ends: "001 023" becomes "001023". Other white
// space stays.
QString withoutBlanks(const QString& s) {
    QString out = s;
    out.remove(QLatin1Char(' '));
    return out;
}

// Autodial and toll-restriction entries: "0" stands for an empty entry.
QString entryOrZero(const QString& v) {
    const QString clean = keys(v).text;
    return clean.isEmpty() ? QStringLiteral("0") : clean;
}

// Adds 120 items, port by port, within a port tone by tone, and within a tone its four segments.
// The tables of member pointers turn the numbered model members into something the loops can
// index.
void addCourtesySegments(std::vector<UploadItem>& items) {
    ToneTexts Model::* const delays[] = {&Model::Delay1, &Model::Delay2, &Model::Delay3, &Model::Delay4};
    ToneTexts Model::* const durs[] = {&Model::Dur1, &Model::Dur2, &Model::Dur3, &Model::Dur4};
    ToneTexts Model::* const tones[] = {&Model::Tone1, &Model::Tone2, &Model::Tone3, &Model::Tone4,
                                        &Model::Tone5, &Model::Tone6, &Model::Tone7, &Model::Tone8};
    ToneFlags Model::* const flags[] = {&Model::Seg1Changed, &Model::Seg2Changed, &Model::Seg3Changed,
                                        &Model::Seg4Changed};
    for (int p = 1; p <= 3; ++p)
        for (int t = 1; t <= 10; ++t)
            for (int n = 1; n <= 4; ++n) {
                const QString* delay = &(M.*delays[n - 1])(p, t);
                const QString* dur = &(M.*durs[n - 1])(p, t);
                // Each segment owns two consecutive tones: segment 1 takes entries 0 and 1 (Tone1,
                // Tone2), segment 3 takes entries 4 and 5 (Tone5, Tone6).
                const QString* toneA = &(M.*tones[2 * n - 2])(p, t);
                const QString* toneB = &(M.*tones[2 * n - 1])(p, t);
                // Unlike the other items of the controller list these carry a port, as the line
                // starts with the port digit. Port 2, tone 7, segment 3 begins 2*3307, then come
                // delay, duration and both tones. The asterisk after each value marks where it
                // ends, since the values have no fixed width here.
                items.push_back(single(&(M.*flags[n - 1])(p, t), p, [=] {
                    return Command{num(p),
                                   {fixed(QStringLiteral("*3") + num(n)), keys(TwoDigits(t)), keys(*delay),
                                    fixed("*"), keys(*dur), fixed("*"), keys(*toneA), fixed("*"),
                                    keys(*toneB), fixed("*")},
                                   1};
                }));
            }
}

void addRemoteMemories(std::vector<UploadItem>& items) {
    for (int k = 1; k <= 10; ++k) {
        UploadItem it = flagged(&M.RemoteMemoryChanged);
        // A memory takes one to four lines: the parts that are set, addressed through the remote
        // base prefix, and last the *2086 line with the memory number. That line is always sent,
        // even when all the parts are "NONE", and has to follow the parts it belongs to.
        it.commands = [k] {
            QList<Command> out;
            const QString& prefix = M.RemoteBasePrefix;
            auto memoryLine = [&](const char* part, const QString& value) {
                // A quoteSkip of 3 leaves the leading 1** out of the quoted line, where the usual
                // 1 leaves out just the "1".
                out << Command{QStringLiteral("1"), {fixed("**"), keys(prefix), fixed(QLatin1String(part)), keys(value)},
                               3};
            };
            if (M.FreqString[k] != kNone) memoryLine("1", M.FreqString[k]);
            // Tone and mode share one line, so it goes out only when both are set. A tone without
            // a mode would give a line with "NONE" in it.
            if (M.CTCSS[k] != kNone && M.CTCSSMode[k] != kNone) memoryLine("2", M.CTCSS[k] + M.CTCSSMode[k]);
            if (M.RadioMode[k] != kNone) memoryLine("3", M.RadioMode[k]);
            out << general("*2086", {keys(num(k))});
            return out;
        };
        // One flag for the ten memories: it falls only after memory 10 went through.
        it.clearsFlag = (k == 10);
        it.name = QStringLiteral("Remote base memory %1").arg(k);
        // A refusal at any line of the memory keeps the flag, not only one at the first line as
        // with the timers.
        it.keptThrough = kKeptAll;
        items.push_back(std::move(it));
    }
}

// Macro m (1..90) and its code; text and code come from the long or the short macro arrays.
void addMacro(std::vector<UploadItem>& items, int m, const QString* text, bool* textFlag, const QString* code,
              bool* codeFlag) {
    // Text and code are separate items with their own flags, so changing one does not resend the
    // other. An empty macro is not skipped: *4003 with the number alone goes out in place of
    // *4002, so an empty macro 7 gives 1*400307.
    items.push_back(single(textFlag, 0, [=] {
        if (*text == kNoneStored) return general("*4003", {keys(TwoDigits(m))});
        return general("*4002", {keys(TwoDigits(m)), keys(withoutBlanks(*text))});
    }));
    items.push_back(named(single(codeFlag, 0, [=] { return general("*2050", {keys(TwoDigits(m)), keys(*code)}); }),
                          QStringLiteral("The code of macro %1").arg(m)));
}

} // namespace

// Joins both tones into one digit string: "800" and "15" give 080015, two empty texts give 000000.
// The widths are minimums, so a longer number is not cut, and a minus sign stands before the
// padded digits.
QString CWTonesText(const QString& tone1, const QString& tone2) {
    // The numeric value of each text (leading digits; nothing numeric reads as 0), padded.
    auto value = [](const QString& s) {
        const QString t = s.trimmed();
        int i = 0;
        const bool negative = t.startsWith(QLatin1Char('-'));
        if (negative || t.startsWith(QLatin1Char('+'))) i = 1;
        qint64 n = 0;
        // Stops at the first character that is no digit, so "12x" reads as 12. The limit on n
        // allows at most one more digit once nine are read, which keeps the result well inside
        // qint64.
        for (; i < t.size() && t[i].isDigit() && n < 1000000000; ++i) n = n * 10 + t[i].digitValue();
        return negative ? -n : n;
    };
    auto pad = [](qint64 n, int width) {
        const QString digits = QStringLiteral("%1").arg(n < 0 ? -n : n, width, 10, QLatin1Char('0'));
        return n < 0 ? QStringLiteral("-") + digits : digits;
    };
    return pad(value(tone1), 4) + pad(value(tone2), 2);
}

// A monthly setpoint puts the week before the day of the week, so week "2" and day "3" give 23;
// otherwise the day goes alone.
QString SchedulerDay(int i) {
    return M.Monthly[i] == QLatin1String("1") ? M.Week[i] + M.DOW[i] : M.DOW[i];
}

// Three spellings of the same hour value in the model become the one form 0A; other hours pass
// unchanged.
QString SchedulerHour(int i) {
    const QString& h = M.Hours[i];
    if (h == QLatin1String("99") || h == QLatin1String("0A") || h == QLatin1String("254")) return QStringLiteral("0A");
    return h;
}

QString ClockCorrectionValue() {
    const QString& c = M.ClockCorrection;
    return c.startsWith(QLatin1Char('-')) ? QStringLiteral("A") + c.mid(1) : c;
}

// Any type except "0" counts as enabled, an empty text included.
bool MeterAlarmEnable(int a) { return M.MeterAlarmType[a] != QLatin1String("0"); }

QString ItemName(const UploadItem& item, const Command& command) {
    if (!item.name.isEmpty()) return item.name;
    QString keys;
    // Collects the leading fixed fields and stops at the first value, so *1000 is named without
    // its setting. When the command begins with a value, as the port switches and the 91 lines do,
    // nothing is collected and the whole line stands in.
    for (const Field& f : command.fields) {
        if (f.keying != Keying::Fixed) break;
        keys += f.text;
    }
    return QStringLiteral("The value of command ") + (keys.isEmpty() ? command.line() : keys);
}

// p indexes the model arrays and must be 1 to 3.
std::vector<UploadItem> PortItems(int p) {
    std::vector<UploadItem> items;
    // Three ports of 42 items make 126 progress steps, which with the 845 of ControllerItems()
    // give kCompleteUploadSteps. Adding or removing an item means changing that constant too.
    items.reserve(42);
    items.push_back(portTimer(p, "*1000", &Model::HangTime, &Model::HangTimeChanged));
    items.push_back(portTimer(p, "*1001", &Model::TimeOut, &Model::TimeOutChanged));
    items.push_back(portTimer(p, "*1002", &Model::IIDTime, &Model::IIDTimeChanged));
    items.push_back(portTimer(p, "*1003", &Model::PIDTime, &Model::PIDTimeChanged));
    items.push_back(portTimer(p, "*1005", &Model::InActiveTime, &Model::InActiveTimeChanged));
    items.push_back(portTimer(p, "*2114", &Model::InActivityMacro, &Model::InActivityMacroChanged));
    items.push_back(portTimer(p, "*1006", &Model::DTMFTime, &Model::DTMFTimeChanged));
    items.push_back(portTimer(p, "*1007", &Model::CTCSSTime, &Model::CTCSSTimeChanged));
    items.push_back(portTimer(p, "*1018", &Model::KerchunkTime, &Model::KerchunkTimeChanged));
    items.push_back(portTimer(p, "*1019", &Model::IDSpeakTime, &Model::IDSpeakTimeChanged));
    items.push_back(portTimer(p, "*1020", &Model::AnnounceTime, &Model::AnnounceTimeChanged));
    // Aux timer p goes out in port p's group, numbered 3 to 5.
    {
        const QString* v = &M.AuxTime[p];
        items.push_back(single(&M.AuxTimeChanged[p], p, [=] {
            // Port 1 sends timer 3, so its line starts 1*1013; port 3 sends timer 5.
            return Command{num(p), {fixed("*101"), oneKey(num(p + 2)), keys(*v)}, 0};
        }));
    }
    items.push_back(portEncoded(p, "*8004", &Model::VoiceID1, &Model::VoiceID1Changed, fVoiceCodes));
    items.push_back(portEncoded(p, "*8005", &Model::VoiceID2, &Model::VoiceID2Changed, fVoiceCodes));
    items.push_back(portEncoded(p, "*8006", &Model::VoiceID3, &Model::VoiceID3Changed, fVoiceCodes));
    items.push_back(portEncoded(p, "*8002", &Model::CWID1, &Model::CWID1Changed, fCWCodes));
    items.push_back(portEncoded(p, "*8003", &Model::CWID2, &Model::CWID2Changed, fCWCodes));
    items.push_back(portValue(p, "*8000", &Model::CWSpeed, &Model::CWSpeedChanged));
    // The CW tones: either flag opens the item, both fall.
    {
        bool* f1 = &M.CWTone1Changed[p];
        bool* f2 = &M.CWTone2Changed[p];
        // Built by hand because flagged() knows only one flag. Both tones travel in one line, so a
        // change of either sends both, and lowering just one flag would leave the gate open. For
        // port 1, tones "800" and "15" give 1*8001080015.
        UploadItem it;
        it.port = p;
        it.gate = [=] { return *f1 || *f2; };
        it.clear = [=] { *f1 = false; *f2 = false; };
        it.commands = [p] {
            return QList<Command>{Command{num(p), {fixed("*8001"), keys(CWTonesText(M.CWTone1[p], M.CWTone2[p]))}, 0}};
        };
        items.push_back(std::move(it));
    }
    items.push_back(idExtras(p, 1, &Model::ID1Extras, &Model::ID1ExtrasChanged));
    items.push_back(idExtras(p, 2, &Model::ID2Extras, &Model::ID2ExtrasChanged));
    items.push_back(idExtras(p, 3, &Model::ID3Extras, &Model::ID3ExtrasChanged));
    items.push_back(portValue(p, "*8008", &Model::SpeechEnable, &Model::SpeechEnableChanged));
    items.push_back(portSwitch(p, "11", &Model::TxEnable, &Model::TxEnableChanged));
    items.push_back(portSwitch(p, "10", &Model::RxEnable, &Model::RxEnableChanged));
    items.push_back(portSwitch(p, "14", &Model::FDup, &Model::FDupChanged));
    items.push_back(portSwitch(p, "12", &Model::PLAccess, &Model::PLAccessChanged));
    items.push_back(portSwitch(p, "16", &Model::DTMFEnable, &Model::DTMFEnableChanged));
    items.push_back(portSwitch(p, "17", &Model::DTMFNeedPL, &Model::DTMFNeedPLChanged));
    items.push_back(portSwitch(p, "21", &Model::DTMFMute, &Model::DTMFMuteChanged));
    items.push_back(portSwitch(p, "13", &Model::DTMFCovertone, &Model::DTMFCovertoneChanged));
    items.push_back(portSwitch(p, "19", &Model::MonMix, &Model::MonMixChanged));
    items.push_back(portSwitch(p, "15", &Model::Kerchunk, &Model::KerchunkChanged));
    items.push_back(portSwitch(p, "20", &Model::SpeechOverride, &Model::SpeechOverrideChanged));
    items.push_back(portSwitch(p, "18", &Model::SpeechIDOverride, &Model::SpeechIDOverrideChanged));
    items.push_back(portValue(p, "*2088", &Model::CTCSSCT, &Model::CTCSSCTChanged, Keying::OneKey));
    items.push_back(portValue(p, "*2089", &Model::CTCSSID, &Model::CTCSSIDChanged, Keying::OneKey));
    items.push_back(portValue(p, "*2111", &Model::TailMessageNum, &Model::TailMessageNumChanged, Keying::OneKey));
    // The three tail-message macros of the port, one line each: p + "*2110" + t + macro.
    {
        UploadItem it = flagged(&M.MessageNumChanged[p], p);
        // All three lines hang on the port's one flag, so a change of one macro number resends the
        // three.
        it.commands = [p] {
            QList<Command> out;
            for (int t = 1; t <= 3; ++t)
                out << Command{num(p), {fixed("*2110"), oneKey(num(t)), keys(messageNumbers(p)[t])}, 0};
            return out;
        };
        items.push_back(std::move(it));
    }
    items.push_back(portValue(p, "*2112", &Model::TailCounter, &Model::TailCounterChanged));
    items.push_back(portValue(p, "*1021", &Model::PLEncodePolarity, &Model::PLEncodePolarityChanged));
    // COS closure: the port digit once, then "22" and the value.
    {
        const QString* v = &M.COSClose[p];
        items.push_back(single(&M.COSCloseChanged[p], p, [=] {
            return Command{num(p), {fixed("22"), oneKey(*v)}, 0};
        }));
    }
    return items;
}

std::vector<UploadItem> ControllerItems() {
    std::vector<UploadItem> items;
    items.reserve(845);

    // General timers: the macro line goes only after the timer line was accepted.
    for (int i = 1; i <= 3; ++i) {
        UploadItem it = flagged(&M.GeneralTimerChanged[i]);
        // i is captured by value, because the loop is over by the time the commands are built.
        it.commands = [i] {
            return QList<Command>{general("*1017", {oneKey(num(i)), keys(M.GeneralTimer[i])}),
                                  general("*2092", {oneKey(num(i)), keys(M.GeneralTimerMacro[i])})};
        };
        // Only a refused timer line keeps the flag; a refused macro line, at index 1, does not.
        // With stopBetween an interrupt can also take effect between the two.
        it.keptThrough = 1;
        it.stopBetween = true;
        items.push_back(std::move(it));
    }
    items.push_back(scalar("*1004", &M.FanTime, &M.FanTimeChanged));
    items.push_back(scalar("*2119", &M.FanSelect, &M.FanSelectChanged));
    items.push_back(scalar("*1022", &M.XmtDelay, &M.XmtDelayChanged));
    items.push_back(scalar("*2051", &M.TimeoutLink, &M.TimeoutLinkChanged, Keying::Keys, 0));

    addCourtesySegments(items);

    // User DTMF regenerate: three items under one flag, which falls after the third.
    {
        // The rows are local, but scalar() copies the pointers out of them, and these lead to
        // literals and to the model, so the items outlive the table.
        const struct { const char* command; const QString* value; int quoteSkip; } regen[] = {
            {"*2104", &M.CommandPrefix, 1}, {"*2117", &M.DTMFPort, 0}, {"*2118", &M.DTMFSpeech, 0}};
        for (int r = 0; r < 3; ++r) {
            UploadItem it = scalar(regen[r].command, regen[r].value, &M.DTMFRegenChanged, Keying::Keys, regen[r].quoteSkip);
            if (r == 0) it.name = QStringLiteral("The user DTMF regenerate prefix");
            // Were the flag lowered after the first or second item, the gate of the next one would
            // find it down and a changes-only upload would leave the rest unsent.
            it.clearsFlag = (r == 2);
            items.push_back(std::move(it));
        }
    }
    items.push_back(named(scalar("*2061", &M.APPrefix, &M.APPrefixChanged), QStringLiteral("The autopatch prefix")));
    items.push_back(named(scalar("*2063", &M.AnswerCode, &M.AnswerCodeChanged), QStringLiteral("The answer code")));
    for (int i = 1; i <= 200; ++i) {
        UploadItem it = single(&M.AutoDialChanged[i], 0, [i] {
            // Three digits because the entries run to 200. An empty entry 7 goes out as
            // 1*21150070, so clearing an entry in the model also reaches the controller.
            return general("*2115", {keys(ThreeDigits(i)), keys(entryOrZero(M.AutoDial[i]))});
        });
        it.pauseAfterReplyMs = 100;
        it.name = QStringLiteral("Autodial %1").arg(i);
        items.push_back(std::move(it));
    }
    for (int i = 1; i <= 100; ++i) {
        UploadItem it = single(&M.TollRestrictChanged[i], 0, [i] {
            return general("*2062", {keys(ThreeDigits(i)), keys(entryOrZero(M.TollRestrict[i]))});
        });
        it.pauseAfterReplyMs = 100;
        it.name = QStringLiteral("Toll restriction %1").arg(i);
        items.push_back(std::move(it));
    }
    items.push_back(scalar("*1025", &M.RingNumber, &M.RingNumberChanged));
    items.push_back(scalar("*1024", &M.APTimeOut, &M.APTimeOutChanged));
    items.push_back(scalar("*2116", &M.EnablePatch, &M.EnablePatchChanged));
    items.push_back(scalar("270", &M.PatchMute, &M.PatchMuteChanged, Keying::Keys, 0));
    items.push_back(named(scalar("*2093", &M.DTMFTestPrefix, &M.DTMFTestPrefixChanged),
                          QStringLiteral("The DTMF pad test prefix")));
    items.push_back(named(scalar("*2108", &M.PreAccessPrefix, &M.PreAccessPrefixChanged),
                          QStringLiteral("The pre-access code")));
    items.push_back(named(scalar("*2109", &M.PreProgramPrefix, &M.PreProgramPrefixChanged),
                          QStringLiteral("The pre-program code")));
    items.push_back(scalar("*4009", &M.MacroSubset, &M.MacroSubsetChanged));
    items.push_back(scalar("280", &M.MacroSubsetEnable, &M.MacroSubsetEnableChanged, Keying::Keys, 0));
    items.push_back(scalar("*2090", &M.DTMFMuteDigitSelect, &M.DTMFMuteDigitSelectChanged));

    for (int i = 1; i <= 20; ++i)
        items.push_back(single(&M.SetpointChanged[i], 0, [i] {
            // The fields follow each other without separators, so each must have its full width.
            // Setpoint 4 with week "2", day "3", monthly "1", hour "254", minutes "30" and macro
            // "25" gives 1*400104230A3025.
            return general("*4001", {keys(TwoDigits(i)), keys(SchedulerDay(i)), keys(SchedulerHour(i)),
                                     keys(M.Minutes[i]), keys(M.MacroToRun[i])});
        }));
    items.push_back(scalar("*5102", &M.SayYear, &M.SayYearChanged, Keying::OneKey));
    items.push_back(scalar("*5103", &M.TwentyFour, &M.TwentyFourChanged, Keying::OneKey));
    items.push_back(scalar("*5104", &M.SayHour, &M.SayHourChanged, Keying::OneKey));
    items.push_back(single(&M.ClockCorrectionChanged, 0, [] { return general("*5105", {keys(ClockCorrectionValue())}); }));

    for (int m = 1; m <= 8; ++m)
        items.push_back(single(&M.AnalogChanged[m], 0, [m] {
            // The asterisks end each value, so the readings may differ in length.
            return general("*2064", {oneKey(num(m)), fixed("*"), oneKey(M.Meter[m]), fixed("*"), keys(M.RealLow[m]),
                                     fixed("*"), keys(M.MeterLow[m]), fixed("*"), keys(M.RealHigh[m]), fixed("*"),
                                     keys(M.MeterHigh[m]), fixed("*")});
        }));
    // The reference voltage has no flag of its own name: it uses entry 9 of the array whose
    // entries 1 to 8 belong to the meters.
    items.push_back(scalar("*2065", &M.Vref, &M.AnalogChanged[9]));

    // Meter alarms: the enable line goes only after the alarm line was accepted.
    for (int a = 1; a <= 10; ++a) {
        UploadItem it = flagged(&M.MeterAlarmChanged[a]);
        // The alarm number goes unpadded in the first line, where an asterisk ends it, but as two
        // digits in the second, which has none. Alarm 3 with type "0" ends with 11600030, which
        // switches it off.
        it.commands = [a] {
            return QList<Command>{
                general("*2066", {keys(num(a)), fixed("*"), oneKey(M.MeterNum[a]), fixed("*"),
                                  oneKey(M.MeterAlarmType[a]), fixed("*"), keys(M.MeterSetPoint[a]), fixed("*"),
                                  keys(M.MeterMacro[a]), fixed("*")}),
                general("1600", {keys(TwoDigits(a)), oneKey(MeterAlarmEnable(a) ? "1" : "0")})};
        };
        it.keptThrough = 1;
        it.stopBetween = true;
        items.push_back(std::move(it));
    }

    {
        UploadItem it = flagged(&M.RadioTypeChanged);
        // Both lines hang on one flag, and without stopBetween there is no interrupt test between
        // them.
        it.commands = [] {
            return QList<Command>{general("*2083", {oneKey(M.RadioType)}, 0),
                                  general("*2084", {oneKey(M.YaesuType)}, 0)};
        };
        items.push_back(std::move(it));
    }
    // Stands before the memories because their lines are addressed with this prefix; a new prefix
    // has to reach the controller first.
    items.push_back(named(single(&M.RemoteBasePrefixChanged, 0, [] {
        Field prefix = keys(M.RemoteBasePrefix);
        prefix.trimForRadio = true;
        return general("*2060", {prefix});
    }), QStringLiteral("The remote base prefix")));
    addRemoteMemories(items);

    for (int m = 1; m <= 40; ++m)
        addMacro(items, m, &M.Macro[m], &M.MacroChanged[m], &M.MacroCode[m], &M.MacroCodeChanged[m]);
    // The short macros continue the numbering of the 40 long ones: short macro 1 is macro 41,
    // short macro 50 is macro 90.
    for (int s = 1; s <= 50; ++s)
        addMacro(items, s + 40, &M.ShortMacro[s], &M.ShortMacroChanged[s], &M.ShortMacroCode[s],
                 &M.ShortMacroCodeChanged[s]);
    // Uses the joint numbering 1 to 90, so entry 41 belongs to the first short macro.
    for (int m = 1; m <= 90; ++m)
        items.push_back(single(&M.PortToAllowChanged[m], 0, [m] {
            return general("*4005", {keys(TwoDigits(m)), keys(M.PortToAllow[m])});
        }));

    // Logic alarms: a macro number "0" is not sent and keeps its flag.
    for (int j = 1; j <= 5; ++j) {
        const struct { const char* command; const QString* value; bool* flag; } macros[] = {
            {"*2101", &M.AlarmLowMacroNum[j], &M.AlarmLowMacroNumChanged[j]},
            {"*2102", &M.AlarmHighMacroNum[j], &M.AlarmHighMacroNumChanged[j]}};
        for (const auto& mac : macros) {
            const QString* v = mac.value;
            const char* command = mac.command;
            UploadItem it = single(mac.flag, 0, [=] { return general(command, {oneKey(num(j)), keys(*v)}); });
            // This test applies besides the gate, so even a complete upload passes over a "0".
            it.sendable = [v] { return *v != QLatin1String("0"); };
            items.push_back(std::move(it));
        }
        items.push_back(single(&M.AlarmChanged[j], 0, [j] {
            // The alarm number comes before the fixed 91: alarm 2 with value "1" gives 12911.
            return Command{QStringLiteral("1"), {oneKey(num(j)), fixed("91"), oneKey(M.Alarm[j])}, 1};
        }));
    }

    for (int i = 1; i <= 40; ++i) {
        UploadItem it = single(&M.MessageMacroChanged[i], 0, [i] {
            // With the vocabulary code 124 for "HELLO", message 7 gives 1*210307124.
            return general("*2103", {keys(TwoDigits(i)), keys(fVoiceCodes(M.MessageMacro[i]))});
        });
        // The marker text encodes to nothing, so without this test an empty message would go out
        // as a bare number. Unlike an empty macro it is not erased on the controller, and its flag
        // stays up.
        it.sendable = [i] { return M.MessageMacro[i] != kNoneStored; };
        items.push_back(std::move(it));
    }
    for (int i = 1; i <= 20; ++i) {
        UploadItem it = single(&M.DTMFChanged[i], 0, [i] {
            return general("*2105", {keys(TwoDigits(i)), keys(withoutBlanks(M.DTMF[i]))});
        });
        // Has to be tested before the text is used: the blanks are removed without a look at the
        // content, so the marker itself would otherwise be taken for digits.
        it.sendable = [i] { return M.DTMF[i] != kNoneStored; };
        it.name = QStringLiteral("DTMF memory %1").arg(i);
        items.push_back(std::move(it));
    }
    items.push_back(scalar("*2106", &M.DTMFDur, &M.DTMFDurChanged));
    items.push_back(scalar("*2107", &M.DTMFDelay, &M.DTMFDelayChanged));
    items.push_back(scalar("*2091", &M.AllowTerminatorSpeech, &M.AllowTerminatorSpeechChanged, Keying::OneKey));
    return items;
}

} // namespace tlx
