// The key registry against the DAT format's key table, and ClearAllSettings on a full model.
#include "model/Model.h"
#include "model/Registry.h"
#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

using namespace tlx;

namespace {

// The writer's steps as the format describes them: a loop ("-" once, "iN" for i = 1..N, "tp" for
// tone 1..10 and port 1..3 within it, "each" one name after the other), then Section:Name items;
// a name without a section stays in the section named before it.
const char* const kFormatSteps[] = {
    "- Version:TLXVersion FirmwareVersion HasRTC",
    "i3 Timers:HangTime TimeOut IIDTime PIDTime InActiveTime InActivityMacro DTMFTime CTCSSTime KerchunkTime "
    "IDSpeakTime AnnounceTime",
    "i3 Timers:AuxTime",
    "i3 Alarms:GeneralTimer GeneralTimerMacro",
    "- Timers:FanTime FanSelect XmtDelay TimeoutLink",
    "i5 Alarms:AlarmLowMacroNum AlarmHighMacroNum PortSwitches:Alarm",
    "i20 Scheduler:DOW Monthly Week Hours Minutes MacroToRun",
    "- Scheduler:TwentyFour SayHour SayYear ClockCorrection",
    "i8 Analog:Meter RealLow MeterLow RealHigh MeterHigh",
    "- Analog:Vref",
    "i10 Analog:MeterAlarmType MeterNum MeterSetPoint MeterMacro",
    "- Remote:RadioType YaesuType RemoteBasePrefix ControlPort",
    "i10 Remote:FreqString CTCSS CTCSSMode RadioMode",
    "i3 ID:VoiceID1 VoiceID2 VoiceID3 CWID1 CWID2 CWSpeed CWTone1 CWTone2 SpeechEnable IDExtras:ID1Extras "
    "ID2Extras ID3Extras",
    "- Unlock:CommandPrefix DTMFPort DTMFSpeech",
    "- Autopatch:APPrefix AnswerCode",
    "i200 Autopatch:AutoDial",
    "i100 Autopatch:TollRestrict",
    "- Autopatch:RingNumber APTimeOut EnablePatch PatchMute",
    "- PadTest:DTMFTestPrefix PreAccess:PreAccessPrefix PreProgram:PreProgramPrefix MacroSubset:MacroSubset "
    "MacroSubsetEnable DTMFMuteDigitSelect:DTMFMuteDigitSelect",
    "i40 Macros:Macro MacroCode",
    "i50 Macros:ShortMacro ShortMacroCode",
    "i90 Macros:PortToAllow",
    "i40 MessageMacros:MessageMacro",
    "tp Courtesy:Delay1 Delay2 Delay3 Delay4 Dur1 Dur2 Dur3 Dur4 Tone1 Tone2 Tone3 Tone4 Tone5 Tone6 Tone7 Tone8",
    "i20 DTMF:DTMF",
    "- DTMF:DTMFDur DTMFDelay",
    "i3 PortSwitches:TxEnable RxEnable FDup DisableTimeout SpeechOverride SpeechIDOverride PLAccess DTMFEnable "
    "DTMFNeedPL DTMFMute DTMFCovertone MonMix Kerchunk CTCSSID CTCSSCT TailMessageNum P1MessageNum P2MessageNum "
    "P3MessageNum TailCounter PLEncodePolarity COSClose",
    "- PortSwitches:AllowTerminatorSpeech",
    "each DVR:DVRSeconds=64 DVRTracks=20 DVRRowsUsed=20",
    "i3 Unlock:CurrentPortUnlock NewPortUnlock",
    "- Unlock:Lock NewLock Terminator NewTerminator",
};

// Expands the step table into "Section|Key" strings in writer order. Within a loop the names vary
// fastest: a step with two names gives both for i = 1 before either for i = 2. It doesn't use
// DatKeys(), so the comparison below has two independent sides.
QStringList expectedKeys() {
    QStringList out;
    for (const char* step : kFormatSteps) {
        QStringList words = QString::fromLatin1(step).split(' ');
        const QString loop = words.takeFirst();
        QList<QPair<QString, QString>> items;  // section, name
        QString section;
        for (QString w : words) {
            // A section holds until the next prefix, so a step may change section midway: "i5
            // Alarms:AlarmLowMacroNum AlarmHighMacroNum PortSwitches:Alarm" puts two names under
            // Alarms and the third under PortSwitches. The section is read before w is cut to the
            // bare name; the other way round the prefix would be lost.
            if (w.contains(':')) { section = w.section(':', 0, 0); w = w.section(':', 1); }
            items.append({section, w});
        }
        if (loop == "-") {
            for (const auto& [s, n] : items) out << s + "|" + n;
        } else if (loop.startsWith('i')) {
            const int n = loop.mid(1).toInt();
            for (int i = 1; i <= n; ++i)
                for (const auto& [s, name] : items) out << s + "|" + name + "(" + QString::number(i) + ")";
        } else if (loop == "tp") {
            // Tone is the outer loop and port the inner one, so P1Delay1(1) to P1Tone8(1) are
            // followed by P2Delay1(1), not by P1Delay1(2). With 16 names that makes 10 x 3 x 16 =
            // 480 keys.
            for (int t = 1; t <= 10; ++t)
                for (int p = 1; p <= 3; ++p)
                    for (const auto& [s, name] : items)
                        out << s + "|P" + QString::number(p) + name + "(" + QString::number(t) + ")";
        } else {
            // Each name runs through its own range before the next one starts: DVRSeconds(1) to
            // DVRSeconds(64), then DVRTracks(1) to DVRTracks(20).
            for (const auto& [s, item] : items) {
                const QString name = item.section('=', 0, 0);
                const int n = item.section('=', 1).toInt();
                for (int i = 1; i <= n; ++i) out << s + "|" + name + "(" + QString::number(i) + ")";
            }
        }
    }
    return out;
}

TEST(Registry, HoldsTheFormatsKeysInWriterOrder) {
    QStringList actual;
    for (const DatKey& k : DatKeys()) actual << k.section + "|" + k.key;
    const QStringList expected = expectedKeys();
    // Both lists are held to a literal count, so a key dropped from table and registry alike still
    // fails. As ASSERTs they also stop the test before the loop below can index past the end of
    // the shorter list.
    ASSERT_EQ(expected.size(), 1657);
    ASSERT_EQ(actual.size(), 1657);
    for (int i = 0; i < expected.size(); ++i) ASSERT_EQ(actual[i], expected[i]) << "key " << i;
    // Two matching lists could share a repeated key; the set folds repeats together and would come
    // out smaller than 1657.
    EXPECT_EQ(QSet<QString>(actual.begin(), actual.end()).size(), 1657) << "no key twice";
}

TEST(Registry, HasTheTwentyOneSectionsAnd138KeyNames) {
    // The order is that of first use by the writer. Sections that later steps return to, such as
    // Timers and Unlock, are listed once.
    const std::vector<QString> expected = {
        "Version", "Timers", "Alarms", "PortSwitches", "Scheduler", "Analog", "Remote", "ID", "IDExtras", "Unlock",
        "Autopatch", "PadTest", "PreAccess", "PreProgram", "MacroSubset", "DTMFMuteDigitSelect", "Macros",
        "MessageMacros", "Courtesy", "DTMF", "DVR"};
    EXPECT_EQ(DatSections(), expected);
    EXPECT_EQ(DatSettings().size(), 138u);
    // Three names are written and never read back.
    QStringList notLoaded;
    for (const DatSetting& s : DatSettings()) if (!s.loaded) notLoaded << s.name;
    EXPECT_EQ(notLoaded, (QStringList{"TLXVersion", "HasRTC", "ControlPort"}));
}

TEST(Registry, EntriesReachTheModelMembersOfTheirNames) {
    Model m;
    // text() gives access to the model's own string, so assigning through the registry entry
    // changes the member. The index is the DAT index with no shift to zero: 2 reaches HangTime[2].
    FindDatSetting(u"HangTime")->text(m, 2) = "50";
    EXPECT_EQ(m.HangTime[2], "50");
    const DatSetting* tone = FindDatSetting(u"Tone5");
    // The registry takes tone first and port second, the model's accessor port first and tone
    // second. key(7, 3) is P3Tone5(7), and its text lands in Tone5(3, 7); the unequal numbers make
    // a swap visible.
    EXPECT_EQ(tone->key(7, 3), "P3Tone5(7)");
    tone->text(m, 7, 3) = "1200";
    EXPECT_EQ(m.Tone5(3, 7), "1200");
    FindDatSetting(u"FanTime")->text(m) = "10";
    EXPECT_EQ(m.FanTime, "10");

    // Group flags as the model describes them.
    *FindDatSetting(u"Minutes")->flag(m, 4) = true;
    EXPECT_TRUE(m.SetpointChanged[4]);
    *FindDatSetting(u"Vref")->flag(m) = true;
    // Vref has no index of its own, so the registry supplies the slot: 9, one past the eight
    // meters of the format table.
    EXPECT_TRUE(m.AnalogChanged[9]);
    *FindDatSetting(u"Dur3")->flag(m, 2, 1) = true;
    EXPECT_TRUE(m.Seg3Changed(1, 2));
    *FindDatSetting(u"Tone8")->flag(m, 10, 3) = true;
    // The number in a tone's name isn't its segment number: Tone8 marks segment 4, while Dur3
    // above marks segment 3.
    EXPECT_TRUE(m.Seg4Changed(3, 10));
    *FindDatSetting(u"P2MessageNum")->flag(m, 3) = true;
    // Here the slot comes from the digit in the name and not from the index: P2MessageNum(3) marks
    // slot 2.
    EXPECT_TRUE(m.MessageNumChanged[2]) << "one flag per port covers its three tail messages";
    *FindDatSetting(u"CTCSSMode")->flag(m, 7) = true;
    EXPECT_TRUE(m.RemoteMemoryChanged);
    *FindDatSetting(u"YaesuType")->flag(m) = true;
    EXPECT_TRUE(m.RadioTypeChanged);
    *FindDatSetting(u"DTMFSpeech")->flag(m) = true;
    EXPECT_TRUE(m.DTMFRegenChanged);
    *FindDatSetting(u"GeneralTimerMacro")->flag(m, 3) = true;
    EXPECT_TRUE(m.GeneralTimerChanged[3]);
    // Settings without an upload flag have a null flagRef, so code that walks the registry has to
    // test for null before it writes, as fillEverything does with the pointer from flag().
    for (const char* none : {"ControlPort", "DVRSeconds", "CurrentPortUnlock", "NewLock", "FirmwareVersion"})
        EXPECT_EQ(FindDatSetting(QString::fromLatin1(none))->flagRef, nullptr) << none;

    EXPECT_EQ(FindDatSetting(u"NoSuchKey"), nullptr);
    // Lookup ignores case in section and key, and the entry found carries the format's own
    // spelling.
    const DatKey* k = FindDatKey(u"timers", u"hangtime(3)");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->key, "HangTime(3)");
    EXPECT_EQ(FindDatKey(u"Alarms", u"HangTime(3)"), nullptr);
}

