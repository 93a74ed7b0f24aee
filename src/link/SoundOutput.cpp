// Sound outputs: PulseAudio for the program, a capturing one for tests.
#include "link/Sound.h"
#include "model/Platform.h"
#include <cmath>
#include <pulse/error.h>
#include <pulse/simple.h>

namespace tlx {

namespace {
PulseSoundOutput pulseOutput;
// Never null, because setSoundOutput() puts pulseOutput back when it is given nullptr;
// soundOutput() dereferences it without a check.
SoundOutput* currentOutput = &pulseOutput;
} // namespace

// Blocks for the length of the sound. After a failed write, stop() drops what was already queued,
// so no fragment is heard later.
bool SoundOutput::play(const int16_t* samples, size_t frames, int sampleRate, int channels) {
    if (!begin(sampleRate, channels)) return false;
    if (!write(samples, frames)) { stop(); return false; }
    return finish();
}

SoundOutput& soundOutput() { return *currentOutput; }

// Hands back nullptr when PulseAudio was installed, so passing the result to a later call restores
// whichever output was there before.
SoundOutput* setSoundOutput(SoundOutput* out) {
    SoundOutput* old = currentOutput;
    currentOutput = out ? out : &pulseOutput;
    return old == &pulseOutput ? nullptr : old;
}

// ---- PulseAudio ----

namespace {
constexpr int kTargetLatencyUs = 80000;  // small enough to return soon after the sound, large enough not to underrun
}

PulseSoundOutput::~PulseSoundOutput() { close(); }

// Clearing stream_ makes a second close() harmless and tells the next begin() to connect afresh.
void PulseSoundOutput::close() {
    if (stream_) pa_simple_free(static_cast<pa_simple*>(stream_));
    stream_ = nullptr;
}

bool PulseSoundOutput::begin(int sampleRate, int channels) {
    if (sampleRate <= 0 || channels < 1 || channels > int(PA_CHANNELS_MAX)) {
        error_ = QStringLiteral("opening the output: unsupported sound format");
        return false;
    }
    // Read at each begin(), so a changed sink takes effect with the next sound: the comparison
    // below then closes the old stream.
    const QByteArray sink = qgetenv("TLX_PULSE_SINK");
    if (stream_ && (rate_ != sampleRate || channels_ != channels || sink_ != sink)) close();
    if (stream_) return true;
    pa_sample_spec sampleFormat{};
    sampleFormat.format = PA_SAMPLE_S16LE;
    sampleFormat.rate = uint32_t(sampleRate);
    sampleFormat.channels = uint8_t(channels);
    pa_buffer_attr attr;
    attr.maxlength = uint32_t(-1);
    // Asks for 80 ms of buffer: at 8000 Hz, 16 bits and two channels that is 640 frames or 2560
    // bytes. The fields set to -1 leave the choice to the server.
    attr.tlength = uint32_t(pa_usec_to_bytes(kTargetLatencyUs, &sampleFormat));
    attr.prebuf = uint32_t(-1);
    attr.minreq = uint32_t(-1);
    attr.fragsize = uint32_t(-1);
    int error = 0;
    stream_ = pa_simple_new(nullptr, "TLX Programmer", PA_STREAM_PLAYBACK,
                            sink.isEmpty() ? nullptr : sink.constData(), "TLX tones", &sampleFormat, nullptr,
                            &attr, &error);
    // Stored even when connecting failed, which does no harm: begin() compares these only while
    // stream_ is set.
    rate_ = sampleRate;
    channels_ = channels;
    sink_ = sink;
    return stream_ != nullptr || failed("opening the output", error);
}

QString PulseSoundOutput::name() const {
    const QByteArray sink = qgetenv("TLX_PULSE_SINK");
    return sink.isEmpty() ? QStringLiteral("PulseAudio, default sink")
                          : QStringLiteral("PulseAudio, sink ") + QString::fromLocal8Bit(sink);
}

// Keeps the server's words for the failure box; always false.
bool PulseSoundOutput::failed(const char* doing, int error) {
    error_ = QString::fromLatin1(doing) + QStringLiteral(": ") + QString::fromLocal8Bit(pa_strerror(error));
    // A stream that reported an error is not reused; the next begin() makes a new connection.
    close();
    return false;
}

bool PulseSoundOutput::write(const int16_t* samples, size_t frames) {
    if (!stream_) return false;
    if (frames == 0) return true;
    int error = 0;
    if (pa_simple_write(static_cast<pa_simple*>(stream_), samples, frames * size_t(channels_) * sizeof(int16_t),
                        &error) == 0)
        return true;
    return failed("writing the sound", error);
}

// Draining blocks until the buffer has played but keeps the stream connected, so the next begin()
// with the same format and sink returns at once.
bool PulseSoundOutput::finish() {
    if (!stream_) return false;
    int error = 0;
    if (pa_simple_drain(static_cast<pa_simple*>(stream_), &error) == 0) return true;
    return failed("waiting for the sound to play", error);
}

// Leaves error_ alone, so the reason for a failed write is still there when the failure box asks
// for it.
void PulseSoundOutput::stop() {
    if (!stream_) return;
    int error = 0;
    if (pa_simple_flush(static_cast<pa_simple*>(stream_), &error) != 0) close();
}

// ---- Capture ----

CaptureSoundOutput::CaptureSoundOutput() : previous_(setSoundOutput(this)) {}
// Captures that overlap must be destroyed in reverse order of creation, or the wrong output is put
// back.
CaptureSoundOutput::~CaptureSoundOutput() { setSoundOutput(previous_); }

bool CaptureSoundOutput::begin(int sampleRate, int channels) {
    if (fail || sampleRate <= 0 || channels < 1) {
        error_ = QStringLiteral("opening the output: no sound output");
        return false;
    }
    Stream s;
    s.sampleRate = sampleRate;
    s.channels = channels;
    s.startMs = runtime().monotonicMs();
    streams.push_back(std::move(s));
    open_ = true;
    return true;
}

bool CaptureSoundOutput::write(const int16_t* samples, size_t frames) {
    if (!open_) return false;
    if (failWrite) {
        error_ = QStringLiteral("writing the sound: output gone");
        return false;
    }
    Stream& s = streams.back();
    s.samples.insert(s.samples.end(), samples, samples + frames * size_t(s.channels));
    return true;
}

bool CaptureSoundOutput::finish() {
    if (!open_) return false;
    open_ = false;
    Stream& s = streams.back();
    // Stands in for the playing time: 4000 frames at 8000 Hz sleep 500 ms, so endMs is taken after
    // the sound's length.
    if (advanceClock) runtime().sleep(int(std::llround(double(s.frames()) * 1000.0 / s.sampleRate)));
    s.endMs = runtime().monotonicMs();
    return true;
}

// Counts each call, even with no stream open, as when PlayTwoTones() stops before it plays. A
// stream already finished keeps its endMs.
void CaptureSoundOutput::stop() {
    ++stops;
    if (open_) streams.back().endMs = runtime().monotonicMs();
    open_ = false;
}

} // namespace tlx
