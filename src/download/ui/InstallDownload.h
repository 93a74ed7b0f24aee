#pragma once
namespace tlx {
// Makes "Download from VQ450" run the Download command, its progress window a child of the main
// window. The application calls this once at start-up.
void InstallDownloadCommand();
} // namespace tlx
