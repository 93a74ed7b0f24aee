#include "shell/Startup.h"
#include "model/Model.h"
#include "tables/CodeTables.h"

namespace tlx {

int ProgramMajor() { return TLX_VERSION_MAJOR; }
int ProgramMinor() { return TLX_VERSION_MINOR; }
int ProgramRevision() { return TLX_VERSION_PATCH; }

QString ProgramTitle() { return QStringLiteral("TLX"); }

QString VersionLabel() {
    return QStringLiteral("Version %1.%2.%3").arg(ProgramMajor()).arg(ProgramMinor()).arg(ProgramRevision());
}

void StartupInit() {
    // Major, a dot, then minor and revision run together: 5.2 and revision 0 give "5.20".
    M.TLXVersion = QString::number(ProgramMajor()) + QStringLiteral(".") + QString::number(ProgramMinor()) +
                   QString::number(ProgramRevision());
    M.FirmwarePrefix = QString::number(ProgramMajor()) + QString::number(ProgramMinor());

    InitCodeTables();  // the fourteen builders, in their fixed order
}

} // namespace tlx
