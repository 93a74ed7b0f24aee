#include "upload/TextEncoders.h"
#include "tables/CodeTables.h"
#include <QStringList>

namespace tlx {

namespace {
// Every blank separates, so runs of blanks give empty items, which are passed over.
template <typename Lookup>
QString encode(const QString& text, Lookup lookup) {
    QString out;
    if (text.isEmpty()) return out;
    for (const QString& piece : text.split(QLatin1Char(' '))) {
        const QString item = TrimBlanks(piece);
        if (item.isEmpty()) continue;
        out += lookup(item);
    }
    return out;
}
} // namespace

QString fVoiceCodes(const QString& text) {
    return encode(text, [](const QString& w) { return VocabCodeFromWord(w); });
}

QString fCWCodes(const QString& text) {
    return encode(text, [](const QString& c) { return CWCodeFromChar(c); });
}

} // namespace tlx
