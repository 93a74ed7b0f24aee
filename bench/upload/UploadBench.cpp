// A complete upload of a full configuration against the simulator paced at 9600 baud, against
// the wire bound: every character sent and received at 960 characters a second, plus the fixed
// pauses (100 ms after each autodial and toll-restriction reply, SerialDelay after each line).
#include "Simulator.h"
#include "link/Link.h"
#include "model/Model.h"
#include "tables/CodeTables.h"
#include "upload/Sequencer.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tlx;

namespace {

// QStringList::join puts one space between words and none at the ends, so n words of length k give
// n * k + n - 1 characters: "HELLO" 22 times is 131. An n of 0 gives an empty string.
QString repeatWords(const QString& word, int n) {
    QStringList w;
    for (int i = 0; i < n; ++i) w << word;
    return w.join(' ');
}

// Every setting at its longest valid form, so every line is as long as it gets.
void FillFullConfiguration() {
    // Resets the whole model, ComPort and SerialDelay included, so a caller must set its link
    // options after this call, not before.
    M = Model{};
    // The loops here and below count from 1, as the model's arrays are indexed by port or slot
    // number; element 0 keeps its default.
    for (int p = 1; p <= 3; ++p) {
        M.CurrentPortUnlock[p] = QString(8, QChar('0' + p));
        // The list holds pointers because a braced list of the arrays themselves would hold const
        // copies, through which the model could not be written.
        for (auto* t : {&M.HangTime, &M.IIDTime, &M.PIDTime, &M.InActiveTime, &M.CTCSSTime}) (*t)[p] = "255";
        M.TimeOut[p] = "32767"; M.InActivityMacro[p] = "90"; M.DTMFTime[p] = "99"; M.KerchunkTime[p] = "6000";
        M.IDSpeakTime[p] = "15300"; M.AnnounceTime[p] = "3600"; M.AuxTime[p] = "32767";
        M.VoiceID1[p] = M.VoiceID2[p] = M.VoiceID3[p] = repeatWords("HELLO", 22);
        M.CWID1[p] = M.CWID2[p] = repeatWords("A", 15);
        M.CWSpeed[p] = "50"; M.CWTone1[p] = "3500"; M.CWTone2[p] = "3500"; M.SpeechEnable[p] = "1";
        M.ID1Extras[p] = M.ID2Extras[p] = M.ID3Extras[p] = "11";
        for (auto* s : {&M.TxEnable, &M.RxEnable, &M.FDup, &M.PLAccess, &M.DTMFEnable, &M.DTMFNeedPL, &M.DTMFMute,
                        &M.DTMFCovertone, &M.MonMix, &M.Kerchunk, &M.SpeechOverride, &M.SpeechIDOverride,
                        &M.CTCSSCT, &M.CTCSSID, &M.TailMessageNum, &M.PLEncodePolarity, &M.COSClose})
            (*s)[p] = "1";
        M.TailCounter[p] = "254";
        for (int t = 1; t <= 3; ++t) M.P1MessageNum[t] = M.P2MessageNum[t] = M.P3MessageNum[t] = "90";
        for (int t = 1; t <= 10; ++t)
            for (auto* v : {&M.Delay1, &M.Delay2, &M.Delay3, &M.Delay4, &M.Dur1, &M.Dur2, &M.Dur3, &M.Dur4})
                (*v)(p, t) = "10000";
        for (int t = 1; t <= 10; ++t)
            for (auto* v : {&M.Tone1, &M.Tone2, &M.Tone3, &M.Tone4, &M.Tone5, &M.Tone6, &M.Tone7, &M.Tone8})
                (*v)(p, t) = "3500";
    }
    M.Lock = "1234"; M.Terminator = "D";
    for (int i = 1; i <= 3; ++i) { M.GeneralTimer[i] = "32767"; M.GeneralTimerMacro[i] = "90"; }
    M.FanTime = "255"; M.FanSelect = "1"; M.XmtDelay = "32767"; M.TimeoutLink = "1";
    M.CommandPrefix = "ABCD12"; M.DTMFPort = "123"; M.DTMFSpeech = "90";
    M.APPrefix = "12345678"; M.AnswerCode = "123456789012345";
    // These 200 numbers and the 100 toll restrictions below are the 300 replies that each cost a
    // fixed pause. The benchmark's bound has that 300 written out, so change both together.
    for (int i = 1; i <= 200; ++i) M.AutoDial[i] = "123456789012345";
    for (int i = 1; i <= 100; ++i) M.TollRestrict[i] = "1900555";
    M.RingNumber = "8"; M.APTimeOut = "32767"; M.EnablePatch = "123"; M.PatchMute = "1";
    M.DTMFTestPrefix = "12345"; M.PreAccessPrefix = "123"; M.PreProgramPrefix = "1234"; M.MacroSubset = "0190";
    M.MacroSubsetEnable = "1"; M.DTMFMuteDigitSelect = "2";
    for (int i = 1; i <= 20; ++i) {
        M.DOW[i] = "9"; M.Monthly[i] = "1"; M.Week[i] = "5"; M.Hours[i] = "23"; M.Minutes[i] = "59"; M.MacroToRun[i] = "90";
    }
    M.SayYear = M.TwentyFour = M.SayHour = "1"; M.ClockCorrection = "A59";
    for (int m = 1; m <= 8; ++m) { M.Meter[m] = "6"; M.RealLow[m] = M.MeterLow[m] = M.RealHigh[m] = M.MeterHigh[m] = "32767"; }
    M.Vref = "520";
    for (int a = 1; a <= 10; ++a) { M.MeterAlarmType[a] = "2"; M.MeterNum[a] = "8"; M.MeterSetPoint[a] = "A35000"; M.MeterMacro[a] = "90"; }
    M.RadioType = "3"; M.YaesuType = "5"; M.RemoteBasePrefix = "ABCD1";
    for (int k = 1; k <= 10; ++k) { M.FreqString[k] = "1465202"; M.CTCSS[k] = "49"; M.CTCSSMode[k] = "2"; M.RadioMode[k] = "5"; }
    // 15 words make a 59-character macro and 4 words a 15-character one.
    const QString longMacro = repeatWords("255", 15), shortMacro = repeatWords("255", 4);
    for (int m = 1; m <= 40; ++m) { M.Macro[m] = longMacro; M.MacroCode[m] = "12345678"; }
    for (int s = 1; s <= 50; ++s) { M.ShortMacro[s] = shortMacro; M.ShortMacroCode[s] = "12345678"; }
    // 90 is the 40 macros plus the 50 short macros filled above.
    for (int m = 1; m <= 90; ++m) M.PortToAllow[m] = "123";
    for (int j = 1; j <= 5; ++j) { M.AlarmLowMacroNum[j] = M.AlarmHighMacroNum[j] = "90"; M.Alarm[j] = "1"; }
    for (int i = 1; i <= 40; ++i) M.MessageMacro[i] = repeatWords("HELLO", 9);
    for (int i = 1; i <= 20; ++i) M.DTMF[i] = "1 2 3 4 5 6 7 8 9 0";
    M.DTMFDur = "255"; M.DTMFDelay = "255"; M.AllowTerminatorSpeech = "1";
}

// Counts what the serial port hands the link.
class CountingPort : public SerialPort {
public:
    // The wrapped port is held by reference and not owned, so it must outlive this object.
    explicit CountingPort(SerialPort& inner) : inner_(inner) {}
    // portNumber is a plain field, not a virtual call: a number set on this wrapper reaches the
    // real port only through this copy, which has to come before the open.
    bool open(const QString& p) override { inner_.portNumber = portNumber; return inner_.open(p); }
    void close() override { inner_.close(); }
    bool isOpen() const override { return inner_.isOpen(); }
    // Bytes are counted as they are handed over, whether or not the inner write succeeds.
    bool write(const QByteArray& b) override { sent += b.size(); ++writes; return inner_.write(b); }
    QByteArray readAll() override { QByteArray b = inner_.readAll(); received += b.size(); return b; }
    bool waitForData(int ms) override { return inner_.waitForData(ms); }
    qint64 bytesAvailable() override { return inner_.bytesAvailable(); }
    bool setDtr(bool on) override { return inner_.setDtr(on); }
    bool setRts(bool on) override { return inner_.setRts(on); }
    bool failed() const override { return inner_.failed(); }
    QString errorText() const override { return inner_.errorText(); }
    int errorNumber() const override { return inner_.errorNumber(); }
    // writes counts calls, not bytes; the stricter bound takes it as the number of lines sent.
    qint64 sent = 0, received = 0, writes = 0;
private:
    SerialPort& inner_;
};

void BM_CompleteUploadAt9600(benchmark::State& state) {
    QTemporaryDir home;
    qputenv("TLX_HOME", home.path().toLocal8Bit());
    InitCodeTables();
    for (auto _ : state) {
        state.PauseTiming();
        FillFullConfiguration();
        // Has to follow FillFullConfiguration, which replaces the model, and has to match the port
        // number the simulator is bound to below.
        M.ComPort = 1;
        M.SerialDelay = 0;
        tlx::test::Simulator sim({"--baud", "9600"});
        if (!sim.ok()) { state.SkipWithError("simulator did not start"); return; }
        sim.bind(1);
        CountingPort counter(MSComm2());
        // From here the link's traffic passes through the counter. It is local to this iteration,
        // so the previous port must be put back before the scope ends.
        SerialPort* previous = setSerialPort(&counter);
        state.ResumeTiming();

        // A separate timer around fSendUpdate alone, so elapsed_s and the ratios leave out the
        // simulator's start and the filling of the model.
        QElapsedTimer t;
        t.start();
        const int result = fSendUpdate(true);
        const double seconds = t.nsecsElapsed() / 1e9;

        state.PauseTiming();
        // Done before the result is checked, so that the early return on failure does not leave
        // the link pointing at a destroyed counter.
        setSerialPort(previous);
        if (result != 0) { state.SkipWithError("upload failed"); return; }
        // 200 autodial and 100 toll-restriction replies at 100 ms each give 30 s.
        const double pauses = 300 * 0.100;  // SerialDelay is 0
        // 960 characters a second is 9600 baud at 10 bits each. With 9,600 bytes sent and 960
        // received, the bound is 10 + 1 + 30 = 41 s.
        const double bound = (counter.sent + counter.received) / 960.0 + pauses;
        // A reply is judged at its first byte ("+"), so the rest of it overlaps the next line:
        // the stricter bound counts one received byte a line.
        const double strictBound = (counter.sent + counter.writes) / 960.0 + pauses;
        state.counters["bytes_sent"] = double(counter.sent);
        state.counters["bytes_received"] = double(counter.received);
        state.counters["wire_bound_s"] = bound;
        state.counters["elapsed_s"] = seconds;
        state.counters["ratio"] = seconds / bound;
        // For 1,000 lines each answered by the three bytes "+\r\n", the stricter bound drops 2,000
        // bytes, about 2.1 s, so this ratio comes out above the plain one.
        state.counters["ratio_to_deciding_byte"] = seconds / strictBound;
        state.ResumeTiming();
    }
}
// One iteration, since the pauses alone take 30 s. Real time is used because the upload mostly
// waits, which CPU time would hardly show.
BENCHMARK(BM_CompleteUploadAt9600)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

// Written out instead of BENCHMARK_MAIN so that the Qt application object exists before a
// benchmark runs and until the last one ends.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
