// FileWrite against files on disk: golden excerpts written out by hand from the DAT format.
#include "RefusingFileSystem.h"
#include "TempDir.h"
#include "ScriptedUi.h"
#include "model/DatWriter.h"
#include "model/Ini.h"
#include "model/Model.h"
#include <gtest/gtest.h>
#include <QFileInfo>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tlx;
using tlx::test::ScriptedUi;
using tlx::test::RefusingFileSystem;
using tlx::test::TempFolder;

namespace {

// Gives the permission bits alone, as 07777 masks out the file type. The struct starts zeroed and
// the result of stat is not looked at, so a missing file reads as mode 0.
unsigned modeOf(const QString& file) {
    struct stat st {};
    ::stat(QFile::encodeName(file).constData(), &st);
    return st.st_mode & 07777;
}

class Writer : public ::testing::Test {
protected:
    // Each test starts from an empty model and a path in its own temporary folder, where no file
    // exists yet. FileSaved starts false so that a true afterwards can only come from the save.
    void SetUp() override {
        M = Model{};
        M.TLXVersion = "5.20";
        M.FileSaved = false;
        file = dir.path("site.dat");
        M.CurrentDatFile = file;
    }
    void TearDown() override { M = Model{}; }

    // A few values in every section the excerpts below look at.
    static void sample() {
        // The blanks around 5201 show that the writer trims the value in the file and leaves the
        // model's text as it is.
        M.FirmwareVersion = "  5201 ";
        M.HangTime[1] = "50"; M.TimeOut[1] = "180"; M.HangTime[2] = "51"; M.AuxTime[3] = "30";
        M.FanTime = "5"; M.FanSelect = "1";
        M.GeneralTimer[1] = "600"; M.GeneralTimerMacro[1] = "07"; M.AlarmHighMacroNum[5] = "12";
        M.Alarm[1] = "1";
        M.TxEnable[1] = "1"; M.RxEnable[1] = "0"; M.COSClose[3] = "1"; M.AllowTerminatorSpeech = "1";
        M.DOW[1] = "8";
        M.ControlPort = "2";
        M.CommandPrefix = "12345"; M.DTMFPort = "123"; M.DTMFSpeech = "00";
        M.CurrentPortUnlock[1] = "1111"; M.CurrentPortUnlock[2] = "2222"; M.CurrentPortUnlock[3] = "3333";
        M.Lock = "D"; M.Terminator = "#";
        // The accessors take port, then tone. The values sit on the edges of the courtesy loops:
        // first and last key of P1 tone 1, first key of P2 tone 1, first key of P1 tone 2, and the
        // last key of all, P3Tone8(10).
        M.Delay1(1, 1) = "0"; M.Tone1(1, 1) = "440"; M.Tone8(1, 1) = "880"; M.Delay1(2, 1) = "20";
        M.Delay1(1, 2) = "5"; M.Tone8(3, 10) = "3500";
        M.DTMF[1] = "1 2 3";
        M.DVRSeconds[1] = "12"; M.DVRSeconds[64] = "9"; M.DVRTracks[1] = "3"; M.DVRRowsUsed[20] = "7";
    }

    // Latin-1 maps each byte to one character, so line ends and stray bytes reach the checks
    // unchanged.
    QString text() const { return QString::fromLatin1(TempFolder::read(file)); }

