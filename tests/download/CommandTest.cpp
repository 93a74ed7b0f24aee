// The Download command from the menu click to the loaded DAT file, against the simulator.
#include "DownloadTestSupport.h"
#include "EramFixture.h"
#include "model/Ini.h"
#include "shell/ShellHooks.h"
#include <QDir>
#include <QFileInfo>
#include <sys/stat.h>

using namespace tlx;
using namespace tlx::test;

namespace {

// The main window as the command sees it: every service call is recorded.
class FakeMain : public MainServices {
public:
    FakeMain() { setMainServices(this); }
    ~FakeMain() override { setMainServices(nullptr); }
    QStringList calls;
    int16_t guard = 0;
    QString shownCaption = "TLX Programmer  5.2.0  old.dat";
    int16_t fCheckUnapplied() override { calls << "fCheckUnapplied"; return guard; }
    void fUnloadForms() override { calls << "fUnloadForms"; ClearAllSettings(); }
    void fShowForms() override { calls << "fShowForms"; }
    QString fGetCaption() const override { return "caption of " + QFileInfo(M.CurrentDatFile).fileName(); }
    int16_t fUpdateFilesList(const QString& f) override { calls << "fUpdateFilesList " + f; return 0; }
    void mnuFileSaveAs() override { calls << "mnuFileSaveAs"; }
    QString caption() const override { return shownCaption; }
    void setCaption(const QString& c) override { calls << "setCaption " + c; shownCaption = c; }
    void setTabStripEnabled(bool on) override { calls << QString("setTabStripEnabled %1").arg(on); }
    void selectFirstTab() override { calls << "selectFirstTab"; }
    void focusFeatureWindow(int tab) override { calls << QString("focusFeatureWindow %1").arg(tab); }
    void ShowLoadedFile() override { calls << "ShowLoadedFile"; }
};

int fileMode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

std::vector<int> bytesOf(const Image& im) { return std::vector<int>(im.b.begin(), im.b.end()); }

class CommandTest : public DownloadTest {
protected:
    void SetUp() override {
        DownloadTest::SetUp();
        M.FirmwarePrefix = "52";
        M.CurrentDatFile = home.filePath("old.dat");
        M.FileSaved = true;
        M.FromDownload = false;
        rt.fixedNow = QDateTime(QDate(2026, 12, 27), QTime(14, 5, 9));
        SetCommandHandler(ShellCommand::AccessCodes, [this] { main.calls << "frmUnlock"; });
    }
    void TearDown() override {
        SetCommandHandler(ShellCommand::AccessCodes, nullptr);
        DownloadTest::TearDown();
    }
    // The simulator serving an image (the fixture unless given), version "5280".
    void startWith(const Image& im, std::vector<std::string> more = {}) {
        const std::string file = home.filePath("image.txt").toStdString();
        ASSERT_TRUE(sim::writeImageFile(file, bytesOf(im)));
        std::vector<std::string> options{"--image", file, "--version", "5280"};
        options.insert(options.end(), more.begin(), more.end());
        startSim(options);
    }
    QString datFile(const QString& suffix = "") const { return home.filePath("Dwnld_20261227_1405" + suffix + ".dat"); }
    QStringList titles() const {
        QStringList t;
        for (const Shown& s : ui.messages()) t << s.title;
        return t;
    }
    // The boxes of the command up to the autopatch question, answered Yes and No.
    void answerConfirmAndNoAutopatch() {
        ui.answer(Answer::Yes);  // Confirm Download
        ui.answer(Answer::No);   // Download from KX9
    }
    HookRuntime rt;
    FakeMain main;
};

TEST_F(CommandTest, DownloadsSavesAndLoadsTheNewFile) {
    startWith(FixtureImage());
    answerConfirmAndNoAutopatch();
    mnuVQ450Download();

    // The boxes, in order: confirmation, the autopatch question (No by default), the saved file,
    // then whatever the loader had to say about the image's out-of-range values.
    const QList<Shown> boxes = ui.messages();
    ASSERT_GE(boxes.size(), 3);
    EXPECT_EQ(boxes[0].title, "Confirm Download");
    EXPECT_EQ(boxes[0].text, "Downloading will cause other operations of the VQ-450 to stop until the download "
                             "is complete. Are you sure you want to do this?");
    EXPECT_EQ(boxes[0].buttons, Buttons::YesNo);
    EXPECT_EQ(boxes[1].title, "Download from KX9");
    EXPECT_EQ(boxes[1].text, "Download Complete! Do you have the KX9 (Autopatch Option) installed?");
    qsizetype kx9 = -1;
    for (qsizetype i = 0; i < ui.shown.size(); ++i)
        if (ui.shown[i].title == "Download from KX9") kx9 = i;
    EXPECT_EQ(ui.defaults.value(kx9, Answer::Yes), Answer::No);  // No is the default button
    EXPECT_EQ(boxes[2].title, "Download from VQ450");
    EXPECT_EQ(boxes[2].icon, Icon::Information);
    EXPECT_EQ(boxes[2].text, "Your data has been downloaded and saved to file: \r\n" + datFile() +
                                 "\r\n\r\nwhere 20261227_1405 is the date/time of the download in year month day "
                                 "hour minute (yyyymmdd_hhmm) format\r\n\r\nThe data will now be loaded into TLX");
    for (const Shown& b : boxes) EXPECT_NE(b.title, "***** TLX SYSTEM ERROR *****") << b.text.toStdString();

    // The new file: written, private, loaded.
    EXPECT_EQ(M.CurrentDatFile, datFile());
    ASSERT_TRUE(QFileInfo::exists(datFile()));
    EXPECT_EQ(fileMode(datFile()), 0600);
    EXPECT_EQ(fileMode(Memfile), 0600);
    EXPECT_EQ(ReadSetting("Version", "FirmwareVersion", datFile()), "5280");
    EXPECT_EQ(ReadSetting("Timers", "HangTime(2)", datFile()), "17");
    EXPECT_EQ(ReadSetting("Unlock", "Lock", datFile()), "D");
    EXPECT_EQ(ReadSetting("Main", "MemFile", home.filePath("tlx.ini")), home.filePath("download.mem"));
    EXPECT_TRUE(M.DatLoaded);
    EXPECT_TRUE(M.FromDownload);
    EXPECT_EQ(M.HangTime[2], "17");
    EXPECT_EQ(M.VoiceID3[1], "HELLO THIS IS REPEATER");
    EXPECT_EQ(M.Macro[1], "001 045 290");
    EXPECT_EQ(M.FirmwareVersion, "5280");
    // No autopatch option: its settings were written empty and took their load defaults.
    EXPECT_EQ(ReadSetting("Autopatch", "AutoDial(1)", datFile()), "");
    EXPECT_EQ(ReadSetting("Autopatch", "AnswerCode", datFile()), "");
    EXPECT_FALSE(M.AnswerCode.isEmpty());
    EXPECT_FALSE(M.RingNumber.isEmpty());

    // The controller's side: the image, then the version and the lock line.
    const auto t = transcript();
    ASSERT_GE(t.size(), 4u);
    EXPECT_EQ(t[1], "1SendEram");
    EXPECT_EQ(countLines(t, "1GetVersion"), 1u);
    EXPECT_TRUE(waitForLastLine("D#"));

    // The main window: unloaded first, shown again at the end.
    const QStringList expected{"fCheckUnapplied", "fUnloadForms", "fShowForms", "fUpdateFilesList " + datFile(),
                               "setCaption caption of Dwnld_20261227_1405.dat", "setTabStripEnabled 1",
                               "selectFirstTab", "focusFeatureWindow 0"};
    EXPECT_EQ(main.calls, expected);
}

// The simulator as it starts without options is a controller in working order: its memory,
// autopatch records and firmware version download into a file the loader takes as it stands.
TEST_F(CommandTest, TheSimulatorsOwnControllerLoadsWithoutACorrection) {
    startSim({});
    // With and without the autopatch option; the second download of the minute gets "_2".
    for (const Answer kx9 : {Answer::Yes, Answer::No}) {
        const QString file = datFile(kx9 == Answer::Yes ? "" : "_2");
        SCOPED_TRACE(file.toStdString());
        ui.clear();
        ui.answer(Answer::Yes);  // Confirm Download
        ui.answer(kx9);          // Download from KX9
        mnuVQ450Download();
        EXPECT_EQ(titles(), (QStringList{"Confirm Download", "Download from KX9", "Download from VQ450"}));
        EXPECT_EQ(M.CurrentDatFile, file);
        EXPECT_TRUE(M.DatLoaded);
        EXPECT_FALSE(M.DatErrorsLogged);
        EXPECT_FALSE(M.DatWarningsLogged);
        // The log holds its three header lines and nothing else.
        const QString log = QString::fromLatin1(fileBytes(home.filePath("error.log")));
        EXPECT_EQ(log.count("\r\n"), 3) << log.toStdString();
        EXPECT_TRUE(log.startsWith("RESULTS OF dat EDIT/VALIDATION\r\nDownload from controller into file: " + file +
                                   "\r\n")) << log.toStdString();
        EXPECT_TRUE(ReadSetting("Version", "FirmwareVersion", file).startsWith("52"));
        EXPECT_EQ(ReadSetting("Autopatch", "AnswerCode", file).isEmpty(), kx9 == Answer::No);
    }
}

TEST_F(CommandTest, ASecondDownloadInTheSameMinuteGetsItsOwnFile) {
    startWith(FixtureImage());
    answerConfirmAndNoAutopatch();
    mnuVQ450Download();
    ASSERT_TRUE(QFileInfo::exists(datFile()));
    const QByteArray first = fileBytes(datFile());
    answerConfirmAndNoAutopatch();
    mnuVQ450Download();
    EXPECT_EQ(M.CurrentDatFile, datFile("_2"));
    EXPECT_TRUE(QFileInfo::exists(datFile("_2")));
    EXPECT_EQ(fileBytes(datFile()), first);
    EXPECT_EQ(NewDownloadFileName(home.path(), "20261227_1405"), datFile("_3"));
}

TEST_F(CommandTest, LockEqualToTerminatorOpensTheAccessCodeWindow) {
    Image im = FixtureImage();
    im.put(3954, {35, 0, 0, 0, 0});  // lock code "#", the terminator is "#" too
    startWith(im);
    answerConfirmAndNoAutopatch();
    mnuVQ450Download();
    ASSERT_TRUE(M.DatLoaded);
    const qsizetype unlock = main.calls.indexOf("frmUnlock");
    ASSERT_GE(unlock, 0);
    EXPECT_EQ(main.calls.indexOf("focusFeatureWindow 0"), unlock + 1);
    EXPECT_FALSE(M.ShowUnlockAfterLoad);
}

TEST_F(CommandTest, AutopatchRecordsGoIntoTheFile) {
    const std::string records = home.filePath("records.txt").toStdString();
    ASSERT_TRUE(sim::writeLines(records, {"RA0075551234", "RT0021900", "RS1234", "RR3"}));
    startWith(FixtureImage(), {"--autopatch", records});
    ui.answer(Answer::Yes);
    ui.answer(Answer::Yes);  // the KX9 is installed
    mnuVQ450Download();
    EXPECT_FALSE(titles().contains("Download error"));
    EXPECT_EQ(ReadSetting("Autopatch", "AutoDial(7)", datFile()), "5551234");
    EXPECT_EQ(ReadSetting("Autopatch", "TollRestrict(2)", datFile()), "1900");
    EXPECT_EQ(ReadSetting("Autopatch", "AnswerCode", datFile()), "1234");
    EXPECT_EQ(fileMode(APMemfile), 0600);
    EXPECT_TRUE(M.DatLoaded);
}

// Line noise from the controller (a control byte inside the version reply or a record) is left
// out of the settings: the DAT file holds what the controller meant and no byte below a blank.
TEST_F(CommandTest, NoControlByteFromTheControllerReachesTheFile) {
    const std::string records = home.filePath("records.txt").toStdString();
    ASSERT_TRUE(sim::writeLines(records, {"RA007555\x01" "1234\x7f", "RT002\x1b" "1900", "RS12\x03" "34", "RR\x1f" "3"}));
    startWith(FixtureImage(), {"--autopatch", records, "--version", "52\\x018\\x1b"});  // a later --version wins
    ui.answer(Answer::Yes);
    ui.answer(Answer::Yes);  // the KX9 is installed
    mnuVQ450Download();
    EXPECT_FALSE(titles().contains("Download error"));
    ASSERT_TRUE(QFileInfo::exists(datFile()));
    EXPECT_EQ(ReadSetting("Version", "FirmwareVersion", datFile()), "528");
    EXPECT_EQ(ReadSetting("Autopatch", "AutoDial(7)", datFile()), "5551234");
    EXPECT_EQ(ReadSetting("Autopatch", "TollRestrict(2)", datFile()), "1900");
    EXPECT_EQ(ReadSetting("Autopatch", "AnswerCode", datFile()), "1234");
    EXPECT_EQ(ReadSetting("Autopatch", "RingNumber", datFile()), "3");
    const QByteArray bytes = fileBytes(datFile()).replace("\r\n", "");
    for (const char c : bytes) EXPECT_TRUE(static_cast<unsigned char>(c) >= 32 && c != 127) << int(c);
    EXPECT_EQ(M.FirmwareVersion, "528");
}

TEST_F(CommandTest, AutopatchFailuresOnlyLoseTheAutopatchData) {
    const std::string records = home.filePath("records.txt").toStdString();
    ASSERT_TRUE(sim::writeLines(records, {"RA000555"}));  // slot 0
    startWith(FixtureImage(), {"--autopatch", records});
    ui.answer(Answer::Yes);
    ui.answer(Answer::Yes);
    mnuVQ450Download();
    const qsizetype i = titles().indexOf("Download error");
    ASSERT_GE(i, 0);
    EXPECT_EQ(ui.messages()[i].text, "An error occurred while decoding the autopatch data\r\n\r\n"
                                     "The program will proceed without the Autopatch Option data");
    EXPECT_TRUE(M.DatLoaded);
    EXPECT_TRUE(QFileInfo::exists(datFile()));
}

TEST_F(CommandTest, EscapeDuringTheAutopatchDownload) {
    startWith(FixtureImage(), {"--ap-stall-after", "0"});
    ui.answer(Answer::Yes);
    ui.answer(Answer::Yes);
    bool escaped = false;
    rt.onPump = [&] {
        // Press Escape once the autopatch transfer runs.
        if (!escaped && !progress.steps.empty() && progress.steps.back().caption == "Downloading From Autopatch") {
            escaped = true;
            M.DownloadCancel = true;
        }
    };
    mnuVQ450Download();
    const QStringList t = titles();
    const qsizetype cancel = t.indexOf("TLX");
    ASSERT_GE(cancel, 0);
    EXPECT_EQ(ui.messages()[cancel].text, "Download Canceled. Click OK to return to TLX");
    ASSERT_EQ(t.value(cancel + 1), "Download error");
    EXPECT_EQ(ui.messages()[cancel + 1].text, "The Autopatch Option data could NOT be downloaded\r\n\r\n"
                                              "The program will proceed without the Autopatch Option data");
    EXPECT_EQ(countLines(transcript(), "1GetVersion"), 1u);  // the command goes on to the version read
    EXPECT_TRUE(M.DatLoaded);
}

// After a failed transfer or decode: no DAT file, the windows gone, the tab strip off, the old
// name and caption back (so no Save writes the empty model under the new name).
void expectFailedCommand(const FakeMain& main, const QString& oldFile) {
    EXPECT_EQ(M.CurrentDatFile, oldFile);
    EXPECT_FALSE(M.DatLoaded);
    EXPECT_TRUE(main.calls.contains("fUnloadForms"));
    EXPECT_FALSE(main.calls.contains("fShowForms"));
    EXPECT_EQ(main.calls.mid(main.calls.size() - 2),
              (QStringList{"setCaption TLX Programmer  5.2.0  old.dat", "setTabStripEnabled 0"}));
}

TEST_F(CommandTest, ACableFaultLeavesNoFile) {
    startWith(FixtureImage(), {"--stall-after", "100"});
    FakeRuntime clock;  // the five seconds of silence pass at once
    M.DVRSeconds[1] = "7";
    ui.answer(Answer::Yes);
    mnuVQ450Download();
    EXPECT_EQ(titles(), (QStringList{"Confirm Download", "Serial Timeout", "Download Error"}));
    EXPECT_EQ(ui.messages()[2].text, "An error occurred during the download\r\n\r\nThe download is not complete "
                                     "and is not useable\r\nPlease check your cables and connection to the "
                                     "controller and try again");
    EXPECT_EQ(ui.messages()[2].icon, Icon::Exclamation);
    expectFailedCommand(main, home.filePath("old.dat"));
    EXPECT_FALSE(QFileInfo::exists(home.filePath("Dwnld_20261227_1405.dat")));
    EXPECT_EQ(M.HangTime[1], "");
    EXPECT_EQ(M.DVRSeconds[1], "7");  // the cleared model keeps the DVR values
    EXPECT_EQ(ReadSetting("Main", "MemFile", home.filePath("tlx.ini")), "");
}

TEST_F(CommandTest, ABadImageIsNotSaved) {
    startWith(FixtureImage(), {"--drop-line", "2000"});
    ui.answer(Answer::Yes);
    mnuVQ450Download();
    const QStringList t = titles();
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[1], "***** TLX SYSTEM ERROR *****");
    EXPECT_EQ(t[2], "ERAM Decode Error");
    EXPECT_EQ(ui.messages()[2].text, "An error occurred while decoding the download\r\n\r\nThe data is not "
                                     "complete and is not useable\r\nPlease try the download again");
    expectFailedCommand(main, home.filePath("old.dat"));
    EXPECT_FALSE(QFileInfo::exists(datFile()));
    EXPECT_FALSE(M.FromDownload);
    EXPECT_EQ(ReadSetting("Main", "MemFile", home.filePath("tlx.ini")), home.filePath("download.mem"));
}

