#pragma once
// INI files read and written the way the Windows profile functions do, so files written by the
// original program or by hand load the same. Text is Windows-1252 with CR LF line ends.
#include <QByteArray>
#include <QString>
#include <memory>

namespace tlx {

// One INI file held in memory. Lookups follow the Windows rules: section and key names compare
// case-insensitively, the first matching section and key win, blanks around names and values are
// trimmed, a value in matching double or single quotes comes back without them, and at most 254
// characters come back. Writing replaces a value where its key stands, appends a new key at the
// end of its section and a new section at the end of the file, and keeps every other line byte
// for byte. CR, LF and NUL never reach the file.
class IniDocument {
public:
    IniDocument();
    ~IniDocument();
    IniDocument(IniDocument&&) noexcept;
    IniDocument& operator=(IniDocument&&) noexcept;

    static IniDocument fromBytes(const QByteArray& bytes);
    // Reads a file; a missing or unreadable file gives an empty document and false.
    bool load(const QString& path);
    QByteArray toBytes() const;
    // Writes atomically (temporary file, flush, rename). mode: permissions for a new file (0 = default).
    bool save(const QString& path, int newFileMode = 0) const;

    bool contains(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key) const;  // empty when missing
    void setValue(const QString& section, const QString& key, const QString& value);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Key access as the rest of the program uses it: a missing key, an empty value and the value
// "Default" all read as the empty text; values come back trimmed, at most 254 characters.
QString ReadSetting(const QString& section, const QString& key, const QString& file);
// Writes one key, creating the file when needed. False (after the common error box) on failure.
bool WriteSetting(const QString& section, const QString& key, const QString& value, const QString& file);

} // namespace tlx
