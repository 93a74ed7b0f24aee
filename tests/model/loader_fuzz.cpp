// Arbitrary bytes as a DAT file: the load must neither crash nor hang, and afterwards every
// setting must hold a value its own check accepts.
#include "ScriptedUi.h"
#include "model/Ini.h"
#include "model/LoadRules.h"
#include "model/Loader.h"
#include "model/Model.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {


struct Setup {
    QTemporaryDir home;
    QString dat;
    tlx::test::GoOnUi ui;
    tlx::test::FakeRuntime runtime;
    Setup() {
        qputenv("TLX_HOME", home.path().toLocal8Bit());
        dat = home.filePath(QStringLiteral("fuzz.dat"));
        tlx::SetLoadFatalHook([] { std::abort(); });
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    {
        QFile f(setup.dat);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    tlx::ClearIniCache();
    tlx::M.FirmwarePrefix = QStringLiteral("52");
    tlx::M.CurrentDatFile = setup.dat;
    const int status = tlx::FileLoad();
    if (status == 0) {
        const QStringList bad = tlx::load::SettingsFailingChecks();
        if (!bad.isEmpty()) {
            std::fprintf(stderr, "settings failing their checks: %s\n", qPrintable(bad.join(u' ')));
            std::abort();
        }
    }
    return 0;
}
