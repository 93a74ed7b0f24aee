#!/usr/bin/env python3
"""Writes the loader's test files: a full valid DAT file, a file broken in every section and a
file missing every section, with the validation logs expected for the last two.

Run from this folder: python3 make_data.py. The expected entries are typed out here from the
loader rules' wording; they do not come from the program. In the expected logs "@DAT@" stands
for the loaded file's path, and the time is that of the tests' virtual clock."""

CRLF = "\r\n"
STARS = "*" * 42
HEADER = ["RESULTS OF dat EDIT/VALIDATION", "Load of file: @DAT@", "Initiated at: 20261227 1405"]


def entry(label, key, value, default, join=" not valid -- DAT item: ", rpre="Value received is '", rpost="'",
          dpre="Value has been defaulted to ", dpost=""):
    return f"{label}{join}{key}{CRLF}{rpre}{value}{rpost}{CRLF}{dpre}{default}{dpost}"


def A(label, key, value, default, **kw):
    return entry(label, key, value, default, **kw)


def B(label, key, value, default, **kw):
    kw.setdefault("dpre", "Defaulted to ")
    return entry(label, key, value, default, rpre="Value received was '", **kw)


def log_text(entries):
    out = CRLF.join(HEADER) + CRLF
    for e in entries:
        out += CRLF + STARS + CRLF + e + CRLF
    return out


# ---------------------------------------------------------------------------------------------
# A full valid file, in the writer's key order: (section, key, value).

