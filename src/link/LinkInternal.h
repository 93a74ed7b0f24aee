#pragma once
// Shared between the link's own source files.
#include <QString>

namespace tlx {
// The "could not be opened" box text for the cable port or the PTT port.
QString PortOpenFailureText(int port, bool forPtt);
} // namespace tlx