TEST_F(CommandTest, AFailedSaveStopsTheCommand) {
    startWith(FixtureImage());
    answerConfirmAndNoAutopatch();
    // Something else takes the new file's name while the transfer runs: the save cannot succeed.
    progress.onValue = [this](int v) { if (v == 10) QDir().mkpath(datFile()); };
    mnuVQ450Download();
    EXPECT_FALSE(titles().contains("Download from VQ450"));
    // The writer's own two boxes, then nothing: no "saved" message, no load.
    EXPECT_EQ(titles(), (QStringList{"Confirm Download", "Download from KX9", "***** TLX SYSTEM ERROR *****",
                                     "***** TLX SYSTEM ERROR *****"}));
    expectFailedCommand(main, home.filePath("old.dat"));
}

TEST_F(CommandTest, StopsBeforeAnythingChanges) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        QStringList titles;
        QStringList calls;
    };
    const Case cases[] = {
        {"guard refuses", [this] { main.guard = 8; }, {}, {"fCheckUnapplied"}},
        {"unsaved, Cancel",
         [this] { M.FileSaved = false; ui.answer(Answer::Cancel); },
         {"UNSAVED CHANGES IN YOUR DAT FILE"}, {"fCheckUnapplied"}},
        {"unsaved, Yes, then DTMF Mode",
         [this] { M.FileSaved = false; M.ComPort = 0; ui.answer(Answer::Yes); },
         {"UNSAVED CHANGES IN YOUR DAT FILE", "Unable to download in DTMF Mode"},
         {"fCheckUnapplied", "mnuFileSaveAs"}},
        {"unsaved, No, then confirmation No",
         [this] { M.FileSaved = false; ui.answer(Answer::No); ui.answer(Answer::No); },
         {"UNSAVED CHANGES IN YOUR DAT FILE", "Confirm Download"}, {"fCheckUnapplied"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        main.calls.clear();
        main.guard = 0;
        M.ComPort = 1;
        M.FileSaved = true;
        M.CurrentDatFile = home.filePath("old.dat");
        M.HangTime[1] = "keep";
        c.setUp();
        mnuVQ450Download();
        EXPECT_EQ(titles(), c.titles);
        EXPECT_EQ(main.calls, c.calls);
        EXPECT_EQ(M.HangTime[1], "keep");
        EXPECT_EQ(M.CurrentDatFile, home.filePath("old.dat"));
    }
    // The texts of the two first questions.
    M.FileSaved = false;
    M.ComPort = 0;
    ui.clear();
    ui.answer(Answer::No);
    mnuVQ450Download();
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(ui.messages()[0].text, "You have not saved your current .DAT file changes.\r\nAll changes will be "
                                     "lost unless you save the file.\r\n\r\nDo you want to save the current .DAT "
                                     "file before downloading from the controller?");
    EXPECT_EQ(ui.messages()[0].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(ui.messages()[1].text, "You may not download from the VQ-450 by radio (DTMF Mode)\r\nPlease connect "
                                     "directly by cable (Serial Port Mode) and try again");
    EXPECT_EQ(ui.messages()[1].icon, Icon::Exclamation);
}

} // namespace
