// Loading a full valid DAT file: 1,654 keys, every rule, the log header and the last-file key.
#include "ScriptedUi.h"
#include "model/Ini.h"
#include "model/FactoryCodes.h"
#include "model/LoadRules.h"
#include "model/Loader.h"
#include "model/Model.h"
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

struct Folder {
    QTemporaryDir home;
    QString dat;
    tlx::test::ScriptedUi ui;
    Folder() {
        qputenv("TLX_HOME", home.path().toLocal8Bit());
        dat = home.filePath(QStringLiteral("full.dat"));
        QFile::copy(QStringLiteral(TLX_LOADER_DATA "/valid.dat"), dat);
        tlx::M.FirmwarePrefix = QStringLiteral("52");
        tlx::M.CurrentDatFile = dat;
    }
};

void load(benchmark::State& state, bool coldFile) {
    Folder f;
    for (auto _ : state) {
        if (coldFile) tlx::ClearIniCache();  // read and parse the file again
        if (tlx::FileLoad() != 0 || !f.ui.shown.isEmpty()) {
            state.SkipWithError("the valid file did not load cleanly");
            break;
        }
    }
}

void BM_LoadFullValidFile(benchmark::State& state) { load(state, true); }
void BM_LoadFullValidFileCached(benchmark::State& state) { load(state, false); }

// The rules alone: every key read from a document in memory and checked, nothing written.
void BM_RulesOnly(benchmark::State& state) {
    Folder f;
    const auto doc = tlx::IniFile(f.dat);
    const tlx::FactoryCodeSet codes = tlx::BuiltInFactoryCodes();
    int entries = 0;
    tlx::load::Run run(*doc, codes, [&](const QString&, int) { ++entries; });
    for (auto _ : state) run.runAll();
    if (entries) state.SkipWithError("the valid file logged entries");
}

} // namespace

BENCHMARK(BM_RulesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFullValidFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFullValidFileCached)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