// A model as a loaded, edited file leaves it: every setting, flag and state set.
void fillEverything(Model& m) {
    // Going through the registry fills a newly added key without a change here. hasText() guards
    // keys that have no string behind them.
    for (const DatKey& k : DatKeys()) {
        if (k.hasText()) k.text(m) = "v";
        if (bool* f = k.flag(m)) *f = true;
    }
    // These members have no DAT key, so the loop above can't reach them.
    for (int p = 1; p <= 3; ++p) {
        m.VoiceID1Length[p] = m.VoiceID2Length[p] = m.VoiceID3Length[p] = "3";
        m.CWID1Length[p] = m.CWID2Length[p] = "4";
        m.PortUnlockPending[p] = true;
    }
    m.MeterAlarmEnabled.fill(true);
    m.LockPending = m.TerminatorPending = true;
    // The value 3 differs from the -1 expected after ClearAllSettings, so a counter it skips fails
    // the comparison.
    for (int16_t* e : {&m.TimersUnapplied, &m.CourtesyUnapplied, &m.MacrosUnapplied, &m.SchedulerUnapplied,
                       &m.AnalogUnapplied, &m.IDUnapplied, &m.MessageMacrosUnapplied, &m.DTMFUnapplied,
                       &m.AlarmsRemoteUnapplied, &m.SpecialCodesUnapplied, &m.PortSwitchesUnapplied})
        *e = 3;
    m.FirmwareVersion = "5201";
    m.DatLoaded = true;
    m.FileSaved = false;
    m.CurrentDatFile = "/home/op/site.dat";
    m.LastVQFile = "/home/op/last.dat";
    m.FromDownload = true;
    m.HasRTC = true;
    m.TLXVersion = "5.20";
    m.FirmwarePrefix = "52";
    m.ErrorLogFile = "/home/op/error.log";
    m.DatErrorsLogged = m.DatWarningsLogged = true;
    m.ShowUnlockAfterLoad = true;
    m.SpecialCodesTouched = true;
    m.ComPort = 2;
    m.DTMFComPort = 3;
    m.WhichSend = 1;
    m.SerialDelay = 40;
    m.InterdigitDelay = 50;
    m.TxTemp = 600;
    m.PortError = m.CommError = m.DownloadCancel = m.UploadInterrupted = true;
    m.LastCommand = "1*1001050";
    m.SerialTicks = 4;
    m.SerialTicks2 = 9;
}

