#include "model/ValidationLog.h"
#include "model/Ini.h"
#include <QFileInfo>

namespace tlx {

bool ValidationLog::create(const QString& path) {
    close();
    path_ = path;
    file_.setFileName(path);
    return file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

bool ValidationLog::reopenIfMissing() {
    if (!file_.isOpen()) return false;
    if (QFileInfo::exists(path_)) return true;
    file_.close();
    return file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

bool ValidationLog::writeLines(const QString& text) {
    if (!file_.isOpen()) return false;
    QByteArray bytes = ToWindows1252(text);
    bytes.append("\r\n");
    if (file_.write(bytes) != bytes.size()) {
        file_.close();
        return false;
    }
    return true;
}

bool ValidationLog::close() {
    if (!file_.isOpen()) return true;
    const bool ok = file_.flush();
    file_.close();
    return ok;
}

} // namespace tlx
