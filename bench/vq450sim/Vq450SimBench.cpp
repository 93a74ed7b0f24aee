// What the simulator adds to an exchange: a command line and its "+" reply, and a memory
// download line and its acknowledgement, each unpaced and at 9600 baud (where the counter
// "wire_ratio" is the time taken over the time the bytes need on the line).
#include "SimClient.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

constexpr double ByteSeconds9600 = 10.0 / 9600;

// Time taken over the time the bytes exchanged need on a 9600-baud line.
void report(benchmark::State& state, std::chrono::steady_clock::time_point t0, size_t bytes)
{
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.counters["wire_ratio"] = elapsed / (static_cast<double>(bytes) * ByteSeconds9600);
}

void runCommands(benchmark::State& state, std::vector<std::string> options)
{
    tlx::sim::SimProcess sim(std::move(options));
    if (!sim.start()) {
        state.SkipWithError(sim.error().c_str());
        return;
    }
    tlx::sim::SimTerminal port(sim.devicePath());
    const std::string line = "1*2115001555123456\r";
    size_t bytes = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        port.write(line);
        std::string answer = port.readUntil("\n", 5000);
        if (answer != "+\r\n") {
            state.SkipWithError("no answer");
            return;
        }
        bytes += line.size() + answer.size();
    }
    state.counters["bytes_per_exchange"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
    report(state, t0, bytes);
}

void runDownload(benchmark::State& state, std::vector<std::string> options)
{
    tlx::sim::SimProcess sim(std::move(options));
    if (!sim.start()) {
        state.SkipWithError(sim.error().c_str());
        return;
    }
    tlx::sim::SimTerminal port(sim.devicePath());
    size_t bytes = 0, lines = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        port.write("1SendEram\r");
        bytes += 10;
        for (;;) {
            std::string item = port.readUntil("\r\n", 5000);
            bytes += item.size();
            if (item.empty() || item == "Complete\r\n")
                break;
            port.write("OK\r");
            bytes += 3;
            ++lines;
        }
    }
    state.counters["lines"] = static_cast<double>(lines) / static_cast<double>(state.iterations());
    report(state, t0, bytes);
}

void BM_Command(benchmark::State& state) { runCommands(state, {}); }
void BM_Command9600(benchmark::State& state) { runCommands(state, {"--baud", "9600"}); }
void BM_Download(benchmark::State& state) { runDownload(state, {}); }
void BM_Download9600(benchmark::State& state) { runDownload(state, {"--baud", "9600"}); }

} // namespace

BENCHMARK(BM_Command)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Command9600)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);
BENCHMARK(BM_Download)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Download9600)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

BENCHMARK_MAIN();
