#pragma once
// Tone synthesis into an in-memory WAV file, and the sound output that plays 16-bit PCM.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tlx {

// One tone of a synthesis.
struct ToneSpec {
    double Frequency = 0;       // Hz
    double Step = 0;            // phase advance per sample in radians; set by WavSynthesize
    double Amplitude = 0;       // weight in the left-channel sum, 0..1
    double AmplitudeRight = 0;  // weight in the right-channel sum, 0..1
};

// The builder's current format, set by WavBuildHeader and read by WavSynthesize.
struct WavFormat {
    double WavPi = 0;
    int32_t WavSampleRate = 0;
    int16_t WavBitsPerSample = 0;
    int16_t WavBytesPerSample = 0;
    int16_t WavChannelMode = 0;   // 0 mono; 1 both channels; 2 left only; 3 right only
    int16_t WavChannels = 0;
    double WavLeftVolume = 0;
    double WavRightVolume = 0;
};
const WavFormat& CurrentWavFormat();

// Byte n (0 = least significant .. 3) of value.
uint8_t LongByte(int32_t value, int n);
// Makes buffer a 44-byte RIFF/WAVE header for the format (sizes still 0).
void WavBuildHeader(QByteArray& buffer, int32_t sampleRate, int16_t bitsPerSample, int16_t channelMode,
                    double leftVolume, double rightVolume);
// Sets each tone's Step, appends the frames of the tones summed for `seconds`, writes both sizes.
void WavSynthesize(QByteArray& buffer, std::span<ToneSpec> tones, double seconds);
// The complete WAV file PlayTwoTones plays: 8000 Hz, 16 bits, both channels, two tones at 0.25,
// volume 0.5; a frequency of 0 is taken as 1 Hz.
QByteArray BuildTwoTones(int16_t frequency1, int16_t frequency2, double seconds);
// Plays a WAV file held in memory (PCM, 8 or 16 bits); true when it was played.
bool PlaySoundBuffer(const QByteArray& buffer);

// Where sound goes. play() returns once the last sample was played (or the output failed).
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual bool begin(int sampleRate, int channels) = 0;
    virtual bool write(const int16_t* samples, size_t frames) = 0;  // interleaved frames
    virtual bool finish() = 0;   // returns when everything written has played; ends the stream
    virtual void stop() = 0;     // drops what has not played yet and ends the stream
    // For the failure box: which output this is ("PulseAudio, sink tlxnull") and what went wrong
    // in the last begin, write or finish that failed ("opening the output: No such entity").
    virtual QString name() const = 0;
    virtual QString lastError() const = 0;
    bool play(const int16_t* samples, size_t frames, int sampleRate, int channels);
};
SoundOutput& soundOutput();
// Installs another output (tests); returns the previous one. nullptr restores PulseAudio.
SoundOutput* setSoundOutput(SoundOutput* out);

// PulseAudio's simple API: each sound is written and then drained. The playback stream stays
// connected between sounds of the same format (a sink wakes slowly for a new stream, the null sink
// only after two seconds) and is reconnected when the format or the sink changes or the server failed. The
// sink is $TLX_PULSE_SINK when set, else the server's default.
class PulseSoundOutput : public SoundOutput {
public:
    ~PulseSoundOutput() override;
    bool begin(int sampleRate, int channels) override;
    bool write(const int16_t* samples, size_t frames) override;
    bool finish() override;
    void stop() override;
    QString name() const override;
    QString lastError() const override { return error_; }
private:
    void close();
    bool failed(const char* doing, int error);
    void* stream_ = nullptr;   // pa_simple*
    int rate_ = 0, channels_ = 0;
    QByteArray sink_;          // the sink the stream was connected to
    QString error_;
};

// Records every stream instead of playing it, with the runtime clock at its start and end. With
// advanceClock the runtime sleeps for the stream's length, so a virtual clock moves as a real
// sound card would make it move.
class CaptureSoundOutput : public SoundOutput {
public:
    struct Stream {
        int sampleRate = 0, channels = 0;
        std::vector<int16_t> samples;   // interleaved
        qint64 startMs = 0, endMs = 0;
        size_t frames() const { return channels ? samples.size() / size_t(channels) : 0; }
    };
    CaptureSoundOutput();
    ~CaptureSoundOutput() override;
    bool advanceClock = true;
    bool fail = false;          // every begin() fails, as with no sound server
    bool failWrite = false;     // every write() fails, as when the server goes away mid-stream
    std::vector<Stream> streams;
    int stops = 0;
    bool begin(int sampleRate, int channels) override;
    bool write(const int16_t* samples, size_t frames) override;
    bool finish() override;
    void stop() override;
    QString name() const override { return QStringLiteral("test capture"); }
    QString lastError() const override { return error_; }
private:
    SoundOutput* previous_;
    bool open_ = false;
    QString error_;
};

} // namespace tlx
