#pragma once
// Program identity and the one-time start-up initialisation.
#include <QString>

namespace tlx {

// Fixed at build time from the CMake project version.
int ProgramMajor();
int ProgramMinor();
int ProgramRevision();

QString ProgramTitle();   // "TLX"
QString VersionLabel();   // "Version 5.2.<revision>", as the splash and About windows show it

// Sets TLXVersion and FirmwarePrefix, then builds every code table in its fixed order.
// The tables are read-only afterwards.
void StartupInit();

} // namespace tlx
