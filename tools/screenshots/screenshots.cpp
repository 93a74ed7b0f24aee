// Saves a picture of every feature window, filled from a DAT file, for the README.
// Usage: tlx-screenshots DATFILE OUTDIR
#include "editors/FeatureWindows.h"
#include "model/DatLoader.h"
#include "model/Model.h"
#include "model/Platform.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) { std::fprintf(stderr, "usage: %s DATFILE OUTDIR\n", argv[0]); return 2; }
    tlx::M.CurrentDatFile = QString::fromLocal8Bit(argv[1]);
    tlx::FileLoad();
    QDir().mkpath(QString::fromLocal8Bit(argv[2]));
    for (const auto& info : tlx::editors::FeatureWindows()) {
        if (!info.create) continue;
        QWidget* w = info.create();
        w->resize(1000, 560);
        w->show();
        QApplication::processEvents();
        const QString name = QString(info.tab).replace('/', '-').replace(' ', '-') + ".png";
        w->grab().save(QString::fromLocal8Bit(argv[2]) + "/" + name);
        delete w;
    }
    return 0;
}
