// The three serial transfers against the controller simulator on a pseudo-terminal.
#include "DownloadTestSupport.h"
#include "download/EramImage.h"
#include <QFileInfo>
#include <optional>
#include <sys/stat.h>

using namespace tlx;
using namespace tlx::test;

namespace {

const QString kTimeoutText =
    "Data from the VQ450 did not successfully download. Please try again. Press OK to continue.";
const QString kCancelText = "Download Canceled. Click OK to return to TLX";

// Gives the nine permission bits alone, without the file type, or -1 when the file cannot be
// examined, which equals no real mode.
int fileMode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// A tick source whose timer ticks ten times on every poll instead of once a second, to reach a
// limit of minutes within a few passes.
class SteppingTicks : public SerialTickSource {
public:
    // Installs itself and keeps the source it replaces; the destructor puts that one back, so a
    // test needs the object only in its scope.
    explicit SteppingTicks(int timer) : timer_(timer) { previous_ = setSerialTickSource(this); }
    ~SteppingTicks() override { setSerialTickSource(previous_); }
    // Timers are numbered 1 and 2 and stored at 0 and 1. Other numbers are ignored here and read
    // as off in isEnabled.
    void setEnabled(int t, bool on) override { if (t >= 1 && t <= 2) on_[t - 1] = on; }
    bool isEnabled(int t) const override { return t >= 1 && t <= 2 && on_[t - 1]; }
    void poll() override {
        // Only the chosen timer ticks; the other can be switched on but never advances. The switch
        // is tested before each tick, because a tick may lead to the timer being turned off. At
        // ten a poll, a limit of 180 is passed in the 19th poll and one of 240 in the 25th.
        for (int i = 0; on_[timer_ - 1] && i < 10; ++i) SerialTimerTick(timer_);
    }
private:
    int timer_;
    bool on_[2] = {false, false};
    SerialTickSource* previous_;
};

// The program's real port and clock, with every write and every pause written into one list in
// the order they happen: "write <bytes>", "sleep <ms>".
class WatchedLink : public SerialPort, public SystemRuntime {
public:
    QStringList events;
    // The real port is taken before this object is installed. In the other order MSComm2() could
    // return this object, and each call would forward to itself.
    WatchedLink() : real_(MSComm2()) {
        previousPort_ = setSerialPort(this);
        previousRuntime_ = setRuntime(this);
    }
    // Puts back both globals, the last one installed first.
    ~WatchedLink() override {
        setRuntime(previousRuntime_);
        setSerialPort(previousPort_);
    }
    void sleep(int ms) override {
        events << "sleep " + QString::number(ms);
        SystemRuntime::sleep(ms);
    }
    bool write(const QByteArray& bytes) override {
        events << "write " + QString::fromLatin1(bytes);
        return real_.write(bytes);
    }
    // portNumber is a plain member, so the caller sets it on this object, and it has to be copied
    // before the real port opens.
    bool open(const QString& path) override { real_.portNumber = portNumber; return real_.open(path); }
    void close() override { real_.close(); }
    bool isOpen() const override { return real_.isOpen(); }
    QByteArray readAll() override { return real_.readAll(); }
    bool waitForData(int ms) override { return real_.waitForData(ms); }
    qint64 bytesAvailable() override { return real_.bytesAvailable(); }
    bool setDtr(bool on) override { return real_.setDtr(on); }
    bool setRts(bool on) override { return real_.setRts(on); }
    bool failed() const override { return real_.failed(); }
    QString errorText() const override { return real_.errorText(); }
    int errorNumber() const override { return real_.errorNumber(); }

private:
    SerialPort& real_;
    SerialPort* previousPort_;
    Runtime* previousRuntime_;
};

// ---- Memory download ----

struct Framing {
    const char* name;
    // Simulator options added to those the test itself passes.
    std::vector<std::string> options;
    // GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
    // struct.
    friend void PrintTo(const Framing& f, std::ostream* os) { *os << f.name; }
};

class MemoryFraming : public DownloadTest, public ::testing::WithParamInterface<Framing> {};

// Runs with each framing in the list below, and the result must be the same: how the bytes are cut
// into reads, which line end is used and how many lines run ahead may change neither the file nor
// the number of answers.
TEST_P(MemoryFraming, StoresTheImageAndAnswersEachLineOnce) {
    std::vector<std::string> options{"--fill", "ramp"};
    options.insert(options.end(), GetParam().options.begin(), GetParam().options.end());
    startSim(options);
    ASSERT_EQ(VQ450Download(), 0);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_FALSE(MSComm2().isOpen());

    // "OK" and the command, then one "OK" for each data line. With lines sent ahead the last
    // answers can still be on their way to the simulator when the transfer ends.
    sim->waitForTranscript(2u + 4096u);
    const auto t = transcript();
    // Stops here if there are fewer than two lines, because t[0] and t[1] are read next.
    ASSERT_GE(t.size(), 2u);
    EXPECT_EQ(t[0], "OK");
    EXPECT_EQ(t[1], "1SendEram");
    EXPECT_EQ(t.size(), 2u + 4096u);
    EXPECT_EQ(countLines(t, "OK"), 1u + 4096u);

    EramImage img;
    QString why;
    ASSERT_TRUE(ParseEramImage(fileBytes(Memfile), img, &why)) << why.toStdString();
    // The ramp puts n % 256 in byte n, so a lost or doubled line would show at the first index
    // after it.
    for (int n = 0; n < 4096; ++n) ASSERT_EQ(img.bytes[n], n % 256) << n;
    // Only the owner may read or write the downloaded file.
    EXPECT_EQ(fileMode(Memfile), 0600);

    ASSERT_EQ(progress.steps.size(), 1u);
    EXPECT_EQ(progress.steps[0].caption, "Downloading From VQ450");
    EXPECT_EQ(progress.steps[0].label, DownloadProgress::Label::Downloading);
    EXPECT_TRUE(progress.steps[0].barVisible);
    EXPECT_EQ(progress.steps[0].barMaximum, 4096);
    EXPECT_EQ(progress.lastValue, 4095);  // the bar moves while its maximum is above the count
    EXPECT_EQ(progress.unloads, 1);
    // The transfer must leave both counters at zero and both timers off, or the next one would
    // start with time already used up.
    EXPECT_EQ(M.SerialTicks, 0);
    EXPECT_EQ(M.SerialTicks2, 0);
    EXPECT_FALSE(SerialTimerEnabled(1));
    EXPECT_FALSE(SerialTimerEnabled(2));
}

INSTANTIATE_TEST_SUITE_P(Reads, MemoryFraming,
    ::testing::Values(
        Framing{"plain", {}},
        Framing{"OneByteWrites", {"--split", "--split-gap", "0"}},
        Framing{"SixteenLinesAhead", {"--window", "16"}},
        Framing{"MarkerWithoutLineEnd", {"--bare-markers"}},
        Framing{"CrOnly", {"--eol", "\\r"}},
        Framing{"LfOnly", {"--eol", "\\n"}},
        Framing{"EchoAsMarker", {"--eram-marker", "+SendEram", "--bare-markers"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ImageFault {
    const char* name;
    std::vector<std::string> options;
    // Whether LoadEram must accept the image. The download itself returns 0 in either case, since
    // it stores the lines without judging them.
    bool decodes;
    friend void PrintTo(const ImageFault& f, std::ostream* os) { *os << f.name; }
};

class MemoryFault : public DownloadTest, public ::testing::WithParamInterface<ImageFault> {};

// A stray, lost or doubled line must not shift the bytes after it: the decode refuses the image.
TEST_P(MemoryFault, TheDecodeJudgesTheWholeImage) {
    // With this fill a shift by one line changes the value at each byte behind it, so HangTime can
    // show whether the bytes kept their places.
    std::vector<std::string> options{"--fill", "digits"};  // byte n: the character code of n mod 10
    options.insert(options.end(), GetParam().options.begin(), GetParam().options.end());
    startSim(options);
    ASSERT_EQ(VQ450Download(), 0);
    // Settings are cleared between the two stages, so an empty HangTime[1] after a refused image
    // proves that nothing was stored.
    ClearAllSettings();
    const int16_t decoded = LoadEram(Memfile);
    EXPECT_EQ(decoded == 0, GetParam().decodes);
    if (GetParam().decodes) {
        EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().value(0).text.toStdString();
        EXPECT_EQ(M.HangTime[1], "54");  // byte 16 is still byte 16: "6"
        // Byte 18 holds the character "8", whose code is 56.
        EXPECT_EQ(M.HangTime[3], "56");
    } else {
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_TRUE(ui.messages()[0].text.contains("Location = LoadEram: LoadEram"));
        EXPECT_EQ(M.HangTime[1], "");
    }
}

// The stray line has no comma and is skipped, leaving 4096 data lines. The lost line leaves 4095,
// the doubled and the inserted one 4097. The bad values keep the count right and are refused for
// their content.
INSTANTIATE_TEST_SUITE_P(Lines, MemoryFault,
    ::testing::Values(
        ImageFault{"StrayLineWithoutComma", {"--stray-line", "10"}, true},
        ImageFault{"LostLine", {"--drop-line", "10"}, false},
        ImageFault{"DoubledLine", {"--dup-line", "10"}, false},
        ImageFault{"ExtraDataLine", {"--insert-line", "10", "10,99"}, false},
        ImageFault{"ValueAbove255", {"--bad-value", "20"}, false},
        ImageFault{"ValueNotANumber", {"--bad-value", "20=1x"}, false},
        ImageFault{"EmptyValue", {"--bad-value", "20="}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DownloadTest, SilenceAfterTheCommandIsASerialTimeout) {
    startSim({"--silent", "SendEram"});
    // Time is read from this clock's own count, which the limits at the end are checked against.
    FakeRuntime clock;
    EXPECT_EQ(VQ450Download(), 8);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].title, "Serial Timeout");
    EXPECT_EQ(ui.messages()[0].text, kTimeoutText);
    EXPECT_EQ(ui.messages()[0].icon, Icon::None);
    // The file is created before any data arrives, so a timeout leaves it empty but present.
    EXPECT_EQ(fileBytes(Memfile), "");
    EXPECT_TRUE(QFileInfo::exists(Memfile));
    // Five ticks of silence: between four and five seconds.
    EXPECT_GE(clock.ms, 4000);
    EXPECT_LE(clock.ms, 5400);
}

TEST_F(DownloadTest, ControllerFallingSilentMidway) {
    startSim({"--stall-after", "10"});
    FakeRuntime clock;
    EXPECT_EQ(VQ450Download(), 8);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].title, "Serial Timeout");
    EXPECT_EQ(fileBytes(Memfile).count("\r\n"), 10);  // what came so far stays in the file
}

TEST_F(DownloadTest, MoreThan180SecondsIsASerial2Timeout) {
    startSim({});
    // Timer 2 alone advances, so the shorter limit on silence, which runs on timer 1, cannot end
    // the transfer first.
    SteppingTicks ticks(2);
    EXPECT_EQ(VQ450Download(), 8);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].title, "Serial 2 Timeout");
    EXPECT_EQ(ui.messages()[0].text, kTimeoutText);
}

TEST_F(DownloadTest, EscapeCancelsTheMemoryDownload) {
    startSim({});
    progress.onValue = [](int v) { if (v == 200) M.DownloadCancel = true; };
    EXPECT_EQ(VQ450Download(), 8);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, kCancelText);
    EXPECT_EQ(ui.messages()[0].title, "TLX");
    // The transfer clears the flag once it has acted on it.
    EXPECT_FALSE(M.DownloadCancel);
    EXPECT_EQ(fileBytes(Memfile).count("\r\n"), 200);
    EXPECT_EQ(countLines(transcript(), "OK"), 1u + 200u);
}

