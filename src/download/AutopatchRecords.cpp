// LoadAPEram: the autopatch record file ("apdownload.mem") into AutoDial, TollRestrict,
// AnswerCode and RingNumber.
#include "download/Download.h"
#include "download/Transfer.h"
#include "model/ErrorBox.h"
#include "model/Model.h"
#include "tables/Checks.h"
#include <QFile>
#include <QStringList>

namespace tlx {

namespace {

struct RecordError {
    int number;
    QString description;
};

// The slot number of an "RA" or "RT" line: the leading digits of characters 3 to 5.
int slotOf(const QString& line, int lineNo, int last) {
    if (line.size() < 5)
        throw RecordError{5, QStringLiteral("Invalid procedure call: line %1 is too short").arg(lineNo)};
    const QString digits = line.mid(2, 3);
    int i = 0;
    while (i < digits.size() && digits.at(i) == QLatin1Char(' ')) ++i;
    int slot = 0;
    for (; i < digits.size() && digits.at(i).isDigit(); ++i) slot = slot * 10 + digits.at(i).digitValue();
    if (slot > 255) throw RecordError{6, QStringLiteral("Overflow: slot %1 in line %2").arg(slot).arg(lineNo)};
    if (slot < 1 || slot > last)
        throw RecordError{9, QStringLiteral("Subscript out of range: slot %1 in line %2").arg(slot).arg(lineNo)};
    return slot;
}

} // namespace

int16_t LoadAPEram(const QString& path) {
    int16_t result = 8;
    DownloadProgress& window = downloadProgress();
    window.showStep(QStringLiteral("Decode AP"), DownloadProgress::Label::DecodeAP, false, 0);
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw RecordError{53, QStringLiteral("File not found: %1").arg(path)};
        if (file.size() > 16 * 1024 * 1024)
            throw RecordError{7, QStringLiteral("Out of memory: the record file is too large")};
        // A record ends at CR (an LF after it is passed over) or at a bare LF.
        const QString text = QString::fromLatin1(file.readAll());
        QStringList lines;
        QString current;
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                lines << current;
                current.clear();
                if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;
            } else {
                current += c;
            }
        }
        if (!current.isEmpty()) lines << current;

        // One pass per record kind, in this order; the last line of a kind wins. Values are
        // otherwise taken as they stand: the load of the DAT file checks them.
        const auto value = [](const QString& line, int from) { return WithoutControlChars(line.mid(from)); };
        for (int n = 0; n < lines.size(); ++n)
            if (lines[n].startsWith(QLatin1String("RA"))) M.AutoDial[slotOf(lines[n], n + 1, 200)] = value(lines[n], 5);
        for (int n = 0; n < lines.size(); ++n)
            if (lines[n].startsWith(QLatin1String("RT"))) M.TollRestrict[slotOf(lines[n], n + 1, 100)] = value(lines[n], 5);
        for (const QString& l : lines)
            if (l.startsWith(QLatin1String("RS"))) M.AnswerCode = value(l, 2);
        for (const QString& l : lines)
            if (l.startsWith(QLatin1String("RR"))) M.RingNumber = value(l, 2);
        // "RI" records are read and not used.
        result = 0;
    } catch (const RecordError& e) {
        ReportError(QStringLiteral("LoadEram"), QStringLiteral("LoadAPEram"), QString(),
                    QStringLiteral("Error in Autopatch download"), e.number, e.description);
    }
    window.hideWindow();
    return result;
}

} // namespace tlx
