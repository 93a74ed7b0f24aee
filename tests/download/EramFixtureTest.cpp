// The whole memory image decoded field by field. Every field of the image holds its own value;
// the expected settings below are read off the byte map by hand, not from the decoder's table.
#include "EramFixture.h"
#include "ScriptedUi.h"
#include "download/Download.h"
#include "model/Model.h"
#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace tlx;
using tlx::test::Image;

namespace {

Image fixture() {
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

class EramFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ClearAllSettings();
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("download.mem");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(fixture().file());
    }
    QTemporaryDir dir;
    QString path;
    tlx::test::ScriptedUi ui;
};

TEST_F(EramFixture, DecodesEveryField) {
    ASSERT_EQ(LoadEram(path), 0);
    EXPECT_TRUE(ui.messages().isEmpty());

    // Bytes 0 to 361
    EXPECT_EQ(M.PreAccessPrefix, "123");
    EXPECT_EQ(M.DTMFTestPrefix, "45");
    EXPECT_EQ(M.GeneralTimerMacro[1], "11");
    EXPECT_EQ(M.GeneralTimerMacro[2], "12");
    EXPECT_EQ(M.GeneralTimerMacro[3], "13");
    EXPECT_EQ(M.SayHour, "1");
    const char* hang[] = {"16", "17", "18"}, *iid[] = {"19", "20", "21"}, *pid[] = {"22", "23", "24"};
    const char* tx[] = {"1", "0", "27"}, *cover[] = {"28", "29", "30"}, *dtmfTime[] = {"45", "120", "7"};
    const char* kerchunk[] = {"37", "38", "255"}, *kerchunkTime[] = {"10000", "1", "511"};
    const char* ctcssId[] = {"47", "48", "49"}, *ctcssCt[] = {"50", "51", "52"};
    const char* polarity[] = {"", "1", "0"}, *dtmfEnable[] = {"73", "74", "75"}, *needPl[] = {"76", "77", "78"};
    const char* unlock[] = {"12345678", "AB", ""}, *speechId[] = {"0", "1", "7"};
    const char* tone1[] = {"1500", "800", "600"}, *tone2[] = {"0000", "500", "1200"}, *speed[] = {"20", "25", "30"};
    const char* cw1Len[] = {"3", "0", "40"}, *cw2Len[] = {"2", "15", "1"};
    const char* v1Len[] = {"2", "22", "0"}, *v2Len[] = {"1", "3", "5"}, *v3Len[] = {"4", "2", "1"};
    const char* plAccess[] = {"0", "1", "2"}, *monMix[] = {"142", "143", "144"}, *aux[] = {"257", "258", "259"};
    const char* inactive[] = {"0", "20", "151"}, *disable[] = {"1", "0", "0"};
    const char* override_[] = {"157", "158", "159"}, *ctcssTime[] = {"160", "161", "162"};
    const char* fdup[] = {"163", "164", "165"}, *timeOut[] = {"300", "32767", "0"}, *mute[] = {"172", "173", "174"};
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(M.HangTime[p], hang[p - 1]);
        EXPECT_EQ(M.IIDTime[p], iid[p - 1]);
        EXPECT_EQ(M.PIDTime[p], pid[p - 1]);
        EXPECT_EQ(M.TxEnable[p], tx[p - 1]);
        EXPECT_EQ(M.DTMFCovertone[p], cover[p - 1]);
        EXPECT_EQ(M.DTMFTime[p], dtmfTime[p - 1]);
        EXPECT_EQ(M.Kerchunk[p], kerchunk[p - 1]);
        EXPECT_EQ(M.KerchunkTime[p], kerchunkTime[p - 1]);
        EXPECT_EQ(M.CTCSSID[p], ctcssId[p - 1]);
        EXPECT_EQ(M.CTCSSCT[p], ctcssCt[p - 1]);
        EXPECT_EQ(M.PLEncodePolarity[p], polarity[p - 1]);
        EXPECT_EQ(M.DTMFEnable[p], dtmfEnable[p - 1]);
        EXPECT_EQ(M.DTMFNeedPL[p], needPl[p - 1]);
        EXPECT_EQ(M.CurrentPortUnlock[p], unlock[p - 1]);
        EXPECT_EQ(M.SpeechIDOverride[p], speechId[p - 1]);
        EXPECT_EQ(M.CWTone1[p], tone1[p - 1]);
        EXPECT_EQ(M.CWTone2[p], tone2[p - 1]);
        EXPECT_EQ(M.CWSpeed[p], speed[p - 1]);
        EXPECT_EQ(M.CWID1Length[p], cw1Len[p - 1]);
        EXPECT_EQ(M.CWID2Length[p], cw2Len[p - 1]);
        EXPECT_EQ(M.VoiceID1Length[p], v1Len[p - 1]);
        EXPECT_EQ(M.VoiceID2Length[p], v2Len[p - 1]);
        EXPECT_EQ(M.VoiceID3Length[p], v3Len[p - 1]);
        EXPECT_EQ(M.PLAccess[p], plAccess[p - 1]);
        EXPECT_EQ(M.MonMix[p], monMix[p - 1]);
        EXPECT_EQ(M.AuxTime[p], aux[p - 1]);
        EXPECT_EQ(M.InActiveTime[p], inactive[p - 1]);
        EXPECT_EQ(M.DisableTimeout[p], disable[p - 1]);
        EXPECT_EQ(M.SpeechOverride[p], override_[p - 1]);
        EXPECT_EQ(M.CTCSSTime[p], ctcssTime[p - 1]);
        EXPECT_EQ(M.FDup[p], fdup[p - 1]);
        EXPECT_EQ(M.TimeOut[p], timeOut[p - 1]);
        EXPECT_EQ(M.DTMFMute[p], mute[p - 1]);
    }
    EXPECT_EQ(M.TimeoutLink, "56");
    EXPECT_EQ(M.XmtDelay, "1000");
    EXPECT_EQ(M.MacroSubset, "0190");
    for (int a = 1; a <= 5; ++a) {
        EXPECT_EQ(M.Alarm[a], QString::number(174 + a));
        EXPECT_EQ(M.AlarmLowMacroNum[a], QString::number(179 + a));
        EXPECT_EQ(M.AlarmHighMacroNum[a], QString::number(184 + a));
    }
    EXPECT_EQ(M.Vref, "520");
    const char* meter[] = {"0", "1", "2", "3", "4", "5", "6", ""};
    const char* realLow[] = {"0", "256", "17", "513", "4", "5", "6", "7"};
    for (int m = 1; m <= 8; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(M.Meter[m], meter[m - 1]);
        EXPECT_EQ(M.RealLow[m], realLow[m - 1]);
        EXPECT_EQ(M.MeterLow[m], QString::number(256 + m));
        EXPECT_EQ(M.RealHigh[m], QString::number(512 + m));
        EXPECT_EQ(M.MeterHigh[m], QString::number(768 + m));
    }

    // Bytes 362 to 2098
    EXPECT_EQ(M.CWID1[1], "A B C");
    EXPECT_EQ(M.CWID1[2], "");
    EXPECT_EQ(M.CWID1[3], "0 1 2 3 4 5 6 7 8 9 A B C D E");
    EXPECT_EQ(M.CWID2[1], "WORD_SPACE SK");
    EXPECT_EQ(M.CWID2[2], "A  B C C C C C C C C C C C C");
    EXPECT_EQ(M.CWID2[3], "");
    EXPECT_EQ(M.VoiceID1[1], "ONE TWO");
    EXPECT_EQ(M.VoiceID1[2], "A B C D E F G H I J K L M N O P Q R S T U V");
    EXPECT_EQ(M.VoiceID1[3], "");
    EXPECT_EQ(M.VoiceID2[1], "DVR20");
    EXPECT_EQ(M.VoiceID2[2], "ZERO DVR1 MILES_PER_HOUR");
    EXPECT_EQ(M.VoiceID2[3], "TEMPERATURE THANK_YOU THE(LONG) THE(SHORT) THE_TIME_IS");
    EXPECT_EQ(M.VoiceID3[1], "HELLO THIS IS REPEATER");
    EXPECT_EQ(M.VoiceID3[2], "WELCOME WEST");
    EXPECT_EQ(M.VoiceID3[3], "SILENCE(PAUSE)");

    const char* dow[] = {"3", "3", "255", "7", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
                         "1", "2", "3", "4", "5", "6"};
    const char* week[] = {"2", "", "", "5", "", "", "", "", "", "", "", "", "", "", "1", "1", "1", "1", "1", "1"};
    const char* monthly[] = {"1", "0", "0", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
                             "1", "1", "1", "1", "1", "1"};
    const char* hours[] = {"0", "0A", "00", "09", "12", "13", "14", "15", "16", "17", "18", "19", "20",
                           "21", "22", "23", "25", "99", "01", "02"};
    const char* minutes[] = {"0", "05", "00", "59", "10", "11", "12", "13", "14", "15", "16", "17", "18",
                             "19", "20", "21", "22", "23", "24", "25"};
    const char* macroToRun[] = {"01", "01", "90", "0", "07", "30", "31", "32", "33", "34", "35", "36",
                                "37", "38", "39", "40", "41", "42", "43", "44"};
    for (int i = 1; i <= 20; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(M.DOW[i], dow[i - 1]);
        EXPECT_EQ(M.Week[i], week[i - 1]);
        EXPECT_EQ(M.Monthly[i], monthly[i - 1]);
        EXPECT_EQ(M.Hours[i], hours[i - 1]);
        EXPECT_EQ(M.Minutes[i], minutes[i - 1]);
        EXPECT_EQ(M.MacroToRun[i], macroToRun[i - 1]);
    }

    ToneTexts* blocks[16] = {&M.Tone1, &M.Tone2, &M.Tone3, &M.Tone4, &M.Tone5, &M.Tone6, &M.Tone7,
                             &M.Tone8, &M.Delay1, &M.Delay2, &M.Delay3, &M.Delay4, &M.Dur1, &M.Dur2,
                             &M.Dur3, &M.Dur4};
    for (int k = 0; k < 16; ++k)
        for (int p = 1; p <= 3; ++p)
            for (int t = 1; t <= 10; ++t)
                EXPECT_EQ((*blocks[k])(p, t), QString::number(1000 * k + 100 * p + t)) << k << p << t;

    EXPECT_EQ(M.RadioType, "3");
    EXPECT_EQ(M.YaesuType, "4");
    EXPECT_EQ(M.FanTime, "255");
    EXPECT_EQ(M.CommandPrefix, "1234");
    EXPECT_EQ(M.TwentyFour, "1");
    EXPECT_EQ(M.FanSelect, "0");
    EXPECT_EQ(M.DTMFDur, "");
    EXPECT_EQ(M.DTMFDelay, "80");
    const char* dtmf[] = {"1 2 # ", "NONE STORED", "NONE STORED", "NONE STORED", "1 2 3 4 5 6 7 8 9 0 * ",
                          "A B ", "7 # ", "8 * ", "9 # ", "0 * ", "1 # ", "2 * ", "3 # ", "4 * ", "5 # ",
                          "6 * ", "7 # ", "8 * ", "9 # ", "0 * "};
    for (int m = 1; m <= 20; ++m) EXPECT_EQ(M.DTMF[m], dtmf[m - 1]) << m;
    for (int i = 1; i <= 64; ++i) EXPECT_EQ(M.DVRSeconds[i], QString::number(i));
    for (int i = 1; i <= 20; ++i) {
        EXPECT_EQ(M.DVRTracks[i], QString::number(100 + i));
        EXPECT_EQ(M.DVRRowsUsed[i], QString::number(256 + i));
    }
    EXPECT_EQ(M.ControlPort, "2");
    EXPECT_EQ(M.AllowTerminatorSpeech, "1");
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(M.RadioMode[i], QString::number(69 + i));
    EXPECT_EQ(M.InActivityMacro[1], "90");
    EXPECT_EQ(M.InActivityMacro[2], "1");
    EXPECT_EQ(M.InActivityMacro[3], "1");
    EXPECT_EQ(M.EnablePatch, "123");
    EXPECT_EQ(M.PatchMute, "1");
    EXPECT_EQ(M.GeneralTimer[1], "600");
    EXPECT_EQ(M.GeneralTimer[2], "3600");
    EXPECT_EQ(M.GeneralTimer[3], "65535");

    // Bytes 2099 to 4095
    EXPECT_EQ(M.MessageMacro[1], "ONE TWO");
    EXPECT_EQ(M.MessageMacro[2], "ZERO");
    EXPECT_EQ(M.MessageMacro[3], "NONE STORED");
    EXPECT_EQ(M.MessageMacro[4], "TEN ELEVEN TWELVE THIRTEEN FOURTEEN FIFTEEN SIXTEEN SEVENTEEN EIGHTEEN");
    const char* words105[] = {"DOWN", "EAST", "ECHO", "EMERGENCY", "ENTER", "EQUAL", "ERROR", "EVENING",
                              "FAILURE", "FEBRUARY", "FEET", "FREQUENCY", "FRIDAY", "FROM", "FULL", "GET",
                              "GO", "GOOD", "HAM", "HELLO", "HELP", "HERTZ", "HIGH", "HOLD", "HOUR",
                              "INTERNET", "INTRUDER", "IS", "JANUARY", "JULY", "JUNE", "LEFT", "LIGHT",
                              "LINE", "LINK", "LOCK"};
    for (int m = 5; m <= 40; ++m) EXPECT_EQ(M.MessageMacro[m], words105[m - 5]) << m;
    EXPECT_EQ(M.ID1Extras[1], "3");
    EXPECT_EQ(M.ID2Extras[1], "");
    EXPECT_EQ(M.ID3Extras[1], "5");
    EXPECT_EQ(M.ID1Extras[2], "0");
    EXPECT_EQ(M.ID2Extras[2], "1");
    EXPECT_EQ(M.ID3Extras[2], "2");
    EXPECT_EQ(M.ID1Extras[3], "9");
    EXPECT_EQ(M.ID2Extras[3], "10");
    EXPECT_EQ(M.ID3Extras[3], "11");
    EXPECT_EQ(M.Macro[1], "001 045 290");
    EXPECT_EQ(M.Macro[2], "NONE STORED");
    EXPECT_EQ(M.Macro[3], "001 002 003 004 005 006 007 008 009 010 011 012 013 014 015");
    EXPECT_EQ(M.Macro[4], "020 021 022 023 024 025 026 027 028 029 030 031 032 033 034");
    EXPECT_EQ(M.Macro[5], "255 007");
    for (int m = 6; m <= 40; ++m) EXPECT_EQ(M.Macro[m], QString::number(100 + m)) << m;
    EXPECT_EQ(M.MacroCode[1], "12#");
    EXPECT_EQ(M.MacroCode[2], "");
    EXPECT_EQ(M.MacroCode[3], "0*");
    EXPECT_EQ(M.MacroCode[4], "12345678");
    EXPECT_EQ(M.MacroCode[5], "#ABC");
    for (int m = 6; m <= 40; ++m) EXPECT_EQ(M.MacroCode[m], QString::number(m % 9 + 1) + "*") << m;
    EXPECT_EQ(M.ShortMacro[1], "010 020 030 040");
    EXPECT_EQ(M.ShortMacro[2], "265 020 030");
    EXPECT_EQ(M.ShortMacro[3], "007 008 009");
    EXPECT_EQ(M.ShortMacro[4], "NONE STORED");
    for (int s = 5; s <= 50; ++s) EXPECT_EQ(M.ShortMacro[s], QString("%1").arg(s, 3, 10, QChar('0'))) << s;
    for (int s = 1; s <= 50; ++s) EXPECT_EQ(M.ShortMacroCode[s], QString::number(s % 9 + 1) + "0") << s;
    const char* ports[] = {"1", "2", "3", "12", "13", "23", "123"};
    for (int i = 1; i <= 90; ++i) EXPECT_EQ(M.PortToAllow[i], ports[(i - 1) % 7]) << i;
    EXPECT_EQ(M.IDSpeakTime[1], "300");
    EXPECT_EQ(M.IDSpeakTime[2], "600");
    EXPECT_EQ(M.IDSpeakTime[3], "255");
    EXPECT_EQ(M.SpeechEnable[1], "1");
    EXPECT_EQ(M.SpeechEnable[2], "0");
    EXPECT_EQ(M.SpeechEnable[3], "1");
    EXPECT_EQ(M.MacroSubsetEnable, "1");
    EXPECT_EQ(M.RemoteBasePrefix, "78A");
    EXPECT_EQ(M.Lock, "D");
    EXPECT_EQ(M.Terminator, "#");
    EXPECT_EQ(M.ClockCorrection, "5");
    EXPECT_EQ(M.SayYear, "1");
    for (int t = 1; t <= 3; ++t) {
        EXPECT_EQ(M.P1MessageNum[t], QString::number(30 + t));
        EXPECT_EQ(M.P2MessageNum[t], QString::number(33 + t));
        EXPECT_EQ(M.P3MessageNum[t], QString::number(36 + t));
    }
    EXPECT_EQ(M.TailMessageNum[1], "0");
    EXPECT_EQ(M.TailMessageNum[2], "1");
    EXPECT_EQ(M.TailMessageNum[3], "3");
    EXPECT_EQ(M.AnnounceTime[1], "3600");
    EXPECT_EQ(M.AnnounceTime[2], "60");
    EXPECT_EQ(M.AnnounceTime[3], "256");
    EXPECT_EQ(M.TailCounter[1], "3");
    EXPECT_EQ(M.TailCounter[2], "4");
    EXPECT_EQ(M.TailCounter[3], "255");
    const char* freq[] = {"1462001", "NONE STORED", "NONE STORED", "147", "1465002", "1466002",
                          "1467002", "1468002", "1469002", "1460002"};
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(M.FreqString[k], freq[k - 1]) << k;
        EXPECT_EQ(M.CTCSS[k], QString::number(9 + k));
        EXPECT_EQ(M.CTCSSMode[k], QString::number(19 + k));
    }
    EXPECT_EQ(M.DTMFPort, "123");
    EXPECT_EQ(M.DTMFSpeech, "45");
    EXPECT_EQ(M.APPrefix, "12345");

    // What the image does not hold stays as the cleared model had it.
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(M.RxEnable[p], "");
        EXPECT_EQ(M.COSClose[p], "");
        EXPECT_EQ(M.NewPortUnlock[p], "");
    }
    EXPECT_EQ(M.NewLock, "");
    EXPECT_EQ(M.NewTerminator, "");
    for (int a = 1; a <= 10; ++a) {
        EXPECT_EQ(M.MeterAlarmType[a], "");
        EXPECT_EQ(M.MeterNum[a], "");
        EXPECT_EQ(M.MeterSetPoint[a], "");
        EXPECT_EQ(M.MeterMacro[a], "");
    }
    EXPECT_EQ(M.PreProgramPrefix, "");
    EXPECT_EQ(M.APTimeOut, "");
    EXPECT_EQ(M.DTMFMuteDigitSelect, "");
    EXPECT_EQ(M.AnswerCode, "");
    EXPECT_EQ(M.RingNumber, "");
    EXPECT_EQ(M.AutoDial[1], "");
    EXPECT_EQ(M.TollRestrict[1], "");
    EXPECT_EQ(M.FirmwareVersion, "");
    EXPECT_FALSE(M.DatLoaded);
    EXPECT_FALSE(M.FromDownload);
}

} // namespace
