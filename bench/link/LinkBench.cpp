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

using namespace tlx;
using namespace tlx::test;

namespace {

const QByteArray kCommand = "1*20011\r";
const QByteArray kReply = "+\r\n";

// Wire time of n bytes at 9600 baud, 10 bits a byte.
double wireMs(qsizetype bytes) { return bytes * 10.0 * 1000.0 / 9600.0; }

void openOn(PtyResponder& pty, QTemporaryDir& home) {
    qputenv("TLX_HOME", home.path().toLocal8Bit());
    QFile ini(home.filePath("tlx.ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write("[Ports]\r\nCOM1=" + pty.devicePath().toLocal8Bit() + "\r\n");
    ini.close();
    M.ComPort = 1;
    M.SerialDelay = 0;
    OpenSerialPort();
}

void run(benchmark::State& state, bool paced) {
    const double wire = paced ? wireMs(kCommand.size() + kReply.size()) : 0.0;
    PtyResponder pty([&](const QByteArray&) {
        // Paced: the reply leaves after the command and the reply would have crossed the wire.
        if (paced) std::this_thread::sleep_for(std::chrono::microseconds(qint64(wire * 1000)));
        return PtyReply{{kReply}};
    });
    QTemporaryDir home;
    openOn(pty, home);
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
        double(state.iterations());
    state.counters["wire_ms"] = wire;
    state.counters["per_command_ms"] = perCommandMs;
    state.counters["above_wire_ms"] = perCommandMs - wire;
    CloseSerialPort();
}

void BM_CommandReplyAtOnce(benchmark::State& state) { run(state, false); }
void BM_CommandReplyPaced9600(benchmark::State& state) { run(state, true); }

BENCHMARK(BM_CommandReplyAtOnce)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CommandReplyPaced9600)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
