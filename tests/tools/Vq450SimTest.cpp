// The controller simulator over a real pseudo-terminal: answers, patterns, framing, the download
// dialogues with their faults, pacing, reopening and exit.
#include "SimClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;
using tlx::sim::SimProcess;
using tlx::sim::SimTerminal;
using Lines = std::vector<std::string>;

namespace {

constexpr int Wait = 5000; // ms: generous, only reached when something is wrong

class SimTest : public ::testing::Test {
protected:
    // Starts a simulator with the options and opens the terminal on it.
    void start(std::vector<std::string> options = {})
    {
        // A test may call start() again: the old simulator is destroyed here, before the new one
        // starts. Such a test closes the port first. A failing ASSERT below ends this helper, not
        // the test that called it.
        sim = std::make_unique<SimProcess>(std::move(options));
        ASSERT_TRUE(sim->start()) << sim->error();
        ASSERT_TRUE(port.open(sim->devicePath())) << sim->devicePath();
    }

    // Sends a line with its CR and returns the answer up to its LF.
    std::string ask(const std::string& line)
    {
        port.write(line + "\r");
        return port.readUntil("\n", Wait);
    }

    // Nothing arrives before the answer to a line that is answered: the silent lines before it
    // sent nothing.
    void expectNothingBefore(const std::string& probe = "1*0000")
    {
        // Reading the next answer needs no waiting time to show the silence. The probe is recorded
        // like other lines, so a test that compares the transcript has to list it.
        EXPECT_EQ(ask(probe), "+\r\n");
    }

    // Members are destroyed in reverse order, so the port is closed before the simulator is ended.
    std::unique_ptr<SimProcess> sim;
    SimTerminal port;
};

// The value is the character code of the last digit of n: 13 gives "13,51", as '0' is 48 and the
// digit is 3.
std::string digitsLine(int n) { return std::to_string(n) + "," + std::to_string('0' + n % 10); }

// Runs the memory download as the program does: "1SendEram", then "OK" after every line, until a
// line equal to `marker` (with its line end) arrives or `count` lines have. A stalled download is
// ended by the count, not by a pause: a busy machine can pause anywhere. A line past the count
// would be the answer to the last "OK", so the next question shows it.
Lines download(SimTerminal& port, const std::string& eol = "\r\n", const std::string& marker = "Complete\r\n",
               size_t count = SIZE_MAX)
{
    // The marker is returned as the last line but not acknowledged; a test that wants that "OK"
    // sends it itself. When the count ends the loop, the last line has been acknowledged.
    Lines got;
    port.write("1SendEram\r");
    while (got.size() < count) {
        std::string item = port.readUntil(eol, Wait);
        if (item.empty())
            break;
        got.push_back(item);
        if (item == marker)
            break;
        port.write("OK\r");
    }
    return got;
}

Lines expectedDigitsDownload()
{
    Lines lines;
    for (int n = 0; n < 4096; ++n)
        lines.push_back(digitsLine(n) + "\r\n");
    lines.push_back("Complete\r\n");
    return lines;
}

// Picks the raw entries of one direction and cuts off what stands before their text. In "12 TX +"
// the first blank is at 2, "TX " is compared from 3, and the text starts at 2 + 2 + 2 = 6.
Lines rawEntries(const SimProcess& sim, const std::string& direction)
{
    Lines out;
    for (const std::string& l : sim.rawLines()) {
        auto sp = l.find(' ');
        if (sp != std::string::npos && l.compare(sp + 1, direction.size() + 1, direction + " ") == 0)
            out.push_back(l.substr(sp + direction.size() + 2));
    }
    return out;
}

} // namespace

