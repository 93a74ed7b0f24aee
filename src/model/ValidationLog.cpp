#include "model/ValidationLog.h"
#include "model/Ini.h"
#include <QFileInfo>

namespace tlx {

namespace {
// The log quotes the DAT file's path and its bad values, access codes among them: owner only,
// whatever the umask, and an older log made with wider permissions is narrowed too.
constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

bool openPrivate(QFile& file) {
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, kOwnerOnly)) return false;
    file.setPermissions(kOwnerOnly);  // the creation mode only counts for a new file
    return true;
}
} // namespace

bool ValidationLog::create(const QString& path) {
    close();
    path_ = path;
    file_.setFileName(path);
    return openPrivate(file_);
}

bool ValidationLog::reopenIfMissing() {
    if (!file_.isOpen()) return false;
    if (QFileInfo::exists(path_)) return true;
    file_.close();
    return openPrivate(file_);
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
