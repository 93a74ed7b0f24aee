// The memory download against the simulator: unpaced, and at 9600 baud, where the counter
// "wire_ratio" is the time taken over the time the bytes exchanged need on the line, one after
// the other, plus the transfer's two fixed pauses (50 ms after the first "OK", 100 ms after
// "1SendEram"). The line is full duplex and a data line is answered at its CR, so its LF and the
// "OK" travel at the same time: "overlap_ratio" takes that byte off the bound for every line.
#include "SimClient.h"
#include "download/Download.h"
#include "link/Link.h"
#include "model/Model.h"
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <sstream>

namespace {

constexpr double kByteSeconds9600 = 10.0 / 9600;
constexpr double kFixedPauses = 0.150;

// Bytes in one escaped raw-log field: \r \n \t \\ \xHH stand for one byte each.
size_t unescapedLength(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i, ++n) {
        if (s[i] != '\\' || i + 1 >= s.size()) continue;
        i += (s[i + 1] == 'x') ? 3 : 1;
    }
    return n;
}

// Every byte received and sent by the simulator, from its raw log.
size_t bytesExchanged(const tlx::sim::SimProcess& sim) {
    size_t bytes = 0;
    for (const std::string& line : sim.rawLines()) {
        std::istringstream in(line);
        std::string ms, dir;
        in >> ms >> dir;
        if (dir != "RX" && dir != "TX") continue;
        const size_t at = line.find(dir) + dir.size() + 1;
        if (at <= line.size()) bytes += unescapedLength(line.substr(at));
    }
    return bytes;
}

void memoryDownload(benchmark::State& state, std::vector<std::string> options, bool paced) {
    QTemporaryDir home;
    qputenv("TLX_HOME", home.path().toLocal8Bit());
    tlx::sim::SimProcess sim(std::move(options));
    if (!sim.start()) {
        state.SkipWithError(sim.error().c_str());
        return;
    }
    QFile ini(home.filePath("tlx.ini"));
    if (!ini.open(QIODevice::WriteOnly)) return state.SkipWithError("tlx.ini");
    ini.write("[Ports]\r\nCOM1=" + QByteArray::fromStdString(sim.devicePath()) + "\r\n");
    ini.close();
    tlx::ClearAllSettings();
    tlx::M.ComPort = 1;
    tlx::Memfile = home.filePath("download.mem");
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const int16_t result = tlx::VQ450Download();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (result != 0) return state.SkipWithError("the download failed");
    }
    sim.stop();
    const double perRun = seconds / double(state.iterations());
    const double bytes = double(bytesExchanged(sim)) / double(state.iterations());
    state.counters["seconds"] = perRun;
    state.counters["bytes"] = bytes;
    if (paced) {
        const double bound = bytes * kByteSeconds9600 + kFixedPauses;
        state.counters["wire_bound_s"] = bound;
        state.counters["wire_ratio"] = perRun / bound;
        state.counters["overlap_ratio"] = perRun / (bound - 4096 * kByteSeconds9600);
    }
}

void BM_MemoryDownloadUnpaced(benchmark::State& state) {
    memoryDownload(state, {"--fill", "digits"}, false);
}
BENCHMARK(BM_MemoryDownloadUnpaced)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_MemoryDownload9600(benchmark::State& state) {
    memoryDownload(state, {"--fill", "digits", "--baud", "9600"}, true);
}
BENCHMARK(BM_MemoryDownload9600)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
