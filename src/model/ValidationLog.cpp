#include "model/ValidationLog.h"
#include "model/Ini.h"
#include "model/SaveSystemCalls.h"
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tlx {

namespace {
// The log quotes the DAT file's path and its bad values, access codes among them: owner only,
// whatever the umask, and an older log made with wider permissions is narrowed too, where the
// system allows it. A FAT stick, some CIFS mounts and a log that another user owns refuse mode
// changes: the log is written all the same, or View Error Log would have nothing to show. The log
// is a file of its own: a symbolic link at its name is replaced, never followed, so no other file
// is ever emptied or has its permissions changed.
bool openPrivate(QFile& file, const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == ELOOP) {
        if (::unlink(native.constData()) != 0 && errno != ENOENT) return false;
        fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    }
    if (fd < 0) return false;
    // The creation mode only counts for a new file.
    (void)CurrentSaveSystemCalls().changeMode(fd, 0600);
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}
} // namespace

bool ValidationLog::create(const QString& path) {
    close();
    path_ = path;
    return openPrivate(file_, path_);
}

bool ValidationLog::reopenIfMissing() {
    if (!file_.isOpen()) return false;
    if (QFileInfo::exists(path_)) return true;
    file_.close();
    return openPrivate(file_, path_);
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
