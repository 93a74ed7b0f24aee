// Tone pairs synthesised into an in-memory WAV file, and playing sounds and sound files.
#include "link/Link.h"
#include "link/Sound.h"
#include "model/Model.h"
#include "model/Platform.h"
#include <QFile>
#include <cmath>
#include <sndfile.h>

namespace tlx {

namespace {
// Shared by all synthesis: WavBuildHeader() must run before WavSynthesize(), with no header for
// another format built in between.
WavFormat format;

void put16(QByteArray& b, int at, int32_t v) {
    b[at] = char(LongByte(v, 0));
    b[at + 1] = char(LongByte(v, 1));
}
void put32(QByteArray& b, int at, int32_t v) {
    for (int n = 0; n < 4; ++n) b[at + n] = char(LongByte(v, n));
}
// Copies exactly four characters and no terminator, which is why "fmt " carries its trailing
// space.
void putText(QByteArray& b, int at, const char* text) {
    for (int n = 0; n < 4; ++n) b[at + n] = text[n];
}
// Goes from the last byte down, as the file is little-endian: 40 1F 00 00 gives 0x1F40, or 8000.
// The cast to uint8_t keeps bytes from 0x80 up from being sign-extended.
uint32_t get32(const QByteArray& b, int at) {
    uint32_t v = 0;
    for (int n = 3; n >= 0; --n) v = (v << 8) | uint8_t(b[at + n]);
    return v;
}
uint16_t get16(const QByteArray& b, int at) { return uint16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8)); }

bool soundPlaying = false;  // one sound at a time
bool soundFailed = false;   // a sound of the current link operation could not be played
} // namespace

bool SoundFailed() { return soundFailed; }
void ClearSoundFailure() { soundFailed = false; }

// The flag is set before the transmitter is released and the box opens, so a further failure in
// the meantime returns at once and shows no second box.
void ReportSoundFailure() {
    if (soundFailed) return;
    soundFailed = true;
    // Nothing more will be heard: do not leave the transmitter sending a dead carrier while the
    // box waits for the user. In Serial Port Mode the port is the cable's and stays as it is.
    if (M.ComPort == 0 && MSComm2().isOpen()) KeyTransmitter(0);
    const SoundOutput& out = soundOutput();
    QString error = out.lastError();
    // The output may have no words of its own, for one when PlaySoundBuffer() refused the buffer
    // before trying the output.
    if (error.isEmpty()) error = QStringLiteral("the sound could not be played");
    MsgBox("The sound output failed, so the tones or the sound were not played and nothing more was sent."
           "\r\n\r\nSound output: " + out.name() + "\r\nError: " + error +
               "\r\n\r\nCheck the sound output (is the sound server running, does the sink exist?) and try again.",
           "Sound Output Error", Icon::Exclamation, Buttons::Ok);
}

const WavFormat& CurrentWavFormat() { return format; }

// The cast to unsigned gives negative samples their two's complement bytes: -2 yields FE, then FF.
// n must stay within 0 to 3, since a shift by 32 or more is undefined.
uint8_t LongByte(int32_t value, int n) { return uint8_t((uint32_t(value) >> (8 * n)) & 0xFFu); }

void WavBuildHeader(QByteArray& buffer, int32_t sampleRate, int16_t bitsPerSample, int16_t channelMode,
                    double leftVolume, double rightVolume) {
    format.WavPi = 4.0 * std::atan(1.0);
    format.WavSampleRate = sampleRate;
    // Depths other than 8 become 16, so the rest of the code has just two cases to handle.
    format.WavBitsPerSample = bitsPerSample == 8 ? 8 : 16;
    format.WavChannelMode = channelMode;
    format.WavLeftVolume = leftVolume;
    format.WavRightVolume = rightVolume;

    buffer = QByteArray(44, '\0');
    putText(buffer, 0, "RIFF");
    putText(buffer, 8, "WAVE");
    putText(buffer, 12, "fmt ");
    put32(buffer, 16, 16);
    put16(buffer, 20, 1);
    putText(buffer, 36, "data");

    // Left only and right only are still two-channel files; WavSynthesize() fills one side of each
    // frame.
    format.WavChannels = channelMode == 0 ? 1 : 2;
    put16(buffer, 22, format.WavChannels);
    put32(buffer, 24, sampleRate);
    put16(buffer, 34, format.WavBitsPerSample);
    format.WavBytesPerSample = format.WavBitsPerSample == 8 ? 1 : 2;
    // Bytes per second, then bytes per frame: 8000 Hz with two 16-bit channels gives 32000 and 4.
    put32(buffer, 28, int32_t(format.WavBytesPerSample) * format.WavChannels * sampleRate);
    put16(buffer, 32, format.WavBytesPerSample * format.WavChannels);
}

