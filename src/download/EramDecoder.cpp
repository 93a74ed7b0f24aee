// LoadEram: the memory image file ("download.mem") into the settings model, by the byte map.
#include "download/Download.h"
#include "download/EramImage.h"
#include "download/MemoryMap.h"
#include "model/ErrorBox.h"
#include "model/Model.h"
#include "model/Platform.h"
#include "tables/Checks.h"
#include "tables/CodeTables.h"
#include <QFile>

namespace tlx {

namespace {

// A decode failure: the byte it met and why.
struct DecodeError {
    int number;
    QString description;
};

[[noreturn]] void fail(int byte, const QString& why) {
    throw DecodeError{13, QStringLiteral("Type mismatch at byte %1: %2").arg(byte).arg(why)};
}

// The bytes of one field and their value texts.
struct Field {
    const EramImage& img;
    int first;
    int width;
    int byte(int i) const { return img.bytes[first + i - 1]; }          // i = 1..width
    const QString& text(int i) const { return img.texts[first + i - 1]; }
    int at(int i) const { return first + i - 1; }
};

QString pad(const QString& s, int width) {
    return s.size() >= width ? s : QString(width - s.size(), QLatin1Char('0')) + s;
}

// A character for a text setting; control characters would break the DAT file's lines. A 0 never
// gets here: every text field ends at it or passes over it.
QChar textChar(const Field& f, int i) {
    const int b = f.byte(i);
    if (IsControlChar(static_cast<char16_t>(b))) fail(f.at(i), QStringLiteral("control character %1 in a text").arg(b));
    return QChar(static_cast<char16_t>(b));  // Latin-1: the byte is the character's code
}

// Characters (n bytes): a 0 ends the text, the n-th byte never adds a character.
QString characters(const Field& f) {
    QString s;
    for (int i = 1; i <= f.width; ++i) {
        if (f.byte(i) == 0) break;
        if (i < f.width) s += textChar(f, i);
    }
    return s;
}

// Prefix characters (n bytes): 0 and 255 add nothing and do not end the text.
QString prefix(const Field& f) {
    QString s;
    for (int i = 1; i < f.width; ++i) {
        const int b = f.byte(i);
        if (b == 0 || b == 255) continue;
        s += textChar(f, i);
    }
    return s;
}

// The first count tokens of a run of codes, separated by single blanks (an empty token inside
// leaves two blanks); nothing when the first token is empty.
QString codeList(const Field& f, int count, bool cw) {
    QStringList tokens;
    for (int i = 1; i <= f.width; ++i) {
        const QString code = QString::number(f.byte(i));
        tokens << (cw ? CWCharFromCode(code) : VocabWordFromCode(code));
    }
    if (count <= 0 || tokens.first().isEmpty()) return {};
    return tokens.mid(0, qMin(count, f.width)).join(QLatin1Char(' ')).trimmed();
}

// Message macro: up to nine words, a 0 byte ends them, 255 is "ZERO".
QString wordList(const Field& f) {
    QStringList words;
    for (int i = 1; i < f.width; ++i) {
        const int b = f.byte(i);
        if (b == 0) break;
        words << (b == 255 ? QStringLiteral("ZERO") : VocabWordFromCode(QString::number(b)));
    }
    const QString s = words.join(QLatin1Char(' ')).trimmed();
    return s.isEmpty() ? QStringLiteral("NONE STORED") : s;
}

// Long and short macros: three-digit function codes; 255 escapes to 255 + the next byte; a 0
// ends the list; the last byte of the run never adds a code.
QString functionList(const Field& f) {
    QStringList codes;
    const int R = f.width;
    for (int i = 1; i <= R; ++i) {
        const int b = f.byte(i);
        if (b == 0) break;
        if (b > 254) {
            if (i < R) {
                ++i;
                const int code = 255 + f.byte(i);
                if (i < R) codes << QString::number(code);
            }
        } else if (i < R) {
            codes << pad(f.text(i), 3);
        }
    }
    if (codes.isEmpty() || codes.first().left(3).toInt() < 1) return QStringLiteral("NONE STORED");
    QStringList out;
    for (const QString& c : codes) {
        if (c.toInt() == 0) break;
        if (!out.isEmpty()) DoEvents();
        out << c;
    }
    return out.join(QLatin1Char(' '));
}

// Key code: bytes 1 to 4 up to the first 0, packed two keys a byte.
QString keyCode(const Field& f) {
    QString packed;
    for (int i = 1; i < f.width; ++i) {
        if (f.byte(i) == 0) break;
        packed += QChar(static_cast<char16_t>(f.byte(i)));
    }
    return UnpackDTMFDigits(packed);
}

// DTMF memory: the characters up to the first 255, each followed by a blank; a 0 ends them.
QString dtmfMemory(const Field& f) {
    QString s;
    int taken = 0;
    int firstTaken = -1;
    for (int i = 1; i <= f.width; ++i) {
        const int b = f.byte(i);
        if (b == 255 || b == 0) break;
        const QChar c = textChar(f, i);
        if (taken++ == 0) firstTaken = b;
        s += c;
        s += QLatin1Char(' ');
    }
    if (taken == 0 || firstTaken == 32) return QStringLiteral("NONE STORED");
    return s;
}

// Remote-base frequency: bytes 1 to 7 other than 255; a 0 ends the text.
QString frequency(const Field& f) {
    QString s;
    for (int i = 1; i < f.width; ++i) {
        const int b = f.byte(i);
        if (b == 0) break;
        if (b == 255) continue;
        s += textChar(f, i);
    }
    return s.isEmpty() ? QStringLiteral("NONE STORED") : s;
}

QString word(const Field& f) { return QString::number(f.byte(1) + 256 * f.byte(2)); }

QString meterType(int w) {
    switch (w) {
    case 0: return QStringLiteral("0");    // none
    case 224: return QStringLiteral("1");  // volts
    case 62: return QStringLiteral("2");   // amps
    case 227: return QStringLiteral("3");  // watts
    case 101: return QStringLiteral("4");  // degrees
    case 150: return QStringLiteral("5");  // miles per hour
    case 176: return QStringLiteral("6");  // percent
    default: return {};
    }
}

void decodeField(const EramRow& row, int index, const Field& f) {
    auto out = [&]() -> QString& { return row.slot(index); };
    const int b = f.byte(1);
    const QString& t = f.text(1);
    switch (row.rule) {
    case EramRule::Unused:
        return;
    case EramRule::UnusedChars:
        return;  // the stop rule only decides which bytes are looked at; nothing is kept
    case EramRule::Text:
        out() = t;
        return;
    case EramRule::Trimmed:
        out() = t.trimmed();
        return;
    case EramRule::Number:
        out() = QString::number(b);
        return;
    case EramRule::Word:
        out() = word(f);
        return;
    case EramRule::PairSum:
        out() = QString::number(f.byte(1) + f.byte(2));
        return;
    case EramRule::Characters:
        out() = characters(f);
        return;
    case EramRule::Prefix:
        out() = prefix(f);
        return;
    case EramRule::CWCodeList:
    case EramRule::VoiceCodeList:
        out() = codeList(f, row.countFrom(index).toInt(), row.rule == EramRule::CWCodeList);
        return;
    case EramRule::Day:
        // Two characters are week and day of a monthly setpoint; anything else is a weekly day.
        if (t.size() == 2) {
            M.Week[index] = t.left(1);
            M.DOW[index] = t.mid(1);
            M.Monthly[index] = QStringLiteral("1");
        } else {
            M.DOW[index] = t;
            M.Monthly[index] = QStringLiteral("0");
        }
        return;
    case EramRule::Hour: {
        QString s = t;
        if (b == 255) s.clear();
        else if (b == 254) s = QStringLiteral("0A");
        out() = s.size() < 2 ? QLatin1Char('0') + s : s;
        return;
    }
    case EramRule::Minute: {
        const QString s = (b == 255) ? QString() : t;
        out() = s.size() < 2 ? QLatin1Char('0') + s : s;
        return;
    }
    case EramRule::MacroNumber: {
        QString s = t;
        if (b < 1) s = QStringLiteral("01");
        if (b == 255) s.clear();
        out() = s.size() < 2 ? QLatin1Char('0') + s : s;
        return;
    }
    case EramRule::DTMFMemory:
        out() = dtmfMemory(f);
        return;
    case EramRule::WordList:
        out() = wordList(f);
        return;
    case EramRule::FunctionList:
        out() = functionList(f);
        return;
    case EramRule::KeyCode:
        out() = keyCode(f);
        return;
    case EramRule::Frequency:
        out() = frequency(f);
        return;
    case EramRule::PreAccess: {
        const QString s = characters(f);
        out() = s.isEmpty() ? QStringLiteral("0") : s;
        return;
    }
    case EramRule::SayHour: {
        const QString s = t.trimmed();
        out() = (s == QLatin1String("0") || s == QLatin1String("1")) ? s : QStringLiteral("0");
        return;
    }
    case EramRule::Text255Empty:
        out() = (b == 255) ? QString() : t;
        return;
    case EramRule::Number255Zero:
        out() = (b == 255) ? QStringLiteral("0") : QString::number(b);
        return;
    case EramRule::Word0Padded: {
        const int w = f.byte(1) + 256 * f.byte(2);
        out() = (w == 0) ? QStringLiteral("0000") : QString::number(w);
        return;
    }
    case EramRule::InActiveTime:
        out() = t;
        M.DisableTimeout[index] = (t == QLatin1String("0")) ? QStringLiteral("1") : QStringLiteral("0");
        return;
    case EramRule::MeterType:
        out() = meterType(f.byte(1) + 256 * f.byte(2));
        return;
    case EramRule::ScalingWord: {
        const int lo = f.byte(1) == 255 ? 0 : f.byte(1);
        const int hi = f.byte(2) == 255 ? 0 : f.byte(2);
        out() = QString::number(lo + 256 * hi);
        return;
    }
    case EramRule::InActivityMacro: {
        const int w = f.byte(1) + 256 * f.byte(2);
        out() = (w > 90) ? QStringLiteral("1") : QString::number(w);
        return;
    }
    case EramRule::IDExtras:
        if (b != 255) out() = t;
        return;
    }
}

} // namespace

bool DecodeEramImage(const EramImage& img, QString* why) {
    try {
        for (const EramRow& row : EramMap()) {
            for (int i = 1; i <= row.count; ++i)
                decodeField(row, i, Field{img, row.first + (i - 1) * row.width, row.width});
        }
    } catch (const DecodeError& e) {
        if (why) *why = e.description;
        return false;
    }
    return true;
}

QString UnpackDTMFDigits(const QString& packed) {
    QString keys;
    for (int i = 0; i < 4 && i < packed.size(); ++i) {
        const int b = packed.at(i).unicode() & 0xFF;
        keys += DTMFDigitFromCode(QString::number(b & 0x0F));
        keys += DTMFDigitFromCode(QString::number(b >> 4));
    }
    return keys;
}

int16_t LoadEram(const QString& path) {
    int16_t result = 8;
    DownloadProgress& window = downloadProgress();
    try {
        window.showStep(QStringLiteral("Decoding ERAM"), DownloadProgress::Label::DecodeController,
                        false, 0);
        DoEvents();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw DecodeError{53, QStringLiteral("File not found: %1").arg(path)};
        EramImage img;
        QString why;
        if (!ParseEramImage(file, img, &why)) throw DecodeError{62, why};
        file.close();
        if (!DecodeEramImage(img, &why)) throw DecodeError{13, why};
        result = 0;
    } catch (const DecodeError& e) {
        ReportError(QStringLiteral("LoadEram"), QStringLiteral("LoadEram"), QString(),
                    QStringLiteral("Error in decoding download file"), e.number, e.description);
    }
    window.hideWindow();
    return result;
}

} // namespace tlx
