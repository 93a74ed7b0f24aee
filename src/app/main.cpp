#include "shell/TLXMain.h"
#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("tlx");
    tlx::TLXMain w;
    w.show();
    // For the start-up smoke test: quit after the given number of milliseconds.
    if (int ms = qEnvironmentVariableIntValue("TLX_QUIT_AFTER_MS"); ms > 0)
        QTimer::singleShot(ms, &app, &QApplication::quit);
    return app.exec();
}
