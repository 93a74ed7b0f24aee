// The DTMF radio link: keying through DTR or RTS (recording port) and the key streams (capture sink).
#include "LinkTestSupport.h"
#include "link/RecordingSerialPort.h"
#include "link/Sound.h"
#include <cmath>

using namespace tlx;
using namespace tlx::test;

namespace {

// The standard DTMF grid, as the key table gives it.
struct Grid { const char* key; int row, column; };
const Grid kGrid[] = {
    {"1", 697, 1209}, {"2", 697, 1336}, {"3", 697, 1477}, {"A", 697, 1633},
    {"4", 770, 1209}, {"5", 770, 1336}, {"6", 770, 1477}, {"B", 770, 1633},
    {"7", 852, 1209}, {"8", 852, 1336}, {"9", 852, 1477}, {"C", 852, 1633},
    {"*", 941, 1209}, {"0", 941, 1336}, {"#", 941, 1477}, {"D", 941, 1633},
};

// Exact, case-sensitive search. A text that is no key throws and fails the test, so callers must
// pass an empty string for a non-key and skip the lookup, as expectedStream does.
const Grid& grid(const QString& key) {
    for (const Grid& g : kGrid) if (key == g.key) return g;
    throw std::runtime_error("no key");
}

// 60 ms of a tone pair at 8000 Hz, both channels alike: floor(0.5 * (0.25 sin + 0.25 sin) * 32767).
std::vector<int16_t> tonePair(int f1, int f2) {
    const double pi = 4 * std::atan(1.0);
    // Phase step per sample: one cycle of f lasts 8000 / f samples. At 697 Hz that is about 11.48
    // samples, or 0.547 radians a step. Samples are compared for equality, so even a rearrangement
    // of this arithmetic could shift a rounded value.
    const double s1 = 2 * pi / (8000.0 / f1), s2 = 2 * pi / (8000.0 / f2);
    std::vector<int16_t> out;
    // 60 ms at 8000 samples a second is 480 frames.
    for (int i = 0; i < 480; ++i) {
        const double l = std::sin(i * s1) * 0.25 + std::sin(i * s2) * 0.25;
        // floor rounds towards minus infinity, so -0.3 becomes -1 where a plain cast would give 0.
        // The two sines add up to at most 0.5, which keeps the result within about 8192 either way
        // and well inside int16_t.
        const int16_t v = int16_t(std::floor(0.5 * l * 32767));
        // Stored twice because left and right samples alternate in the stream. One tone is
        // therefore 960 values.
        out.push_back(v);
        out.push_back(v);
    }
    return out;
}

// The stream the keys make: each one's pause in silence, then its tone (none for a non-key).
std::vector<int16_t> expectedStream(const QStringList& keys, int pauseMs) {
    std::vector<int16_t> out;
    for (const QString& k : keys) {
        // 8 frames a millisecond times 2 channels: a pause of 40 ms is 640 zeros. The pause comes
        // before the tone, so a stream ends with sound unless its last entry is a non-key.
        out.insert(out.end(), size_t(pauseMs) * 8 * 2, 0);
        if (k.isEmpty()) continue;  // no key: only its pause
        const Grid& g = grid(k);
        const std::vector<int16_t> t = tonePair(g.row, g.column);
        out.insert(out.end(), t.begin(), t.end());
    }
    return out;
}

// Puts the link into DTMF mode, with fakes for the clock, the sound output and the PTT port. Tests
// read elapsed time from rt.ms, so they can assert exact durations without waiting for them.
class DtmfTest : public LinkTest {
protected:
    void SetUp() override {
        // The base set-up must run first. It sets ComPort to 1 and the DTMF port and delay to 0,
        // and would overwrite the values below if it came last.
        LinkTest::SetUp();
        M.ComPort = 0;
        M.DTMFComPort = 3;
        // With 60 ms of tone, each key costs 100 ms, the figure behind the timing checks further
        // down.
        M.InterdigitDelay = 40;
        M.Terminator = "#";
        M.Lock = "1234";
        M.CurrentPortUnlock[1] = "5A*";
        // The blanks around this code test trimming. Its last key equals the terminator, so the
        // tests can show that a real terminator is still added after it.
        M.CurrentPortUnlock[2] = " 12*# ";
        M.CurrentPortUnlock[3] = "";
    }
    FakeRuntime rt;
    CaptureSoundOutput sound;
    RecordingSerialPort port;
};

// keyEvents is the exact order of calls expected on the port, and dtr and rts are the line states
// afterwards.
struct KeyingCase { int16_t whichSend; QStringList keyEvents; bool dtr, rts; };

class KeyingTest : public DtmfTest, public ::testing::WithParamInterface<KeyingCase> {};

TEST_P(KeyingTest, PttLineFollowsWhichSend) {
    const KeyingCase& c = GetParam();
    M.WhichSend = c.whichSend;
    // Set beforehand so that the check below proves that successful keying clears an old error.
    M.PortError = true;
    KeyTransmitter(-1);
    EXPECT_FALSE(M.PortError);
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(port.events, c.keyEvents);
    EXPECT_EQ(port.dtr, c.dtr);
    EXPECT_EQ(port.rts, c.rts);
    EXPECT_EQ(port.portNumber, 3);

    port.events.clear();
    KeyTransmitter(-1);  // keying again only sets the lines of the open port
    EXPECT_EQ(port.events.filter("open").size(), 0);
    EXPECT_EQ(port.dtr, c.dtr);
    EXPECT_EQ(port.rts, c.rts);

    port.events.clear();
    KeyTransmitter(0);
    // Both lines drop before the port is closed, whichever of them was keying.
    EXPECT_EQ(port.events, (QStringList{"dtr 0", "rts 0", "close"}));
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(port.dtr);
    EXPECT_FALSE(port.rts);
    EXPECT_FALSE(M.PortError);
    EXPECT_TRUE(ui.messages().isEmpty());
}

// The line that does not key is cleared before the other is raised. WhichSend 0 behaves like 2 and
// keys through RTS. No device is bound for COM3 here, so it resolves to ttyS2, one lower than the
// COM number.
INSTANTIATE_TEST_SUITE_P(WhichSend, KeyingTest,
    ::testing::Values(KeyingCase{1, {"open /dev/ttyS2", "rts 0", "dtr 1"}, true, false},
                      KeyingCase{2, {"open /dev/ttyS2", "dtr 0", "rts 1"}, false, true},
                      KeyingCase{0, {"open /dev/ttyS2", "dtr 0", "rts 1"}, false, true}),
    [](const ::testing::TestParamInfo<KeyingCase>& i) { return "WhichSend" + std::to_string(i.param.whichSend); });

// Unkeying clears the error flag even when there is nothing to release, but must not touch the
// lines or close a port that is not open.
TEST_F(DtmfTest, UnkeyingAClosedPortChangesNothing) {
    M.PortError = true;
    KeyTransmitter(0);
    EXPECT_FALSE(M.PortError);
    EXPECT_TRUE(port.events.isEmpty());
}

TEST_F(DtmfTest, PttPortThatCannotBeOpened) {
    bindPorts({{3, home.filePath("gone")}});
    // The same path is bound to COM3 and listed as missing, so opening it fails. The message is
    // expected to name COM3, not the path.
    port.missing << home.filePath("gone");
    KeyTransmitter(-1);
    EXPECT_TRUE(M.PortError);
    EXPECT_FALSE(port.isOpen());
    ASSERT_EQ(ui.messages().size(), 1);
    const Shown box = ui.messages().first();
    EXPECT_EQ(box.title, "Com Port for PTT Port Error");
    EXPECT_EQ(box.icon, Icon::Exclamation);
    EXPECT_EQ(box.buttons, Buttons::Ok);
    EXPECT_EQ(box.text, crlf({"COM3 could not be opened to key the transmitter", "",
        "This is most likely caused by one of the following reasons:",
        "1. Your serial cable (or USB cable) is not connected to the computer",
        "2. You have configured TLX with the wrong DTMF port (Configure TLX --> Use DTMF --> Com # For PTT)",
        "3. You are using a USB cable and have not loaded the drivers for the USB-to-serial adapter",
        "4. You do not have power to the VQ-450",
        "5. Your USB-to-serial adapter is not working properly (often happens with less expensive adapters based on the 'Prolific' adapter chip)",
        "6. The serial port is in use by another program", "", "Please check your connections and try again"}));
}

// Here the port opens but its lines cannot be set. It must be closed again, and the user sees the
// same title as for a port that does not open.
TEST_F(DtmfTest, LinesThatCannotBeSetAreAFailureAndDropThePort) {
    port.failLines = true;
    KeyTransmitter(-1);
    EXPECT_TRUE(M.PortError);
    EXPECT_FALSE(port.isOpen());
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().first().title, "Com Port for PTT Port Error");
}

