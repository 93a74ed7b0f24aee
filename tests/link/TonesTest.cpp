// Tone synthesis byte for byte, and playing buffers and WAV files through the capture sink.
#include "LinkTestSupport.h"
#include "link/Sound.h"
#include <QTemporaryDir>
#include <cmath>
#include <sndfile.h>

using namespace tlx;
using namespace tlx::test;

namespace {

// Builds WAV images in memory and compares header fields and samples with values worked out
// separately, then plays sound and inspects what a capturing output received. Small readers
// assemble little-endian numbers at a byte offset, and a floating-point formula supplies the
// expected two-tone samples. Where header and synthesis are called separately, the header comes
// first: it leaves a 44-byte image with a data size of zero, and synthesis adds the frames and
// fills in that size. A fake clock shows that a playing call returned after the sound's full
// length.
uint32_t u32(const QByteArray& b, int at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
// The casts to uint8_t keep a byte of 0x80 or more from being sign-extended over its neighbour.
// The bytes 00 E0 give 0xE000.
uint16_t u16(const QByteArray& b, int at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }
// Reinterprets the 16 bits as two's complement, so 0xE000 reads as -8192.
int16_t s16(const QByteArray& b, int at) { return int16_t(u16(b, at)); }

// The sample of frame i of two tones at 0.25 each, volume 0.5, 8000 Hz.
int16_t formula(int f1, int f2, int i) {
    const double pi = 4 * std::atan(1.0);
    const double l = std::sin(i * (2 * pi / (8000.0 / f1))) * 0.25 + std::sin(i * (2 * pi / (8000.0 / f2))) * 0.25;
    // floor rounds towards minus infinity, which makes the range lopsided: the positive peak 0.5 *
    // 0.5 * 32767 = 8191.75 becomes 8191 and the negative one -8192. A plain cast would give -8191
    // there.
    return int16_t(std::floor(0.5 * l * 32767));
}

TEST(Tones, DtmfKeyBufferHeader) {
    const QByteArray b = BuildTwoTones(697, 1209, 0.06);
    // 0.06 s at 8000 Hz is 480 frames of 4 bytes, 1920 in all, plus the 44-byte header. A wrong
    // size stops the test here, before the reads below could run past the end.
    ASSERT_EQ(b.size(), 1964);
    EXPECT_EQ(b.mid(0, 4), "RIFF");
    // The RIFF size leaves out its own 8-byte chunk header: 1964 - 8 = 1956.
    EXPECT_EQ(u32(b, 4), 1956u);
    EXPECT_EQ(b.mid(8, 4), "WAVE");
    EXPECT_EQ(b.mid(12, 4), "fmt ");
    EXPECT_EQ(u32(b, 16), 16u);
    EXPECT_EQ(u16(b, 20), 1);
    EXPECT_EQ(u16(b, 22), 2);
    EXPECT_EQ(u32(b, 24), 8000u);
    EXPECT_EQ(u32(b, 28), 32000u);
    EXPECT_EQ(u16(b, 32), 4);
    EXPECT_EQ(u16(b, 34), 16);
    EXPECT_EQ(b.mid(36, 4), "data");
    EXPECT_EQ(u32(b, 40), 1920u);
}

TEST(Tones, DtmfKeyBufferSamples) {
    const QByteArray b = BuildTwoTones(697, 1209, 0.06);
    ASSERT_EQ(b.size(), 1964);
    EXPECT_EQ(s16(b, 44), 0);  // frame 0 is silence
    EXPECT_EQ(s16(b, 46), 0);
    // Frame i starts at 44 + 4 * i, with the left sample first and the right one 2 bytes later.
    // Both carry the same mix of the two tones.
    for (int i = 0; i < 480; ++i) {
        const int16_t want = formula(697, 1209, i);
        ASSERT_EQ(s16(b, 44 + 4 * i), want) << "left, frame " << i;
        ASSERT_EQ(s16(b, 46 + 4 * i), want) << "right, frame " << i;
        ASSERT_GE(want, -8192);
        ASSERT_LE(want, 8191);
    }
}

TEST(Tones, PeakSamples) {
    // 2000 Hz at 8000 Hz: a quarter period per frame, so both tones peak together in frames 1 and 3.
    const QByteArray b = BuildTwoTones(2000, 2000, 0.001);
    // 0.001 s is 8 frames of 4 bytes.
    ASSERT_EQ(u32(b, 40), 32u);
    EXPECT_EQ(s16(b, 44 + 4 * 1), 8191);
    EXPECT_EQ(s16(b, 44 + 4 * 3), -8192);
}

// No duration still yields a complete header, whose RIFF size is 44 - 8 = 36. A frequency of 0 is
// raised to 1 Hz, so the formula's division by the frequency has a counterpart that can be
// compared.
TEST(Tones, ZeroDurationAndZeroFrequency) {
    const QByteArray empty = BuildTwoTones(697, 1209, 0);
    EXPECT_EQ(empty.size(), 44);
    EXPECT_EQ(u32(empty, 40), 0u);
    EXPECT_EQ(u32(empty, 4), 36u);

    const QByteArray slow = BuildTwoTones(0, 0, 0.06);  // two 1 Hz tones
    ASSERT_EQ(slow.size(), 1964);
    for (int i = 0; i < 480; ++i) ASSERT_EQ(s16(slow, 44 + 4 * i), formula(1, 1, i));
}

TEST(Tones, FrameCountRoundsHalfToEven) {
    QByteArray b;
    ToneSpec t[1];
    t[0].Frequency = 440;
    t[0].Amplitude = t[0].AmplitudeRight = 0.5;
    WavBuildHeader(b, 1024, 16, 0, 1, 1);  // a rate whose frame length is exact in binary
    WavSynthesize(b, t, 2.5 / 1024);        // 2.5 frames
    EXPECT_EQ(u32(b, 40), 4u);              // 2 frames of one 16-bit sample
    // Building the header again starts the image afresh. Had the earlier frames stayed, the data
    // size below would be 4 + 8 = 12.
    WavBuildHeader(b, 1024, 16, 0, 1, 1);
    WavSynthesize(b, t, 3.5 / 1024);        // 3.5 frames
    EXPECT_EQ(u32(b, 40), 8u);
    // Synthesis writes the phase step per frame, in radians, back into the caller's ToneSpec.
    EXPECT_NEAR(t[0].Step, 2 * M_PI * 440 / 1024, 1e-12);
}

struct ModeCase { int16_t bits, mode; int channels, blockAlign, byteRate; };

class ModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeTest, LayoutOfEachChannelMode) {
    const ModeCase& c = GetParam();
    QByteArray b;
    ToneSpec t[1];
    // 2000 Hz at 8000 Hz advances a quarter period per frame. Frame 0 would be no use for this
    // check, since its sine is 0.
    t[0].Frequency = 2000;  // frame 1 is the peak: sin = 1
    t[0].Amplitude = 0.5;
    t[0].AmplitudeRight = 0.25;
    WavBuildHeader(b, 8000, c.bits, c.mode, 1.0, 1.0);
    EXPECT_EQ(b.size(), 44);
    EXPECT_EQ(u32(b, 40), 0u);
    EXPECT_EQ(u16(b, 22), c.channels);
    EXPECT_EQ(u32(b, 28), uint32_t(c.byteRate));
    EXPECT_EQ(u16(b, 32), c.blockAlign);
    EXPECT_EQ(u16(b, 34), c.bits);
    WavSynthesize(b, t, 0.001);  // 8 frames
    ASSERT_EQ(b.size(), 44 + 8 * c.blockAlign);
    EXPECT_EQ(u32(b, 40), uint32_t(8 * c.blockAlign));
    const int frame1 = 44 + c.blockAlign;
    const bool sixteen = c.bits == 16;
    // 16-bit samples are signed, 8-bit ones are unsigned around 127. The left peak is therefore
    // 16383 in 16 bits and 63 + 127 = 190 in 8 bits; the right one is 8191 or 31 + 127 = 158.
    const int left = sixteen ? int(std::floor(0.5 * 32767)) : int(std::floor(0.5 * 127)) + 127;
    const int right = sixteen ? int(std::floor(0.25 * 32767)) : int(std::floor(0.25 * 127)) + 127;
    auto at = [&](int off) { return sixteen ? int(s16(b, off)) : int(uint8_t(b[off])); };
    const int w = sixteen ? 2 : 1;
    switch (c.mode) {
    case 0: EXPECT_EQ(at(frame1), left); break;
    case 1: EXPECT_EQ(at(frame1), left); EXPECT_EQ(at(frame1 + w), right); break;
    case 2: EXPECT_EQ(at(frame1), left); EXPECT_EQ(at(frame1 + w), 0); break;
    case 3: EXPECT_EQ(at(frame1), 0); EXPECT_EQ(at(frame1 + w), right); break;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeTest, ::testing::Values(
    ModeCase{16, 0, 1, 2, 16000}, ModeCase{16, 1, 2, 4, 32000}, ModeCase{16, 2, 2, 4, 32000},
    ModeCase{16, 3, 2, 4, 32000}, ModeCase{8, 0, 1, 1, 8000}, ModeCase{8, 1, 2, 2, 16000},
    ModeCase{8, 2, 2, 2, 16000}, ModeCase{8, 3, 2, 2, 16000}),
    [](const ::testing::TestParamInfo<ModeCase>& i) {
        // The name is built from width and mode, which together differ for each case, as the
        // parameterised suite needs unique test names.
        return "Bits" + std::to_string(i.param.bits) + "Mode" + std::to_string(i.param.mode);
    });

TEST(Tones, LongByte) {
    EXPECT_EQ(LongByte(0x12345678, 0), 0x78);
    EXPECT_EQ(LongByte(0x12345678, 3), 0x12);
    // -8192 is FFFFE000 in two's complement, so byte 0 is 00 and byte 1 is E0. Negative values
    // must keep their upper bytes for the sample writing to work.
    EXPECT_EQ(LongByte(-8192, 0), 0x00);
    EXPECT_EQ(LongByte(-8192, 1), 0xE0);
    EXPECT_EQ(LongByte(-1, 2), 0xFF);
}

TEST(Tones, PlayTwoTonesStopsThenPlaysTheBuffer) {
    FakeRuntime rt;
    CaptureSoundOutput sound;
    PlayTwoTones(770, 1336, 0.06);
    // One stop comes with one new stream, so a tone still sounding is cut off before the next
    // begins.
    EXPECT_EQ(sound.stops, 1);
    ASSERT_EQ(sound.streams.size(), 1u);
    const auto& s = sound.streams[0];
    EXPECT_EQ(s.sampleRate, 8000);
    EXPECT_EQ(s.channels, 2);
    ASSERT_EQ(s.frames(), 480u);
    for (int i = 0; i < 480; ++i) ASSERT_EQ(s.samples[size_t(2 * i)], formula(770, 1336, i));
    EXPECT_EQ(rt.ms, 60);  // returns when played
}

TEST(Tones, FailingOutputIsReportedOnce) {
    ScriptedUi ui;
    CaptureSoundOutput sound;
    // The failure state outlives a call. It is cleared first so that an earlier failure cannot
    // suppress the message, and again at the end for the tests that follow.
    ClearSoundFailure();
    sound.fail = true;
    PlayTwoTones(697, 1209, 0.06);
    PlayTwoTones(770, 1336, 0.06);
    EXPECT_TRUE(sound.streams.empty());
    EXPECT_TRUE(SoundFailed());
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].title, "Sound Output Error");
    ClearSoundFailure();
}