def valid_keys():
    k = []
    add = lambda s, key, v: k.append((s, key, v))
    add("Version", "TLXVersion", "5.20")
    add("Version", "FirmwareVersion", "528")
    add("Version", "HasRTC", "0")
    for p in range(1, 4):
        for key, v in [("HangTime", str(40 + p)), ("TimeOut", "180"), ("IIDTime", "10"), ("PIDTime", str(5 * p)),
                       ("InActiveTime", "20"), ("InActivityMacro", "%02d" % (p + 6)), ("DTMFTime", "7"), ("CTCSSTime", "50"),
                       ("KerchunkTime", "1000"), ("IDSpeakTime", str(300 * p)), ("AnnounceTime", "0")]:
            add("Timers", f"{key}({p})", v)
    for i in range(1, 4):
        add("Timers", f"AuxTime({i})", str(50 * i))
    for i in range(1, 4):
        add("Alarms", f"GeneralTimer({i})", str(i))
        add("Alarms", f"GeneralTimerMacro({i})", "%02d" % (80 + i))
    for key, v in [("FanTime", "1"), ("FanSelect", "1"), ("XmtDelay", "1000"), ("TimeoutLink", "0")]:
        add("Timers", key, v)
    for i in range(1, 6):
        add("Alarms", f"AlarmLowMacroNum({i})", "%02d" % (10 + i))
        add("Alarms", f"AlarmHighMacroNum({i})", "90")
        add("PortSwitches", f"Alarm({i})", "1" if i % 2 else "0")
    for i in range(1, 21):
        add("Scheduler", f"DOW({i})", str(i % 10))
        add("Scheduler", f"Monthly({i})", "1" if i == 2 else "0")
        add("Scheduler", f"Week({i})", str(1 + i % 5))
        add("Scheduler", f"Hours({i})", "0A" if i == 3 else ("25" if i > 10 else "%02d" % i))
        add("Scheduler", f"Minutes({i})", "%02d" % (i * 2))
        add("Scheduler", f"MacroToRun({i})", "%02d" % i)
    for key, v in [("TwentyFour", "1"), ("SayHour", "1"), ("SayYear", "0"), ("ClockCorrection", "A5")]:
        add("Scheduler", key, v)
    for i in range(1, 9):
        add("Analog", f"Meter({i})", str(i % 7))
        add("Analog", f"RealLow({i})", "0")
        add("Analog", f"MeterLow({i})", "0")
        add("Analog", f"RealHigh({i})", str(100 * i))
        add("Analog", f"MeterHigh({i})", "32767")
    add("Analog", "Vref", "500")
    for i in range(1, 11):
        add("Analog", f"MeterAlarmType({i})", str(i % 3))
        add("Analog", f"MeterNum({i})", str(i % 9))
        add("Analog", f"MeterSetPoint({i})", "A250" if i == 1 else str(i * 100))
        add("Analog", f"MeterMacro({i})", "%02d" % (i + 30))
    for key, v in [("RadioType", "3"), ("YaesuType", "2"), ("RemoteBasePrefix", "A7"), ("ControlPort", "")]:
        add("Remote", key, v)
    for i in range(1, 11):
        if i <= 6:
            add("Remote", f"FreqString({i})", "14652%d%d" % (i, 1 + i % 3))
            add("Remote", f"CTCSS({i})", "%02d" % (i * 3))
            add("Remote", f"CTCSSMode({i})", str(i % 3))
            add("Remote", f"RadioMode({i})", str(1 + i % 5))
        else:
            for key in ("FreqString", "CTCSS", "CTCSSMode", "RadioMode"):
                add("Remote", f"{key}({i})", "NONE")
    for p in range(1, 4):
        for key, v in [("VoiceID1", "V Q FOUR FIFTY"), ("VoiceID2", "HELLO THIS IS A REPEATER"), ("VoiceID3", "GOOD MORNING DVR1"),
                       ("CWID1", "V Q 4 5 0"), ("CWID2", "C Q WORD_SPACE D E"), ("CWSpeed", str(15 + p)), ("CWTone1", "500"),
                       ("CWTone2", "0" if p == 1 else "800"), ("SpeechEnable", "1")]:
            add("ID", f"{key}({p})", v)
        for key, v in [("ID1Extras", "0"), ("ID2Extras", str(p)), ("ID3Extras", "11")]:
            add("IDExtras", f"{key}({p})", v)
    for key, v in [("CommandPrefix", "12345"), ("DTMFPort", "99"), ("DTMFSpeech", "05")]:
        add("Unlock", key, v)
    add("Autopatch", "APPrefix", "C1")
    add("Autopatch", "AnswerCode", "8069")
    for i in range(1, 201):
        add("Autopatch", f"AutoDial({i})", "555%04d" % i if i <= 5 else "")
    for i in range(1, 101):
        add("Autopatch", f"TollRestrict({i})", "1900" if i == 1 else "")
    for key, v in [("RingNumber", "2"), ("APTimeOut", "120"), ("EnablePatch", "123"), ("PatchMute", "1")]:
        add("Autopatch", key, v)
    add("PadTest", "DTMFTestPrefix", "85")
    add("PreAccess", "PreAccessPrefix", "0")
    add("PreProgram", "PreProgramPrefix", "0")
    add("MacroSubset", "MacroSubset", "0190")
    add("MacroSubset", "MacroSubsetEnable", "0")
    add("DTMFMuteDigitSelect", "DTMFMuteDigitSelect", "1")
    for i in range(1, 41):
        add("Macros", f"Macro({i})", "001 145 402" if i <= 3 else "NONE STORED")
        add("Macros", f"MacroCode({i})", f"1090{i}")
    for i in range(1, 51):
        add("Macros", f"ShortMacro({i})", "001 002" if i == 1 else "NONE STORED")
        add("Macros", f"ShortMacroCode({i})", f"1090{i + 40}")
    for i in range(1, 91):
        add("Macros", f"PortToAllow({i})", ["1", "2", "3", "12", "13", "23", "123"][i % 7])
    for i in range(1, 41):
        add("MessageMacros", f"MessageMacro({i})", "GOOD MORNING" if i == 1 else "NONE STORED")
    for t in range(1, 11):
        for p in range(1, 4):
            for key in ("Delay1", "Delay2", "Delay3", "Delay4"):
                add("Courtesy", f"P{p}{key}({t})", "250")
            for key in ("Dur1", "Dur2", "Dur3", "Dur4"):
                add("Courtesy", f"P{p}{key}({t})", "100")
            for n in range(1, 9):
                add("Courtesy", f"P{p}Tone{n}({t})", str(400 + 100 * n + t) if n <= 4 else "0")
    for i in range(1, 21):
        add("DTMF", f"DTMF({i})", "1 2 A #" if i == 1 else "NONE STORED")
    add("DTMF", "DTMFDur", "100")
    add("DTMF", "DTMFDelay", "100")
    for p in range(1, 4):
        for key, v in [("TxEnable", "1"), ("RxEnable", "1"), ("FDup", "1"), ("DisableTimeout", "0"), ("SpeechOverride", "1"),
                       ("SpeechIDOverride", "1"), ("PLAccess", str(p - 1)), ("DTMFEnable", "1"), ("DTMFNeedPL", "0"),
                       ("DTMFMute", "1"), ("DTMFCovertone", "0"), ("MonMix", "1"), ("Kerchunk", "0"), ("CTCSSID", "0"),
                       ("CTCSSCT", "1"), ("TailMessageNum", str(p)), ("P1MessageNum", "%02d" % (40 + p)),
                       ("P2MessageNum", "%02d" % (50 + p)), ("P3MessageNum", "%02d" % (60 + p)), ("TailCounter", "254"),
                       ("PLEncodePolarity", "1"), ("COSClose", "0")]:
            add("PortSwitches", f"{key}({p})", v)
    add("PortSwitches", "AllowTerminatorSpeech", "1")
    for i in range(1, 65):
        add("DVR", f"DVRSeconds({i})", str(i * 3))
    for i in range(1, 21):
        add("DVR", f"DVRTracks({i})", str(i))
    for i in range(1, 21):
        add("DVR", f"DVRRowsUsed({i})", str(i % 4))
    for p in range(1, 4):
        add("Unlock", f"CurrentPortUnlock({p})", f"{p}6073")
        add("Unlock", f"NewPortUnlock({p})", "")
    for key, v in [("Lock", "D"), ("NewLock", ""), ("Terminator", "#"), ("NewTerminator", "")]:
        add("Unlock", key, v)
    return k


