#include "model/Ini.h"
#include "model/ErrorBox.h"
#include "model/SaveSystemCalls.h"
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QVarLengthArray>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tlx {

// ---------------------------------------------------------------------------------------------
// Windows-1252

namespace {
// 0x80..0x9F; the five unassigned bytes map to the control characters of the same number, so
// every byte survives a read and a write unchanged.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
} // namespace

QString FromWindows1252(QByteArrayView bytes) {
    QString s(bytes.size(), Qt::Uninitialized);
    QChar* out = s.data();
    for (char c : bytes) {
        const auto u = static_cast<uchar>(c);
        *out++ = (u >= 0x80 && u < 0xA0) ? QChar(kCp1252High[u - 0x80]) : QChar(u);
    }
    return s;
}

namespace {
// Appends text in the code page to out; a character it cannot hold (a surrogate pair counting as
// one character) becomes "?".
template <typename Out>
void appendCp1252(QStringView text, Out& out) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) { out.append(static_cast<char>(u)); continue; }
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) ++i;
        char mapped = '?';
        for (int k = 0; k < 32; ++k)
            if (kCp1252High[k] == u) { mapped = static_cast<char>(0x80 + k); break; }
        out.append(mapped);
    }
}
} // namespace

QByteArray ToWindows1252(QStringView text) {
    QByteArray b;
    b.reserve(text.size());
    appendCp1252(text, b);
    return b;
}

// ---------------------------------------------------------------------------------------------
// Document

namespace {

const QByteArray kCrLf = QByteArrayLiteral("\r\n");
const QByteArray kLf = QByteArrayLiteral("\n");
const QByteArray kCr = QByteArrayLiteral("\r");

inline bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n'; }

inline QByteArrayView trimmed(QByteArrayView v) {
    qsizetype b = 0, e = v.size();
    while (b < e && isBlank(v[b])) ++b;
    while (e > b && isBlank(v[e - 1])) --e;
    return v.sliced(b, e - b);
}

// Case folding of the code page's letters, as the profile functions compare names.
inline char foldByte(char ch) {
    const auto c = static_cast<uchar>(ch);
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char>(c + 32);
    switch (c) {
    case 0x8A: return static_cast<char>(0x9A);
    case 0x8C: return static_cast<char>(0x9C);
    case 0x8E: return static_cast<char>(0x9E);
    case 0x9F: return static_cast<char>(0xFF);
    default: return ch;
    }
}

QByteArray folded(QByteArrayView v) {
    v = trimmed(v);
    QByteArray out(v.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < v.size(); ++i) out[i] = foldByte(v[i]);
    return out;
}

// A name as the lookups compare it, built without touching the heap for names of usual length.
class FoldedName {
public:
    explicit FoldedName(QStringView name) {
        appendCp1252(name, buf_);
        qsizetype b = 0, e = buf_.size();
        while (b < e && isBlank(buf_[b])) ++b;
        while (e > b && isBlank(buf_[e - 1])) --e;
        for (qsizetype i = b; i < e; ++i) buf_[i] = foldByte(buf_[i]);
        begin_ = b;
        size_ = e - b;
    }
    // A non-owning key for the hash lookups; valid while this object lives.
    QByteArray key() const { return QByteArray::fromRawData(buf_.constData() + begin_, size_); }

private:
    QVarLengthArray<char, 96> buf_;
    qsizetype begin_ = 0, size_ = 0;
};

// What may reach the file: no line breaks and no NUL anywhere, no "]" in a section name, no "="
// in a key name (either would make the line mean something else when read back).
QByteArray cleaned(const QString& text, char alsoDrop = '\0') {
    QByteArray b = ToWindows1252(text);
    qsizetype o = 0;
    for (qsizetype i = 0; i < b.size(); ++i) {
        const char c = b[i];
        if (c == '\r' || c == '\n' || c == '\0' || (alsoDrop && c == alsoDrop)) continue;
        b[o++] = c;
    }
    b.truncate(o);
    return b;
}

struct Line {
    QByteArray text;  // without its line end
    QByteArray eol;   // "\r\n", "\n", "\r", or empty for a last line without one
    qsizetype eq = -1;  // position of the "=" of a key line, -1 when there is none
};

struct Section {
    bool hasHeader = false;  // false only for the lines before the first header
    Line header;
    std::vector<Line> lines;
    QHash<QByteArray, int> keys;  // folded key name -> line, the first one wins
};

} // namespace