TEST_F(SimTest, PrintsItsDeviceAndLinksIt)
{
    // The process id keeps test runs at the same time out of each other's directory.
    std::string dir = std::filesystem::temp_directory_path().string() + "/vq450sim-link-" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    std::string link = dir + "/com1";
    std::filesystem::create_symlink("/nonexistent", link); // a stale link from an earlier run
    start({"--link", link});
    EXPECT_EQ(sim->devicePath().rfind("/dev/pts/", 0), 0u) << sim->devicePath();
    EXPECT_EQ(std::filesystem::read_symlink(link), sim->devicePath());

    SimTerminal viaLink(link);
    ASSERT_TRUE(viaLink.isOpen());
    viaLink.write("1*1001\r");
    EXPECT_EQ(viaLink.readUntil("\n", Wait), "+\r\n");

    EXPECT_EQ(sim->stop(), 0);
    // is_symlink looks at the link itself; exists() would follow it and also say no for a link
    // left behind to a device that is gone.
    EXPECT_FALSE(std::filesystem::is_symlink(link));
    std::filesystem::remove_all(dir);
}

TEST_F(SimTest, AnswersCommandLinesAndChecksTheClock)
{
    start();
    // After "1*5101" come month, day and year, two digits each: 020331 is month 02, day 03, year
    // 31. After "1*5100" come hour, minute and second, so 240000 fails on its hour and 235960 on
    // its second.
    struct Case {
        const char* line;
        const char* answer;
    } cases[] = {
        {"1*1001050", "+\r\n"},
        {"2*9000123", "+\r\n"},
        {"1*5101020331", "+\r\n"}, // 3 February 2031
        {"1*5100140709", "+\r\n"},
        {"1*5101133199", "-\r\n"}, // month 13
        {"1*5101020031", "-\r\n"}, // day 0
        {"1*510102033", "-\r\n"},  // five digits
        {"1*5100240000", "-\r\n"},
        {"1*5100235960", "-\r\n"},
        {"1*21999", "+\r\n"},
    };
    Lines sent;
    for (const Case& c : cases) {
        EXPECT_EQ(ask(c.line), c.answer) << c.line;
        sent.push_back(c.line);
    }
    // Refused lines are in the transcript too, in the order sent and without their CR.
    EXPECT_EQ(sim->transcript(), sent);
}

TEST_F(SimTest, StrayAcknowledgementsAndEmptyLinesGetNoAnswer)
{
    start();
    port.write("OK\r");
    port.write("o\r");
    port.write("\r");
    expectNothingBefore();
    // Lines without an answer are still recorded, even the empty one.
    EXPECT_EQ(sim->transcript(), (Lines{"OK", "o", "", "1*0000"}));
}

TEST_F(SimTest, PatternsRefuseSilenceOrReplace)
{
    start({"--nack", "^2\\*", "--silent", "^3", "--reply", "^1\\*9", "x\\r\\n+\\r\\n", "--nack-nth", "5",
           "--silent-nth", "6", "--nack-text", "-ERR\\r\\n"});
    EXPECT_EQ(ask("2*1001"), "-ERR\r\n");
    port.write("3*1001\r");
    expectNothingBefore("1*1002");       // line 3
    EXPECT_EQ(ask("1*9000"), "x\r\n");   // line 4, a reply in two lines
    EXPECT_EQ(port.readUntil("\n", Wait), "+\r\n");
    EXPECT_EQ(ask("1*1003"), "-ERR\r\n"); // line 5
    port.write("1*1004\r");              // line 6
    expectNothingBefore("1*1005");
    EXPECT_EQ(sim->transcript(), (Lines{"2*1001", "3*1001", "1*1002", "1*9000", "1*1003", "1*1004", "1*1005"}));
}

TEST_F(SimTest, AnswerTextsCanBeChosen)
{
    // Neither text ends in LF, so ask() would wait in vain for the end of the line; the answers
    // are read by their length instead.
    start({"--ack-text", "\\r\\n+", "--nack", "^9", "--nack-text", "-"});
    port.write("1*1\r");
    EXPECT_EQ(port.readExactly(3, Wait), "\r\n+");
    port.write("9\r");
    EXPECT_EQ(port.readExactly(1, Wait), "-");
}