    TempFolder dir;
    // Records the boxes a save raises instead of waiting for a user; an empty shown means that
    // none came up.
    ScriptedUi ui;
    QString file;
};

TEST_F(Writer, ANewFileHoldsTheSectionsAndKeysInWriterOrder) {
    sample();
    ASSERT_EQ(FileWrite(), 0);
    const QString t = text();
    EXPECT_TRUE(ui.shown.isEmpty());
    EXPECT_TRUE(M.FileSaved);
    EXPECT_EQ(modeOf(file), 0600u) << "a DAT file holds the access codes";

    // HasRTC is a bool in the model, so it is written as 0 when unset, while an unset text setting
    // is written with nothing after the equals sign.
    EXPECT_TRUE(t.startsWith("[Version]\r\n"
                             "TLXVersion=5.20\r\n"
                             "FirmwareVersion=5201\r\n"
                             "HasRTC=0\r\n"
                             "[Timers]\r\n"
                             "HangTime(1)=50\r\n"
                             "TimeOut(1)=180\r\n"
                             "IIDTime(1)=\r\n"
                             "PIDTime(1)=\r\n"
                             "InActiveTime(1)=\r\n"
                             "InActivityMacro(1)=\r\n"
                             "DTMFTime(1)=\r\n"
                             "CTCSSTime(1)=\r\n"
                             "KerchunkTime(1)=\r\n"
                             "IDSpeakTime(1)=\r\n"
                             "AnnounceTime(1)=\r\n"
                             "HangTime(2)=51\r\n"));
    EXPECT_EQ(M.FirmwareVersion, "  5201 ") << "the model keeps its text";
    EXPECT_TRUE(t.contains("AnnounceTime(3)=\r\n"
                           "AuxTime(1)=\r\n"
                           "AuxTime(2)=\r\n"
                           "AuxTime(3)=30\r\n"
                           "FanTime=5\r\n"
                           "FanSelect=1\r\n"
                           "XmtDelay=\r\n"
                           "TimeoutLink=\r\n"
                           "[Alarms]\r\n"
                           "GeneralTimer(1)=600\r\n"
                           "GeneralTimerMacro(1)=07\r\n"
                           "GeneralTimer(2)=\r\n"
                           "GeneralTimerMacro(2)=\r\n"
                           "GeneralTimer(3)=\r\n"
                           "GeneralTimerMacro(3)=\r\n"
                           "AlarmLowMacroNum(1)=\r\n"
                           "AlarmHighMacroNum(1)=\r\n"
                           "AlarmLowMacroNum(2)=\r\n"));
    // The writer steps alternate between sections here: AlarmLowMacroNum(1), AlarmHighMacroNum(1),
    // then Alarm(1) in PortSwitches, and back to Alarms for index 2. A key joins the end of its
    // own section wherever that stands, so the file shows the Alarms keys together and then
    // Alarm(1) to Alarm(5) together.
    EXPECT_TRUE(t.contains("AlarmHighMacroNum(5)=12\r\n"
                           "[PortSwitches]\r\n"
                           "Alarm(1)=1\r\n"
                           "Alarm(2)=\r\n"
                           "Alarm(3)=\r\n"
                           "Alarm(4)=\r\n"
                           "Alarm(5)=\r\n"
                           "TxEnable(1)=1\r\n"
                           "RxEnable(1)=0\r\n"
                           "FDup(1)=\r\n"));
    EXPECT_TRUE(t.contains("TailMessageNum(1)=\r\n"
                           "P1MessageNum(1)=\r\n"
                           "P2MessageNum(1)=\r\n"
                           "P3MessageNum(1)=\r\n"
                           "TailCounter(1)=\r\n"));
    // PortSwitches comes before Scheduler because Alarm(1) has already created it, although
    // TxEnable to AllowTerminatorSpeech are written long after the Scheduler keys. Sections stand
    // in the order of their first key.
    EXPECT_TRUE(t.contains("COSClose(3)=1\r\n"
                           "AllowTerminatorSpeech=1\r\n"
                           "[Scheduler]\r\n"
                           "DOW(1)=8\r\n"
                           "Monthly(1)=\r\n"));
    EXPECT_TRUE(t.contains("[Remote]\r\n"
                           "RadioType=\r\n"
                           "YaesuType=\r\n"
                           "RemoteBasePrefix=\r\n"
                           "ControlPort=2\r\n"
                           "FreqString(1)=\r\n"));
    // The port codes and the lock and terminator codes are the last keys the writer handles, yet
    // they belong to a section begun much earlier. They follow DTMFSpeech and not the DVR keys at
    // the end of the file.
    EXPECT_TRUE(t.contains("[Unlock]\r\n"
                           "CommandPrefix=12345\r\n"
                           "DTMFPort=123\r\n"
                           "DTMFSpeech=00\r\n"
                           "CurrentPortUnlock(1)=1111\r\n"
                           "NewPortUnlock(1)=\r\n"
                           "CurrentPortUnlock(2)=2222\r\n"
                           "NewPortUnlock(2)=\r\n"
                           "CurrentPortUnlock(3)=3333\r\n"
                           "NewPortUnlock(3)=\r\n"
                           "Lock=D\r\n"
                           "NewLock=\r\n"
                           "Terminator=#\r\n"
                           "NewTerminator=\r\n"
                           "[Autopatch]\r\n"
                           "APPrefix=\r\n"));
    // Courtesy tones: tone 1 of ports 1, 2, 3, then tone 2, each with its 16 keys.
    EXPECT_TRUE(t.contains("[Courtesy]\r\n"
                           "P1Delay1(1)=0\r\n"
                           "P1Delay2(1)=\r\n"
                           "P1Delay3(1)=\r\n"
                           "P1Delay4(1)=\r\n"
                           "P1Dur1(1)=\r\n"
                           "P1Dur2(1)=\r\n"
                           "P1Dur3(1)=\r\n"
                           "P1Dur4(1)=\r\n"
                           "P1Tone1(1)=440\r\n"
                           "P1Tone2(1)=\r\n"
                           "P1Tone3(1)=\r\n"
                           "P1Tone4(1)=\r\n"
                           "P1Tone5(1)=\r\n"
                           "P1Tone6(1)=\r\n"
                           "P1Tone7(1)=\r\n"
                           "P1Tone8(1)=880\r\n"
                           "P2Delay1(1)=20\r\n"));
    // After the last key of port 3 the next line is port 1 of tone 2: the port changes faster than
    // the tone.
    EXPECT_TRUE(t.contains("P3Tone7(1)=\r\nP3Tone8(1)=\r\nP1Delay1(2)=5\r\n"));
    EXPECT_TRUE(t.contains("P3Tone8(10)=3500\r\n"
                           "[DTMF]\r\n"
                           "DTMF(1)=1 2 3\r\n"));
    EXPECT_TRUE(t.contains("DTMF(20)=\r\nDTMFDur=\r\nDTMFDelay=\r\n[DVR]\r\nDVRSeconds(1)=12\r\n"));
    EXPECT_TRUE(t.contains("DVRSeconds(64)=9\r\nDVRTracks(1)=3\r\n"));
    // DVR is the last section created, so its final key ends the file. endsWith also shows that
    // the last line has its line break and that nothing comes after it.
    EXPECT_TRUE(t.endsWith("DVRRowsUsed(19)=\r\nDVRRowsUsed(20)=7\r\n"));

    // 21 sections in order, 1,657 keys.
    QStringList sections;
    int keys = 0;
    // Splitting at the line breaks leaves an empty part after the last one, which SkipEmptyParts
    // drops. Section lines are sorted out first, so only the remaining lines with an equals sign
    // count as keys.
    for (const QString& line : t.split("\r\n", Qt::SkipEmptyParts)) {
        if (line.startsWith('[')) sections << line;
        else if (line.contains('=')) ++keys;
    }
    EXPECT_EQ(sections, (QStringList{"[Version]", "[Timers]", "[Alarms]", "[PortSwitches]", "[Scheduler]", "[Analog]",
                                     "[Remote]", "[ID]", "[IDExtras]", "[Unlock]", "[Autopatch]", "[PadTest]",
                                     "[PreAccess]", "[PreProgram]", "[MacroSubset]", "[DTMFMuteDigitSelect]",
                                     "[Macros]", "[MessageMacros]", "[Courtesy]", "[DTMF]", "[DVR]"}));
    EXPECT_EQ(keys, 1657);
}

TEST_F(Writer, RewritesEveryHourInTheFileOnlyAndTailMacroZeroInModelAndFile) {
    // The hour 99 is written as 0A, while 00 and 25 go through unchanged. The change is made on
    // the way to the file, so the model still holds 99 after the save.
    M.Hours[1] = "99"; M.Hours[2] = "00"; M.Hours[3] = "25";
    // A tail message number of exactly "0" becomes "90", in the model as well as in the file. "05"
    // contains a zero but isn't equal to "0", so it stays.
    M.P2MessageNum[3] = "0"; M.P1MessageNum[1] = "05"; M.P3MessageNum[2] = "0";
    ASSERT_EQ(FileWrite(), 0);
    const QString t = text();
    EXPECT_TRUE(t.contains("\r\nHours(1)=0A\r\n"));
    EXPECT_TRUE(t.contains("\r\nHours(2)=00\r\n"));
    EXPECT_TRUE(t.contains("\r\nHours(3)=25\r\n"));
    EXPECT_EQ(M.Hours[1], "99");
    EXPECT_TRUE(t.contains("\r\nP2MessageNum(3)=90\r\n"));
    EXPECT_TRUE(t.contains("\r\nP3MessageNum(2)=90\r\n"));
    EXPECT_TRUE(t.contains("\r\nP1MessageNum(1)=05\r\n"));
    EXPECT_EQ(M.P2MessageNum[3], "90");
    EXPECT_EQ(M.P3MessageNum[2], "90");
    EXPECT_EQ(M.P1MessageNum[1], "05");
    EXPECT_FALSE(M.MessageNumChanged[2]) << "no upload flag is set by the rewrite";
    EXPECT_FALSE(M.SetpointChanged[1]);
}

TEST_F(Writer, EmptiesPendingCodesInModelAndFileAndLeavesFlagsAlone) {
    M.CurrentPortUnlock[2] = "2222";
    M.Lock = "D";
    M.Terminator = "#";
    ASSERT_EQ(FileWrite(), 0);
    // The access-code window stores codes for a later upload, in the model and the file.
    M.NewPortUnlock[2] = "2468"; M.PortUnlockPending[2] = true;
    M.NewLock = "C"; M.LockPending = true;
    M.NewTerminator = "*";
    // The codes are put into the file directly, so the empty values found after the second save
    // show that FileWrite cleared the copies on disk and not just those in the model.
    ASSERT_TRUE(WriteSetting("Unlock", "NewPortUnlock(2)", "2468", file));
    ASSERT_TRUE(WriteSetting("Unlock", "NewLock", "C", file));
    ASSERT_TRUE(WriteSetting("Unlock", "NewTerminator", "*", file));
    M.HangTimeChanged[1] = true;
    // Set back to false because the first save left it true; otherwise the check after the second
    // save would prove nothing.
    M.FileSaved = false;

    ASSERT_EQ(FileWrite(), 0);
    EXPECT_TRUE(M.NewPortUnlock[2].isEmpty());
    EXPECT_TRUE(M.NewLock.isEmpty());
    EXPECT_TRUE(M.NewTerminator.isEmpty());
    // The save clears the codes but not their pending marks, so code that reads PortUnlockPending
    // or LockPending can't take a set mark as proof that a new code is still in the model.
    EXPECT_TRUE(M.PortUnlockPending[2]);
    EXPECT_TRUE(M.LockPending);
    EXPECT_TRUE(M.HangTimeChanged[1]) << "a save leaves the upload flags alone";
    EXPECT_TRUE(M.FileSaved);
    EXPECT_EQ(ReadSetting("Unlock", "NewPortUnlock(2)", file), "");
    EXPECT_EQ(ReadSetting("Unlock", "NewLock", file), "");
    EXPECT_EQ(ReadSetting("Unlock", "NewTerminator", file), "");
    EXPECT_EQ(ReadSetting("Unlock", "CurrentPortUnlock(2)", file), "2222");
    EXPECT_EQ(ReadSetting("Unlock", "Lock", file), "D");
    EXPECT_EQ(ReadSetting("Unlock", "Terminator", file), "#");
    // The key stays in the file with an empty value; it is not removed.
    EXPECT_TRUE(text().contains("NewPortUnlock(2)=\r\n"));
}

TEST_F(Writer, KeepsForeignKeysAndLinesInTheirPlace) {
    // The file mixes known and foreign content: FreqString(11) lies beyond the ten memories of the
    // format, and the last section isn't in the format at all. The odd spacing in the Note line
    // shows whether untouched lines are copied exactly.
    TempFolder::write(file,
                      "; my repeater site\r\n"
                      "[Remote]\r\n"
                      "RadioType=3\r\n"
                      "FreqString(11)=1462001\r\n"
                      "\r\n"
                      "[Other Program]\r\n"
                      "Note = keep me \r\n");
    M.RadioType = "5";
    M.YaesuType = "0";
    ASSERT_EQ(FileWrite(), 0);
    const QString t = text();
    // RadioType is changed where it stands. Keys the section lacks go after its last key, so
    // YaesuType follows FreqString(11) instead of RadioType.
    EXPECT_TRUE(t.startsWith("; my repeater site\r\n"
                             "[Remote]\r\n"
                             "RadioType=5\r\n"
                             "FreqString(11)=1462001\r\n"
                             "YaesuType=0\r\n"
                             "RemoteBasePrefix=\r\n"
                             "ControlPort=\r\n"
                             "FreqString(1)=\r\n"
                             "CTCSS(1)=\r\n"));
    // New keys go in front of the blank line that closes the section, which keeps the gap before
    // the next header. Version is written first but has no section in this file yet, so it is
    // added at the very end, behind the foreign section.
    EXPECT_TRUE(t.contains("RadioMode(10)=\r\n"
                           "\r\n"
                           "[Other Program]\r\n"
                           "Note = keep me \r\n"
                           "[Version]\r\n"
                           "TLXVersion=5.20\r\n"));
    EXPECT_EQ(ReadSetting("Remote", "FreqString(11)", file), "1462001");
    // One header and one RadioType line show that the existing ones were reused and not written a
    // second time.
    EXPECT_EQ(t.count("[Remote]"), 1);
    EXPECT_EQ(t.count("RadioType="), 1);
}

TEST_F(Writer, SavingAClearedModelWritesEveryKeyEmptyButTheDvrValues) {
    for (int i = 1; i <= 64; ++i) M.DVRSeconds[i] = QString::number(i);
    M.DVRTracks[20] = "4";
    M.DVRRowsUsed[1] = "8";
    M.FirmwareVersion = "5201";
    ClearAllSettings();
    // ClearAllSettings marks the model as saved, but FileWrite doesn't go by that and writes the
    // file all the same.
    ASSERT_EQ(FileWrite(), 0);
    int keys = 0;
    for (const QString& line : text().split("\r\n", Qt::SkipEmptyParts)) {
        if (!line.contains('=')) continue;
        ++keys;
        const QString key = line.section('=', 0, 0), value = line.section('=', 1);
        // The exceptions are values that clearing leaves alone, plus HasRTC, which has no empty
        // form. For DVRSeconds the expected value is cut from the key: "DVRSeconds(64)" without
        // its first 11 characters is "64)", and without the last one "64".
        if (key == "TLXVersion") EXPECT_EQ(value, "5.20");
        else if (key == "HasRTC") EXPECT_EQ(value, "0");
        else if (key.startsWith("DVRSeconds(")) EXPECT_EQ(value, key.mid(11).chopped(1));
        else if (key == "DVRTracks(20)") EXPECT_EQ(value, "4");
        else if (key == "DVRRowsUsed(1)") EXPECT_EQ(value, "8");
        else EXPECT_EQ(value, "") << qPrintable(key);
    }
    EXPECT_EQ(keys, 1657);
}

TEST_F(Writer, DropsLineBreaksAndNulFromValues) {
    // The length of 23 is passed because fromLatin1 would otherwise stop at the NUL. The literal
    // is split before the 2 since "\02" would be read as a single octal escape. Written as it is,
    // this value would open a second Unlock section with a Lock key of its own.
    M.AutoDial[1] = QString::fromLatin1("555\r\n[Unlock]\r\nLock=1\0" "2", 23);
    ASSERT_EQ(FileWrite(), 0);
    EXPECT_TRUE(text().contains("\r\nAutoDial(1)=555[Unlock]Lock=12\r\nAutoDial(2)=\r\n"));
    // The text [Unlock] also occurs inside the AutoDial value, but there Lock=12 follows it
    // directly. Searching with the line break counts real headers only.
    EXPECT_EQ(text().count("[Unlock]\r\n"), 1);
}

TEST_F(Writer, AReadOnlyFileTakesTheErrorPathAndStaysAsItWas) {
    sample();
    ASSERT_EQ(FileWrite(), 0);
    const QByteArray before = TempFolder::read(file);
    // Only the file is protected; the folder took a new file a moment ago. A save that replaces
    // the file through the folder therefore has to respect the file's own mode.
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup));
    // A successful save would empty NewLock and turn the message number into "90". Finding both
    // unchanged afterwards shows that the model is changed only when the file is too.
    M.NewLock = "C";
    M.P1MessageNum[2] = "0";
    M.HangTime[1] = "99";
    M.FileSaved = false;
    std::vector<bool> waitWindow;
    SetSaveWaitHook([&](bool visible) { waitWindow.push_back(visible); });

    EXPECT_EQ(FileWrite(), 8);
    // The hook holds a reference to the local waitWindow, so it has to be removed before the test
    // ends.
    SetSaveWaitHook(nullptr);
    EXPECT_EQ(TempFolder::read(file), before);
    EXPECT_FALSE(M.FileSaved) << "a failed save is not a save";
    EXPECT_EQ(M.NewLock, "C") << "the pending code is still pending: the file still holds it too";
    EXPECT_EQ(M.P1MessageNum[2], "0");
    // The waiting window is hidden again on the error path as well, so a failed save doesn't leave
    // it standing.
    EXPECT_EQ(waitWindow, (std::vector<bool>{true, false}));

    const auto boxes = ui.messages();
    ASSERT_EQ(boxes.size(), 2) << "the error boxes once, not once per key";
    EXPECT_EQ(boxes[0].text,
              "Error Number = 13\r\n"
              "Error = Permission denied\r\n"
              "Location = Declarations: FileWrite\r\n"
              "\r\n"
              "\r\n"
              "\r\n"
              "Please save this information for support assistance");
    EXPECT_EQ(boxes[0].title, "***** TLX SYSTEM ERROR *****");
    EXPECT_EQ(boxes[0].icon, Icon::Critical);
    EXPECT_EQ(boxes[1].text,
              "An error occurred while writing data to dat file:\r\n"
              "\r\n" + file + "\r\n"
              "\r\n"
              "THE dat FILE HAS BEEN LEFT AS IT WAS BEFORE THE SAVE.\r\n"
              "Please close the program, check your data, and the run the program again.\r\n"
              "If the error continues, please notify TLX Programmer support and make sure you give them the "
              "information above.");
    EXPECT_EQ(boxes[1].title, "***** TLX SYSTEM ERROR *****");
    EXPECT_EQ(boxes[1].icon, Icon::Critical);
    EXPECT_EQ(boxes[1].buttons, Buttons::Ok);
}