struct IniDocument::Impl {
    std::vector<Section> sections;    // [0]: the lines before the first section header
    QHash<QByteArray, int> index;     // folded section name -> section, the first one wins

    Impl() { sections.emplace_back(); }

    void parse(const QByteArray& bytes) {
        sections.clear();
        index.clear();
        sections.emplace_back();
        const char* p = bytes.constData();
        const qsizetype n = bytes.size();
        qsizetype pos = 0;
        if (bytes.startsWith("\xEF\xBB\xBF")) {  // a UTF-8 byte-order mark: kept, but not part of a line
            sections.back().lines.push_back(Line{bytes.first(3), QByteArray(), -1});
            pos = 3;
        }
        while (pos < n) {
            qsizetype end = pos;
            while (end < n && p[end] != '\n' && p[end] != '\r') ++end;
            Line line;
            line.text = bytes.sliced(pos, end - pos);
            if (end == n) {
                pos = n;
            } else if (p[end] == '\r' && end + 1 < n && p[end + 1] == '\n') {
                line.eol = kCrLf;
                pos = end + 2;
            } else {
                line.eol = p[end] == '\r' ? kCr : kLf;
                pos = end + 1;
            }
            addLine(std::move(line));
        }
    }

    void addLine(Line line) {
        const QByteArrayView t = trimmed(line.text);
        if (!t.isEmpty() && t.front() == '[') {
            const qsizetype close = t.lastIndexOf(']');
            if (close > 0) {
                const QByteArray name = folded(t.sliced(1, close - 1));
                Section s;
                s.hasHeader = true;
                s.header = std::move(line);
                sections.push_back(std::move(s));
                if (!index.contains(name)) index.insert(name, int(sections.size() - 1));
                return;
            }
        }
        Section& s = sections.back();
        if (!t.isEmpty() && t.front() != ';') {
            line.eq = line.text.indexOf('=');
            const QByteArray name = folded(line.eq >= 0 ? QByteArrayView(line.text).first(line.eq)
                                                         : QByteArrayView(line.text));
            if (!name.isEmpty() && !s.keys.contains(name)) s.keys.insert(name, int(s.lines.size()));
        }
        s.lines.push_back(std::move(line));
    }

    const Line* find(const QString& section, const QString& key) const {
        const FoldedName sectionName(section);
        const auto si = index.constFind(sectionName.key());
        if (si == index.constEnd()) return nullptr;
        const Section& s = sections[*si];
        const FoldedName keyName(key);
        const auto ki = s.keys.constFind(keyName.key());
        return ki == s.keys.constEnd() ? nullptr : &s.lines[*ki];
    }

    // The last line of the document gets a line end before anything is added after it.
    void terminateLastLine() {
        for (auto it = sections.rbegin(); it != sections.rend(); ++it) {
            Line* last = !it->lines.empty() ? &it->lines.back() : it->hasHeader ? &it->header : nullptr;
            if (!last) continue;
            if (last->eol.isEmpty()) last->eol = kCrLf;
            return;
        }
    }
};

IniDocument::IniDocument() : d(std::make_unique<Impl>()) {}
IniDocument::~IniDocument() = default;
IniDocument::IniDocument(const IniDocument& o) : d(std::make_unique<Impl>(*o.d)) {}
IniDocument& IniDocument::operator=(const IniDocument& o) {
    if (this != &o) d = std::make_unique<Impl>(*o.d);
    return *this;
}
IniDocument::IniDocument(IniDocument&& o) noexcept : d(std::move(o.d)) {}
IniDocument& IniDocument::operator=(IniDocument&& o) noexcept { d = std::move(o.d); return *this; }