TEST_F(SimTest, SplitAnswersGoInOneByteWrites)
{
    start({"--split", "--split-gap", "5", "--split-match", "^1"});
    EXPECT_EQ(ask("1*1001"), "+\r\n");
    EXPECT_EQ(ask("2*1001"), "+\r\n");
    // The split answer is logged byte by byte, so this whole entry can come only from the second
    // answer. Once it is there, the entries before it are there too.
    ASSERT_TRUE(sim->waitForRaw(" TX +\\r\\n"));
    EXPECT_EQ(rawEntries(*sim, "TX"), (Lines{"+", "\\r", "\\n", "+\\r\\n"}));
}

TEST_F(SimTest, DelayHoldsMatchingAnswers)
{
    start({"--delay", "300", "--delay-match", "^2"});
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(ask("1*1001"), "+\r\n");
    auto t1 = std::chrono::steady_clock::now();
    EXPECT_EQ(ask("2*1001"), "+\r\n");
    auto t2 = std::chrono::steady_clock::now();
    // The limit is slightly below the 300 ms asked for, to allow for timer rounding. The first
    // answer must beat the same limit, which shows that the pattern spares it.
    EXPECT_GE(t2 - t1, 290ms);
    EXPECT_LT(t1 - t0, 290ms);
}

TEST_F(SimTest, BytesWithoutCarriageReturnBecomeLines)
{
    start({"--idle-ms", "40"});
    port.write("G");
    // Without this wait "abc" could follow within the 40 ms and be joined to the "G".
    ASSERT_TRUE(sim->waitForTranscript(1, Wait));
    port.write("abc");
    ASSERT_TRUE(sim->waitForTranscript(2, Wait)); // the pause ended them
    expectNothingBefore("def");
    // The recorder's letters after its track command stand alone at once, however soon the
    // next bytes follow.
    EXPECT_EQ(ask("1*700215"), "+\r\n");
    // A single write carries the command and both letters, yet G and S must become two entries and
    // must not run into the "1*1" that follows.
    port.write("1*700115\rGS");
    expectNothingBefore("1*1");
    EXPECT_EQ(sim->transcript(), (Lines{"G", "abc", "def", "1*700215", "1*700115", "G", "S", "1*1"}));
}

TEST_F(SimTest, TranscriptEscapesControlBytes)
{
    start();
    // The length is given because the literal is meant as nine raw bytes; it has to follow a
    // change of the text. The LF inside does not end the line, so a single entry results.
    EXPECT_EQ(ask(std::string("a\nb\tc\\d\x01\xe9", 9)), "+\r\n");
    EXPECT_EQ(sim->transcript(), (Lines{"a\\nb\\tc\\\\d\\x01\\xE9"}));
}

TEST_F(SimTest, SurvivesTheClientClosingAndReopening)
{
    start();
    // start() has already opened the port, so each round begins by closing it.
    for (int i = 0; i < 20; ++i) {
        port.close();
        ASSERT_TRUE(port.open(sim->devicePath()));
        EXPECT_EQ(ask("1*100" + std::to_string(i % 10)), "+\r\n") << i;
    }
    EXPECT_EQ(sim->transcript().size(), 20u);
}

TEST_F(SimTest, AnswersNotReadBeforeCloseAreDiscarded)
{
    start({"--delay", "200", "--delay-match", "^STALE"});
    port.write("STALE\r");
    port.close();
    // The answer falls due at 200 ms, while the device is closed.
    std::this_thread::sleep_for(400ms);
    ASSERT_TRUE(port.open(sim->devicePath()));
    EXPECT_EQ(ask("1*1"), "+\r\n");
    // A kept answer would look just like the right one, so what counts is that no second one
    // follows.
    EXPECT_EQ(port.readFor(100), "");
}

TEST_F(SimTest, KeepStaleLeavesThemForTheNextOpen)
{
    start({"--keep-stale", "--delay", "100", "--delay-match", "^STALE"});
    port.write("STALE\r");
    port.close();
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(port.open(sim->devicePath()));
    port.write("1*1\r");
    // Both answers read the same; two in a row show that the earlier one was kept.
    EXPECT_EQ(port.readUntil("+\r\n+\r\n", Wait), "+\r\n+\r\n");
}

