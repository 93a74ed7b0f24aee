#pragma once
#include <QString>

namespace tlx {

// The common run-time error box: "Error Number = ", "Error = ", "Location = " module ": "
// procedure [": " detail], a blank line, the extra text, a blank line, "Please save this
// information for support assistance"; title "***** TLX SYSTEM ERROR *****", error icon.
void ReportError(const QString& module, const QString& procedure, const QString& detail,
                 const QString& extra, int errorNumber, const QString& errorDescription);

// The file name part of a path, split at "/" as well as "\".
QString FileNameFromPath(const QString& path);

} // namespace tlx
