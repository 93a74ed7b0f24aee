/*
 * Formats run-time errors into one common message box and cuts file names out of paths.
 */
#include "model/ErrorBox.h"
#include "model/Platform.h"
#include <QStringList>
#include <algorithm>

namespace tlx {

void ReportError(const QString& module, const QString& procedure, const QString& detail,
                 const QString& extra, int errorNumber, const QString& errorDescription) {
    QString location = QStringLiteral("Location = ") + module + QStringLiteral(": ") + procedure;
    if (!detail.isEmpty()) location += QStringLiteral(": ") + detail;
    // An empty extra keeps its line, so the box then shows three blank lines in a row.
    const QStringList lines{
        QStringLiteral("Error Number = ") + QString::number(errorNumber),
        QStringLiteral("Error = ") + errorDescription,
        location,
        QString(),
        extra,
        QString(),
        QStringLiteral("Please save this information for support assistance"),
    };
    ui().message(lines.join(QStringLiteral("\r\n")), QStringLiteral("***** TLX SYSTEM ERROR *****"),
                 Icon::Critical, Buttons::Ok);
}

QString FileNameFromPath(const QString& path) {
    // lastIndexOf gives -1 for a missing separator, so the larger index is the last one present. A
    // path ending in a separator gives an empty name.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return cut < 0 ? path : path.mid(cut + 1);
}

} // namespace tlx
