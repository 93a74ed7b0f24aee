// One command string and its reply over a pseudo-terminal, against a responder that answers at
// once: the time per command above the time the bytes would take on the wire.
#include "PtyResponder.h"
#include "link/Link.h"
#include "model/Model.h"
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>
#ifdef TLX_BENCH_WITH_SIMULATOR
#include "SimClient.h"
#endif

using namespace tlx;
using namespace tlx::test;

namespace {

const QByteArray kCommand = "1*20011\r";
const QByteArray kReply = "+\r\n";

// Wire time of n bytes at 9600 baud, 10 bits a byte.
double wireMs(qsizetype bytes) { return bytes * 10.0 * 1000.0 / 9600.0; }
// The wire bound of one command: the command string, then the reply's first byte, which decides
// (the reply's line end crosses the wire while the next command goes out).
double commandWireMs() { return wireMs(kCommand.size() + 1); }

void openOn(const QString& device, QTemporaryDir& home) {
    qputenv("TLX_HOME", home.path().toLocal8Bit());
    QFile ini(home.filePath("tlx.ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write("[Ports]\r\nCOM1=" + device.toLocal8Bit() + "\r\n");
    ini.close();
    M.ComPort = 1;
    M.SerialDelay = 0;
    OpenSerialPort();
}

// Commands and replies until the benchmark is done; reports the time above the wire time.
void commands(benchmark::State& state, double wire) {
    if (M.PortError) { state.SkipWithError("port did not open"); return; }
    const QString command = QString::fromLatin1(kCommand);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        SendStr(command);
        CheckInput("1*20011");
        if (M.CommError) { state.SkipWithError("command refused or timed out"); break; }
    }
    const double perCommandMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
        double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["wire_ms"] = wire;
    state.counters["per_command_ms"] = perCommandMs;
    state.counters["above_wire_ms"] = perCommandMs - wire;
    CloseSerialPort();
}

void run(benchmark::State& state, bool paced) {
    const double wire = paced ? commandWireMs() : 0.0;
    PtyResponder pty([&](const QByteArray&) {
        // Paced: the reply arrives when the command and the reply's first byte would have crossed the wire.
        if (paced) std::this_thread::sleep_for(std::chrono::microseconds(qint64(wire * 1000)));
        return PtyReply{{kReply}};
    });
    QTemporaryDir home;
    openOn(pty.devicePath(), home);
    commands(state, wire);
}

void BM_CommandReplyAtOnce(benchmark::State& state) { run(state, false); }
void BM_CommandReplyPaced9600(benchmark::State& state) { run(state, true); }

BENCHMARK(BM_CommandReplyAtOnce)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CommandReplyPaced9600)->UseRealTime()->Unit(benchmark::kMicrosecond);

#ifdef TLX_BENCH_WITH_SIMULATOR
// The same against the controller simulator, answering at once and paced at 9600 baud.
void simulator(benchmark::State& state, bool paced) {
    std::vector<std::string> options;
    if (paced) options = {"--baud", "9600"};
    sim::SimProcess sim(options);
    if (!sim.start()) { state.SkipWithError(sim.error().c_str()); return; }
    QTemporaryDir home;
    openOn(QString::fromStdString(sim.devicePath()), home);
    commands(state, paced ? commandWireMs() : 0.0);
}
void BM_SimulatorAtOnce(benchmark::State& state) { simulator(state, false); }
void BM_SimulatorPaced9600(benchmark::State& state) { simulator(state, true); }
BENCHMARK(BM_SimulatorAtOnce)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SimulatorPaced9600)->UseRealTime()->Unit(benchmark::kMicrosecond);
#endif

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