TEST_F(DownloadTest, AnEarlierEscapeDoesNotCancelTheNextTransfer) {
    startSim({});
    // A click that came too late for the last transfer leaves the flag set, so a new transfer has
    // to clear it at its start.
    M.DownloadCancel = true;
    EXPECT_EQ(VQ450Download(), 0);
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(DownloadTest, PortThatDoesNotOpen) {
    // The port is opened before the file is created and before the progress window is shown, so a
    // failure here leaves neither behind.
    bindCom1(home.filePath("no-such-device"));
    EXPECT_EQ(VQ450Download(), 8);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].title, "Serial Port Error");
    EXPECT_FALSE(QFileInfo::exists(Memfile));
    EXPECT_FALSE(M.PortError);  // the transfer's closing step resets it
    EXPECT_TRUE(progress.steps.empty());
}

TEST_F(DownloadTest, CableLostDuringTheTransfer) {
    startSim({});
    // Stopping the simulator takes away the far end of the line in the middle of the data. This
    // must be reported as a system error, not as silence that ends in a timeout.
    progress.onValue = [this](int v) { if (v == 100) sim->stop(); };
    EXPECT_EQ(VQ450Download(), 8);
    ASSERT_EQ(ui.messages().size(), 1);
    const Shown box = ui.messages()[0];
    EXPECT_EQ(box.title, "***** TLX SYSTEM ERROR *****");
    EXPECT_TRUE(box.text.contains("Location = TLXMain: VQ450Download\r\n\r\nError downloading settings from controller:\r\n"))
        << box.text.toStdString();
    EXPECT_FALSE(MSComm2().isOpen());
}