IniDocument IniDocument::fromBytes(const QByteArray& bytes) {
    IniDocument doc;
    doc.d->parse(bytes);
    return doc;
}

namespace {

// Reads a whole regular file of at most kMaxFileBytes; false with errno set otherwise.
bool readFile(const QString& path, QByteArray& out, struct stat* statOut = nullptr) {
    const QByteArray native = QFile::encodeName(path);
    // Non-blocking, so a FIFO or a device at the path cannot hang the program; refused below.
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0) { const int e = errno; ::close(fd); errno = e; return false; }
    if (!S_ISREG(st.st_mode)) { ::close(fd); errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL; return false; }
    if (st.st_size > IniDocument::kMaxFileBytes) { ::close(fd); errno = EFBIG; return false; }
    out.resize(static_cast<qsizetype>(st.st_size));
    qsizetype got = 0;
    while (true) {
        if (got == out.size()) out.resize(got + 4096);  // the file may have grown since fstat
        const ssize_t r = ::read(fd, out.data() + got, static_cast<size_t>(out.size() - got));
        if (r < 0) {
            if (errno == EINTR) continue;
            const int e = errno; ::close(fd); errno = e; return false;
        }
        if (r == 0) break;
        got += r;
        if (got > IniDocument::kMaxFileBytes) { ::close(fd); errno = EFBIG; return false; }
    }
    ::close(fd);
    out.truncate(got);
    if (statOut) *statOut = st;
    return true;
}

} // namespace

bool IniDocument::load(const QString& path) {
    QByteArray bytes;
    if (!readFile(path, bytes)) { d = std::make_unique<Impl>(); return false; }
    d->parse(bytes);
    return true;
}

QByteArray IniDocument::toBytes() const {
    qsizetype total = 0;
    for (const Section& s : d->sections) {
        if (s.hasHeader) total += s.header.text.size() + s.header.eol.size();
        for (const Line& l : s.lines) total += l.text.size() + l.eol.size();
    }
    QByteArray out;
    out.reserve(total);
    for (const Section& s : d->sections) {
        if (s.hasHeader) out.append(s.header.text).append(s.header.eol);
        for (const Line& l : s.lines) out.append(l.text).append(l.eol);
    }
    return out;
}

bool IniDocument::contains(const QString& section, const QString& key) const {
    return d->find(section, key) != nullptr;
}

