#pragma once
// INI files read and written the way the Windows profile functions do, so files written by the
// original program or by hand load the same. Text is Windows-1252 with CR LF line ends.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <memory>

namespace tlx {

// One INI file held in memory. Lookups follow the Windows rules: section and key names compare
// case-insensitively, the first matching section and key win, blanks around names and values are
// trimmed, a value in matching double or single quotes comes back without them, and at most 254
// characters come back. Writing replaces a value where its key stands, appends a new key at the
// end of its section and a new section at the end of the file, and keeps every other line byte
// for byte. CR, LF and NUL never reach the file.
//
// Line ends: CR LF, LF or a lone CR end a line; lines written here end in CR LF. A line whose first
// non-blank character is ";" is a comment. A "[" line needs a closing "]" to start a section (the
// name runs to the last "]"); other non-blank lines are keys, the name before the first "=".
class IniDocument {
public:
    IniDocument();
    ~IniDocument();
    IniDocument(const IniDocument&);
    IniDocument& operator=(const IniDocument&);
    IniDocument(IniDocument&&) noexcept;
    IniDocument& operator=(IniDocument&&) noexcept;

    static IniDocument fromBytes(const QByteArray& bytes);
    // Reads a file; a missing, unreadable or oversized (see kMaxFileBytes) file gives an empty
    // document and false.
    bool load(const QString& path);
    QByteArray toBytes() const;
    // Writes atomically (temporary file in the same folder, flush, fsync, rename). newFileMode:
    // permissions of a file that does not exist yet (an existing file keeps its own). A file
    // without any write permission counts as read-only and is refused, as on Windows. On failure
    // errorNumber/errorText (when given) receive the system error.
    bool save(const QString& path, int newFileMode = 0600, int* errorNumber = nullptr,
              QString* errorText = nullptr) const;

    bool contains(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key) const;  // empty when missing
    // CR, LF and NUL are dropped from all three texts, "]" from the section and "=" from the key;
    // a key that is then empty or begins with "[" or ";" is not stored.
    void setValue(const QString& section, const QString& key, const QString& value);

    static constexpr qsizetype kMaxFileBytes = 16 * 1024 * 1024;
    static constexpr int kMaxValueChars = 254;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Key access as the rest of the program uses it: a missing key, an empty value and the value
// "Default" all read as the empty text; values come back trimmed, at most 254 characters.
// A missing, unreadable, binary or oversized file reads as empty, without any message.
QString ReadSetting(const QString& section, const QString& key, const QString& file);
// The same rules on a document already in memory (the loader reads every key this way).
QString ReadSetting(const IniDocument& doc, const QString& section, const QString& key);
// Writes one key, creating the file (mode 0600) when needed. False (after the common error box,
// module "Declarations", procedure "WriteSetting", the path as extra text) on failure; the file is
// then left as it was.
bool WriteSetting(const QString& section, const QString& key, const QString& value, const QString& file);

// The file's document as this process holds it: read once and kept while the file is unchanged on
// disk (same inode, size and times); nullptr when the file is missing or unreadable (*error, when
// given, then holds the system error: ENOENT for a missing file). The document is never modified
// in place, so holding the pointer across later writes is safe.
std::shared_ptr<const IniDocument> IniFile(const QString& path, int* error = nullptr);
// Writes a whole document to a file at once and makes it the file's cached document. False on
// failure (no message; errorNumber/errorText receive the system error), the file left as it was.
bool SaveIniFile(const QString& path, const IniDocument& doc, int newFileMode = 0600,
                 int* errorNumber = nullptr, QString* errorText = nullptr);
// Forgets every cached document (tests that change files behind the program's back).
void ClearIniCache();

// The 8-bit code page of the INI files. Characters it cannot hold become "?".
QByteArray ToWindows1252(QStringView text);
QString FromWindows1252(QByteArrayView bytes);

} // namespace tlx