TEST_F(Writer, AFolderThatDoesNotExistTakesTheErrorPath) {
    // The folder is never created, and the save doesn't create it either; it reports the error and
    // returns 8 as for a read-only file.
    M.CurrentDatFile = dir.path("gone/site.dat");
    EXPECT_EQ(FileWrite(), 8);
    EXPECT_FALSE(M.FileSaved);
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_TRUE(ui.messages()[0].text.startsWith("Error Number = 2\r\nError = No such file or directory\r\n"));
    EXPECT_TRUE(ui.messages()[1].text.contains(dir.path("gone/site.dat")));
}

TEST_F(Writer, NoFileNamedTakesTheErrorPath) {
    M.CurrentDatFile.clear();
    EXPECT_EQ(FileWrite(), 8);
    EXPECT_FALSE(M.FileSaved);
    EXPECT_EQ(ui.messages().size(), 2);
}

TEST_F(Writer, AnExistingFileKeepsItsModeAndOwner) {
    // The mode is set explicitly to something other than the 0600 a new file gets, so the check
    // can tell a kept mode from a fresh one.
    TempFolder::write(file, "[Version]\r\n");
    ::chmod(QFile::encodeName(file).constData(), 0640);
    ASSERT_EQ(FileWrite(), 0);
    EXPECT_EQ(modeOf(file), 0640u);
}