void WavSynthesize(QByteArray& buffer, std::span<ToneSpec> tones, double seconds) {
    const WavFormat& f = format;
    // 1000 Hz at 8000 samples per second gives a step of pi/4, so one cycle takes eight samples.
    for (ToneSpec& t : tones) t.Step = 2.0 * f.WavPi / (double(f.WavSampleRate) / t.Frequency);

    // Rounded to whole frames: 0.1 s at 8000 Hz is 800 frames, or 3200 data bytes in 16-bit
    // stereo. A zero or negative duration leaves just the header.
    const double frames = std::nearbyint(seconds / (1.0 / double(f.WavSampleRate)));
    const qint64 n = frames > 0 ? qint64(frames) : 0;
    const qint64 dataSize = qint64(std::nearbyint(double(n) * f.WavChannels * f.WavBitsPerSample / 8.0));
    // Cutting back to the header first drops frames from an earlier synthesis; the new space is
    // zeroed, which the one-sided modes rely on.
    buffer.resize(44);
    buffer.resize(44 + dataSize, '\0');
    put32(buffer, 40, int32_t(dataSize));
    // The RIFF size leaves out its own first 8 bytes: 3200 data bytes make a file of 3244 and a
    // size of 3236.
    put32(buffer, 4, int32_t(dataSize + 36));

    const int blockAlign = f.WavBytesPerSample * f.WavChannels;
    const bool sixteen = f.WavBitsPerSample == 16;
    char* out = buffer.data() + 44;
    for (qint64 i = 0; i < n; ++i) {
        double left = 0, right = 0;
        for (const ToneSpec& t : tones) {
            // The phase comes from the frame index instead of a running sum, so rounding errors do
            // not build up over a long tone.
            const double s = std::sin(double(i) * t.Step);
            left += s * t.Amplitude;
            right += s * t.AmplitudeRight;
        }
        int32_t l, r;
        if (sixteen) {
            // Nothing clips here: the summed weights times the volume must stay within 1, or the
            // stored low 16 bits wrap around. BuildTwoTones() peaks at 0.5 * 0.5 * 32767, about
            // 8191.
            l = int32_t(std::floor(f.WavLeftVolume * left * 32767));
            r = int32_t(std::floor(f.WavRightVolume * right * 32767));
        } else {
            l = int32_t(std::floor(f.WavLeftVolume * left * 127)) + 127;
            r = int32_t(std::floor(f.WavRightVolume * right * 127)) + 127;
        }
        char* frame = out + i * blockAlign;
        auto place = [&](char* at, int32_t v) {
            at[0] = char(LongByte(v, 0));
            if (sixteen) at[1] = char(LongByte(v, 1));
        };
        switch (f.WavChannelMode) {
        case 0: place(frame, l); break;
        case 2: place(frame, l); break;                            // right stays zero bytes
        case 3: place(frame + f.WavBytesPerSample, r); break;      // left stays zero bytes
        default: place(frame, l); place(frame + f.WavBytesPerSample, r); break;
        }
    }
}

QByteArray BuildTwoTones(int16_t frequency1, int16_t frequency2, double seconds) {
    if (frequency1 == 0) frequency1 = 1;
    if (frequency2 == 0) frequency2 = 1;
    ToneSpec tones[2];
    tones[0].Frequency = frequency1;
    tones[0].Amplitude = 0.25;
    tones[0].AmplitudeRight = 0.25;
    tones[1].Frequency = frequency2;
    tones[1].Amplitude = 0.25;
    tones[1].AmplitudeRight = 0.25;
    QByteArray buffer;
    WavBuildHeader(buffer, 8000, 16, 1, 0.5, 0.5);
    WavSynthesize(buffer, tones, seconds);
    return buffer;
}

