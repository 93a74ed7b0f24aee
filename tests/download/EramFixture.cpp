// The fixture image: every field of the memory holds its own value (see EramFixtureTest.cpp for
// the settings it must give).
#include "EramFixture.h"

namespace tlx::test {

Image FixtureImage() {
    Image im;
    // Bytes the map does not use hold values no rule would take, so using one would show.
    for (int at : {13, 14, 46, 53, 54, 55, 67, 68, 69, 70, 71, 72, 154, 155, 156, 4087, 4088, 4089})
        im.b[at] = 10;
    for (int at = 272; at <= 361; ++at) im.b[at] = 13;
    for (int at = 730; at <= 749; ++at) im.b[at] = 1;

    // --- bytes 0 to 361
    im.put(0, {49, 50, 51, 13});               // PreAccessPrefix "123"; the 4th byte never adds
    im.put(4, {52, 53, 0, 7, 7, 7});           // DTMFTestPrefix "45"; bytes after the 0 unused
    im.put(10, {11, 12, 13});                  // GeneralTimerMacro(1..3)
    im.put(15, {1});                           // SayHour
    im.put(16, {16, 17, 18});                  // HangTime
    im.put(19, {19, 20, 21});                  // IIDTime
    im.put(22, {22, 23, 24});                  // PIDTime
    im.put(25, {1, 0, 27});                    // TxEnable
    im.put(28, {28, 29, 30});                  // DTMFCovertone
    im.put(31, {44, 1, 100, 20, 0, 7});        // DTMFTime: 45, 120, 7
    im.put(37, {37, 38, 255});                 // Kerchunk
    im.word(40, 10000).word(42, 1).word(44, 511);  // KerchunkTime
    im.put(47, {47, 48, 49});                  // CTCSSID
    im.put(50, {50, 51, 52});                  // CTCSSCT
    im.put(56, {56});                          // TimeoutLink
    im.word(57, 1000);                         // XmtDelay
    im.put(59, {255, 1, 0});                   // PLEncodePolarity: "", "1", "0"
    im.put(62, {48, 49, 57, 48, 50});          // MacroSubset "0190"
    im.put(73, {73, 74, 75});                  // DTMFEnable
    im.put(76, {76, 77, 78});                  // DTMFNeedPL
    im.text(79, "123456789");                  // CurrentPortUnlock(1) "12345678"
    im.put(88, {65, 66, 0, 3, 3, 3, 3, 3, 3}); // CurrentPortUnlock(2) "AB"
    im.put(97, {0, 49, 50, 51, 52, 53, 54, 55, 56});  // CurrentPortUnlock(3) ""
    im.put(106, {255, 1, 7});                  // SpeechIDOverride: "0", "1", "7"
    im.word(109, 1500).word(111, 800).word(113, 600);   // CWTone1
    im.word(115, 0).word(117, 500).word(119, 1200);     // CWTone2: "0000", "500", "1200"
    im.put(121, {20, 25, 30});                 // CWSpeed
    im.put(124, {3, 0, 40});                   // CWID1Length
    im.put(127, {2, 15, 1});                   // CWID2Length
    im.put(130, {2, 22, 0});                   // VoiceID1Length
    im.put(133, {1, 3, 5});                    // VoiceID2Length
    im.put(136, {4, 2, 1});                    // VoiceID3Length
    im.put(139, {0, 1, 2});                    // PLAccess
    im.put(142, {142, 143, 144});              // MonMix
    im.word(145, 257).word(147, 258).word(149, 259);    // AuxTime
    im.put(151, {0, 20, 151});                 // InActiveTime (DisableTimeout 1, 0, 0)
    im.put(157, {157, 158, 159});              // SpeechOverride
    im.put(160, {160, 161, 162});              // CTCSSTime
    im.put(163, {163, 164, 165});              // FDup
    im.word(166, 300).word(168, 32767).word(170, 0);    // TimeOut
    im.put(172, {172, 173, 174});              // DTMFMute
    im.put(175, {175, 176, 177, 178, 179});    // Alarm
    im.put(180, {180, 181, 182, 183, 184});    // AlarmLowMacroNum
    im.put(185, {185, 186, 187, 188, 189});    // AlarmHighMacroNum
    im.word(190, 520);                         // Vref
    const int meterWords[8] = {0, 224, 62, 227, 101, 150, 176, 63};
    for (int m = 0; m < 8; ++m) im.word(192 + 2 * m, meterWords[m]);
    im.put(208, {255, 255, 255, 1, 17, 255, 1, 2, 4, 0, 5, 0, 6, 0, 7, 0});  // RealLow
    for (int m = 1; m <= 8; ++m) {
        im.put(224 + 2 * (m - 1), {m, 1});     // MeterLow 256 + m
        im.put(240 + 2 * (m - 1), {m, 2});     // RealHigh 512 + m
        im.put(256 + 2 * (m - 1), {m, 3});     // MeterHigh 768 + m
    }

    // --- bytes 362 to 2098
    im.put(362, {21, 22, 23, 31, 32, 33, 41, 42, 43, 51, 52, 53, 61, 62, 63});  // CWID1(1), count 3
    im.put(377, {21, 22, 23, 31, 32, 33, 41, 42, 43, 51, 52, 53, 61, 62, 63});  // CWID1(2), count 0
    im.put(392, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 21, 22, 23, 31, 32});           // CWID1(3), count 40
    im.put(407, {11, 60, 13, 14, 10, 12, 20, 70, 71, 72, 73, 81, 82, 83, 91}); // CWID2(1), count 2
    im.put(422, {21, 15, 22, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23}); // CWID2(2), count 15
    im.put(437, {99, 21, 22, 23, 31, 32, 33, 41, 42, 43, 51, 52, 53, 61, 62}); // CWID2(3), count 1
    im.put(452, {1, 2, 3, 4});                                                 // VoiceID1(1), count 2
    for (int i = 0; i < 22; ++i) im.b[474 + i] = 30 + i;                       // VoiceID1(2) A..V
    for (int i = 0; i < 22; ++i) im.b[496 + i] = 7;                            // VoiceID1(3), count 0
    im.put(518, {255, 1, 2});                                                  // VoiceID2(1), count 1
    im.put(540, {0, 236, 150, 4});                                             // VoiceID2(2), count 3
    im.put(562, {203, 204, 205, 206, 207, 208});                               // VoiceID2(3), count 5
    im.put(584, {124, 208, 132, 190, 5});                                      // VoiceID3(1), count 4
    im.put(606, {230, 231, 232});                                              // VoiceID3(2), count 2
    im.put(628, {235, 234});                                                   // VoiceID3(3), count 1
    im.put(650, {23, 3, 255, 57});             // DOW/Week of setpoints 1..4
    for (int i = 5; i <= 14; ++i) im.b[650 + i - 1] = i - 5;   // setpoints 5..14: days 0..9
    for (int i = 15; i <= 20; ++i) im.b[650 + i - 1] = i - 4;  // setpoints 15..20: 11..16
    im.put(670, {255, 254, 0, 9, 12});         // Hours of setpoints 1..5
    for (int i = 6; i <= 16; ++i) im.b[670 + i - 1] = i + 7;   // 13..23
    im.put(686, {25, 99, 1, 2});               // setpoints 17..20
    im.put(690, {255, 5, 0, 59});              // Minutes of setpoints 1..4
    for (int i = 5; i <= 20; ++i) im.b[690 + i - 1] = i + 5;   // 10..25
    im.put(710, {0, 1, 90, 255, 7});           // MacroToRun of setpoints 1..5
    for (int i = 6; i <= 20; ++i) im.b[710 + i - 1] = i + 24;  // 30..44
    // Courtesy tones: sixteen blocks of 60 bytes, port outer, tone inner.
    for (int k = 0; k < 16; ++k)
        for (int p = 1; p <= 3; ++p)
            for (int t = 1; t <= 10; ++t)
                im.word(750 + 60 * k + 20 * (p - 1) + 2 * (t - 1), 1000 * k + 100 * p + t);
    im.put(1710, {3, 4, 255});                 // RadioType, YaesuType, FanTime
    im.put(1713, {49, 0, 50, 255, 51, 52, 53});  // CommandPrefix "1234"
    im.put(1720, {1, 0, 255, 80});             // TwentyFour, FanSelect, DTMFDur "", DTMFDelay
    im.put(1724, {49, 50, 35, 255, 1, 2, 3, 4, 5, 6, 7});  // DTMF(1) "1 2 # "
    // DTMF(2) all zero; DTMF(3) first byte 255; DTMF(4) first byte a blank
    im.put(1746, {255, 49, 50});
    im.put(1757, {32, 49, 50});
    im.put(1768, {49, 50, 51, 52, 53, 54, 55, 56, 57, 48, 42});  // DTMF(5): eleven keys
    im.put(1779, {65, 66, 0, 67, 68});         // DTMF(6): "A B " (a 0 ends the keys)
    for (int m = 7; m <= 20; ++m)              // DTMF(m): the digit of m, then "#" or "*"
        im.put(1724 + 11 * (m - 1), {48 + m % 10, m % 2 ? 35 : 42, 255});
    for (int i = 1; i <= 64; ++i) im.b[1944 + i - 1] = i;          // DVRSeconds
    for (int i = 1; i <= 20; ++i) im.b[2008 + i - 1] = 100 + i;    // DVRTracks
    for (int i = 1; i <= 20; ++i) im.put(2028 + 2 * (i - 1), {i, 1});  // DVRRowsUsed 256 + i
    im.put(2068, {2, 1});                      // ControlPort, AllowTerminatorSpeech
    for (int i = 1; i <= 10; ++i) im.b[2070 + i - 1] = 69 + i;     // RadioMode 70..79
    im.word(2080, 90).word(2082, 91).word(2084, 65535);  // InActivityMacro "90", "1", "1"
    im.put(2086, {123, 1});                    // EnablePatch, PatchMute
    im.word(2088, 600).word(2090, 3600).word(2092, 65535);   // GeneralTimer
    im.put(2094, {13, 13, 13, 13, 13});        // five bytes stored nowhere

