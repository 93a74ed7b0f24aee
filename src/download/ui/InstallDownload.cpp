#include "download/ui/InstallDownload.h"
#include "download/Download.h"
#include "download/ui/ProgressBar.h"
#include "shell/ShellHooks.h"
#include <QWidget>

namespace tlx {

void InstallDownloadCommand() {
    SetCommandHandler(ShellCommand::Download, [] {
        // The main window exists by the time its menu runs the command.
        InstallDownloadProgressWindow(dynamic_cast<QWidget*>(mainServices()));
        mnuVQ450Download();
    });
}

} // namespace tlx