struct KeyCase { QString given; QString played; };  // played "" = no key

class DigitTest : public DtmfTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DigitTest, OneKeyIsItsPauseThenItsTone) {
    const KeyCase& c = GetParam();
    PlayDTMFDigit(c.given);
    // Even a non-key makes one stream, since its 40 ms pause is still played.
    ASSERT_EQ(sound.streams.size(), 1u);
    EXPECT_EQ(sound.streams[0].sampleRate, 8000);
    EXPECT_EQ(sound.streams[0].channels, 2);
    EXPECT_EQ(sound.streams[0].samples, expectedStream({c.played}, 40));
    // 40 ms of pause alone, or 40 + 60 = 100 ms with a tone.
    EXPECT_EQ(rt.ms, c.played.isEmpty() ? 40 : 100);
    EXPECT_GE(rt.pumps, 1);
}

// Besides the sixteen keys themselves, "11" to "16" stand for *, #, A, B, C and D. "10" is no key,
// and there is no trimming or upper-casing at this level, so "1 " and "a" give only the pause.
// Tests are named by index because * and # are not allowed in test names.
INSTANTIATE_TEST_SUITE_P(Keys, DigitTest, ::testing::Values(
    KeyCase{"1", "1"}, KeyCase{"2", "2"}, KeyCase{"3", "3"}, KeyCase{"A", "A"}, KeyCase{"4", "4"},
    KeyCase{"5", "5"}, KeyCase{"6", "6"}, KeyCase{"B", "B"}, KeyCase{"7", "7"}, KeyCase{"8", "8"},
    KeyCase{"9", "9"}, KeyCase{"C", "C"}, KeyCase{"*", "*"}, KeyCase{"0", "0"}, KeyCase{"#", "#"},
    KeyCase{"D", "D"}, KeyCase{"11", "*"}, KeyCase{"12", "#"}, KeyCase{"13", "A"}, KeyCase{"14", "B"},
    KeyCase{"15", "C"}, KeyCase{"16", "D"}, KeyCase{"a", ""}, KeyCase{"10", ""}, KeyCase{"", ""},
    KeyCase{" ", ""}, KeyCase{"1 ", ""}),
    [](const ::testing::TestParamInfo<KeyCase>& i) { return "Case" + std::to_string(i.index); });

