// The DTMF radio link: keying the transmitter through DTR or RTS, and playing DTMF keys. The keys
// of one command are played as one stream of tones and silences so the timing is exact and no
// sound start-up is heard between keys.
#include "link/Link.h"
#include "link/LinkInternal.h"
#include "link/Sound.h"
#include "model/Model.h"
#include "model/Platform.h"
#include <cmath>

namespace tlx {

namespace {

struct KeyTone {
    const char* key;
    const char* code;  // the controller's two-digit code, or nullptr
    int16_t row, column;
};

constexpr KeyTone kKeys[] = {
    {"1", nullptr, 697, 1209}, {"2", nullptr, 697, 1336}, {"3", nullptr, 697, 1477}, {"A", "13", 697, 1633},
    {"4", nullptr, 770, 1209}, {"5", nullptr, 770, 1336}, {"6", nullptr, 770, 1477}, {"B", "14", 770, 1633},
    {"7", nullptr, 852, 1209}, {"8", nullptr, 852, 1336}, {"9", nullptr, 852, 1477}, {"C", "15", 852, 1633},
    {"*", "11", 941, 1209},    {"0", nullptr, 941, 1336}, {"#", "12", 941, 1477},    {"D", "16", 941, 1633},
};

constexpr int kRate = 8000;              // the rate PlayTwoTones synthesises at
constexpr int kFramesPerMs = kRate / 1000;
constexpr double kToneSeconds = 0.06;
constexpr int kLongestStreamPauseMs = 5000;  // longer pauses are slept, not played as silence

// The keys collected for the stream being built (stereo frames at kRate).
std::vector<int16_t> pending;
int batchDepth = 0;

void playPending() {
    if (pending.empty()) return;
    std::vector<int16_t> pcm;
    pcm.swap(pending);
    if (SoundFailed()) return;  // reported once; the rest of the operation is silent
    const size_t frames = pcm.size() / 2;
    StopSound();
    if (!soundOutput().play(pcm.data(), frames, kRate, 2)) ReportSoundFailure();
}

void addKey(const QString& key) {
    if (SoundFailed()) return;  // nothing more goes out, and no time is spent on it
    const int pause = std::max(M.InterdigitDelay, 0);
    if (pause > kLongestStreamPauseMs) {
        playPending();
        if (SoundFailed()) return;
        Sleep(pause);
    } else {
        pending.insert(pending.end(), size_t(pause) * kFramesPerMs * 2, int16_t(0));
    }
    int16_t row, column;
    if (!DtmfKeyTones(key, row, column)) return;
    const QByteArray wav = BuildTwoTones(row, column, kToneSeconds);
    const auto* data = reinterpret_cast<const uint8_t*>(wav.constData() + 44);
    const size_t samples = size_t(wav.size() - 44) / 2;
    for (size_t k = 0; k < samples; ++k)
        pending.push_back(int16_t(uint16_t(data[2 * k] | (data[2 * k + 1] << 8))));
}

// Ends a stream outside a batch: plays it and lets events run.
void endStream() {
    if (batchDepth > 0 || pending.empty()) return;
    playPending();
    DoEvents();
}

void keyFailure() {
    MsgBox(PortOpenFailureText(M.DTMFComPort, true), "Com Port for PTT Port Error", Icon::Exclamation, Buttons::Ok);
    M.PortError = true;
}

} // namespace

bool DtmfKeyTones(const QString& key, int16_t& row, int16_t& column) {
    for (const KeyTone& k : kKeys) {
        if (key == QLatin1String(k.key) || (k.code && key == QLatin1String(k.code))) {
            row = k.row;
            column = k.column;
            return true;
        }
    }
    return false;
}

DtmfBatch::DtmfBatch() { ++batchDepth; }

DtmfBatch::~DtmfBatch() {
    if (--batchDepth == 0 && !pending.empty()) {
        playPending();
        DoEvents();
    }
}

void DtmfBatch::flush() {
    if (pending.empty()) return;
    playPending();
    DoEvents();
}

void KeyTransmitter(int state) {
    SerialPort& port = MSComm2();
    if (!port.isOpen()) port.portNumber = M.DTMFComPort;
    if (state != -1) {
        if (port.isOpen()) {
            // Drop both lines before closing rather than trusting the close to do it.
            port.setDtr(false);
            port.setRts(false);
            port.close();
        }
        M.PortError = false;
        return;
    }
    const bool useDtr = M.WhichSend == 1;
    if (!port.isOpen() && !port.open(DevicePathForPort(port.portNumber))) {
        keyFailure();
        return;
    }
    // Opening a tty raises both lines: lower the unused one first, then assert the one in use.
    const bool ok = useDtr ? port.setRts(false) && port.setDtr(true) : port.setDtr(false) && port.setRts(true);
    if (!ok) {
        port.setDtr(false);
        port.setRts(false);
        port.close();
        keyFailure();
        return;
    }
    M.PortError = false;
}

void PlayDTMFDigit(const QString& key) {
    addKey(key);
    if (batchDepth == 0) {
        playPending();
        DoEvents();
    }
}

void fDialString(const QString& text) {
    for (QChar c : text) addKey(QString(c).toUpper());
    endStream();
}

void SendUnlockCodeDTMF(const QString& port) {
    const int n = port.trimmed().toInt();
    if (M.ComPort == 0 && n >= 1 && n <= 3) {
        const QString code = M.CurrentPortUnlock[n].trimmed();
        for (QChar c : code) addKey(QString(c));
        addKey(M.Terminator);
        if (batchDepth == 0) playPending();
    }
    if (batchDepth == 0) DoEvents();
}

void SendLockCodeDTMF() {
    if (M.ComPort != 0) return;
    for (QChar c : M.Lock) addKey(QString(c));
    addKey(M.Terminator);
    endStream();
}

} // namespace tlx
