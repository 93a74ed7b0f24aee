/*
 * Connects three shell commands to the link's windows; each handler looks up the active window
 * when its command runs, not at registration.
 */
#include "link/ui/LinkWindows.h"
#include "shell/ShellHooks.h"
#include <QApplication>

namespace tlx {

void RegisterLinkWindows() {
    SetCommandHandler(ShellCommand::AccessCodes, [] { ShowAccessCodeWindow(QApplication::activeWindow()); });
    SetCommandHandler(ShellCommand::TestPad, [] { ShowDtmfPad(QApplication::activeWindow()); });
    SetCommandHandler(ShellCommand::ManualData, [] { ShowManualSendWindow(QApplication::activeWindow()); });
}

} // namespace tlx