QString IniDocument::value(const QString& section, const QString& key) const {
    const Line* l = d->find(section, key);
    if (!l || l->eq < 0) return {};
    QByteArrayView v = trimmed(QByteArrayView(l->text).sliced(l->eq + 1));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.sliced(1, v.size() - 2);
    if (v.size() > kMaxValueChars) v = v.first(kMaxValueChars);
    if (!v.contains('\0')) return FromWindows1252(v);
    QByteArray noNul = v.toByteArray();
    noNul.replace('\0', QByteArray());
    return FromWindows1252(noNul);
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value) {
    const QByteArray sectionName = trimmed(cleaned(section, ']')).toByteArray();
    const QByteArray keyName = trimmed(cleaned(key, '=')).toByteArray();
    // A name that would read back as a section header or a comment cannot be stored as a key.
    if (keyName.isEmpty() || keyName.front() == '[' || keyName.front() == ';') return;
    const QByteArray text = keyName + '=' + cleaned(value);
    const QByteArray sectionFold = folded(sectionName);
    const QByteArray keyFold = folded(keyName);

    auto si = d->index.constFind(sectionFold);
    int sectionIndex;
    if (si == d->index.constEnd()) {
        d->terminateLastLine();
        Section s;
        s.hasHeader = true;
        s.header = Line{'[' + sectionName + ']', kCrLf, -1};
        d->sections.push_back(std::move(s));
        sectionIndex = int(d->sections.size() - 1);
        d->index.insert(sectionFold, sectionIndex);
    } else {
        sectionIndex = *si;
    }
    Section& s = d->sections[sectionIndex];

    if (const auto ki = s.keys.constFind(keyFold); ki != s.keys.constEnd()) {
        Line& l = s.lines[*ki];
        // Keep the name as the file spells it; only the value changes.
        const QByteArrayView oldName = trimmed(l.eq >= 0 ? QByteArrayView(l.text).first(l.eq) : QByteArrayView(l.text));
        QByteArray replaced = oldName.toByteArray() + text.sliced(keyName.size());
        if (replaced != l.text) {
            l.eq = oldName.size();
            l.text = std::move(replaced);
        }
        return;
    }

    // A new key goes after the section's last non-blank line, so blank lines that separate it
    // from the next section stay where they are.
    size_t at = s.lines.size();
    while (at > 0 && trimmed(s.lines[at - 1].text).isEmpty()) --at;
    Line* before = at > 0 ? &s.lines[at - 1] : s.hasHeader ? &s.header : nullptr;
    if (before && before->eol.isEmpty()) before->eol = kCrLf;
    s.lines.insert(s.lines.begin() + static_cast<std::ptrdiff_t>(at), Line{text, kCrLf, keyName.size()});
    s.keys.insert(keyFold, int(at));  // only blank lines follow, so no key moves
}

// ---------------------------------------------------------------------------------------------
// Atomic file replacement

SaveSystemCalls SystemSaveCalls() {
    return {::flock, ::close, [](int fd, unsigned mode) { return ::fchmod(fd, static_cast<mode_t>(mode)); }};
}

namespace {
SaveSystemCalls& saveCalls() {
    static SaveSystemCalls calls = SystemSaveCalls();
    return calls;
}
} // namespace

const SaveSystemCalls& CurrentSaveSystemCalls() { return saveCalls(); }

SaveSystemCalls SetSaveSystemCalls(SaveSystemCalls calls) {
    const SaveSystemCalls old = saveCalls();
    saveCalls() = calls;
    return old;
}

namespace {

struct FileId {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    struct timespec mtime {}, ctime {};
    bool operator==(const FileId& o) const {
        return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec &&
               ctime.tv_nsec == o.ctime.tv_nsec;
    }
};

FileId idOf(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim}; }

bool writeAll(int fd, const QByteArray& data) {
    const char* p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t w = ::write(fd, p, static_cast<size_t>(left));
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        left -= w;
    }
    return true;
}

// The temporary files of the saves of one file: "." name ".tmp" and a base-36 number.
bool isTemporaryOf(const char* entry, const QByteArray& base) {
    const QByteArray prefix = '.' + base + ".tmp";
    if (std::strncmp(entry, prefix.constData(), static_cast<size_t>(prefix.size())) != 0) return false;
    const char* tail = entry + prefix.size();
    if (*tail == '\0') return false;
    for (; *tail; ++tail)
        if (!((*tail >= '0' && *tail <= '9') || (*tail >= 'a' && *tail <= 'z'))) return false;
    return true;
}

// Removes what saves of this file killed before their rename left behind: partial copies that
// may hold the access codes. A save in progress keeps a lock on its temporary file until the
// rename, so only files nobody holds are removed. Errors are ignored: this is tidying.
void removeAbandonedTemporaries(const QByteArray& dir, const QByteArray& base) {
    DIR* d = ::opendir(dir.isEmpty() ? "." : dir.constData());
    if (!d) return;
    while (const dirent* e = ::readdir(d)) {
        if (!isTemporaryOf(e->d_name, base)) continue;
        const QByteArray name = dir + e->d_name;
        const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            saveCalls().lock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(name.constData());
        saveCalls().close(fd);
    }
    ::closedir(d);
}

