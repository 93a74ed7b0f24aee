// The byte map's coverage, the image file's framing, and the rules' edge cases, each decoded from
// an otherwise empty image.
#include "EramFixture.h"
#include "ScriptedUi.h"
#include "download/Download.h"
#include "download/EramImage.h"
#include "download/MemoryMap.h"
#include "model/Model.h"
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace tlx;
using tlx::test::Image;

namespace {

// Clears the settings, then runs the image through both stages: the text form of the image is
// parsed into an EramImage, and the rules decode that into M. What a test reads from M afterwards
// therefore comes from this image or from the cleared state, not from the case before. False can
// come from either stage, and why then holds that stage's reason.
bool decode(const Image& im, QString* why = nullptr) {
    ClearAllSettings();
    EramImage img;
    QString w;
    if (!ParseEramImage(im.file(), img, &w)) {
        if (why) *why = w;
        return false;
    }
    // A caller that passes no why still hands DecodeEramImage a real string, the local w, so no
    // null pointer goes in.
    return DecodeEramImage(img, why ? why : &w);
}

// Walks the rows with next holding the end of the row before. A row that starts later leaves a gap
// and one that starts earlier overlaps, and the same comparison catches both.
TEST(EramMap, CoversEveryByteOnceInOrder) {
    int next = 0;
    for (const EramRow& row : EramMap()) {
        SCOPED_TRACE(row.setting);
        EXPECT_EQ(row.first, next) << "gap or overlap before byte " << row.first;
        EXPECT_GE(row.count, 1);
        EXPECT_GE(row.width, 1);
        const bool unused = row.rule == EramRule::Unused || row.rule == EramRule::UnusedChars;
        // A row has a slot exactly when its rule stores something. A null slot on a storing rule,
        // or a slot on an unused one, fails here.
        EXPECT_EQ(row.slot == nullptr, unused);
        next = row.end();
    }
    // Without this last check a map that stops short of the image's end would still pass the loop.
    EXPECT_EQ(next, kEramSize);
}

TEST(EramFile, OnlyLinesWithACommaAreData) {
    // Line ends of any kind, blank lines and lines without a comma between the data lines.
    QByteArray content = "OK\r\n\r\n";
    // The line ends rotate with i: 0 gives CR LF, 1 gives CR alone, 2 gives LF alone. The parser
    // must accept a mixture within one file and must not count a CR LF pair as an extra data line.
    for (int i = 0; i < 4096; ++i) {
        content += QByteArray::number(i) + "," + QByteArray::number(i % 256);
        content += (i % 3 == 0) ? "\r\n" : (i % 3 == 1) ? "\r" : "\n";
        if (i == 100) content += "garbage without comma\r\n";
    }
    EramImage img;
    QString why;
    ASSERT_TRUE(ParseEramImage(content, img, &why)) << why.toStdString();
    EXPECT_EQ(img.bytes[0], 0);
    EXPECT_EQ(img.bytes[101], 101);
    // 4095 % 256 is 255, so the last byte also shows that no line was lost on the way.
    EXPECT_EQ(img.bytes[4095], 255);
}

TEST(EramFile, ValueIsTheTextAfterTheFirstComma) {
    Image im;
    QByteArray content = im.file();
    content.replace("15,0\r\n", "15,1\r\n");   // SayHour
    content.replace("0,0\r\n", "x,y,49\r\n");  // would be "y,49": not a number
    EramImage img;
    QString why;
    EXPECT_FALSE(ParseEramImage(content, img, &why));
    content = im.file();
    content.replace("\r\n10,0\r\n", "\r\n10, 7 \r\n");  // blanks around the value are dropped
    // The value still lands in byte 16 although its number is gone: a byte's index comes from the
    // order of the data lines and not from the text before the comma.
    content.replace("\r\n16,0\r\n", "\r\n,16\r\n");      // nothing before the comma is needed
    ASSERT_TRUE(ParseEramImage(content, img, &why)) << why.toStdString();
    EXPECT_EQ(img.texts[10], "7");
    EXPECT_EQ(img.bytes[16], 16);
}

TEST(EramFile, RejectsWrongCountsAndValues) {
    struct Case {
        const char* name;
        std::function<void(QByteArray&)> change;
    };
    const Image im;
    const Case cases[] = {
        {"4095 lines", [](QByteArray& c) { c.truncate(c.lastIndexOf("4095,")); }},
        {"4097 lines", [](QByteArray& c) { c += "4096,0\r\n"; }},
        {"empty value", [](QByteArray& c) { c.replace("\r\n7,0\r\n", "\r\n7,\r\n"); }},
        {"256", [](QByteArray& c) { c.replace("\r\n7,0\r\n", "\r\n7,256\r\n"); }},
        {"negative", [](QByteArray& c) { c.replace("\r\n7,0\r\n", "\r\n7,-1\r\n"); }},
        {"fraction", [](QByteArray& c) { c.replace("\r\n7,0\r\n", "\r\n7,1.5\r\n"); }},
        {"letters", [](QByteArray& c) { c.replace("\r\n7,0\r\n", "\r\n7,A\r\n"); }},
        {"empty file", [](QByteArray& c) { c.clear(); }},
    };
    for (const Case& k : cases) {
        QByteArray content = im.file();
        k.change(content);
        EramImage img;
        QString why;
        EXPECT_FALSE(ParseEramImage(content, img, &why)) << k.name;
        // A refusal without a reason would leave the caller with nothing to show, so the text is
        // required as well.
        EXPECT_FALSE(why.isEmpty()) << k.name;
    }
}

TEST(LoadEramFrame, FailureShowsTheErrorBoxAndChangesNothing) {
    tlx::test::ScriptedUi ui;
    QTemporaryDir dir;
    ClearAllSettings();
    // A marker set after the clearing. If a failing load cleared or wrote settings before it
    // noticed the error, this text would be gone.
    M.HangTime[1] = "keep";
    EXPECT_EQ(LoadEram(dir.filePath("missing.mem")), 8);
    ASSERT_EQ(ui.messages().size(), 1);
    const auto box = ui.messages().first();
    EXPECT_EQ(box.title, "***** TLX SYSTEM ERROR *****");
    EXPECT_EQ(box.icon, Icon::Critical);
    EXPECT_TRUE(box.text.contains("Location = LoadEram: LoadEram\r\n\r\nError in decoding download file\r\n"))
        << box.text.toStdString();

    // A file one line short decodes nothing at all.
    Image im;
    // Byte 16 belongs to HangTime[1], so a decode that began before the line count was checked
    // would replace "keep" with "5".
    im.put(16, {5});
    QByteArray content = im.file();
    content.truncate(content.lastIndexOf("4095,"));
    QFile f(dir.filePath("short.mem"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    // The file has to be closed first, because QFile buffers writes and LoadEram opens the file by
    // name.
    f.close();
    // Drops the first failure's box, so the count of one below belongs to the short file alone.
    ui.clear();
    EXPECT_EQ(LoadEram(f.fileName()), 8);
    EXPECT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(M.HangTime[1], "keep");
}

// One field's bytes and the setting they must give.
struct RuleCase {
    const char* name;
    // Index of the field's first byte in the image.
    int at;
    // Written from at onwards. The rest of the image stays 0, so a list shorter than the field
    // leaves zeros behind it.
    std::vector<int> bytes;
    // A function and not a value, because the table is built before any decode has run and M must
    // be read afterwards.
    std::function<QString()> setting;
    const char* expected;
};

TEST(EramRules, EdgeCasesOfTheMaps) {
    // Two-byte fields differ in how they combine. Tone1, Dur4, CWTone2 and KerchunkTime take the
    // low byte first: 0x39, 0x05 is 57 + 5 * 256 = 1337, and 16, 39 is 10000. DTMFTime and RealLow
    // add the bytes: 44, 1 gives 45 and 255, 1 gives 256, while a second byte of 255 adds nothing
    // to 17. DOW splits by decimal digits, so 23 is day 3, week 2 and monthly 1. A byte of 255
    // reads as "0" for Hours, Minutes and MacroToRun, whose other values here have two characters.
    const RuleCase cases[] = {
        {"PreAccessPrefix zeros", 0, {0, 0, 0, 0}, [] { return M.PreAccessPrefix; }, "0"},
        {"PreAccessPrefix three", 0, {55, 56, 57, 50}, [] { return M.PreAccessPrefix; }, "789"},
        {"DTMFTestPrefix empty", 4, {0, 49}, [] { return M.DTMFTestPrefix; }, ""},
        {"SayHour 1", 15, {1}, [] { return M.SayHour; }, "1"},
        {"SayHour 2", 15, {2}, [] { return M.SayHour; }, "0"},
        {"SayHour 255", 15, {255}, [] { return M.SayHour; }, "0"},
        {"DTMFTime 44 1", 31, {44, 1}, [] { return M.DTMFTime[1]; }, "45"},
        {"PLEncodePolarity 255", 59, {255}, [] { return M.PLEncodePolarity[1]; }, ""},
        {"PLEncodePolarity 1", 59, {1}, [] { return M.PLEncodePolarity[1]; }, "1"},
        {"SpeechIDOverride 1", 106, {1}, [] { return M.SpeechIDOverride[1]; }, "1"},
        {"SpeechIDOverride 255", 106, {255}, [] { return M.SpeechIDOverride[1]; }, "0"},
        {"CWTone2 0 0", 115, {0, 0}, [] { return M.CWTone2[1]; }, "0000"},
        {"CWTone2 244 1", 115, {244, 1}, [] { return M.CWTone2[1]; }, "500"},
        {"InActiveTime(2) 0", 152, {0}, [] { return M.DisableTimeout[2]; }, "1"},
        {"InActiveTime(2) 20", 152, {20}, [] { return M.DisableTimeout[2]; }, "0"},
        {"Meter 62", 192, {62, 0}, [] { return M.Meter[1]; }, "2"},
        {"Meter 63", 192, {63, 0}, [] { return M.Meter[1]; }, ""},
        {"RealLow 255 255", 208, {255, 255}, [] { return M.RealLow[1]; }, "0"},
        {"RealLow 255 1", 208, {255, 1}, [] { return M.RealLow[1]; }, "256"},
        {"RealLow 17 255", 208, {17, 255}, [] { return M.RealLow[1]; }, "17"},
        {"KerchunkTime 16 39", 40, {16, 39}, [] { return M.KerchunkTime[1]; }, "10000"},
        {"Unlock 4 keys", 79, {49, 50, 51, 52, 0}, [] { return M.CurrentPortUnlock[1]; }, "1234"},
        {"Vocab first token without entry", 452, {7}, [] { return M.VoiceID1[1]; }, ""},
        {"DOW 3", 650, {3}, [] { return M.DOW[1] + "/" + M.Week[1] + "/" + M.Monthly[1]; }, "3//0"},
        {"DOW 23", 650, {23}, [] { return M.DOW[1] + "/" + M.Week[1] + "/" + M.Monthly[1]; }, "3/2/1"},
        {"DOW 255", 650, {255}, [] { return M.DOW[1] + "/" + M.Week[1] + "/" + M.Monthly[1]; }, "255//0"},
        {"Hours 255", 670, {255}, [] { return M.Hours[1]; }, "0"},
        {"Hours 254", 670, {254}, [] { return M.Hours[1]; }, "0A"},
        {"Hours 0", 670, {0}, [] { return M.Hours[1]; }, "00"},
        {"Hours 9", 670, {9}, [] { return M.Hours[1]; }, "09"},
        {"Minutes 255", 690, {255}, [] { return M.Minutes[1]; }, "0"},
        {"Minutes 5", 690, {5}, [] { return M.Minutes[1]; }, "05"},
        {"MacroToRun 0", 710, {0}, [] { return M.MacroToRun[1]; }, "01"},
        {"MacroToRun 255", 710, {255}, [] { return M.MacroToRun[1]; }, "0"},
        {"Tone1(2,1)", 770, {0x39, 0x05}, [] { return M.Tone1(2, 1); }, "1337"},
        {"Dur4(3,10)", 1708, {0x39, 0x05}, [] { return M.Dur4(3, 10); }, "1337"},
        {"CommandPrefix 1..5", 1713, {49, 50, 51, 52, 53, 0, 0}, [] { return M.CommandPrefix; }, "12345"},
        {"CommandPrefix 255s", 1713, {255, 255, 255, 255, 255, 255, 255}, [] { return M.CommandPrefix; }, ""},
        {"DTMFDur 255", 1722, {255}, [] { return M.DTMFDur; }, ""},
        {"DTMF first 0", 1724, {0, 49}, [] { return M.DTMF[1]; }, "NONE STORED"},
        {"InActivityMacro 90", 2080, {90, 0}, [] { return M.InActivityMacro[1]; }, "90"},
        {"InActivityMacro 91", 2080, {91, 0}, [] { return M.InActivityMacro[1]; }, "1"},
        {"InActivityMacro 65535", 2080, {255, 255}, [] { return M.InActivityMacro[1]; }, "1"},
        {"MessageMacro nine of ten", 2099, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         [] { return M.MessageMacro[1]; }, "ONE TWO THREE FOUR FIVE SIX SEVEN EIGHT NINE"},
        {"Macro first 0", 2508, {0, 5}, [] { return M.Macro[1]; }, "NONE STORED"},
        {"ShortMacro 255 at the end", 3348, {7, 8, 9, 255, 1}, [] { return M.ShortMacro[1]; }, "007 008 009"},
        {"MacroCode 0A B0", 3148, {10, 176, 0}, [] { return M.MacroCode[1]; }, "0*"},
        {"MacroCode first 0", 3148, {0, 33}, [] { return M.MacroCode[1]; }, ""},
        {"RemoteBasePrefix 255s", 3948, {255, 255, 255, 255, 255, 255}, [] { return M.RemoteBasePrefix; }, ""},
        {"Lock fifth byte", 3954, {49, 50, 51, 52, 53}, [] { return M.Lock; }, "1234"},
        {"Lock single key", 3954, {65, 0, 66}, [] { return M.Lock; }, "A"},
        {"Terminator second byte", 3959, {35, 42}, [] { return M.Terminator; }, "#"},
        {"FreqString 255s", 3985, {255, 255, 255, 255, 255, 255, 255, 255}, [] { return M.FreqString[1]; }, "NONE STORED"},
        {"FreqString seven digits", 3985, {49, 52, 54, 57, 52, 48, 51, 50}, [] { return M.FreqString[1]; }, "1469403"},
        {"FreqString 0 inside ends it", 3985, {49, 52, 0, 57}, [] { return M.FreqString[1]; }, "14"},
        {"ClockCorrection unsigned", 3961, {0xFF, 0xFF}, [] { return M.ClockCorrection; }, "65535"},
    };
    for (const RuleCase& c : cases) {
        // A new image for each case keeps one field's bytes from reaching the next case.
        Image im;
        for (size_t i = 0; i < c.bytes.size(); ++i) im.b[c.at + int(i)] = c.bytes[i];
        QString why;
        // Stops the whole test, since a setting read after a failed decode would say nothing about
        // the rule.
        ASSERT_TRUE(decode(im, &why)) << c.name << ": " << why.toStdString();
        EXPECT_EQ(c.setting(), QString::fromLatin1(c.expected)) << c.name;
    }
}

TEST(EramRules, ControlCharactersInTextsFailTheDecode) {
    // badByte is the index the error must name, which is at plus the place of the control
    // character in bytes: the CR in the unlock code is second, so 79 + 1 = 80.
    struct Case { const char* name; int at; std::vector<int> bytes; int badByte; };
    // DEL, 127, counts as a control character along with CR and LF. It comes first in its field,
    // so there badByte equals at.
    const Case bad[] = {
        {"unlock code CR", 79, {49, 13, 50}, 80},
        {"lock code LF", 3954, {49, 10}, 3955},
        {"AP prefix DEL", 4090, {127}, 4090},
        {"DTMF memory CR", 1724, {49, 13, 255}, 1725},
        {"frequency LF", 3985, {49, 10}, 3986},
        {"command prefix CR", 1713, {49, 13}, 1714},
    };
    for (const Case& c : bad) {
        Image im;
        for (size_t i = 0; i < c.bytes.size(); ++i) im.b[c.at + int(i)] = c.bytes[i];
        QString why;
        EXPECT_FALSE(decode(im, &why)) << c.name;
        // The colon closes the number, so "byte 80:" cannot be satisfied by a message about byte
        // 801.
        EXPECT_TRUE(why.contains(QStringLiteral("byte %1:").arg(c.badByte))) << c.name << why.toStdString();
    }
    // Bytes no rule looks at may hold anything.
    Image im;
    // These placements share one image, so a single decode that succeeds clears them together. A
    // rule that checked its whole field instead of stopping at the terminator would fail here.
    im.put(79, {49, 0, 13, 10});        // after the 0 of a character field
    im.b[87] = 13;                      // the last byte of a character field never adds
    im.put(1724, {49, 255, 13});        // after the 255 of a DTMF memory
    im.put(3985 + 7, {13});             // 8th byte of a frequency
    im.put(2094, {13, 10, 13, 10, 13}); // the unstored five bytes
    QString why;
    EXPECT_TRUE(decode(im, &why)) << why.toStdString();
    // The text ends at the 0, so the CR and LF behind it are neither stored nor refused.
    EXPECT_EQ(M.CurrentPortUnlock[1], "1");
}

TEST(EramRules, CodeListCounts) {
    Image im;
    // The count decides how many codes are read, so the fourth code, 23, must not appear in the
    // text.
    im.put(124, {3});                                   // CWID1Length(1)
    im.put(362, {21, 0xFF, 22, 23});                    // A, (no entry), B, C
    // A count larger than the field is cut to the 15 codes from 407 to 421. Without that limit the
    // decode would run on into the bytes of the next field.
    im.put(127, {40});                                  // CWID2Length(1): more than the run
    for (int i = 0; i < 15; ++i) im.b[407 + i] = 21;
    ASSERT_TRUE(decode(im));
    // Words are joined with one blank, and a code without an entry still takes its place as an
    // empty word, hence the two blanks between A and B.
    EXPECT_EQ(M.CWID1[1], "A  B");
    EXPECT_EQ(M.CWID2[1], "A A A A A A A A A A A A A A A");
}

// Each character holds two digits, low nibble first, and a nibble of 0 adds nothing. 33 is 0x21
// and gives "12"; 12 is 0x0C and gives "#" alone. 10 is 0x0A and 176 is 0xB0, so A gives "0", B
// gives "*", and the zero nibbles vanish.
TEST(UnpackDTMFDigits, Nibbles) {
    EXPECT_EQ(UnpackDTMFDigits(""), "");
    EXPECT_EQ(UnpackDTMFDigits(QString(QChar(33)) + QChar(12)), "12#");
    EXPECT_EQ(UnpackDTMFDigits(QString(QChar(10)) + QChar(176)), "0*");
    EXPECT_EQ(UnpackDTMFDigits(QString(QChar(0xFF))), "CC");  // 15 is C; 16 (D) has no nibble
}

} // namespace