TEST_F(SimTest, MemoryDownloadServesTheImageFile)
{
    std::vector<int> image(4096);
    // The values step by 7 and wrap at 256 (0 gives 3, 36 gives 255, 37 gives 6), so neighbouring
    // addresses differ and a shifted line shows.
    for (int n = 0; n < 4096; ++n)
        image[n] = (n * 7 + 3) % 256;
    std::string dir = std::filesystem::temp_directory_path().string();
    std::string file = dir + "/vq450sim-image-" + std::to_string(getpid()) + ".txt";
    ASSERT_TRUE(tlx::sim::writeImageFile(file, image));
    start({"--image", file});
    // Removing the file now also shows that the simulator has read it by the time start() returns.
    std::filesystem::remove(file);

    port.write("OK\r"); // the program's opening acknowledgement goes unanswered
    Lines got = download(port);
    Lines expected;
    for (int n = 0; n < 4096; ++n)
        expected.push_back(std::to_string(n) + "," + std::to_string(image[n]) + "\r\n");
    expected.push_back("Complete\r\n");
    EXPECT_EQ(got, expected);
    port.write("OK\r"); // after the end marker nothing more comes
    expectNothingBefore();
    Lines transcript = sim->transcript();
    ASSERT_EQ(transcript.size(), 4100u); // OK, 1SendEram, an OK per line and after the marker, the probe
    EXPECT_EQ(transcript[0], "OK");
    EXPECT_EQ(transcript[1], "1SendEram");
    // Index 4098 is the "OK" sent after the marker: two opening lines and 4096 acknowledgements
    // fill 0 to 4097.
    EXPECT_EQ(transcript[4098], "OK");
}

TEST_F(SimTest, ImageFileMayBeADownloadedImage)
{
    std::string file = std::filesystem::temp_directory_path().string() + "/vq450sim-mem-" + std::to_string(getpid());
    std::vector<std::string> lines;
    for (int n = 0; n < 4096; ++n)
        lines.push_back(std::to_string(n) + "," + std::to_string(255 - n % 256) + "\r");
    ASSERT_TRUE(tlx::sim::writeLines(file, lines));
    start({"--image", file, "--stall-after", "3"});
    std::filesystem::remove(file);
    // The count equals the stall point. A larger one would make download() wait out its timeout
    // for a fourth line.
    EXPECT_EQ(download(port, "\r\n", "Complete\r\n", 3), (Lines{"0,255\r\n", "1,254\r\n", "2,253\r\n"}));
    expectNothingBefore();
}

TEST_F(SimTest, GeneratedImages)
{
    struct Case {
        const char* fill;
        int (*byte)(int);
    } cases[] = {
        {"digits", [](int n) { return '0' + n % 10; }},
        {"zero", [](int) { return 0; }},
        {"ramp", [](int n) { return n % 256; }},
        {"200", [](int) { return 200; }},
    };
    // Three hundred lines keep the runs short and still pass 256, where the ramp starts again at
    // 0. A plain number as the fill gives that value at each address.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        start({"--fill", c.fill, "--stall-after", "300"});
        Lines got = download(port, "\r\n", "Complete\r\n", 300);
        expectNothingBefore();
        // This must be an ASSERT, because the loop below indexes got up to 299.
        ASSERT_EQ(got.size(), 300u);
        for (int n = 0; n < 300; ++n)
            EXPECT_EQ(got[n], std::to_string(n) + "," + std::to_string(c.byte(n)) + "\r\n");
        port.close();
    }
}

TEST_F(SimTest, LineEndsAndBareMarkers)
{
    start({"--fill", "digits", "--eol", "\\r", "--bare-markers", "--eram-marker", "+SendEram"});
    // "never" matches no line, so the count ends the loop after the last data line has been
    // acknowledged. The marker has no line end here and has to be read by its length.
    Lines got = download(port, "\r", "never", 4096);
    ASSERT_EQ(got.size(), 4096u);
    EXPECT_EQ(got[4095], "4095,53\r");
    EXPECT_EQ(port.readExactly(9, Wait), "+SendEram"); // after the last acknowledgement, without a line end
    expectNothingBefore();
}

