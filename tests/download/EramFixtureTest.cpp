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

// Each test starts with a cleared global model and the fixture image on disk. SetUp only prepares
// the file, and the test itself calls LoadEram, so it can check the return value and the messages.
class EramFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // M is global and outlives a test. Without this, values from an earlier test could hide a
        // field that the decoder never sets, and the checks for empty fields at the end would mean
        // nothing.
        ClearAllSettings();
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("download.mem");
        QFile f(path);
        // A failed ASSERT in SetUp makes gtest skip the test body, so nothing is decoded from a
        // file that could not be written.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // f is local, so its destructor flushes and closes the file before the test opens it. The
        // mode has no Text flag, which keeps the CR LF line ends exactly as built.
        f.write(tlx::test::FixtureImage().file());
    }
    QTemporaryDir dir;
    QString path;
    tlx::test::ScriptedUi ui;
};

TEST_F(EramFixture, DecodesEveryField) {
    // ASSERT rather than EXPECT: after a failed load, the hundreds of comparisons below would only
    // add noise.
    ASSERT_EQ(LoadEram(path), 0);
    EXPECT_TRUE(ui.messages().isEmpty());

    // Bytes 0 to 361
    EXPECT_EQ(M.PreAccessPrefix, "123");
    // The bytes are 52, 53, 0, 7, 7, 7. The 0 ends the text, so the 7s must not show up.
    EXPECT_EQ(M.DTMFTestPrefix, "45");
    EXPECT_EQ(M.GeneralTimerMacro[1], "11");
    EXPECT_EQ(M.GeneralTimerMacro[2], "12");
    EXPECT_EQ(M.GeneralTimerMacro[3], "13");
    EXPECT_EQ(M.SayHour, "1");
    // These tables count from 0 while the model arrays count from 1, hence the p - 1 in the loop
    // below.
    const char* hang[] = {"16", "17", "18"}, *iid[] = {"19", "20", "21"}, *pid[] = {"22", "23", "24"};
    // A DTMFTime is the sum of its two bytes, not a word: 44 and 1 give 45, where a low-first word
    // would give 300. Likewise 100 + 20 gives 120.
    const char* tx[] = {"1", "0", "27"}, *cover[] = {"28", "29", "30"}, *dtmfTime[] = {"45", "120", "7"};
    const char* kerchunk[] = {"37", "38", "255"}, *kerchunkTime[] = {"10000", "1", "511"};
    const char* ctcssId[] = {"47", "48", "49"}, *ctcssCt[] = {"50", "51", "52"};
    // A 255 has no single meaning across the map. It gives an empty text for PLEncodePolarity, "0"
    // for SpeechIDOverride and a plain "255" for Kerchunk.
    const char* polarity[] = {"", "1", "0"}, *dtmfEnable[] = {"73", "74", "75"}, *needPl[] = {"76", "77", "78"};
    // The first unlock code has nine characters in the image but only eight are kept. The third
    // starts with 0, so it is empty although digits follow.
    const char* unlock[] = {"12345678", "AB", ""}, *speechId[] = {"0", "1", "7"};
    // A zero word in CWTone2 becomes "0000", while the other tone words are plain decimal without
    // padding.
    const char* tone1[] = {"1500", "800", "600"}, *tone2[] = {"0000", "500", "1200"}, *speed[] = {"20", "25", "30"};
    // Lengths are kept as stored, even the 40 that exceeds the fifteen bytes of a CW ID. The limit
    // shows only in the decoded text, in CWID1[3].
    const char* cw1Len[] = {"3", "0", "40"}, *cw2Len[] = {"2", "15", "1"};
    const char* v1Len[] = {"2", "22", "0"}, *v2Len[] = {"1", "3", "5"}, *v3Len[] = {"4", "2", "1"};
    const char* plAccess[] = {"0", "1", "2"}, *monMix[] = {"142", "143", "144"}, *aux[] = {"257", "258", "259"};
    // DisableTimeout has no byte of its own. It follows from InActiveTime: 0 gives "1", while 20
    // and 151 give "0".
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
    // The fifth byte, 50 (the digit 2), is not part of the text.
    EXPECT_EQ(M.MacroSubset, "0190");
    for (int a = 1; a <= 5; ++a) {
        EXPECT_EQ(M.Alarm[a], QString::number(174 + a));
        EXPECT_EQ(M.AlarmLowMacroNum[a], QString::number(179 + a));
        EXPECT_EQ(M.AlarmHighMacroNum[a], QString::number(184 + a));
    }
    EXPECT_EQ(M.Vref, "520");
    // The meter words 0, 224, 62, 227, 101, 150 and 176 map to the indexes 0 to 6. The eighth
    // word, 63, matches none of them and leaves the text empty.
    const char* meter[] = {"0", "1", "2", "3", "4", "5", "6", ""};
    // In RealLow a byte of 255 counts as 0, in either half. So 255, 1 gives 0 + 256 = 256, and 17,
    // 255 gives 17, while 1, 2 is the ordinary 1 + 512 = 513.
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
    // The stored length decides how many codes are read. Here it is 0, so the text is empty
    // although all fifteen bytes hold letters.
    EXPECT_EQ(M.CWID1[2], "");
    EXPECT_EQ(M.CWID1[3], "0 1 2 3 4 5 6 7 8 9 A B C D E");
    EXPECT_EQ(M.CWID2[1], "WORD_SPACE SK");
    // Code 15 yields an empty word but still takes its separator, hence the two blanks after A.
    EXPECT_EQ(M.CWID2[2], "A  B C C C C C C C C C C C C");
    EXPECT_EQ(M.CWID2[3], "");
    EXPECT_EQ(M.VoiceID1[1], "ONE TWO");
    EXPECT_EQ(M.VoiceID1[2], "A B C D E F G H I J K L M N O P Q R S T U V");
    EXPECT_EQ(M.VoiceID1[3], "");
    // Codes 236 to 255 are the DVR tracks, numbered code - 235: 255 gives DVR20 and 236 gives
    // DVR1. Code 235 is still an ordinary word, as VoiceID3[3] shows.
    EXPECT_EQ(M.VoiceID2[1], "DVR20");
    // In a counted list a 0 is the word ZERO, not an end mark. In a MessageMacro, which has no
    // count, a 0 can end the list.
    EXPECT_EQ(M.VoiceID2[2], "ZERO DVR1 MILES_PER_HOUR");
    EXPECT_EQ(M.VoiceID2[3], "TEMPERATURE THANK_YOU THE(LONG) THE(SHORT) THE_TIME_IS");
    EXPECT_EQ(M.VoiceID3[1], "HELLO THIS IS REPEATER");
    EXPECT_EQ(M.VoiceID3[2], "WELCOME WEST");
    EXPECT_EQ(M.VoiceID3[3], "SILENCE(PAUSE)");

    // DOW, Week and Monthly come from one byte. With two digits the tens are the week and the
    // units the day: 23 gives week 2, day 3, Monthly "1". A single digit such as 3 is just a day,
    // and 255 stays whole, both with an empty week and Monthly "0".
    const char* dow[] = {"3", "3", "255", "7", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
                         "1", "2", "3", "4", "5", "6"};
    const char* week[] = {"2", "", "", "5", "", "", "", "", "", "", "", "", "", "", "1", "1", "1", "1", "1", "1"};
    const char* monthly[] = {"1", "0", "0", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
                             "1", "1", "1", "1", "1", "1"};
    // Hours 255 and 254 are special and give "0" and "0A". Other values are padded to two digits
    // with no range check, so 25 and 99 pass through. "0" and "00" are therefore different
    // settings.
    const char* hours[] = {"0", "0A", "00", "09", "12", "13", "14", "15", "16", "17", "18", "19", "20",
                           "21", "22", "23", "25", "99", "01", "02"};
    const char* minutes[] = {"0", "05", "00", "59", "10", "11", "12", "13", "14", "15", "16", "17", "18",
                             "19", "20", "21", "22", "23", "24", "25"};
    // Both 0 and 1 give macro "01", while 255 gives "0".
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

    // The order of these pointers must match the order of the blocks in memory, as k selects both.
    // For example Delay1 is k = 8, so port 2, tone 3 lies at 750 + 480 + 20 + 4 = 1254 and holds
    // 8203.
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
    // Here 0 and 255 are skipped instead of ending the text: 49, 0, 50, 255, 51, 52 gives "1234".
    // The digit 5 in the seventh byte is left out.
    EXPECT_EQ(M.CommandPrefix, "1234");
    EXPECT_EQ(M.TwentyFour, "1");
    EXPECT_EQ(M.FanSelect, "0");
    EXPECT_EQ(M.DTMFDur, "");
    EXPECT_EQ(M.DTMFDelay, "80");
    // Every key is followed by a blank, the last one too. A first byte of 0, 255 or blank means
    // nothing is stored, and a later 0 or 255 ends the keys. The fifth entry fills all eleven
    // bytes and needs no end mark.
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
    // The words are 91 and 65535. Both lie above the 90 that is accepted for the first entry, and
    // both come out as "1".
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
    // The ten bytes are 10 to 19, but only nine words are taken, so 19 is missing.
    EXPECT_EQ(M.MessageMacro[4], "TEN ELEVEN TWELVE THIRTEEN FOURTEEN FIFTEEN SIXTEEN SEVENTEEN EIGHTEEN");
    const char* words105[] = {"DOWN", "EAST", "ECHO", "EMERGENCY", "ENTER", "EQUAL", "ERROR", "EVENING",
                              "FAILURE", "FEBRUARY", "FEET", "FREQUENCY", "FRIDAY", "FROM", "FULL", "GET",
                              "GO", "GOOD", "HAM", "HELLO", "HELP", "HERTZ", "HIGH", "HOLD", "HOUR",
                              "INTERNET", "INTRUDER", "IS", "JANUARY", "JULY", "JUNE", "LEFT", "LIGHT",
                              "LINE", "LINK", "LOCK"};
    // Each of these macros holds the single code 100 + m followed by zeros, so the table covers
    // codes 105 to 140 in order.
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
    // A 255 is added to the byte after it, which allows codes above one byte: 255, 35 becomes 290.
    // The next 0 then ends the macro.
    EXPECT_EQ(M.Macro[1], "001 045 290");
    EXPECT_EQ(M.Macro[2], "NONE STORED");
    EXPECT_EQ(M.Macro[3], "001 002 003 004 005 006 007 008 009 010 011 012 013 014 015");
    // The sixteenth byte is a 255 with no partner left, and it adds nothing.
    EXPECT_EQ(M.Macro[4], "020 021 022 023 024 025 026 027 028 029 030 031 032 033 034");
    // The 0 after 255 belongs to the sum, 255 + 0 = 255, and does not end the macro. The 7 is
    // therefore still read.
    EXPECT_EQ(M.Macro[5], "255 007");
    for (int m = 6; m <= 40; ++m) EXPECT_EQ(M.Macro[m], QString::number(100 + m)) << m;
    // Each byte holds two keys, low half first: 33 is 0x21 and gives 1, 2. In 12, or 0x0C, the low
    // half is # and the empty high half adds nothing.
    EXPECT_EQ(M.MacroCode[1], "12#");
    EXPECT_EQ(M.MacroCode[2], "");
    // The digit 0 is stored as half-byte A, because a zero half means no key. So 10 gives 0, and
    // 176 (0xB0) gives only the *.
    EXPECT_EQ(M.MacroCode[3], "0*");
    EXPECT_EQ(M.MacroCode[4], "12345678");
    EXPECT_EQ(M.MacroCode[5], "#ABC");
    for (int m = 6; m <= 40; ++m) EXPECT_EQ(M.MacroCode[m], QString::number(m % 9 + 1) + "*") << m;
    EXPECT_EQ(M.ShortMacro[1], "010 020 030 040");
    // Only four of the five bytes count, and the 255 pair uses two of them: 255 + 10 = 265, then
    // 20 and 30. The 40 is not reached.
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
    // As with CommandPrefix, 0 and 255 are skipped. The last byte, 66 (the letter B), is not
    // taken.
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
    // Seven of the eight bytes count. A first byte of 0 gives NONE STORED even with digits behind
    // it. In the fourth entry the 255 is skipped and the 0 ends the text, leaving 147.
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
        // These fields have no place in the image, so a value here would mean the decoder wrote to
        // the wrong setting.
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
    // Decoding alone sets neither flag, so code that calls LoadEram cannot rely on it for them.
    EXPECT_FALSE(M.DatLoaded);
    EXPECT_FALSE(M.FromDownload);
}

} // namespace
