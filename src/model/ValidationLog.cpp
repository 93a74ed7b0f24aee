#include "model/ValidationLog.h"
#include <QFileInfo>

namespace tlx {

namespace {
// Windows-1252 bytes 0x80..0x9F; 0 where the code page has no character.
constexpr char16_t kHigh[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
} // namespace

QByteArray ToWindows1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) { out.append(static_cast<char>(u)); continue; }
        char b = '?';
        for (int i = 0; i < 32; ++i)
            if (kHigh[i] == u && u != 0) { b = static_cast<char>(0x80 + i); break; }
        out.append(b);
    }
    return out;
}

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