// The DAT file's save (and with it Save As and the download's new file) where the file system
// refuses file locks, or fails the close after the file is in place: saved, and no box.
TEST_F(Writer, SavesWhereLocksAreRefusedOrTheLastCloseFails) {
    sample();
    // Each pair makes one of the two operations fail and leaves the other alone, with 0 for no
    // error. Both are failures the save has to get over, so the result is 0 and not the 8 of the
    // error path.
    for (const auto& [lockError, closeError] : {std::pair{ENOLCK, 0}, std::pair{0, EIO}}) {
        SCOPED_TRACE(lockError ? "lock refused" : "close failed");
        // The failures last as long as this object, which is rebuilt in each round, so the second
        // round no longer refuses locks.
        const RefusingFileSystem fs(lockError, closeError);
        // Removing the file makes each round a first save, which is what the 0600 check needs. In
        // the first round there is nothing to remove, and that does no harm.
        QFile::remove(file);
        M.FileSaved = false;
        EXPECT_EQ(FileWrite(), 0);
        EXPECT_TRUE(M.FileSaved);
        EXPECT_TRUE(text().contains("\r\nCurrentPortUnlock(3)=3333\r\n")) << qPrintable(text().left(200));
        EXPECT_EQ(modeOf(file), 0600u);
        EXPECT_TRUE(ui.shown.isEmpty());
    }
}