TEST_F(SimTest, MemoryDownloadFaults)
{
    // Each edit makes the same change to a faultless download that its options ask of the
    // simulator, so the whole lists can be compared. A bad value given without its own text
    // becomes 256, the first number too large for a byte.
    struct Case {
        std::vector<std::string> options;
        void (*edit)(Lines&);
    } cases[] = {
        {{"--drop-line", "5"}, [](Lines& l) { l.erase(l.begin() + 5); }},
        {{"--drop-line", "4096"}, [](Lines& l) { l.pop_back(); }},
        {{"--dup-line", "7"}, [](Lines& l) { l.insert(l.begin() + 7, l[7]); }},
        {{"--stray-line", "3"}, [](Lines& l) { l.insert(l.begin() + 3, "stray\r\n"); }},
        {{"--stray-line", "4096"}, [](Lines& l) { l.insert(l.end() - 1, "stray\r\n"); }},
        {{"--insert-line", "0", "12,34"}, [](Lines& l) { l.insert(l.begin(), "12,34\r\n"); }},
        {{"--bad-value", "9"}, [](Lines& l) { l[9] = "9,256\r\n"; }},
        {{"--bad-value", "10=x"}, [](Lines& l) { l[10] = "10,x\r\n"; }},
        {{"--bad-value", "11="}, [](Lines& l) { l[11] = "11,\r\n"; }},
        {{"--stall-after", "100"}, [](Lines& l) { l.resize(100); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options[0] + " " + c.options[1]);
        std::vector<std::string> options{"--fill", "digits"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        start(options);
        Lines expected = expectedDigitsDownload();
        c.edit(expected);
        // With the marker dropped or the download stalled, no marker comes to stop the loop, so
        // the expected size limits it: 4096 lines in the first case, 100 in the second.
        bool endsWithMarker = expected.back() == "Complete\r\n";
        EXPECT_EQ(download(port, "\r\n", "Complete\r\n", endsWithMarker ? SIZE_MAX : expected.size()), expected);
        expectNothingBefore(); // and the simulator has left the download
        port.close();
    }
}

TEST_F(SimTest, WindowSendsLinesAheadOfTheirAcknowledgement)
{
    start({"--fill", "digits", "--window", "4"});
    port.write("1SendEram\r");
    // Four lines come before any acknowledgement; after that an "OK" releases one more.
    EXPECT_EQ(port.readUntil("3,51\r\n", Wait), "0,48\r\n1,49\r\n2,50\r\n3,51\r\n");
    port.write("OK\r");
    EXPECT_EQ(port.readUntil("\n", Wait), "4,52\r\n");
    // With the "OK" above this makes 4096 acknowledgements, one for each data line. The last few
    // find nothing left to send and must stay unanswered.
    for (int n = 5; n < 4096 + 4; ++n)
        port.write("OK\r");
    std::string rest = port.readUntil("Complete\r\n", Wait);
    EXPECT_EQ(rest.substr(0, 6), "5,53\r\n");
    EXPECT_TRUE(rest.ends_with("\r\n4095,53\r\nComplete\r\n"));
    EXPECT_EQ(std::count(rest.begin(), rest.end(), '\n'), 4092);
    expectNothingBefore();
}

TEST_F(SimTest, VersionReadAndLockLine)
{
    start();
    EXPECT_EQ(ask("1GetVersion"), "528+\r\n");
    port.write("OK\r"); // the version read's acknowledgements are not the lock line
    EXPECT_EQ(ask("1234#"), "+\r\n");
    EXPECT_EQ(sim->transcript(), (Lines{"1GetVersion", "OK", "1234#"}));
    port.close();

    // With --lock just the given line is accepted, so "9999#" is refused. Bare markers also take
    // the line end off the version answer, hence the reads of four bytes.
    start({"--version", "531", "--bare-markers", "--lock", "1234#"});
    port.write("1GetVersion\r");
    EXPECT_EQ(port.readExactly(4, Wait), "531+");
    EXPECT_EQ(ask("9999#"), "-\r\n");
    port.write("1GetVersion\r");
    EXPECT_EQ(port.readExactly(4, Wait), "531+");
    EXPECT_EQ(ask("1234#"), "+\r\n");
}

TEST_F(SimTest, AutopatchRecords)
{
    std::string file = std::filesystem::temp_directory_path().string() + "/vq450sim-ap-" + std::to_string(getpid());
    // The empty line in the file is not sent: "RT001976" follows the first record directly.
    ASSERT_TRUE(tlx::sim::writeLines(file, {"RA0075551234", "", "RT001976", "RS123"}));
    start({"--autopatch", file});
    std::filesystem::remove(file);
    EXPECT_EQ(ask("1SendAPEram"), "RA0075551234\r\n");
    EXPECT_EQ(ask("o"), "RT001976\r\n");
    EXPECT_EQ(ask("o"), "RS123\r\n");
    EXPECT_EQ(ask("o"), "RIComplete\r\n");
    EXPECT_EQ(ask("1234#"), "+\r\n"); // the lock line
    port.close();

    start({"--ap-preamble", "-\\r\\n", "--ap-marker", "RICom", "--bare-markers"});
    port.write("1SendAPEram\r");
    // The preamble is a line of its own before the first record, so a read up to the first LF
    // would return just "-".
    EXPECT_EQ(port.readUntil("RA0015551234\r\n", Wait), "-\r\nRA0015551234\r\n");
    std::string rest;
    // Seven acknowledgements fetch the remaining built-in records; the eighth, below, brings the
    // marker.
    for (int i = 0; i < 7; ++i) {
        port.write("o\r");
        rest += port.readUntil("\n", Wait);
    }
    EXPECT_EQ(rest, "RA0025559876\r\nRA200911\r\nRT001976\r\nRT100900\r\nRS123\r\nRR4\r\nRI0\r\n");
    port.write("o\r");
    EXPECT_EQ(port.readExactly(5, Wait), "RICom");
    port.close();

    start({"--ap-stall-after", "1"});
    EXPECT_EQ(ask("1SendAPEram"), "RA0015551234\r\n");
    port.write("o\r");
    // A record sent for the "o" would be read here in place of the "+".
    EXPECT_EQ(ask("1234#"), "+\r\n"); // nothing came for the "o"
}

TEST_F(SimTest, BaudPacesBothDirections)
{
    // 2400 baud: 240 bytes a second.
    start({"--baud", "2400", "--window", "4096"});
    const std::string line = "1*2115001555123456789"; // 21 bytes and CR
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(ask(line), "+\r\n");
    auto t1 = std::chrono::steady_clock::now();
    // 22 bytes in, 3 out: at least 25 / 240 s, less a tenth for rounding.
    EXPECT_GE(t1 - t0, 93ms);
    EXPECT_LT(t1 - t0, 10s);

    // The whole image at once: never more bytes than the line can carry in the time passed.
    port.write("1SendEram\r");
    auto sent = std::chrono::steady_clock::now();
    size_t bytes = 0;
    for (int i = 0; i < 8; ++i) {
        bytes += port.readSome(100).size();
        // The clock is read after the bytes are counted, so the time allowed is at least the time
        // they had. After 0.8 s at most 192 + 2 bytes may have come.
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
        EXPECT_LE(bytes, static_cast<size_t>(seconds * 240) + 2) << "after " << seconds << " s";
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
    // A quarter of the line rate is enough, which leaves room for a busy machine.
    EXPECT_GE(bytes, static_cast<size_t>(seconds * 240 / 4)) << "far too slow";
}

TEST_F(SimTest, VanishClosesTheDevice)
{
    start({"--vanish", "^BYE$"});
    EXPECT_EQ(ask("1*1"), "+\r\n");
    port.write("BYE\r");
    // "BYE" gets no answer; the client just sees the device hang up, and the simulator then ends
    // by itself with status 0.
    EXPECT_EQ(port.readFor(Wait), "");
    EXPECT_TRUE(port.hungUp());
    EXPECT_TRUE(sim->waitForExit(Wait));
    EXPECT_EQ(sim->exitStatus(), 0);
}

TEST_F(SimTest, StopSignalsEndCleanlyAndFlushTheTranscript)
{
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        // With a pause limit of a minute, "abc" cannot become a line by waiting. It gets into the
        // transcript only because the simulator writes out unfinished input when it stops.
        start({"--idle-ms", "60000"});
        EXPECT_EQ(ask("1*1"), "+\r\n");
        port.write("abc");
        // The bytes reach the simulator before the signal does.
        ASSERT_TRUE(sim->waitForRaw(" RX abc"));
        ASSERT_TRUE(sim->sendSignal(signal));
        ASSERT_TRUE(sim->waitForExit(Wait));
        EXPECT_EQ(sim->exitStatus(), 0);
        EXPECT_EQ(sim->transcript(), (Lines{"1*1", "abc"}));
        port.close();
    }
}

TEST(SimOptions, HelpNamesEveryOptionAndBadOptionsExitWithTwo)
{
    FILE* p = popen((tlx::sim::simulatorPath() + " --help").c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string help;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p))
        help.append(buf, n);
    EXPECT_EQ(pclose(p), 0);
    // Some names end in a blank so that a longer option does not stand in for them: "--nack" would
    // also be found inside "--nack-text".
    for (const char* option :
         {"--link", "--transcript", "--raw", "--exit-with-parent", "--ack-text", "--nack-text", "--nack ",
          "--nack-nth", "--silent ", "--silent-nth", "--reply", "--vanish", "--lock", "--delay ", "--delay-match",
          "--split ", "--split-gap", "--split-match", "--baud", "--idle-ms", "--keep-stale", "--image", "--fill",
          "--eol", "--bare-markers", "--eram-marker", "--window", "--drop-line", "--dup-line", "--stray-line",
          "--insert-line", "--bad-value", "--stall-after", "--autopatch", "--ap-marker", "--ap-preamble",
          "--ap-stall-after", "--version", "--help"})
        EXPECT_NE(help.find(option), std::string::npos) << option;

    std::string shortImage = std::filesystem::temp_directory_path().string() + "/vq450sim-short-" + std::to_string(getpid());
    // One entry short of the 4096 an image needs.
    ASSERT_TRUE(tlx::sim::writeImageFile(shortImage, std::vector<int>(4095, 1)));
    // "(" is not a valid pattern, "--baud" lacks its value, and 4097 lies one past the marker, the
    // last line that can be dropped.
    const std::vector<std::vector<std::string>> bad = {
        {"--no-such-option"}, {"--nack", "("}, {"--baud"}, {"--baud", "fast"}, {"--drop-line", "4097"},
        {"--fill", "random"}, {"--image", shortImage}, {"--image", "/nonexistent/image"},
    };
    for (const auto& options : bad) {
        SCOPED_TRACE(options[0]);
        SimProcess sim(options);
        EXPECT_FALSE(sim.start());
        EXPECT_EQ(sim.exitStatus(), 2);
    }
    std::filesystem::remove(shortImage);
}

TEST(SimOptions, ExitWithParentEndsWhenTheStarterEnds)
{
    // A shell starts the simulator, prints its pid and ends.
    std::string command = "sh -c '" + tlx::sim::simulatorPath() + " --exit-with-parent >/dev/null & echo $!'";
    FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    int pid = 0;
    ASSERT_EQ(fscanf(p, "%d", &pid), 1);
    pclose(p);
    ASSERT_GT(pid, 0);
    // Gone, or a zombie that nobody reaps (pid 1 of a container may not).
    auto ended = [pid] {
        // The file starts with pid, name and state, split here at blanks. If it cannot be opened
        // the reading fails as well, which counts as ended.
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string pidText, name, state;
        return !(stat >> pidText >> name >> state) || state == "Z";
    };
    bool gone = false;
    // Up to 500 looks, 10 ms apart, give it about five seconds.
    for (int i = 0; i < 500 && !gone; ++i) {
        gone = ended();
        if (!gone)
            std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(gone);
    // A simulator that failed to end must not outlive the test.
    if (!gone)
        kill(pid, SIGKILL);
}
