// The INI reader on arbitrary bytes: no crash, the bytes come back unchanged, and a key written
// into any document reads back as written.
#include "model/Ini.h"
#include <cstdint>
#include <cstdlib>

using namespace tlx;

namespace {
QByteArrayView trimmedBlanks(QByteArrayView v) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
    while (!v.isEmpty() && blank(v.front())) v = v.sliced(1);
    while (!v.isEmpty() && blank(v.back())) v.chop(1);
    return v;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    IniDocument doc = IniDocument::fromBytes(bytes);
    if (doc.toBytes() != bytes) std::abort();

    // Names and a value taken from the input itself, so they meet what the document holds.
    const QByteArrayView tail = QByteArrayView(bytes).last(std::min<qsizetype>(bytes.size(), 24));
    const QString section = FromWindows1252(tail.first(tail.size() / 3));
    const QString key = FromWindows1252(tail.sliced(tail.size() / 3, tail.size() / 3));
    const QString value = FromWindows1252(tail.sliced(2 * (tail.size() / 3)));
    (void)ReadSetting(doc, section, key);
    (void)ReadSetting(doc, "Timers", "HangTime(1)");

    doc.setValue(section, key, value);
    const IniDocument again = IniDocument::fromBytes(doc.toBytes());
    if (again.toBytes() != doc.toBytes()) std::abort();
    // The names as they reach the file; a key that cannot be stored is not checked.
    QString cleanSection = section, cleanKey = key;
    for (QChar c : {QChar('\r'), QChar('\n'), QChar(u'\0')}) { cleanSection.remove(c); cleanKey.remove(c); }
    cleanSection.remove(QChar(']'));
    cleanKey.remove(QChar('='));
    const QByteArray keyBytes = ToWindows1252(cleanKey);
    const QByteArrayView k = trimmedBlanks(keyBytes);
    const bool storable = !k.isEmpty() && k.front() != '[' && k.front() != ';';
    if (storable && !again.contains(cleanSection, cleanKey)) std::abort();
    if (storable) {
        // What a written value reads back as: line breaks and NUL dropped, blanks trimmed,
        // matching quotes removed, at most 254 characters.
        QByteArray expected = ToWindows1252(value);
        expected.replace('\r', QByteArray()).replace('\n', QByteArray()).replace('\0', QByteArray());
        QByteArrayView v = trimmedBlanks(expected);
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.sliced(1, v.size() - 2);
        if (v.size() > IniDocument::kMaxValueChars) v = v.first(IniDocument::kMaxValueChars);
        if (again.value(cleanSection, cleanKey) != FromWindows1252(v)) std::abort();
    }
    return 0;
}
