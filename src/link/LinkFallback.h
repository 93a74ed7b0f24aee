#pragma once
// Stand-ins until the model's INI reader and error box are available; removed then.
#include <QString>

namespace tlx::linkfallback {
QString readSetting(const QString& section, const QString& key, const QString& file);
void reportError(const QString& module, const QString& procedure, const QString& detail,
                 const QString& extra, int errorNumber, const QString& errorDescription);
} // namespace tlx::linkfallback
