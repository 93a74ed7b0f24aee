#include "download/ui/InstallDownload.h"
#include "editors/FeatureWindows.h"
#include "link/ui/LinkWindows.h"
#include "model/Platform.h"
#include "model/ui/ModelWidgets.h"
#include "shell/FeatureWindows.h"
#include "shell/InfoWindows.h"
#include "shell/QtPlatform.h"
#include "upload/ui/UpdateWindow.h"
#include <QApplication>
#include <QPointer>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tlx::SetProgramIdentity();

    tlx::QtUserInterface ui;
    tlx::QtRuntime runtime;
    tlx::setUi(&ui);
    tlx::setRuntime(&runtime);
    tlx::InstallPleaseWaitWindow();
    tlx::editors::RegisterEditorWindows();
    tlx::RegisterLinkWindows();
    tlx::RegisterUploadCommand();
    tlx::InstallDownloadCommand();

    // The splash comes first; its timer opens the main window.
    auto* splash = new tlx::Splash;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    splash->activateWindow();

    // For the start-up smoke test: quit after the given number of milliseconds.
    if (int ms = qEnvironmentVariableIntValue("TLX_QUIT_AFTER_MS"); ms > 0)
        QTimer::singleShot(ms, &app, &QApplication::quit);
    int rc = app.exec();
    // Windows still open when the loop ended (the smoke test quits from outside).
    QList<QPointer<QWidget>> open;
    for (QWidget* w : QApplication::topLevelWidgets()) open << w;
    for (const QPointer<QWidget>& w : open) delete w.data();
    tlx::setUi(nullptr);
    tlx::setRuntime(nullptr);
    return rc;
}
