// Saving a full model and reading every key of a full DAT file.
#include "model/DatWriter.h"
#include "model/Ini.h"
#include "model/Model.h"
#include "model/Registry.h"
#include <benchmark/benchmark.h>
#include <QTemporaryDir>

using namespace tlx;

namespace {

// Every key holds a value of a realistic length.
void fillModel() {
    M = Model{};
    M.TLXVersion = "5.20";
    for (const DatKey& k : DatKeys()) {
        if (!k.hasText()) continue;
        if (k.section == "Macros" && k.key.startsWith("Macro(")) k.text() = "001 002 003 004 005 006 007 008";
        else if (k.section == "ID" && k.key.startsWith("VoiceID")) k.text() = "THIS IS THE REPEATER";
        else k.text() = QString::number(k.key.size() * 7);
    }
}

struct Folder {
    QTemporaryDir dir;
    QString file(const char* name) const { return dir.path() + "/" + name; }
};

// A save over the file of the previous save, as File, Save does it.
void BM_SaveFullModel(benchmark::State& state) {
    Folder f;
    fillModel();
    M.CurrentDatFile = f.file("full.dat");
    FileWrite();
    for (auto _ : state) {
        if (FileWrite() != 0) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveFullModel)->Unit(benchmark::kMillisecond);

// The same with the file read from disk first (a save after another program touched it).
void BM_SaveFullModelReadingTheFile(benchmark::State& state) {
    Folder f;
    fillModel();
    M.CurrentDatFile = f.file("full.dat");
    FileWrite();
    for (auto _ : state) {
        ClearIniCache();
        if (FileWrite() != 0) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveFullModelReadingTheFile)->Unit(benchmark::kMillisecond);

// Every key read with ReadSetting, the file read from disk once.
void BM_ReadEveryKey(benchmark::State& state) {
    Folder f;
    fillModel();
    M.CurrentDatFile = f.file("full.dat");
    FileWrite();
    const QString path = M.CurrentDatFile;
    for (auto _ : state) {
        ClearIniCache();
        qsizetype total = 0;
        for (const DatKey& k : DatKeys()) total += ReadSetting(k.section, k.key, path).size();
        benchmark::DoNotOptimize(total);
    }
    state.counters["keys"] = double(DatKeys().size());
}
BENCHMARK(BM_ReadEveryKey)->Unit(benchmark::kMillisecond);

// Every key read from the document in memory, as the loader does.
void BM_ReadEveryKeyFromDocument(benchmark::State& state) {
    Folder f;
    fillModel();
    M.CurrentDatFile = f.file("full.dat");
    FileWrite();
    const QString path = M.CurrentDatFile;
    for (auto _ : state) {
        ClearIniCache();
        const auto doc = IniFile(path);
        qsizetype total = 0;
        for (const DatKey& k : DatKeys()) total += ReadSetting(*doc, k.section, k.key).size();
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ReadEveryKeyFromDocument)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
