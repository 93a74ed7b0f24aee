// Decoding the autopatch record file.
#include "ScriptedUi.h"
#include "download/Download.h"
#include "model/Model.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tlx;

namespace {

// Gives each test cleared settings, its own folder and a scripted user interface that collects the
// message boxes.
class RecordFile : public ::testing::Test {
protected:
    void SetUp() override { ClearAllSettings(); }
    // Closes the file before loading it, so that the buffered bytes are on disk. The open is
    // checked with EXPECT because ASSERT cannot be used in a function that returns a value.
    int16_t decode(const QByteArray& content) {
        QFile f(dir.filePath("apdownload.mem"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        return LoadAPEram(f.fileName());
    }
    QTemporaryDir dir;
    tlx::test::ScriptedUi ui;
};

TEST_F(RecordFile, KindsAndLineEnds) {
    // RA and RT take three digits as the slot and keep the rest as text: 007 then "555 1234", 042
    // then "9". The other kinds have no slot. CR LF, LF and CR are mixed as line ends.
    EXPECT_EQ(decode("RA007555 1234\r\nRT0429\nRS1*2\rRR3\r\nRI9\r\nComplete"), 0);
    EXPECT_EQ(M.AutoDial[7], "555 1234");
    EXPECT_EQ(M.TollRestrict[42], "9");
    EXPECT_EQ(M.AnswerCode, "1*2");
    EXPECT_EQ(M.RingNumber, "3");
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(RecordFile, BadSlotsFailTheDecode) {
    const struct { const char* name; const char* content; } bad[] = {
        {"slot 0", "RA000555\r\n"},
        {"autodial slot 201", "RA201555\r\n"},
        {"toll entry 101", "RT101555\r\n"},
        {"slot above 255", "RA999555\r\n"},
        {"no digits", "RAabc555\r\n"},
        {"too short", "RA07\r\n"},
    };
    for (const auto& c : bad) {
        ui.clear();
        EXPECT_EQ(decode(c.content), 8) << c.name;
        ASSERT_EQ(ui.messages().size(), 1) << c.name;
        EXPECT_TRUE(ui.messages()[0].text.contains(
            "Location = LoadEram: LoadAPEram\r\n\r\nError in Autopatch download\r\n")) << c.name;
    }
}

TEST_F(RecordFile, EarlierRecordsStayAfterAnError) {
    EXPECT_EQ(decode("RA001111\r\nRA000222\r\nRS5\r\n"), 8);
    // Records stored before the bad one are not rolled back.
    EXPECT_EQ(M.AutoDial[1], "111");
    EXPECT_EQ(M.AnswerCode, "");  // its pass never came
}

TEST_F(RecordFile, MissingFile) {
    EXPECT_EQ(LoadAPEram(dir.filePath("none.mem")), 8);
    EXPECT_EQ(ui.messages().size(), 1);
}

} // namespace
