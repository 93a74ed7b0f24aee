#pragma once
// The one process-wide settings model. Every controller setting is held as the text its DAT key
// stores and is named after that key; arrays are indexed from 1 (see Indexed.h). Subsystems read
// and write the members directly: M.HangTime[2], M.Tone5(3, 7), M.HangTimeChanged[2] = true.
#include "model/Indexed.h"
#include <cstdint>

namespace tlx {

struct Model {
    // [Version]
    Text FirmwareVersion;

    // [Timers] (index = port unless noted)
    PortTexts HangTime, TimeOut, IIDTime, PIDTime, InActiveTime, InActivityMacro, DTMFTime,
        CTCSSTime, KerchunkTime, IDSpeakTime, AnnounceTime;
    Texts<3> AuxTime;  // by aux audio timer
    Text FanTime, FanSelect, XmtDelay, TimeoutLink;
    PortFlags HangTimeChanged, TimeOutChanged, IIDTimeChanged, PIDTimeChanged, InActiveTimeChanged,
        InActivityMacroChanged, DTMFTimeChanged, CTCSSTimeChanged, KerchunkTimeChanged,
        IDSpeakTimeChanged, AnnounceTimeChanged;
    Flags<3> AuxTimeChanged;
    bool FanTimeChanged = false, FanSelectChanged = false, XmtDelayChanged = false,
         TimeoutLinkChanged = false;

    // [Alarms]
    Texts<3> GeneralTimer, GeneralTimerMacro;  // by general timer
    Texts<5> AlarmLowMacroNum, AlarmHighMacroNum;  // by logic alarm
    Flags<3> GeneralTimerChanged;  // one flag for timer and macro
    Flags<5> AlarmLowMacroNumChanged, AlarmHighMacroNumChanged;

    // [PortSwitches], logic alarm enables
    Texts<5> Alarm;
    Flags<5> AlarmChanged;

    // [Scheduler] (index = setpoint)
    Texts<20> DOW, Monthly, Week, Hours, Minutes, MacroToRun;
    Text TwentyFour, SayHour, SayYear, ClockCorrection;
    Flags<20> SetpointChanged;  // covers the six values of a setpoint
    bool TwentyFourChanged = false, SayHourChanged = false, SayYearChanged = false,
         ClockCorrectionChanged = false;

    // [Analog]
    Texts<8> Meter, RealLow, MeterLow, RealHigh, MeterHigh;  // by channel
    Text Vref;
    Texts<10> MeterAlarmType, MeterNum, MeterSetPoint, MeterMacro;  // by meter alarm
    Flags<9> AnalogChanged;  // 1..8 a channel's five values, 9 Vref
    Flags<10> MeterAlarmChanged;
    Flags<10> MeterAlarmEnabled;  // no DAT key: true when MeterAlarmType(a) is not "0"

    // [Remote]
    Text RadioType, YaesuType, RemoteBasePrefix, ControlPort;
    Texts<10> FreqString, CTCSS, CTCSSMode, RadioMode;  // by memory
    bool RadioTypeChanged = false;  // one flag for RadioType and YaesuType
    bool RemoteBasePrefixChanged = false;
    bool RemoteMemoryChanged = false;  // one flag: every memory is sent

    // [ID] (index = port)
    PortTexts VoiceID1, VoiceID2, VoiceID3, CWID1, CWID2, CWSpeed, CWTone1, CWTone2, SpeechEnable;
    PortFlags VoiceID1Changed, VoiceID2Changed, VoiceID3Changed, CWID1Changed, CWID2Changed,
        CWSpeedChanged, CWTone1Changed, CWTone2Changed, SpeechEnableChanged;
    // No DAT key: how many words or characters of each identifier the controller's memory holds.
    PortTexts VoiceID1Length, VoiceID2Length, VoiceID3Length, CWID1Length, CWID2Length;

    // [IDExtras] (index = port)
    PortTexts ID1Extras, ID2Extras, ID3Extras;
    PortFlags ID1ExtrasChanged, ID2ExtrasChanged, ID3ExtrasChanged;

    // [Unlock]
    Text CommandPrefix, DTMFPort, DTMFSpeech;
    bool DTMFRegenChanged = false;  // one flag for the group of three
    PortTexts CurrentPortUnlock, NewPortUnlock;
    Text Lock, NewLock, Terminator, NewTerminator;
    PortFlags PortUnlockPending;
    bool LockPending = false, TerminatorPending = false;

    // [Autopatch]
    Text APPrefix, AnswerCode;
    Texts<200> AutoDial;
    Texts<100> TollRestrict;
    Text RingNumber, APTimeOut, EnablePatch, PatchMute;
    bool APPrefixChanged = false, AnswerCodeChanged = false;
    Flags<200> AutoDialChanged;
    Flags<100> TollRestrictChanged;
    bool RingNumberChanged = false, APTimeOutChanged = false, EnablePatchChanged = false,
         PatchMuteChanged = false;

