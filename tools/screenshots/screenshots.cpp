// Saves a picture of the main window with each feature window in front, from a DAT file.
// Usage: tlx-screenshots DATFILE OUTDIR   (run it on a display, for example under xvfb-run)
#include "editors/FeatureWindows.h"
#include "model/Loader.h"
#include "model/Model.h"
#include "shell/FeatureWindows.h"
#include "shell/QtPlatform.h"
#include "shell/TLXMain.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) { std::fprintf(stderr, "usage: %s DATFILE OUTDIR\n", argv[0]); return 2; }
    QTemporaryDir home;  // a program folder of its own: the user's tlx.ini stays untouched
    qputenv("TLX_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    tlx::QtRuntime runtime;
    tlx::setRuntime(&runtime);
    tlx::editors::RegisterEditorWindows();
    const QString dat = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);

    tlx::TLXMain w;  // at the size a first start gives it
    w.show();
    tlx::M.CurrentDatFile = dat;
    if (tlx::FileLoad() != 0) { std::fprintf(stderr, "could not load %s\n", argv[1]); return 1; }
    w.ShowLoadedFile();
    for (int tab = 0; tab < tlx::kFeatureWindowCount; ++tab) {
        w.SSTab1()->setCurrentIndex(tab);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        static const char* const names[] = {"timers", "courtesy-tones", "macros", "scheduler-clock", "analog",
                                            "ids", "messages", "dtmf", "alarms-remote-base", "codes-autopatch",
                                            "port-switches"};
        QString name = QString::number(tab + 1).rightJustified(2, '0') + "-" + names[tab] + ".png";
        w.grab().save(out + "/" + name);
        std::printf("%s\n", qPrintable(out + "/" + name));
    }
    tlx::setRuntime(nullptr);
    return 0;
}