class WavFileTest : public ::testing::Test {
protected:
    QString writeWav(const QString& name, int rate, int channels, const std::vector<int16_t>& samples) {
        const QString path = dir.filePath(name);
        SF_INFO info{};
        info.samplerate = rate;
        info.channels = channels;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* f = sf_open(path.toLocal8Bit().constData(), SFM_WRITE, &info);
        EXPECT_NE(f, nullptr);
        // sf_writef_short counts frames, not samples, hence the division: 200 stereo samples are
        // 100 frames.
        sf_writef_short(f, samples.data(), sf_count_t(samples.size() / size_t(channels)));
        sf_close(f);
        return path;
    }
    QTemporaryDir dir;
    FakeRuntime rt;
    CaptureSoundOutput sound;
};

TEST_F(WavFileTest, PlaysTheFileAndReturnsWhenPlayed) {
    std::vector<int16_t> samples;
    // The values run from -10000 to 9999, so both signs pass through the reader and must come out
    // unchanged.
    for (int i = 0; i < 22050; ++i) samples.push_back(int16_t((i * 37) % 20000 - 10000));  // 1 s mono
    const QString path = writeWav("message.wav", 22050, 1, samples);
    EXPECT_TRUE(PlayWavFile(path));
    ASSERT_EQ(sound.streams.size(), 1u);
    EXPECT_EQ(sound.streams[0].sampleRate, 22050);
    EXPECT_EQ(sound.streams[0].channels, 1);
    EXPECT_EQ(sound.streams[0].samples, samples);
    EXPECT_EQ(rt.ms, 1000);
}

TEST_F(WavFileTest, MissingOrUnreadableFilesPlayNothing) {
    EXPECT_FALSE(PlayWavFile(dir.filePath("missing.wav")));
    EXPECT_FALSE(PlayWavFile(QString()));
    QFile text(dir.filePath("notes.wav"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("this is no sound file\r\n");
    // Closing flushes the text to disk, so the player meets real content that is not a WAV file
    // rather than an empty one.
    text.close();
    EXPECT_FALSE(PlayWavFile(text.fileName()));
    EXPECT_TRUE(sound.streams.empty());
}

TEST_F(WavFileTest, NoSoundOutputIsAFailure) {
    // The file itself is valid, so the false result can come only from the output that fails.
    const QString path = writeWav("short.wav", 8000, 2, std::vector<int16_t>(200, 5));
    sound.fail = true;
    EXPECT_FALSE(PlayWavFile(path));
}

} // namespace