    // [PadTest] [PreAccess] [PreProgram] [MacroSubset] [DTMFMuteDigitSelect]
    Text DTMFTestPrefix, PreAccessPrefix, PreProgramPrefix, MacroSubset, MacroSubsetEnable,
        DTMFMuteDigitSelect;
    bool DTMFTestPrefixChanged = false, PreAccessPrefixChanged = false,
         PreProgramPrefixChanged = false, MacroSubsetChanged = false,
         MacroSubsetEnableChanged = false, DTMFMuteDigitSelectChanged = false;

    // [Macros]: long macros 1..40, short macros 41..90 (ShortMacro index = macro number - 40)
    Texts<40> Macro, MacroCode;
    Texts<50> ShortMacro, ShortMacroCode;
    Texts<90> PortToAllow;
    Flags<40> MacroChanged, MacroCodeChanged;
    Flags<50> ShortMacroChanged, ShortMacroCodeChanged;
    Flags<90> PortToAllowChanged;

    // [MessageMacros]
    Texts<40> MessageMacro;
    Flags<40> MessageMacroChanged;

    // [Courtesy] (port, tone)
    ToneTexts Delay1, Delay2, Delay3, Delay4, Dur1, Dur2, Dur3, Dur4,
        Tone1, Tone2, Tone3, Tone4, Tone5, Tone6, Tone7, Tone8;
    ToneFlags Seg1Changed, Seg2Changed, Seg3Changed, Seg4Changed;

    // [DTMF]
    Texts<20> DTMF;
    Text DTMFDur, DTMFDelay;
    Flags<20> DTMFChanged;
    bool DTMFDurChanged = false, DTMFDelayChanged = false;

    // [PortSwitches] (index = port)
    PortTexts TxEnable, RxEnable, FDup, DisableTimeout, SpeechOverride, SpeechIDOverride, PLAccess,
        DTMFEnable, DTMFNeedPL, DTMFMute, DTMFCovertone, MonMix, Kerchunk, CTCSSID, CTCSSCT,
        TailMessageNum, TailCounter, PLEncodePolarity, COSClose;
    Texts<3> P1MessageNum, P2MessageNum, P3MessageNum;  // by tail message 1..3
    Text AllowTerminatorSpeech;
    PortFlags TxEnableChanged, RxEnableChanged, FDupChanged, DisableTimeoutChanged,
        SpeechOverrideChanged, SpeechIDOverrideChanged, PLAccessChanged, DTMFEnableChanged,
        DTMFNeedPLChanged, DTMFMuteChanged, DTMFCovertoneChanged, MonMixChanged, KerchunkChanged,
        CTCSSIDChanged, CTCSSCTChanged, TailMessageNumChanged, TailCounterChanged,
        PLEncodePolarityChanged, COSCloseChanged;
    PortFlags MessageNumChanged;  // by port: covers that port's three PnMessageNum
    bool AllowTerminatorSpeechChanged = false;

    // [DVR]: filled by download and load, saved, never validated, edited, uploaded or cleared
    Texts<64> DVRSeconds;
    Texts<20> DVRTracks, DVRRowsUsed;

    // Edit states of the eleven feature windows: -1 nothing unapplied, 0 a list/check/option,
    // n text field n edited last.
    int16_t TimersUnapplied = -1, CourtesyUnapplied = -1, MacrosUnapplied = -1,
            SchedulerUnapplied = -1, AnalogUnapplied = -1, IDUnapplied = -1,
            MessageMacrosUnapplied = -1, DTMFUnapplied = -1, AlarmsRemoteUnapplied = -1,
            SpecialCodesUnapplied = -1, PortSwitchesUnapplied = -1;

    // File and program state
    Text CurrentDatFile, LastVQFile, FirmwarePrefix, TLXVersion, ErrorLogFile;
    bool FileSaved = false, DatLoaded = false, FromDownload = false, HasRTC = false,
         DatErrorsLogged = false, DatWarningsLogged = false, ShowUnlockAfterLoad = false,
         SpecialCodesTouched = false;

    // Link settings (tlx.ini)
    int16_t ComPort = 0, DTMFComPort = 0, WhichSend = 0;
    int32_t SerialDelay = 0, InterdigitDelay = 0, TxTemp = 0;

    // Link and transfer state
    bool PortError = false, CommError = false, DownloadCancel = false, UploadInterrupted = false;
    Text LastCommand;
    int16_t SerialTicks = 0, SerialTicks2 = 0;

    bool operator==(const Model&) const = default;
};

// The process-wide instance.
extern Model M;

// Returns the model to its cleared state before a load or a download (keeps the DVR values,
// the file names, the link settings and the other state the cleared state leaves alone).
void ClearAllSettings();

} // namespace tlx