// With neither pause nor tone there are no samples, and an empty stream must not be sent to the
// output.
TEST_F(DtmfTest, NoPauseAndNoKeyPlaysNothing) {
    M.InterdigitDelay = 0;
    PlayDTMFDigit("x");
    EXPECT_TRUE(sound.streams.empty());
    EXPECT_EQ(rt.ms, 0);
}

TEST_F(DtmfTest, DialStringIsOneStreamOfUpperCasedKeys) {
    fDialString("a1");
    ASSERT_EQ(sound.streams.size(), 1u);
    EXPECT_EQ(sound.streams[0].samples, expectedStream({"A", "1"}, 40));
    // Two keys at 100 ms each. The lower-case "a" counts as a key here because the dial string is
    // upper-cased first, unlike a single digit.
    EXPECT_EQ(rt.ms, 200);
    sound.streams.clear();
    fDialString("");
    EXPECT_TRUE(sound.streams.empty());
    fDialString("9x#");  // a character that is no key keeps its pause in place
    ASSERT_EQ(sound.streams.size(), 1u);
    EXPECT_EQ(sound.streams[0].samples, expectedStream({"9", "", "#"}, 40));
}

// The code " 12*# " becomes five keys: 1, 2, *, # and the added terminator #. A # already at the
// end of the code does not replace the terminator.
TEST_F(DtmfTest, UnlockCodeIsTrimmedAndFollowedByTheTerminator) {
    SendUnlockCodeDTMF("2");
    ASSERT_EQ(sound.streams.size(), 1u);
    EXPECT_EQ(sound.streams[0].samples, expectedStream({"1", "2", "*", "#", "#"}, 40));
    sound.streams.clear();
    SendUnlockCodeDTMF("3");  // no code: only the terminator
    ASSERT_EQ(sound.streams.size(), 1u);
    EXPECT_EQ(sound.streams[0].samples, expectedStream({"#"}, 40));
}

TEST_F(DtmfTest, LockCodeIsFourKeysAndTheTerminator) {
    // Differs from the fixture's "#", so a terminator fixed in the code would be noticed.
    M.Terminator = "D";
    SendLockCodeDTMF();
    ASSERT_EQ(sound.streams.size(), 1u);
    EXPECT_EQ(sound.streams[0].samples, expectedStream({"1", "2", "3", "4", "D"}, 40));
}

TEST_F(DtmfTest, AccessSequencesPlayNothingInSerialPortMode) {
    // A ComPort other than 0 selects the serial link, where access codes are not sent as tones.
    M.ComPort = 1;
    const int pumps = rt.pumps;
    SendUnlockCodeDTMF("1");
    SendLockCodeDTMF();
    EXPECT_TRUE(sound.streams.empty());
    EXPECT_EQ(rt.ms, 0);
    EXPECT_GT(rt.pumps, pumps);  // the unlock still lets events run
}