TEST(ClearAllSettings, EmptiesAFullModelAndKeepsWhatTheClearedStateLeavesAlone) {
    fillEverything(M);
    // The ranges 1 to 64, 101 to 120 and 201 to 220 don't overlap, so a value names both its array
    // and its index.
    for (int i = 1; i <= 64; ++i) M.DVRSeconds[i] = QString::number(i);
    for (int i = 1; i <= 20; ++i) { M.DVRTracks[i] = QString::number(100 + i); M.DVRRowsUsed[i] = QString::number(200 + i); }
    ClearAllSettings();

    // Every setting with a DAT key is empty but the DVR values; every upload flag false.
    for (const DatKey& k : DatKeys()) {
        if (!k.hasText()) continue;
        if (k.section == "DVR" || k.key == "TLXVersion") EXPECT_FALSE(k.text(M).isEmpty()) << qPrintable(k.key);
        else EXPECT_TRUE(k.text(M).isEmpty()) << qPrintable(k.key);
        if (bool* f = k.flag(M)) EXPECT_FALSE(*f) << qPrintable(k.key);
    }
    EXPECT_EQ(M.DVRSeconds[64], "64");
    EXPECT_EQ(M.DVRTracks[1], "101");
    EXPECT_EQ(M.DVRRowsUsed[20], "220");

    // The rest, field by field.
    Model expected;  // every text empty, every flag false
    // Copied from M itself, so the comparison below can't find a difference in the DVR arrays; the
    // three checks above do that work.
    expected.DVRSeconds = M.DVRSeconds;
    expected.DVRTracks = M.DVRTracks;
    expected.DVRRowsUsed = M.DVRRowsUsed;
    for (int16_t* e : {&expected.TimersUnapplied, &expected.CourtesyUnapplied, &expected.MacrosUnapplied,
                       &expected.SchedulerUnapplied, &expected.AnalogUnapplied, &expected.IDUnapplied,
                       &expected.MessageMacrosUnapplied, &expected.DTMFUnapplied, &expected.AlarmsRemoteUnapplied,
                       &expected.SpecialCodesUnapplied, &expected.PortSwitchesUnapplied})
        *e = -1;
    expected.FileSaved = true;
    expected.DatLoaded = false;
    expected.FirmwareVersion = "";
    expected.CurrentDatFile = "/home/op/site.dat";
    expected.LastVQFile = "/home/op/last.dat";
    expected.FromDownload = true;
    expected.HasRTC = true;
    expected.TLXVersion = "5.20";
    expected.FirmwarePrefix = "52";
    expected.ErrorLogFile = "/home/op/error.log";
    expected.DatErrorsLogged = expected.DatWarningsLogged = true;
    expected.ShowUnlockAfterLoad = true;
    expected.SpecialCodesTouched = true;
    expected.ComPort = 2;
    expected.DTMFComPort = 3;
    expected.WhichSend = 1;
    expected.SerialDelay = 40;
    expected.InterdigitDelay = 50;
    expected.TxTemp = 600;
    expected.PortError = expected.CommError = expected.DownloadCancel = expected.UploadInterrupted = true;
    expected.LastCommand = "1*1001050";
    expected.SerialTicks = 4;
    expected.SerialTicks2 = 9;
    // A failure here doesn't say which field differs; the lines after it check a few members by
    // name.
    EXPECT_TRUE(M == expected);
    EXPECT_FALSE(M.DisableTimeoutChanged[2]);
    EXPECT_FALSE(M.MeterAlarmEnabled[10]);
    EXPECT_FALSE(M.PortUnlockPending[1]);
    EXPECT_TRUE(M.VoiceID2Length[3].isEmpty());
    EXPECT_EQ(M.PortSwitchesUnapplied, -1);
    // M is shared by the tests of this program, so values left in it would carry over into later
    // ones.
    M = Model{};
}

} // namespace