// Writes data to a temporary file beside the target and renames it over the target. The new
// file is created with its final permissions, so an access-code file is never readable by others,
// not even for a moment. Returns 0 or the errno of the step that failed.
int replaceFile(const QString& path, const QByteArray& data, int newFileMode) {
    if (path.isEmpty()) return ENOENT;
    // Write through a symbolic link to its target instead of replacing the link.
    QString target = path;
    if (QFileInfo fi(path); fi.isSymLink()) {
        const QString resolved = fi.canonicalFilePath();
        if (!resolved.isEmpty()) target = resolved;
    }
    const QByteArray native = QFile::encodeName(target);
    struct stat st {};
    const bool exists = ::stat(native.constData(), &st) == 0;
    if (!exists && errno != ENOENT) return errno;
    if (exists) {
        if (S_ISDIR(st.st_mode)) return EISDIR;
        if (!S_ISREG(st.st_mode)) return EINVAL;
        // Read-only as on Windows: no write permission at all (root included) or none for us.
        if ((st.st_mode & 0222) == 0 || ::access(native.constData(), W_OK) != 0) return EACCES;
    }
    const mode_t mode = exists ? (st.st_mode & 07777) : static_cast<mode_t>(newFileMode ? newFileMode : 0666);

    const qsizetype slash = native.lastIndexOf('/');
    const QByteArray dir = slash >= 0 ? native.left(slash + 1) : QByteArray();
    const QByteArray base = slash >= 0 ? native.mid(slash + 1) : native;
    const SaveSystemCalls& calls = saveCalls();
    QByteArray temp;
    int fd = -1;
    bool locked = false;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = dir + '.' + base + ".tmp" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        // Owner-only while the data goes in; the final mode is set before the rename.
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : mode);
        if (fd < 0) {
            if (errno != EEXIST) return errno;
            continue;
        }
        // Held until the rename, so that another save of this file leaves our temporary file
        // alone. One that tidied it away before we held it makes us start on a new name. The lock
        // serves the tidying only: where the file system refuses it (ENOLCK on an NFS mount
        // without a lock service, EOPNOTSUPP, ...), the save goes on without it.
        locked = calls.lock(fd, LOCK_EX) == 0;
        struct stat ts {};
        if (::fstat(fd, &ts) != 0) {
            const int e = errno;
            ::unlink(temp.constData());
            calls.close(fd);
            return e;
        }
        if (ts.st_nlink == 0) {
            calls.close(fd);
            fd = -1;
        }
    }
    if (fd < 0) return EEXIST;
    auto fail = [&](int e) {
        ::unlink(temp.constData());
        calls.close(fd);
        return e;
    };
    if (!writeAll(fd, data)) return fail(errno);
    if (exists) {
        if (::geteuid() == 0) (void)!::fchown(fd, st.st_uid, st.st_gid);
        if (::fchmod(fd, mode) != 0) return fail(errno);
    }
    if (::fsync(fd) != 0) return fail(errno);
    if (::rename(temp.constData(), native.constData()) != 0) return fail(errno);
    // The data reached the disk before the rename and the file is in place: a late close error
    // cannot undo the save.
    calls.close(fd);
    // Without our own lock, a save still writing cannot be told from an abandoned one.
    if (locked) removeAbandonedTemporaries(dir, base);
    return 0;
}

QString describe(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

} // namespace

bool IniDocument::save(const QString& path, int newFileMode, int* errorNumber, QString* errorText) const {
    const int e = replaceFile(path, toBytes(), newFileMode);
    if (errorNumber) *errorNumber = e;
    if (errorText) *errorText = e ? describe(e) : QString();
    return e == 0;
}

// ---------------------------------------------------------------------------------------------
// One document per file