TEST_F(DtmfTest, FramedCommandTiming) {
    // A command of n keys (terminator included) with an unlock code of u keys and a lock code of
    // l keys costs (n + u + l + 2) x (InterdigitDelay + 60 ms) plus TxTemp.
    M.TxTemp = 250;
    KeyTransmitter(-1);
    Sleep(M.TxTemp);
    SendUnlockCodeDTMF("1");  // u = 3
    {
        // The block matters: the batch gathers these four calls and plays them when it goes out of
        // scope. Without the closing brace before the lock code, that code would join the
        // command's stream and the count of three would fail.
        DtmfBatch command;
        PlayDTMFDigit("11");
        fDialString("5101");
        fDialString("122726");
        PlayDTMFDigit(M.Terminator);  // n = 12
    }
    SendLockCodeDTMF();  // l = 4
    KeyTransmitter(0);
    // The extra 2 are the terminators of the unlock and lock codes; the command's own is already
    // in its 12. That makes 21 keys at 100 ms plus 250 ms, or 2350 ms.
    EXPECT_EQ(rt.ms, (12 + 3 + 4 + 2) * (40 + 60) + 250);
    ASSERT_EQ(sound.streams.size(), 3u);  // one stream per access code and per command
    EXPECT_EQ(sound.streams[1].samples,
              expectedStream({"*", "5", "1", "0", "1", "1", "2", "2", "7", "2", "6", "#"}, 40));
    EXPECT_EQ(port.events.first(), "open /dev/ttyS2");
    EXPECT_EQ(port.events.last(), "close");
}

// While a batch is open, access codes and dial strings are held back. flush plays what has been
// gathered and leaves the batch in use, so the lock code sent afterwards forms a second stream
// when the scope ends.
TEST_F(DtmfTest, BatchCollectsNestedSequencesIntoOneStream) {
    {
        DtmfBatch all;
        SendUnlockCodeDTMF("1");
        fDialString("*9");
        EXPECT_TRUE(sound.streams.empty());
        all.flush();
        EXPECT_EQ(sound.streams.size(), 1u);
        SendLockCodeDTMF();
    }
    ASSERT_EQ(sound.streams.size(), 2u);
    EXPECT_EQ(sound.streams[0].samples, expectedStream({"5", "A", "*", "#", "*", "9"}, 40));
    EXPECT_EQ(sound.streams[1].samples, expectedStream({"1", "2", "3", "4", "#"}, 40));
}

// A sound output that fails is a link failure: one box naming the output and its error, the
// transmitter released at once, and nothing more played until the next operation clears it.
TEST_F(DtmfTest, SoundFailureIsReportedOnceAndReleasesTheTransmitter) {
    M.WhichSend = 1;
    struct Case { const char* name; bool failOpen, failWrite; const char* error; };
    for (const Case& c : {Case{"open", true, false, "opening the output: no sound output"},
                          Case{"write", false, true, "writing the sound: output gone"}}) {
        SCOPED_TRACE(c.name);
        // Messages and the failure state of the previous case are cleared first. A failure still
        // standing would silence the keys and no new message would appear.
        ui.clear();
        ClearSoundFailure();
        sound.fail = c.failOpen;
        sound.failWrite = c.failWrite;
        KeyTransmitter(-1);
        ASSERT_TRUE(port.isOpen());
        fDialString("123");
        EXPECT_TRUE(SoundFailed());
        EXPECT_FALSE(port.isOpen());  // released before the box waits for the user
        // Both calls must return without sound or message while the failure stands, which is why
        // exactly one box is expected below.
        SendLockCodeDTMF();
        PlayDTMFDigit("5");
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].title, "Sound Output Error");
        EXPECT_EQ(ui.messages()[0].icon, Icon::Exclamation);
        EXPECT_TRUE(ui.messages()[0].text.contains("Sound output: test capture"));
        EXPECT_TRUE(ui.messages()[0].text.contains(QString("Error: ") + c.error));
        KeyTransmitter(0);
    }
    // The next operation plays again.
    sound.fail = sound.failWrite = false;
    ClearSoundFailure();
    // Counts from here, so the check does not depend on what the failing cases left in the list.
    const size_t before = sound.streams.size();
    fDialString("7");
    EXPECT_FALSE(SoundFailed());
    ASSERT_EQ(sound.streams.size(), before + 1);
    EXPECT_EQ(sound.streams.back().samples, expectedStream({"7"}, 40));
}

// A pause this long is not put into the stream as silence: the program sleeps through it and each
// key becomes a stream of its own, holding just its tone. The total is unchanged at 2 x (6000 +
// 60) = 12120 ms.
TEST_F(DtmfTest, LongPausesAreSleptBetweenStreams) {
    M.InterdigitDelay = 6000;
    fDialString("12");
    EXPECT_EQ(rt.ms, 2 * 6060);
    ASSERT_EQ(sound.streams.size(), 2u);
    EXPECT_EQ(sound.streams[0].samples, expectedStream({"1"}, 0));
}

} // namespace
