/*
 * Keeps the main-window pointer, one handler slot per ShellCommand and the count of live busy
 * guards in file-level variables. Callers thus reach the shell through plain functions. The
 * services pointer is borrowed: whoever registers it must take it back before it dies.
 */
#include "shell/ShellHooks.h"
#include <array>

namespace tlx {

namespace {
MainServices* currentMain = nullptr;
std::array<CommandHandler, 5> handlers;
int busyDepth = 0;
std::function<void(bool)> busyListener;

CommandHandler& handlerFor(ShellCommand c) { return handlers.at(static_cast<size_t>(c)); }
} // namespace

MainServices* mainServices() { return currentMain; }
void setMainServices(MainServices* services) { currentMain = services; }

void SetCommandHandler(ShellCommand command, CommandHandler handler) { handlerFor(command) = std::move(handler); }
bool HasCommandHandler(ShellCommand command) { return static_cast<bool>(handlerFor(command)); }

bool RunShellCommand(ShellCommand command) {
    // A copy, so a handler may replace itself while it runs.
    CommandHandler h = handlerFor(command);
    if (!h) return false;
    h();
    return true;
}

LinkBusy::LinkBusy() {
    // The test sees the old depth: 0 to 1 notifies, 1 to 2 stays silent.
    if (busyDepth++ == 0 && busyListener) busyListener(true);
}

LinkBusy::~LinkBusy() {
    if (--busyDepth == 0 && busyListener) busyListener(false);
}

bool LinkBusy::active() { return busyDepth > 0; }

void LinkBusy::setListener(std::function<void(bool)> listener) { busyListener = std::move(listener); }

} // namespace tlx
