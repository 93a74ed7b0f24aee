/*
 * Looks up one value in an INI-style text file, read afresh for each call, and shows a program
 * error in a critical message box. The two functions share no state.
 */
#include "link/LinkFallback.h"
#include "model/Platform.h"
#include <QFile>
#include <QStringList>

namespace tlx::linkfallback {

QString readSetting(const QString& section, const QString& key, const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    bool inSection = false;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        QString line = QString::fromLatin1(raw).trimmed();
        if (line.startsWith('[')) {
            int end = line.indexOf(']');
            // A header needs its closing bracket: "[ ports ]" opens Ports, while "[Ports" only
            // closes the section before it.
            inSection = end > 0 && line.mid(1, end - 1).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection) continue;
        int eq = line.indexOf('=');
        if (eq <= 0 || line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0) continue;
        QString value = line.mid(eq + 1).trimmed().left(254).trimmed();
        // The first match wins. An empty result can mean no readable file, no key, an empty value
        // or the word Default in exactly this case.
        return value == QLatin1String("Default") ? QString() : value;
    }
    return {};
}

void reportError(const QString& module, const QString& procedure, const QString& detail,
                 const QString& extra, int errorNumber, const QString& errorDescription) {
    QString location = module + ": " + procedure;
    if (!detail.isEmpty()) location += ": " + detail;
    QStringList lines{"Error Number = " + QString::number(errorNumber), "Error = " + errorDescription,
                      "Location = " + location, QString(), extra, QString(),
                      "Please save this information for support assistance"};
    MsgBox(lines.join("\r\n"), "***** TLX SYSTEM ERROR *****", Icon::Critical);
}

} // namespace tlx::linkfallback
