/*
 * Builds controller commands from fields and plays them as keys through a KeyPlayer. The keying of
 * each field decides how PlayCommand sends it and how CarriesTerminator examines it, so the two
 * switches must stay in step. LinkKeys is the default player and passes keys on to the link
 * routines.
 */
#include "upload/Command.h"
#include "link/Link.h"
#include "model/Model.h"
#include "tables/Checks.h"

namespace tlx {

namespace {
class LinkKeys : public KeyPlayer {
public:
    void playKey(const QString& key) override { PlayDTMFDigit(key); }
    void dial(const QString& text) override { fDialString(text); }
    // The batch lives until keys returns, so it spans the fields and the terminator of the
    // command.
    void command(const std::function<void()>& keys) override {
        DtmfBatch batch;
        keys();
    }
};
} // namespace

QString Command::line() const {
    QString s = prefix;
    for (const Field& f : fields) s += f.text;
    return s;
}

// With a skip of 1, "1*21999" is quoted as "*21999"; a skip of 0 keeps the prefix.
QString Command::quoted() const { return line().mid(quoteSkip); }

Field fixed(const QString& k) { return Field{k, Keying::Fixed}; }
Field keys(const QString& value) { return Field{WithoutControlChars(value), Keying::Keys}; }
Field oneKey(const QString& value) { return Field{WithoutControlChars(value), Keying::OneKey}; }
// The width is a minimum: 5 gives "05", but 123 stays "123".
QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
QString ThreeDigits(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

KeyPlayer& LinkKeyPlayer() {
    static LinkKeys player;
    return player;
}

// Keys are compared by tone row and column, not by spelling. A terminator without tones matches
// nothing, so the result is then false.
bool CarriesTerminator(const Command& command) {
    int16_t termRow, termColumn;
    if (!DtmfKeyTones(M.Terminator, termRow, termColumn)) return false;
    auto isTerminator = [&](const QString& key) {
        int16_t row, column;
        return DtmfKeyTones(key, row, column) && row == termRow && column == termColumn;
    };
    for (const Field& f : command.fields) {
        switch (f.keying) {
        case Keying::Fixed:
            break;
        case Keying::Keys:
            // Trimming and upper-casing mirror what is dialled, so the test sees the keys that
            // will sound.
            for (QChar c : f.trimForRadio ? f.text.trimmed() : f.text)
                if (isTerminator(QString(c).toUpper())) return true;
            break;
        case Keying::OneKey:
            if (isTerminator(f.text)) return true;
            break;
        }
    }
    return false;
}

void PlayCommand(const Command& command, KeyPlayer& player) {
    player.command([&] {
        for (const Field& f : command.fields) {
            switch (f.keying) {
            case Keying::Fixed:
                for (QChar c : f.text) player.playKey(c == QLatin1Char('*') ? QStringLiteral("11") : QString(c));
                break;
            case Keying::Keys:
                player.dial(f.trimForRadio ? f.text.trimmed() : f.text);
                break;
            case Keying::OneKey:
                player.playKey(f.text);
                break;
            }
        }
        // Sent inside the same callback, so the terminator belongs to the command's stream;
        // "*21999" plays as 11, 2, 1, 9, 9, 9, then this key.
        player.playKey(M.Terminator);
    });
}

void PlayCommand(const Command& command) { PlayCommand(command, LinkKeyPlayer()); }

namespace {
void dialFixed(const char* keys, KeyPlayer& player = LinkKeyPlayer()) {
    PlayCommand(Command{QStringLiteral("1"), {fixed(QLatin1String(keys))}}, player);
}
} // namespace

void fDialReset() { dialFixed("*21999"); }
void fDialReset(KeyPlayer& player) { dialFixed("*21999", player); }
void fDialEraseMacros1() { dialFixed("*400499"); }
void fDialEraseMacros2() { dialFixed("*400699"); }

} // namespace tlx
