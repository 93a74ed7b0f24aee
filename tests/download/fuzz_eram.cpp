// Arbitrary bytes as "download.mem": the decode must neither crash nor hang. When it succeeds,
// no setting may hold a control character (it would break the DAT file's lines), and the DAT
// file written from it must load into settings that all pass their checks.
#include "ScriptedUi.h"
#include "download/Download.h"
#include "model/Model.h"
#include "model/Registry.h"
#include "model/DatWriter.h"
#include "model/Ini.h"
#include "model/LoadRules.h"
#include "model/Loader.h"
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {


struct Setup {
    QTemporaryDir home;
    QString image, dat;
    tlx::test::GoOnUi ui;
    tlx::test::FakeRuntime runtime;
    Setup() {
        qputenv("TLX_HOME", home.path().toLocal8Bit());
        image = home.filePath(QStringLiteral("download.mem"));
        dat = home.filePath(QStringLiteral("Dwnld_fuzz.dat"));
        tlx::SetLoadFatalHook([] { std::abort(); });
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    {
        QFile f(setup.image);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    tlx::ClearAllSettings();
    if (tlx::LoadEram(setup.image) != 0) return 0;

    for (const tlx::DatKey& k : tlx::DatKeys()) {
        if (!k.hasText()) continue;
        for (QChar c : k.text()) {
            if (c.unicode() < 32 || c.unicode() == 127) {
                std::fprintf(stderr, "control character %d in %s\n", c.unicode(), qPrintable(k.key));
                std::abort();
            }
        }
    }
    QFile::remove(setup.dat);
    tlx::M.CurrentDatFile = setup.dat;
    tlx::M.FirmwarePrefix = QStringLiteral("52");
    tlx::M.FirmwareVersion = QStringLiteral("5280");
    if (tlx::FileWrite() != 0) std::abort();
    tlx::ClearIniCache();
    if (tlx::FileLoad() == 0) {
        const QStringList bad = tlx::load::SettingsFailingChecks();
        if (!bad.isEmpty()) {
            std::fprintf(stderr, "settings failing their checks: %s\n", qPrintable(bad.join(u' ')));
            std::abort();
        }
    }
    return 0;
}