def dat_text(keys):
    sections = []
    by = {}
    for s, key, v in keys:
        if s not in by:
            by[s] = []
            sections.append(s)
        by[s].append((key, v))
    out = ""
    for s in sections:
        out += f"[{s}]" + CRLF
        for key, v in by[s]:
            if v is not None:
                out += f"{key}={v}" + CRLF
    return out


# ---------------------------------------------------------------------------------------------
# A file missing every section but [Version]: the entries in reading order.

def missing_entries():
    e = []
    for p in range(1, 4):
        T = f"Timers: Port {p}: "
        e += [B(T + "Hang Timer", f"HangTime({p})", "", "50"),
              B(T + "Timeout Timer", f"TimeOut({p})", "", "180"),
              B(T + "Initial ID Timer", f"IIDTime({p})", "", "10"),
              B(T + "Pending ID Timer", f"PIDTime({p})", "", "10"),
              B(T + "Inactivity Timer", f"InActiveTime({p})", "", "20"),
              B(T + "Inactivity Timer Macro", f"InActivityMacro({p})", "", "90"),
              B(T + "DTMF Mute Timer", f"DTMFTime({p})", "", "7"),
              B(T + "Encode Timer", f"CTCSSTime({p})", "", "50"),
              B(T + "Kerchunk Timer", f"KerchunkTime({p})", "", "1000"),
              B(T + "Pending ID Speech Timer", f"IDSpeakTime({p})", "", "600",
                dpre="Defaulted to value of Pending ID Timer (in SECONDS) = "),
              B(T + "TailMessage Timer", f"AnnounceTime({p})", "", "0")]
    for i in range(1, 4):
        e.append(B(f"Timers: public: Aux Audio Timers {i}", f"AuxTime({i})", "", "50", dpre="Defaulted to '"))
    for i in range(1, 4):
        e.append(B(f"Timers: public: General Timers: Timer {i}", f"GeneralTimer({i})", "", "0"))
        e.append(B(f"Timers: public: General Timers {i}: Macro To Use", f"GeneralTimerMacro({i})", "", "90"))
    e += [B("Timers: public: Fan", "FanTime", "", "1"),
          B("Timers: public: Fan: All Xmt Activity", "FanSelect", "", "0"),
          B("Timers: public: Speech/CW Delay Before Transmit", "XmtDelay", "", "1000"),
          B("Timers: public: Timeout Timer Control: Enable Linking Control", "TimeoutLink", "", "0")]
    for i in range(1, 6):
        L = "LgcAlrms/RBase/AuxAudio: Logic Alarm Setup"
        e.append(B(f"{L}: Alarm Number {i} Low-to-High Macro To Use", f"AlarmLowMacroNum({i})", "", "90"))
        e.append(B(f"{L}: Alarm Number {i} Alarm High-to-Low Macro", f"AlarmHighMacroNum({i})", "", "90"))
        e.append(A(L, f"Alarm({i})", "", "1"))
    for i in range(1, 21):
        S = f"Scheduler/Clock: Scheduler: Setpoint {i}: "
        e += [A(S + "Day Of The Week", f"DOW({i})", "", "0"),
              A(S + "Start Hours", f"Hours({i})", "", "25"),
              A(S + "Start Minutes", f"Minutes({i})", "", "00"),
              A(S + "Macro To Run", f"MacroToRun({i})", "", "90")]
    R = "Scheduler/Clock: Real Time Clock: "
    e += [A(R + "24 Hour Readback", "TwentyFour", "", "0"), A(R + "Say Hours", "SayHour", "", "1"),
          A(R + "Say Year", "SayYear", "", "1"), A(R + "Clock Correction", "ClockCorrection", "", "0")]
    for i in range(1, 9):
        C = f"Analog: Ch {i}: "
        e += [A(C + "Meter Type", f"Meter({i})", "", "0"), A(C + "Actual Low Value", f"RealLow({i})", "", "0"),
              A(C + "Meter Low Value", f"MeterLow({i})", "", "0"), A(C + "Actual High Value", f"RealHigh({i})", "", "0"),
              A(C + "Meter High Value", f"MeterHigh({i})", "", "0")]
    e.append(A("Analog: Reference / Meter Alarms: Reference Voltage", "Vref", "", "500"))
    e.append(A("Logic Alarms/R Base: Remote Base Setup: Radio Type", "RadioType", "", "2"))
    e.append(A("Logic Alarms/R Base: Remote Base Setup: Remote Base Prefix", "RemoteBasePrefix", "", "A7"))
    for p in range(1, 4):
        I = f"IDs: Port {p}: "
        e += [A(I + "Voice ID 1", f"VoiceID1({p})", "", "V Q FOUR FIFTY"), A(I + "Voice ID 2", f"VoiceID2({p})", "", "V Q FOUR FIFTY"),
              A(I + "Voice ID 3", f"VoiceID3({p})", "", "V Q FOUR FIFTY"), A(I + "CW ID 1", f"CWID1({p})", "", "V Q 4 5 0"),
              A(I + "CW ID 2", f"CWID2({p})", "", "V Q 4 5 0"), A(I + "CW Speed", f"CWSpeed({p})", "", "20"),
              A(I + "CW Tone 1", f"CWTone1({p})", "", "500"), A(I + "CW Tone 2", f"CWTone2({p})", "", "500"),
              A(I + "Speech IDs", f"SpeechEnable({p})", "", "1"), A(I + "ID Extras ID1", f"ID1Extras({p})", "", "0"),
              A(I + "ID Extras ID2", f"ID2Extras({p})", "", "0"), A(I + "ID Extras ID3", f"ID3Extras({p})", "", "0")]
    U = "Special Codes/Autopatch: Unlock/Lock/Terminator: "
    for p in range(1, 4):
        e.append(A(U + f"Port {p}", f"CurrentPortUnlock({p})", "****", f"{p}6073"))
    e.append(A(U + "Lock", "Lock", "****", "D"))
    e.append(A(U + "Terminator", "Terminator", "****", "#"))
    G = "Special Codes/Autopatch: User DTMF Regenerate: "
    e += [A(G + "User DTMF Prefix", "CommandPrefix", "", "12345"), A(G + "Send To Port", "DTMFPort", "", "1"),
          A(G + "Macro To Use", "DTMFSpeech", "", "0", dpre="Value has been defaulted to '", dpost="' (NONE)")]
    P = "Special Codes/Autopatch: "
    e += [A(P + "Prefix", "APPrefix", "", "C1"), A(P + "Ports To Allow", "EnablePatch", "", "1"),
          A(P + "Patch Muting", "PatchMute", "", "1"), A(P + "DTMF Pad Test: Prefix", "DTMFTestPrefix", "", "85"),
          A(P + "Pre Access Code", "PreAccessPrefix", "", "0"), A(P + "Macro Subset: Enable", "MacroSubsetEnable", "", "0")]
    for i in range(1, 41):
        e.append(A(f"Macros: Macro Number {i}: Code", f"MacroCode({i})", "", f"1090{i}", rpre="Value received is ", rpost=""))
    for i in range(1, 51):
        e.append(A(f"Macros: Macro Number {i + 40} (Short Macro {i}): Code", f"ShortMacroCode({i})", "", f"1090{i + 40}"))
    for i in range(1, 91):
        e.append(A(f"Macros: Port Restrictions: Port {i}", f"PortToAllow({i})", "", "123"))
    for i in range(1, 41):
        e.append(A(f"Message: Number {i}", f"MessageMacro({i})", "", "NONE STORED"))
    fields = [("Delay1", ": Segment 1: Delay to This Segment", "250"), ("Delay2", ": Segment 2: Delay to This Segment", "250"),
              ("Delay3", ": Segment 3: Delay to This Segment", "250"), ("Delay4", ": Segment 4: Delay to This Segment", "250"),
              ("Dur1", ": Segment 1: Duration", "250"), ("Dur2", ": Segment 2: Duration", "250"),
              ("Dur3", ": Segment 3: Duration", "250"), ("Dur4", ": Segment 4: Duration", "250"),
              ("Tone1", ": Segment 1: Tone 1", "0"), ("Tone2", ": Segment 1: Tone 2", "0"),
              ("Tone3", ": Segment 2: Tone 1", "0"), ("Tone4", ": Segment 2: Tone 2", "0"),
              ("Tone5", ": Segment 3: Tone 1", "'0'"), ("Tone6", ": Segment 3: Tone 2", "'0'"),
              ("Tone7", ": Segment 4: Tone 1", "'0'"), ("Tone8", ": Segment 4: Tone 2", "'0'")]
    for t in range(1, 11):
        for p in range(1, 4):
            for key, ending, d in fields:
                e.append(A(f"Courtesy Tones: Port {p}: Courtesy Tone {t}{ending}", f"P{p}{key}({t})", "", d))
    for i in range(1, 21):
        e.append(A(f"DTMF: Message {i}", f"DTMF({i})", "", "NONE STORED"))
    for p in range(1, 4):
        W = f"Port Switches: Port {p}"
        for key, ending, d in [("TxEnable", ": Transmitter Enable", "1"), ("FDup", ": Repeater Mode", "1"),
                               ("DisableTimeout", ": Disable Inactivity Timeout", "1"),
                               ("SpeechOverride", ": Timer Encode Control: ON During ID/Speech", "1"),
                               ("SpeechIDOverride", ": Timer Encode Control: ON During ID/Speech", "1"),
                               ("PLAccess", ": Access Mode", "1"), ("DTMFEnable", ": DTMF Enable", "1"),
                               ("DTMFNeedPL", ": DTMF Require Tone", "1"), ("DTMFMute", ": DTMF Mute", "1"),
                               ("DTMFCovertone", ": DTMF Covertone", "1"), ("MonMix", ": Monitor Mix", "1"),
                               ("Kerchunk", ": Kerchunk Filter", "1"), ("CTCSSID", ": Tone Encode Control: ON During ID/Speech", "0"),
                               ("CTCSSCT", ": Tone Encode Control: Timer Starts After", "1"),
                               ("TailMessageNum", ": Tail Message: Msg Nbr", "0"), ("TailCounter", ": Tail Message: Tail Counter:", "0")]:
            e.append(A(W + ending, f"{key}({p})", "", d))
        e.append(A(f"Port Switches: Tone Encode Polarity: Port {p}", f"PLEncodePolarity({p})", "", "0"))
    for i in range(1, 4):
        for p in range(1, 4):
            e.append(A(f"Port Switches: Port {p}: Tail Message: Msg Nbr: {i}: Macro To Use", f"P{p}MessageNum({i})", "", "90"))
    e.append(A("Port Switches: Allow Speech w/ Terminator", "AllowTerminatorSpeech", "", "0"))
    return e


