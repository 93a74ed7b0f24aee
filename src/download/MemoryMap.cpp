/*
 * Lays out the memory image as a table of rows, each giving a byte range, the rule that converts
 * it and, where a value is kept, a function returning a reference to the setting in the shared
 * model M. The decoder walks the rows in table order and writes through those references. That
 * order matters: the identifier rows take their code counts from settings that earlier rows have
 * filled.
 */
#include "download/MemoryMap.h"
#include "model/Model.h"

namespace tlx {

namespace {

// The unary plus turns the captureless lambda into a plain function pointer. The index is ignored
// because these rows have a count of 1.
#define ONE(name) +[](int) -> QString& { return M.name; }
// The decoder's index runs from 1 to count and is used unshifted, so element 0 is never filled
// through it.
#define ARR(name) +[](int i) -> QString& { return M.name[i]; }
// Courtesy-tone blocks: port outer, tone inner (port 1's ten tones first).
#define TONES(name) +[](int i) -> QString& { return M.name((i - 1) / 10 + 1, (i - 1) % 10 + 1); }

#define FIELD(first, rule, name) {first, 1, 1, EramRule::rule, #name, ONE(name)}
// One setting spread over width bytes. Under Characters or Prefix the last byte never adds a
// character, so a width of 6 yields at most five.
#define CHARS(first, width, rule, name) {first, 1, width, EramRule::rule, #name, ONE(name)}
// Element i starts at first + (i - 1) * width: RUN(40, 3, 2, ...) reads bytes 40, 42 and 44, each
// with the byte after it.
#define RUN(first, count, width, rule, name) {first, count, width, EramRule::rule, #name, ARR(name)}
// One identifier per port. The length setting says how many codes to keep; a count of 0 or an
// empty one gives an empty text.
#define IDENT(first, width, rule, name, length) \
    {first, 3, width, EramRule::rule, #name, ARR(name), ARR(length)}
// Thirty two-byte words take 60 bytes, hence the step of 60 between blocks. In the block at 750,
// index 11 is port 2, tone 1, at byte 770.
#define TONE_BLOCK(first, name) {first, 30, 2, EramRule::Word, #name, TONES(name)}
// Both ends are inclusive: 272 to 361 is 90 bytes. There is no accessor, so the rule must return
// before asking for a slot.
#define UNUSED(first, last) {first, 1, (last) - (first) + 1, EramRule::Unused, ""}

// Identifier extras lie port by port: ID1Extras(1), ID2Extras(1), ID3Extras(1), then port 2, 3.
QString& idExtras(int i) {
    // Index 5 gives port 2 and remainder 1, so ID2Extras[2], read from byte 2503. A byte of 255
    // leaves the setting as it was.
    const int port = (i - 1) / 3 + 1;
    switch ((i - 1) % 3) {
    case 0: return M.ID1Extras[port];
    case 1: return M.ID2Extras[port];
    default: return M.ID3Extras[port];
    }
}

// The rows join without gap or overlap from byte 0 to 4095, so a changed width or count must be
// balanced in its neighbours. The decoder indexes the image without a range check, so no row may
// reach past the end. Keep the length rows at 124 to 138 ahead of the identifiers at 362, or codes
// would be cut by a stale count.
const EramRow kRows[] = {
    // Port settings, unlock codes, identifier parameters, alarms, analog channels
    CHARS(0, 4, PreAccess, PreAccessPrefix),
    CHARS(4, 6, Characters, DTMFTestPrefix),
    RUN(10, 3, 1, Text, GeneralTimerMacro),
    UNUSED(13, 14),
    FIELD(15, SayHour, SayHour),
    RUN(16, 3, 1, Text, HangTime),
    RUN(19, 3, 1, Text, IIDTime),
    RUN(22, 3, 1, Text, PIDTime),
    RUN(25, 3, 1, Text, TxEnable),
    RUN(28, 3, 1, Text, DTMFCovertone),
    RUN(31, 3, 2, PairSum, DTMFTime),
    RUN(37, 3, 1, Text, Kerchunk),
    RUN(40, 3, 2, Word, KerchunkTime),
    UNUSED(46, 46),
    RUN(47, 3, 1, Text, CTCSSID),
    RUN(50, 3, 1, Text, CTCSSCT),
    UNUSED(53, 55),
    FIELD(56, Text, TimeoutLink),
    CHARS(57, 2, Word, XmtDelay),
    RUN(59, 3, 1, Text255Empty, PLEncodePolarity),
    CHARS(62, 5, Characters, MacroSubset),
    UNUSED(67, 72),
    RUN(73, 3, 1, Text, DTMFEnable),
    RUN(76, 3, 1, Text, DTMFNeedPL),
    RUN(79, 3, 9, Characters, CurrentPortUnlock),
    RUN(106, 3, 1, Number255Zero, SpeechIDOverride),
    RUN(109, 3, 2, Word, CWTone1),
    RUN(115, 3, 2, Word0Padded, CWTone2),
    RUN(121, 3, 1, Text, CWSpeed),
    RUN(124, 3, 1, Number, CWID1Length),
    RUN(127, 3, 1, Number, CWID2Length),
    RUN(130, 3, 1, Number, VoiceID1Length),
    RUN(133, 3, 1, Number, VoiceID2Length),
    RUN(136, 3, 1, Number, VoiceID3Length),
    RUN(139, 3, 1, Text, PLAccess),
    RUN(142, 3, 1, Text, MonMix),
    RUN(145, 3, 2, Word, AuxTime),
    RUN(151, 3, 1, InActiveTime, InActiveTime),  // also sets DisableTimeout
    UNUSED(154, 156),                            // DisableTimeout comes from InActiveTime
    RUN(157, 3, 1, Text, SpeechOverride),
    RUN(160, 3, 1, Text, CTCSSTime),
    RUN(163, 3, 1, Text, FDup),
    RUN(166, 3, 2, Word, TimeOut),
    RUN(172, 3, 1, Text, DTMFMute),
    RUN(175, 5, 1, Text, Alarm),
    RUN(180, 5, 1, Text, AlarmLowMacroNum),
    RUN(185, 5, 1, Text, AlarmHighMacroNum),
    CHARS(190, 2, Word, Vref),
    RUN(192, 8, 2, MeterType, Meter),
    RUN(208, 8, 2, ScalingWord, RealLow),
    RUN(224, 8, 2, ScalingWord, MeterLow),
    RUN(240, 8, 2, ScalingWord, RealHigh),
    RUN(256, 8, 2, ScalingWord, MeterHigh),
    UNUSED(272, 361),  // five runs the meter alarms are not filled from

    // Identifiers, schedule, courtesy tones, DTMF memories
    IDENT(362, 15, CWCodeList, CWID1, CWID1Length),
    IDENT(407, 15, CWCodeList, CWID2, CWID2Length),
    IDENT(452, 22, VoiceCodeList, VoiceID1, VoiceID1Length),
    IDENT(518, 22, VoiceCodeList, VoiceID2, VoiceID2Length),
    IDENT(584, 22, VoiceCodeList, VoiceID3, VoiceID3Length),
    RUN(650, 20, 1, Day, DOW),  // also Week and Monthly
    RUN(670, 20, 1, Hour, Hours),
    RUN(690, 20, 1, Minute, Minutes),
    RUN(710, 20, 1, MacroNumber, MacroToRun),
    UNUSED(730, 749),
    TONE_BLOCK(750, Tone1),
    TONE_BLOCK(810, Tone2),
    TONE_BLOCK(870, Tone3),
    TONE_BLOCK(930, Tone4),
    TONE_BLOCK(990, Tone5),
    TONE_BLOCK(1050, Tone6),
    TONE_BLOCK(1110, Tone7),
    TONE_BLOCK(1170, Tone8),
    TONE_BLOCK(1230, Delay1),
    TONE_BLOCK(1290, Delay2),
    TONE_BLOCK(1350, Delay3),
    TONE_BLOCK(1410, Delay4),
    TONE_BLOCK(1470, Dur1),
    TONE_BLOCK(1530, Dur2),
    TONE_BLOCK(1590, Dur3),
    TONE_BLOCK(1650, Dur4),
    FIELD(1710, Text, RadioType),
    FIELD(1711, Text, YaesuType),
    FIELD(1712, Text, FanTime),
    CHARS(1713, 7, Prefix, CommandPrefix),
    FIELD(1720, Text, TwentyFour),
    FIELD(1721, Text, FanSelect),
    FIELD(1722, Text255Empty, DTMFDur),
    FIELD(1723, Text, DTMFDelay),
    RUN(1724, 20, 11, DTMFMemory, DTMF),
    RUN(1944, 64, 1, Text, DVRSeconds),
    RUN(2008, 20, 1, Text, DVRTracks),
    RUN(2028, 20, 2, Word, DVRRowsUsed),
    FIELD(2068, Trimmed, ControlPort),
    FIELD(2069, Trimmed, AllowTerminatorSpeech),
    RUN(2070, 10, 1, Text, RadioMode),
    RUN(2080, 3, 2, InActivityMacro, InActivityMacro),
    FIELD(2086, Text, EnablePatch),
    FIELD(2087, Text, PatchMute),
    RUN(2088, 3, 2, Word, GeneralTimer),
    {2094, 1, 5, EramRule::UnusedChars, ""},

    // Message macros, macros, codes, remote-base memories
    RUN(2099, 40, 10, WordList, MessageMacro),
    {2499, 9, 1, EramRule::IDExtras, "ID1Extras/ID2Extras/ID3Extras", &idExtras},
    RUN(2508, 40, 16, FunctionList, Macro),
    RUN(3148, 40, 5, KeyCode, MacroCode),
    RUN(3348, 50, 5, FunctionList, ShortMacro),
    RUN(3598, 50, 5, KeyCode, ShortMacroCode),
    RUN(3848, 90, 1, Text, PortToAllow),
    RUN(3938, 3, 2, Word, IDSpeakTime),
    RUN(3944, 3, 1, Text, SpeechEnable),
    FIELD(3947, Text, MacroSubsetEnable),
    CHARS(3948, 6, Prefix, RemoteBasePrefix),
    CHARS(3954, 5, Characters, Lock),
    CHARS(3959, 2, Characters, Terminator),
    CHARS(3961, 2, Word, ClockCorrection),
    FIELD(3963, Text, SayYear),
    RUN(3964, 3, 1, Text, P1MessageNum),
    RUN(3967, 3, 1, Text, P2MessageNum),
    RUN(3970, 3, 1, Text, P3MessageNum),
    RUN(3973, 3, 1, Text, TailMessageNum),
    RUN(3976, 3, 2, Word, AnnounceTime),
    RUN(3982, 3, 1, Text, TailCounter),
    RUN(3985, 10, 8, Frequency, FreqString),
    RUN(4065, 10, 1, Text, CTCSS),
    RUN(4075, 10, 1, Text, CTCSSMode),
    FIELD(4085, Text, DTMFPort),
    FIELD(4086, Text, DTMFSpeech),
    UNUSED(4087, 4089),
    CHARS(4090, 6, Characters, APPrefix),
};

} // namespace

// The span only points at the static table, so it stays valid for callers and copies nothing.
std::span<const EramRow> EramMap() { return kRows; }

} // namespace tlx
