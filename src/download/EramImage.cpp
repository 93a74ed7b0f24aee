/*
 * Turns the text of a memory image into byte values plus their texts, one array slot per line that
 * has a comma. The device overload checks the size and passes the whole content to the other,
 * which walks it once. Slots are filled as lines are read, so after a false return img may be
 * partly overwritten and must not be decoded.
 */
#include "download/EramImage.h"

namespace tlx {

namespace {
// Far above any real image (about 40 KB); a bigger file is not a memory image.
constexpr qint64 kMaxImageFile = 16 * 1024 * 1024;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
}

bool ParseEramImage(QIODevice& in, EramImage& img, QString* why) {
    if (in.size() > kMaxImageFile) {
        if (why) *why = QStringLiteral("The image file is too large (%1 bytes)").arg(in.size());
        return false;
    }
    return ParseEramImage(in.readAll(), img, why);
}

bool ParseEramImage(const QByteArray& content, EramImage& img, QString* why) {
    int count = 0;
    int lineNo = 0;
    const char* p = content.constData();
    const char* const end = p + content.size();
    while (p < end) {
        const char* lineEnd = p;
        while (lineEnd < end && *lineEnd != '\r' && *lineEnd != '\n') ++lineEnd;
        ++lineNo;
        const char* comma = static_cast<const char*>(memchr(p, ',', size_t(lineEnd - p)));
        if (comma) {
            const char* v = comma + 1;
            const char* ve = lineEnd;
            while (v < ve && isBlank(*v)) ++v;
            while (ve > v && isBlank(ve[-1])) --ve;
            int value = 0;
            bool ok = v < ve;
            for (const char* q = v; ok && q < ve; ++q) {
                if (*q < '0' || *q > '9') ok = false;
                else value = qMin(value * 10 + (*q - '0'), 1000);
            }
            if (!ok || value > 255) {
                if (why)
                    *why = QStringLiteral("Line %1 holds no byte value from 0 to 255: \"%2\"")
                               .arg(lineNo)
                               .arg(QString::fromLatin1(p, int(qMin<qint64>(lineEnd - p, 80))));
                return false;
            }
            // Tested before the store, since count would otherwise index one past both arrays.
            if (count == kEramSize) {
                if (why) *why = QStringLiteral("The image holds more than 4096 data lines");
                return false;
            }
            img.bytes[count] = static_cast<uint8_t>(value);
            // The text keeps leading zeros that the number loses: "07" stores 7 and "07", and
            // rules such as Day look at the text's length.
            img.texts[count] = QString::fromLatin1(v, int(ve - v));
            ++count;
        }
        // A CR LF is one line end; an empty line in between carries nothing.
        p = lineEnd;
        if (p < end && *p == '\r') ++p;
        if (p < end && *p == '\n') ++p;
    }
    if (count != kEramSize) {
        if (why)
            *why = QStringLiteral("Input past end of file: the image holds %1 data lines, 4096 expected")
                       .arg(count);
        return false;
    }
    return true;
}

} // namespace tlx