# ---------------------------------------------------------------------------------------------
# A file broken in every section: (section, key, value or None to drop the key, entries), in
# reading order.

T23 = " ".join(["one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven", "twelve",
                "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty", "thirty",
                "fourty", "fifty"])

U = "Special Codes/Autopatch: Unlock/Lock/Terminator: "
BROKEN = [
    ("Timers", "HangTime(1)", "256", [B("Timers: Port 1: Hang Timer", "HangTime(1)", "256", "50")]),
    ("Timers", "InActivityMacro(1)", "5", []),
    ("Timers", "TimeOut(2)", None, [B("Timers: Port 2: Timeout Timer", "TimeOut(2)", "", "180")]),
    ("Timers", "PIDTime(3)", "999", [B("Timers: Port 3: Pending ID Timer", "PIDTime(3)", "999", "10")]),
    ("Timers", "IDSpeakTime(3)", "700", [B("Timers: Port 3: Pending ID Speech Timer", "IDSpeakTime(3)", "700", "600",
                                           dpre="Defaulted to value of Pending ID Timer (in SECONDS) = ")]),
    ("Timers", "AuxTime(2)", "40000", [B("Timers: public: Aux Audio Timers 2", "AuxTime(2)", "40000", "50", dpre="Defaulted to '")]),
    ("Alarms", "GeneralTimerMacro(1)", "0", [B("Timers: public: General Timers 1: Macro To Use", "GeneralTimerMacro(1)", "0", "90")]),
    ("Timers", "TimeoutLink", "2", [B("Timers: public: Timeout Timer Control: Enable Linking Control", "TimeoutLink", "2", "0")]),
    ("Alarms", "AlarmHighMacroNum(2)", "91", [B("LgcAlrms/RBase/AuxAudio: Logic Alarm Setup: Alarm Number 2 Alarm High-to-Low Macro",
                                               "AlarmHighMacroNum(2)", "91", "90")]),
    ("PortSwitches", "Alarm(3)", "2", [A("LgcAlrms/RBase/AuxAudio: Logic Alarm Setup", "Alarm(3)", "2", "1")]),
    ("Scheduler", "DOW(1)", "", [A("Scheduler/Clock: Scheduler: Setpoint 1: Day Of The Week", "DOW(1)", "", "0")]),
    ("Scheduler", "Hours(7)", "5", [A("Scheduler/Clock: Scheduler: Setpoint 7: Start Hours", "Hours(7)", "5", "25")]),
    ("Scheduler", "Minutes(20)", "60", [A("Scheduler/Clock: Scheduler: Setpoint 20: Start Minutes", "Minutes(20)", "60", "00")]),
    ("Scheduler", "ClockCorrection", "A75", [A("Scheduler/Clock: Real Time Clock: Clock Correction", "ClockCorrection", "A75", "0")]),
    ("Analog", "Meter(2)", "7", [A("Analog: Ch 2: Meter Type", "Meter(2)", "7", "0")]),
    ("Analog", "RealHigh(8)", "40000", [A("Analog: Ch 8: Actual High Value", "RealHigh(8)", "40000", "0")]),
    ("Analog", "Vref", "521", [A("Analog: Reference / Meter Alarms: Reference Voltage", "Vref", "521", "500")]),
    ("Analog", "MeterAlarmType(3)", "3", [A("Analog: Reference / Meter Alarms: Alarm Number: 3: Alarm Type", "MeterAlarmType(3)", "3",
                                            "0", dpost=" (disabled)")]),
    ("Analog", "MeterNum(4)", "9", [A("Analog: Reference / Meter Alarms: Alarm Number: 4: Meter Number", "MeterNum(4)", "9", "1")]),
    ("Analog", "MeterSetPoint(5)", "-40000", [A("Analog: Reference / Meter Alarms: Alarm Number: 5: Trip Value", "MeterSetPoint(5)",
                                                "A40000", "0", join=" is not valid -- DAT item: ")]),
    ("Analog", "MeterMacro(6)", "91", [A("Analog: Reference / Meter Alarms: Alarm Number: 6: Macro To Call", "MeterMacro(6)", "91", "90")]),
    ("Remote", "RadioType", "6", [A("Logic Alarms/R Base: Remote Base Setup: Radio Type", "RadioType", "6", "2")]),
    ("Remote", "RemoteBasePrefix", "", [A("Logic Alarms/R Base: Remote Base Setup: Remote Base Prefix", "RemoteBasePrefix", "", "A7")]),
    ("Remote", "FreqString(1)", "ABC", [
        "Logic Alarms/R Base: Remote Base Memories: Memory Number 1: Frequency less than required number of digits -- DAT item: "
        "FreqString(1)" + CRLF + "Value received is 'ABC'" + CRLF + "Value has been padded to 0000ABC",
        A("Logic Alarms/R Base: Remote Base Memories: Memory Number 1: Frequency", "FreqString(1)", "0000ABC", "1465202")]),
    ("Remote", "FreqString(2)", "1465204", [A("Logic Alarms/R Base: Remote Base Memories: Memory Number 2: Offset", "FreqString(2)",
                                              "4", "2")]),
    ("Remote", "FreqString(3)", "14652", [
        "Logic Alarms/R Base: Remote Base Memories: Memory Number 3: Frequency less than required number of digits -- DAT item: "
        "FreqString(3)" + CRLF + "Value received is '14652'" + CRLF + "Value has been padded to 0014652"]),
    ("Remote", "CTCSS(4)", "50", [A("Logic Alarms/R Base: Remote Base Memories: Memory Number 4: CTCSS Code", "CTCSS(4)", "50", "10")]),
    ("Remote", "CTCSSMode(5)", "3", [A("Logic Alarms/R Base: Remote Base Memories: Memory Number 5: CTCSS Off/En/Dec", "CTCSSMode(5)",
                                       "3", "0")]),
    ("Remote", "RadioMode(6)", "0", [A("Logic Alarms/R Base: Memory Number 6: Mode", "RadioMode(6)", "0", "4")]),
    ("ID", "VoiceID1(1)", T23, [A("IDs: Port 1: Voice ID 1", "VoiceID1(1)", T23.upper(), "V Q FOUR FIFTY")]),
    ("ID", "CWSpeed(1)", "4", [A("IDs: Port 1: CW Speed", "CWSpeed(1)", "4", "20")]),
    ("ID", "CWID1(2)", "v q", [A("IDs: Port 2: CW ID 1", "CWID1(2)", "v q", "V Q 4 5 0")]),
    ("ID", "CWTone2(3)", "100", [A("IDs: Port 3: CW Tone 2", "CWTone2(3)", "100", "500")]),
    ("ID", "SpeechEnable(3)", "2", [A("IDs: Port 3: Speech IDs", "SpeechEnable(3)", "2", "1")]),
    ("IDExtras", "ID2Extras(3)", "12", [A("IDs: Port 3: ID Extras ID2", "ID2Extras(3)", "12", "0")]),
    ("Unlock", "NewPortUnlock(1)", "12#", []),
    ("Unlock", "CurrentPortUnlock(2)", "123456789", [A(U + "Port 2", "CurrentPortUnlock(2)", "****", "26073")]),
    ("Unlock", "Lock", "12345", [A(U + "Lock", "Lock", "****", "D")]),
    ("Unlock", "NewLock", "E", []),
    ("Unlock", "Terminator", "##", [A(U + "Terminator", "Terminator", "****", "#")]),
    # The pending codes are judged after the lock-terminator comparison: the new terminator "1"
    # would be in force, so the new unlock code holding "1" fails, the new lock has no valid
    # key, and the new terminator itself is inside the current unlock code of port 1.
    ("Unlock", "NewTerminator", "1", [A(U + "Port 1 (new)", "NewPortUnlock(1)", "****", ""),
                                      A(U + "Lock (new)", "NewLock", "****", ""),
                                      A(U + "Terminator (new)", "NewTerminator", "****", "")]),
    ("Unlock", "CommandPrefix", "1234567", [A("Special Codes/Autopatch: User DTMF Regenerate: User DTMF Prefix", "CommandPrefix",
                                              "1234567", "12345")]),
    ("Unlock", "DTMFPort", "0", [A("Special Codes/Autopatch: User DTMF Regenerate: Send To Port", "DTMFPort", "0", "1")]),
    ("Unlock", "DTMFSpeech", "91", [A("Special Codes/Autopatch: User DTMF Regenerate: Macro To Use", "DTMFSpeech", "91", "0",
                                      dpre="Value has been defaulted to '", dpost="' (NONE)")]),
    ("Autopatch", "APPrefix", "c1", [A("Special Codes/Autopatch: Prefix", "APPrefix", "c1", "C1")]),
    ("Autopatch", "AnswerCode", "80E9", [A("Special Codes/Autopatch: Answer Code", "AnswerCode", "80E9", "8069")]),
    ("Autopatch", "AutoDial(3)", "555\x1b1234", [A("Special Codes/Autopatch: Autodial 3", "AutoDial(3)", "555^[1234", "5551234")]),
    ("Autopatch", "TollRestrict(100)", "1\t900", [A("Special Codes/Autopatch: Toll Restrict 100", "TollRestrict(100)", "1^I900", "1900")]),
    ("Autopatch", "RingNumber", "9", [A("Special Codes/Autopatch: Number of Rings to Answer", "RingNumber", "9", "2")]),
    ("Autopatch", "APTimeOut", "0", [A("Special Codes/Autopatch: Timeout", "APTimeOut", "0", "120")]),
    ("Autopatch", "EnablePatch", "99", [A("Special Codes/Autopatch: Ports To Allow", "EnablePatch", "99", "1")]),
    ("Autopatch", "PatchMute", "2", [A("Special Codes/Autopatch: Patch Muting", "PatchMute", "2", "1")]),
    ("PadTest", "DTMFTestPrefix", "123456", [A("Special Codes/Autopatch: DTMF Pad Test: Prefix", "DTMFTestPrefix", "123456", "85")]),
    ("PreAccess", "PreAccessPrefix", "", [A("Special Codes/Autopatch: Pre Access Code", "PreAccessPrefix", "", "0")]),
    ("PreProgram", "PreProgramPrefix", "12345", [A("Special Codes/Autopatch: Pre Program Prefix", "PreProgramPrefix", "12345", "0")]),
    ("MacroSubset", "MacroSubset", "5", [A("Special Codes/Autopatch: Macro Subset: Range", "MacroSubset", "0005", "0190")]),
    ("MacroSubset", "MacroSubsetEnable", "2", [A("Special Codes/Autopatch: Macro Subset: Enable", "MacroSubsetEnable", "2", "0")]),
    ("DTMFMuteDigitSelect", "DTMFMuteDigitSelect", "3", [A("Special Codes/Autopatch: DTMF Mute Select", "DTMFMuteDigitSelect", "3", "1")]),
    ("Macros", "Macro(3)", "1 2", [A("Macros: Macro Number 3: Functions", "Macro(3)", "1 2", "NONE STORED", rpre="Value received is ",
                                     rpost="")]),
    ("Macros", "MacroCode(40)", "123456789", [A("Macros: Macro Number 40: Code", "MacroCode(40)", "123456789", "109040",
                                                rpre="Value received is ", rpost="")]),
    ("Macros", "ShortMacro(1)", "256 257 258", [A("Macros: Macro Number 41 (Short Macro 1): Functions", "ShortMacro(1)", "256 257 258",
                                                  "NONE STORED")]),
    ("Macros", "ShortMacroCode(50)", "12E", [A("Macros: Macro Number 90 (Short Macro 50): Code", "ShortMacroCode(50)", "12E", "109090")]),
    ("Macros", "PortToAllow(7)", "0", [A("Macros: Port Restrictions: Port 7", "PortToAllow(7)", "0", "123")]),
    ("MessageMacros", "MessageMacro(2)", "DVR20", [A("Message: Number 2", "MessageMacro(2)", "DVR20", "NONE STORED")]),
    ("MessageMacros", "MessageMacro(3)", "", [A("Message: Number 3", "MessageMacro(3)", "", "NONE STORED")]),
    ("Courtesy", "P3Delay1(1)", "-5", [A("Courtesy Tones: Port 3: Courtesy Tone 1: Segment 1: Delay to This Segment", "P3Delay1(1)",
                                         "-5", "250")]),
    ("Courtesy", "P1Tone2(3)", "4000", [A("Courtesy Tones: Port 1: Courtesy Tone 3: Segment 1: Tone 2", "P1Tone2(3)", "4000", "0")]),
    ("Courtesy", "P2Tone5(3)", "4000", [A("Courtesy Tones: Port 2: Courtesy Tone 3: Segment 3: Tone 1", "P2Tone5(3)", "4000", "'0'")]),
    ("DTMF", "DTMF(1)", "12x", [A("DTMF: Message 1", "DTMF(1)", "1 2 x", "NONE STORED")]),
    ("DTMF", "DTMF(2)", "12345678901", [A("DTMF: Message 2", "DTMF(2)", "1 2 3 4 5 6 7 8 9 0 1", "NONE STORED")]),
    ("DTMF", "DTMFDur", "0", [A("DTMF: DTMF Parameters: Duration", "DTMFDur", "0", "100")]),
    ("DTMF", "DTMFDelay", "300", [A("DTMF: DTMF Parameters: Delay", "DTMFDelay", "300", "100")]),
    ("PortSwitches", "TxEnable(1)", "", [A("Port Switches: Port 1: Transmitter Enable", "TxEnable(1)", "", "1")]),
    ("PortSwitches", "PLAccess(2)", "3", [A("Port Switches: Port 2: Access Mode", "PLAccess(2)", "3", "1")]),
    ("PortSwitches", "TailMessageNum(2)", "4", [A("Port Switches: Port 2: Tail Message: Msg Nbr", "TailMessageNum(2)", "4", "0")]),
    ("PortSwitches", "TailCounter(3)", "255", [A("Port Switches: Port 3: Tail Message: Tail Counter:", "TailCounter(3)", "255", "0")]),
    ("PortSwitches", "P2MessageNum(3)", "0", [A("Port Switches: Port 2: Tail Message: Msg Nbr: 3: Macro To Use", "P2MessageNum(3)",
                                                "0", "90")]),
    ("PortSwitches", "AllowTerminatorSpeech", "2", [A("Port Switches: Allow Speech w/ Terminator", "AllowTerminatorSpeech", "2", "0")]),
    ("DVR", "DVRSeconds(1)", "abc", []),
]


def write(name, text):
    with open(name, "wb") as f:
        f.write(text.encode("cp1252"))


def main():
    keys = valid_keys()
    write("valid.dat", dat_text(keys))

    write("missing.dat", "[Version]" + CRLF + "FirmwareVersion=528" + CRLF)
    write("missing.log", log_text(missing_entries()))

    overrides = {(s, k): v for s, k, v, _ in BROKEN}
    broken = [(s, k, overrides.get((s, k), v)) for s, k, v in keys]
    found = {(s, k) for s, k, _ in keys}
    assert all(key in found for key in overrides), "a broken key is not in the valid file"
    write("broken.dat", dat_text(broken))
    write("broken.log", log_text([e for _, _, _, es in BROKEN for e in es]))


if __name__ == "__main__":
    main()