// Killed in the middle of saves, the file is always one whole save: never a mix, never cut short.
TEST_F(Writer, KilledDuringASaveLeavesTheOldOrTheNewFile) {
    const QString fileA = dir.path("a.dat"), fileB = dir.path("b.dat");
    sample();
    M.CurrentDatFile = fileA;
    ASSERT_EQ(FileWrite(), 0);
    // 200 numbers of ten digits make the second file 2000 bytes longer than the first, so a file
    // cut short or put together from both can't equal either.
    M.AutoDial.fill("5551234567");  // a different length
    M.CurrentDatFile = fileB;
    ASSERT_EQ(FileWrite(), 0);
    const QByteArray a = TempFolder::read(fileA), b = TempFolder::read(fileB);
    ASSERT_NE(a, b);
    // The target starts as a whole copy of the first file, so the check also holds when the child
    // is killed before it finishes a single save.
    ASSERT_TRUE(QFile::copy(fileA, file));
    M.CurrentDatFile = file;

    // The child is killed after 3, 5.5, 8, 10.5, 13 and 15.5 milliseconds, so that the kills hit
    // different points of a save.
    for (int round = 0; round < 6; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The loop has no end, so the child never returns into the test framework; SIGKILL
            // stops it and leaves it no chance to clean up. Even rounds write the content of the
            // first file, odd rounds that of the second. The child works on its own copy of M, so
            // the parent's model doesn't change.
            for (int i = 0;; ++i) {
                M.AutoDial.fill(i % 2 ? "5551234567" : "");
                FileWrite();
            }
        }
        ::usleep(3000 + 2500 * round);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The child changed the file behind this process, so anything kept from earlier reads or
        // writes is dropped first.
        ClearIniCache();
        const QByteArray now = TempFolder::read(file);
        EXPECT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
    }
}

} // namespace
