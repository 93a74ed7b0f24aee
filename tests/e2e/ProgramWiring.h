#pragma once
// The end-to-end tests run the real main window wired as the application wires itself, in a
// program folder of their own.
#include "download/ui/InstallDownload.h"
#include "editors/FeatureWindows.h"
#include "link/Link.h"
#include "link/ui/LinkWindows.h"
#include "model/ui/ModelWidgets.h"
#include "upload/ui/UpdateWindow.h"
#include <QTemporaryDir>

namespace tlx::test {

inline void WireLikeTheApplication(const QTemporaryDir& home) {
    qputenv("TLX_HOME", home.path().toLocal8Bit());
    InstallPleaseWaitWindow();
    editors::RegisterEditorWindows();
    RegisterLinkWindows();
    RegisterUploadCommand();
    InstallDownloadCommand();
}

inline void UnwireTheApplication() {
    CloseSerialPort();
    qunsetenv("TLX_HOME");
}

} // namespace tlx::test