namespace {

struct CacheEntry {
    QString path;
    QByteArray native;  // the path as the system calls take it
    FileId id;
    std::shared_ptr<const IniDocument> doc;
};

class DocumentCache {
public:
    // The cached document when the file is unchanged on disk, else read afresh.
    // nullptr when the file cannot be read; *error then holds the reason (ENOENT: missing).
    std::shared_ptr<const IniDocument> get(const QString& path, int* error) {
        QMutexLocker lock(&mutex_);
        struct stat st {};
        CacheEntry* c = find(path);
        if (path.isEmpty() || ::stat(c ? c->native.constData() : QFile::encodeName(path).constData(), &st) != 0) {
            *error = path.isEmpty() ? ENOENT : errno;
            drop(path);
            return nullptr;
        }
        if (c && c->id == idOf(st)) return c->doc;
        QByteArray bytes;
        struct stat readSt {};
        if (!readFile(path, bytes, &readSt)) {
            *error = errno;
            drop(path);
            return nullptr;
        }
        auto doc = std::make_shared<const IniDocument>(IniDocument::fromBytes(bytes));
        put(path, idOf(readSt), doc);
        return doc;
    }

    void store(const QString& path, std::shared_ptr<const IniDocument> doc) {
        QMutexLocker lock(&mutex_);
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) == 0) put(path, idOf(st), std::move(doc));
        else drop(path);
    }

    void drop(const QString& path) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->path == path) { entries_.erase(it); return; }
    }
    void dropLocked(const QString& path) { QMutexLocker lock(&mutex_); drop(path); }
    void clear() { QMutexLocker lock(&mutex_); entries_.clear(); }

private:
    static constexpr size_t kEntries = 8;  // the DAT file, tlx.ini and a few more

    CacheEntry* find(const QString& path) {
        for (auto& e : entries_) if (e.path == path) return &e;
        return nullptr;
    }
    void put(const QString& path, const FileId& id, std::shared_ptr<const IniDocument> doc) {
        drop(path);
        if (entries_.size() >= kEntries) entries_.erase(entries_.begin());
        entries_.push_back({path, QFile::encodeName(path), id, std::move(doc)});
    }

    QMutex mutex_;
    std::vector<CacheEntry> entries_;
};

DocumentCache& cache() {
    static DocumentCache c;
    return c;
}

} // namespace

std::shared_ptr<const IniDocument> IniFile(const QString& path, int* error) {
    int e = 0;
    auto doc = cache().get(path, &e);
    if (error) *error = e;
    return doc;
}

void ClearIniCache() { cache().clear(); }

bool SaveIniFile(const QString& path, const IniDocument& doc, int newFileMode, int* errorNumber,
                 QString* errorText) {
    int e = 0;
    QString text;
    const bool ok = doc.save(path, newFileMode, &e, &text);
    if (errorNumber) *errorNumber = e;
    if (errorText) *errorText = text;
    if (ok) cache().store(path, std::make_shared<const IniDocument>(doc));
    else cache().dropLocked(path);
    return ok;
}

QString ReadSetting(const IniDocument& doc, const QString& section, const QString& key) {
    QString v = doc.value(section, key);
    if (v == QLatin1String("Default")) return {};
    return std::move(v).trimmed();
}

QString ReadSetting(const QString& section, const QString& key, const QString& file) {
    const auto doc = IniFile(file);
    return doc ? ReadSetting(*doc, section, key) : QString();
}

bool WriteSetting(const QString& section, const QString& key, const QString& value, const QString& file) {
    // Start from the file as it stands; one that exists but cannot be read is not overwritten.
    IniDocument doc;
    int e = 0;
    if (const auto current = cache().get(file, &e)) {
        doc = *current;
    } else if (e != ENOENT) {
        ReportError(QStringLiteral("Declarations"), QStringLiteral("WriteSetting"), QString(), file, e, describe(e));
        return false;
    }
    doc.setValue(section, key, value);
    QString text;
    if (!SaveIniFile(file, doc, 0600, &e, &text)) {
        ReportError(QStringLiteral("Declarations"), QStringLiteral("WriteSetting"), QString(), file, e, text);
        return false;
    }
    return true;
}

} // namespace tlx