// ---- Firmware version ----

struct VersionReply {
    const char* name;
    std::vector<std::string> options;
    // The text expected in M.FirmwareVersion, without the plus and without any line end.
    const char* version;
    friend void PrintTo(const VersionReply& f, std::ostream* os) { *os << f.name; }
};

class VersionRead : public DownloadTest, public ::testing::WithParamInterface<VersionReply> {};

// The reply ends at a "+", but one left over from an earlier lock line may come first. The reader
// must pass over a plus with no version text before it and go on to the next.
TEST_P(VersionRead, TakesTheTextBeforeThePlus) {
    startSim(GetParam().options);
    EXPECT_EQ(VersionDownload(), 0);
    EXPECT_EQ(M.FirmwareVersion, GetParam().version);
    EXPECT_TRUE(ui.messages().isEmpty());
    ASSERT_TRUE(waitForLastLine("D#"));  // the controller's lock line closes the read
    EXPECT_EQ(transcript().front(), "1GetVersion");
    EXPECT_FALSE(MSComm2().isOpen());
}

// The double backslashes reach the simulator as the two characters backslash and letter, which it
// turns into the control character itself.
INSTANTIATE_TEST_SUITE_P(Replies, VersionRead,
    ::testing::Values(
        VersionReply{"plain", {}, "528"},
        VersionReply{"Dotted", {"--version", "5.2.8b"}, "5.2.8b"},
        VersionReply{"WithoutLineEnd", {"--bare-markers", "--version", "5281"}, "5281"},
        VersionReply{"OneByteWrites", {"--split", "--split-gap", "30", "--version", "52819"}, "52819"},
        VersionReply{"LineEndBeforeThePlus", {"--version", "5282\\r\\n"}, "5282"},
        VersionReply{"CrOnly", {"--eol", "\\r", "--version", "5283"}, "5283"},
        // The answer to the lock line of the transfer before can come in after the port opened.
        VersionReply{"LateLockAnswerFirst", {"--reply", "GetVersion", "+\\r\\n5284+\\r\\n"}, "5284"},
        VersionReply{"LateLockAnswerWithoutLineEnd", {"--reply", "GetVersion", "+5285+"}, "5285"},
        // The late "+" in a read of its own, the version text only in later reads.
        VersionReply{"LateLockAnswerInAReadOfItsOwn",
                     {"--reply", "GetVersion", "+5286+\\r\\n", "--split", "--split-match", "GetVersion", "--split-gap", "250"},
                     "5286"}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the memory download, a missing version gives the failure code without a message box, and
// the lock line is still sent.
TEST_F(DownloadTest, NoVersionReplyEndsQuietly) {
    startSim({"--silent", "GetVersion"});
    FakeRuntime clock;
    EXPECT_EQ(VersionDownload(), 8);
    EXPECT_EQ(M.FirmwareVersion, "");
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_TRUE(waitForLastLine("D#"));
    EXPECT_GE(clock.ms, 3000);
    EXPECT_LE(clock.ms, 4600);
}

// ---- Autopatch records ----

class AutopatchTest : public DownloadTest {
protected:
    // The caller's options come by value, because the record file's option is put in front of
    // them.
    void startWithRecords(const std::vector<std::string>& records, std::vector<std::string> options = {}) {
        const std::string file = home.filePath("records.txt").toStdString();
        ASSERT_TRUE(sim::writeLines(file, records));
        options.insert(options.begin(), {"--autopatch", file});
        startSim(options);
    }
    // Holds the lowest and highest toll entries, 1 and 100, and the highest autodial slot, 200.
    // The text of that slot starts with a blank that must survive, and RS comes twice to show
    // which one is kept.
    const std::vector<std::string> records{"RA0075551234", "RA200 9,1 555", "RT0011900", "RT100976",
                                           "RS123", "RS456", "RR4", "RI0"};
};

TEST_F(AutopatchTest, StoresAndDecodesTheRecords) {
    startWithRecords(records, {"--ap-preamble", "+SendAPEram\\r\\n-\\r\\n"});
    // Held in an optional so that the wrapper can be removed halfway through the test instead of
    // at its end.
    std::optional<WatchedLink> link(std::in_place);
    ASSERT_EQ(APDownload(), 0);
    // Each "o" follows a pause of 100 ms, as does the end of the records.
    const QStringList events = link->events;
    link.reset();
    EXPECT_EQ(events.count("write o\r"), qsizetype(records.size()));
    // value() gives an empty string for an index out of range, so an "o" at the very start fails
    // the comparison instead of reading outside the list.
    for (qsizetype i = 0; i < events.size(); ++i)
        if (events[i] == "write o\r") EXPECT_EQ(events.value(i - 1), "sleep 100") << "before the \"o\" at event " << i;
    // Eight records give nine pauses: one before each answer and one at the end.
    EXPECT_EQ(events.count("sleep 100"), qsizetype(records.size() + 1));
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(fileBytes(APMemfile),
              "RA0075551234\r\nRA200 9,1 555\r\nRT0011900\r\nRT100976\r\nRS123\r\nRS456\r\nRR4\r\nRI0\r\nComplete");
    EXPECT_EQ(fileMode(APMemfile), 0600);
    ASSERT_TRUE(waitForLastLine("D#"));
    const auto t = transcript();
    // The command, one "o" for each stored record (the echo and the "-" get none), the lock line.
    EXPECT_EQ(t.front(), "1SendAPEram");
    EXPECT_EQ(countLines(t, "o"), records.size());
    EXPECT_EQ(t.back(), "D#");
    EXPECT_EQ(t.size(), records.size() + 2);
    ASSERT_EQ(progress.steps.size(), 1u);
    EXPECT_EQ(progress.steps[0].caption, "Downloading From Autopatch");
    EXPECT_EQ(progress.steps[0].barMaximum, 10);
    // The window is hidden and not unloaded, so the decoding step can show the same one again.
    EXPECT_EQ(progress.hides, 1);
    EXPECT_EQ(progress.unloads, 0);

    ASSERT_EQ(LoadAPEram(APMemfile), 0);
    EXPECT_EQ(M.AutoDial[7], "5551234");
    EXPECT_EQ(M.AutoDial[200], " 9,1 555");
    EXPECT_EQ(M.TollRestrict[1], "1900");
    EXPECT_EQ(M.TollRestrict[100], "976");
    EXPECT_EQ(M.AnswerCode, "456");  // the last of a kind wins
    EXPECT_EQ(M.RingNumber, "4");
    EXPECT_EQ(M.AutoDial[1], "");
    EXPECT_EQ(progress.steps.back().caption, "Decode AP");
    EXPECT_EQ(progress.steps.back().label, DownloadProgress::Label::DecodeAP);
    EXPECT_FALSE(progress.steps.back().barVisible);
}

TEST_F(AutopatchTest, SplitReadsAndBareMarker) {
    startWithRecords(records, {"--split", "--split-gap", "0", "--bare-markers"});
    // The marker that ends the records arrives without a line end, so the reader must recognise it
    // without waiting for one.
    ASSERT_EQ(APDownload(), 0);
    EXPECT_TRUE(fileBytes(APMemfile).endsWith("RI0\r\nComplete"));
    ASSERT_TRUE(waitForLastLine("D#"));
    EXPECT_EQ(countLines(transcript(), "o"), records.size());
}

TEST_F(AutopatchTest, EscapeCancelsTheRecords) {
    startWithRecords(records, {"--ap-stall-after", "3"});
    HookRuntime rt;
    // The simulator stops after three records, so the transfer is left waiting and pumping events.
    // Setting the flag on the 50th pump tests the cancel during that wait and not between two
    // records.
    rt.onPump = [&] { if (rt.pumps == 50) M.DownloadCancel = true; };
    EXPECT_EQ(APDownload(), 8);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, kCancelText);
    EXPECT_FALSE(fileBytes(APMemfile).contains("Complete"));
    EXPECT_FALSE(M.DownloadCancel);
    EXPECT_TRUE(waitForLastLine("D#"));  // the lock line is sent however the transfer ended
}

TEST_F(AutopatchTest, MoreThan240SecondsIsASerial2Timeout) {
    startWithRecords(records, {"--ap-stall-after", "2"});
    SteppingTicks ticks(2);
    EXPECT_EQ(APDownload(), 8);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].title, "Serial 2 Timeout");
    // "Complete" is written only when the records have ended properly, so a file without it can be
    // told from a finished one.
    EXPECT_FALSE(fileBytes(APMemfile).contains("Complete"));
}

} // namespace