    // --- bytes 2099 to 4095
    im.put(2099, {1, 2, 0, 7, 7, 7, 7, 7, 7, 7});          // MessageMacro(1) "ONE TWO"
    im.put(2109, {255, 0, 1, 2});                           // MessageMacro(2) "ZERO"
    // MessageMacro(3): ten bytes 0
    im.put(2129, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}); // MessageMacro(4): nine words
    for (int m = 5; m <= 40; ++m) im.b[2099 + 10 * (m - 1)] = 100 + m;  // one word each
    im.put(2499, {3, 255, 5, 0, 1, 2, 9, 10, 11});          // ID extras port by port
    im.put(2508, {1, 45, 255, 35, 0, 9, 9});                // Macro(1) "001 045 290"
    // Macro(2) first byte 0
    for (int i = 0; i < 16; ++i) im.b[2540 + i] = i + 1;    // Macro(3): its first fifteen codes
    for (int i = 0; i < 15; ++i) im.b[2556 + i] = 20 + i;   // Macro(4): 020..034, then 255
    im.b[2571] = 255;
    im.put(2572, {255, 0, 7, 0});                           // Macro(5) "255 007"
    for (int m = 6; m <= 40; ++m) im.b[2508 + 16 * (m - 1)] = 100 + m;
    im.put(3148, {33, 12, 0, 7, 7});                        // MacroCode(1) "12#"
    // MacroCode(2) first byte 0
    im.put(3158, {10, 176, 0});                             // MacroCode(3) "0*"
    im.put(3163, {0x21, 0x43, 0x65, 0x87, 0x99});           // MacroCode(4) "12345678"
    im.put(3168, {0xDC, 0xFE, 0});                          // MacroCode(5) "#ABC"
    for (int m = 6; m <= 40; ++m) im.b[3148 + 5 * (m - 1)] = 0xB0 | (m % 9 + 1);  // "k*"
    im.put(3348, {10, 20, 30, 40, 50});                     // ShortMacro(1)
    im.put(3353, {255, 10, 20, 30, 40});                    // ShortMacro(2)
    im.put(3358, {7, 8, 9, 255, 1});                        // ShortMacro(3)
    // ShortMacro(4) first byte 0
    for (int s = 5; s <= 50; ++s) im.b[3348 + 5 * (s - 1)] = s;
    for (int s = 1; s <= 50; ++s) im.b[3598 + 5 * (s - 1)] = 0xA0 | (s % 9 + 1);  // "k0"
    const int ports[7] = {1, 2, 3, 12, 13, 23, 123};
    for (int i = 1; i <= 90; ++i) im.b[3848 + i - 1] = ports[(i - 1) % 7];         // PortToAllow
    im.word(3938, 300).word(3940, 600).word(3942, 255);       // IDSpeakTime
    im.put(3944, {1, 0, 1, 1});                             // SpeechEnable, MacroSubsetEnable
    im.put(3948, {55, 0, 56, 255, 65, 66});                 // RemoteBasePrefix "78A"
    im.put(3954, {68, 0, 7, 7, 7});                         // Lock "D"
    im.put(3959, {35, 42});                                 // Terminator "#"
    im.word(3961, 5);                                       // ClockCorrection
    im.put(3963, {1});                                      // SayYear
    im.put(3964, {31, 32, 33, 34, 35, 36, 37, 38, 39});     // P1..P3MessageNum
    im.put(3973, {0, 1, 3});                                // TailMessageNum
    im.word(3976, 3600).word(3978, 60).word(3980, 256);     // AnnounceTime
    im.put(3982, {3, 4, 255});                              // TailCounter
    im.text(3985, "1462001").b[3992] = 13;                  // FreqString(1), 8th byte unused
    for (int i = 0; i < 8; ++i) im.b[3993 + i] = 255;       // FreqString(2)
    im.put(4001, {0, 49, 50});                              // FreqString(3)
    im.put(4009, {49, 255, 52, 55, 0, 53, 53, 53});         // FreqString(4) "147"
    for (int k = 5; k <= 10; ++k) {
        const QByteArray f = "146" + QByteArray::number(k % 10) + "002";
        im.text(3985 + 8 * (k - 1), f.constData());
    }
    for (int i = 1; i <= 10; ++i) im.b[4065 + i - 1] = 9 + i;   // CTCSS 10..19
    for (int i = 1; i <= 10; ++i) im.b[4075 + i - 1] = 19 + i;  // CTCSSMode 20..29
    im.put(4085, {123, 45});                                // DTMFPort, DTMFSpeech
    im.text(4090, "123456");                                // APPrefix "12345"
    return im;
}

} // namespace tlx::test