// Accepts only the fixed layout WavBuildHeader() writes, with the samples starting at byte 44. A
// WAV file with other chunks before "data" is refused.
bool PlaySoundBuffer(const QByteArray& buffer) {
    if (buffer.size() < 44 || !buffer.startsWith("RIFF") || buffer.mid(8, 4) != "WAVE" ||
        buffer.mid(12, 4) != "fmt " || get16(buffer, 20) != 1 || buffer.mid(36, 4) != "data")
        return false;
    const int channels = get16(buffer, 22);
    // A rate too large for int turns negative here and is refused by the check below.
    const int rate = int(get32(buffer, 24));
    const int bits = get16(buffer, 34);
    if (channels < 1 || rate <= 0 || (bits != 8 && bits != 16)) return false;
    // A header that claims more data than the buffer holds is cut to what is there, and the
    // division below drops an incomplete last frame: 10 bytes at 4 per frame play as 2 frames.
    const qint64 size = std::min<qint64>(get32(buffer, 40), buffer.size() - 44);
    const int bytesPerSample = bits / 8;
    const qint64 frames = size / (bytesPerSample * channels);
    std::vector<int16_t> pcm(size_t(frames * channels));
    const auto* data = reinterpret_cast<const uint8_t*>(buffer.constData() + 44);
    for (size_t k = 0; k < pcm.size(); ++k) {
        // 8-bit samples are unsigned around 128 and are widened to the output's signed 16 bits: 0
        // becomes -32768, 128 becomes 0 and 255 becomes 32512.
        pcm[k] = bits == 16 ? int16_t(uint16_t(data[2 * k] | (data[2 * k + 1] << 8)))
                            : int16_t((int(data[k]) - 128) * 256);
    }
    return soundOutput().play(pcm.data(), size_t(frames), rate, channels);
}

// Returns after the tones have played, so successive digits follow one another. Once a sound has
// failed, calls do nothing until ClearSoundFailure().
void PlayTwoTones(int16_t frequency1, int16_t frequency2, double seconds) {
    if (soundFailed) return;
    StopSound();
    if (!PlaySoundBuffer(BuildTwoTones(frequency1, frequency2, seconds))) ReportSoundFailure();
}

void StopSound() { soundOutput().stop(); }

// Streams the file in blocks through the output's begin, write and finish, so its whole length is
// never in memory. libsndfile converts the samples to 16 bits.
bool PlayWavFile(const QString& path) {
    if (soundPlaying || soundFailed || path.isEmpty()) return false;
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file) return false;
    // A file that cannot be read is the caller's to report; an output that fails is a link failure.
    bool outputFailed = false;
    bool ok = info.channels >= 1 && info.channels <= 8 && info.samplerate > 0;
    if (ok && !soundOutput().begin(info.samplerate, info.channels)) ok = false, outputFailed = true;
    if (ok) {
        soundPlaying = true;
        std::vector<int16_t> chunk(size_t(4096) * size_t(info.channels));
        sf_count_t got;
        // The count is in frames, not samples, which is why the chunk holds 4096 times the channel
        // count.
        while (ok && (got = sf_readf_short(file, chunk.data(), 4096)) > 0)
            if (!soundOutput().write(chunk.data(), size_t(got))) ok = false, outputFailed = true;
        // A read returns 0 at the end of the file and also on an error; only sf_error() tells them
        // apart.
        if (ok && sf_error(file) != SF_ERR_NO_ERROR) ok = false;
        if (ok && !soundOutput().finish()) ok = false, outputFailed = true;
        if (!ok) soundOutput().stop();
        soundPlaying = false;
    }
    sf_close(file);
    // Reported last, so the file is closed and soundPlaying is cleared before the message box
    // waits for the user.
    if (outputFailed) ReportSoundFailure();
    return ok;
}

} // namespace tlx
