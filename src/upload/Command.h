#pragma once
// One controller command as the upload sends it. Over the cable it is one line: the prefix digit
// (the port, or "1" for the whole controller), every part of the command, a carriage return. By
// radio the parts are keyed one after the other and the terminator follows; the prefix is not
// keyed (the port was chosen by its unlock code).
#include <QList>
#include <QString>
#include <functional>

namespace tlx {

enum class Keying {
    Fixed,   // command keys: one key each, a star keyed as the code "11"
    Keys,    // a value key by key, upper-cased (the string dialler)
    OneKey,  // a value handed whole to the one-key player: longer values sound nothing
};

struct Field {
    QString text;
    Keying keying = Keying::Keys;
    bool trimForRadio = false;  // the remote-base prefix sender trims its value; the cable line does not
};

struct Command {
    QString prefix;            // "1", "2" or "3"
    QList<Field> fields;
    int quoteSkip = 1;         // leading characters of the line the reply check leaves out of its quote

    QString line() const;      // the cable line without its carriage return
    QString quoted() const;    // what the reply check quotes as the command sent
};

// Builders for the command tables.
Field fixed(const QString& keys);
Field keys(const QString& value);    // control characters removed: they never reach a command
Field oneKey(const QString& value);
QString TwoDigits(int n);
QString ThreeDigits(int n);

// The two ways of keying by radio; the link's PlayDTMFDigit and fDialString by default.
class KeyPlayer {
public:
    virtual ~KeyPlayer() = default;
    virtual void playKey(const QString& key) = 0;
    virtual void dial(const QString& keys) = 0;
    // Plays one whole command (its keys and terminator); the link plays it as one stream.
    virtual void command(const std::function<void()>& keys) { keys(); }
};
KeyPlayer& LinkKeyPlayer();

// True when a value of the command, as it is keyed by radio, holds the key of the terminator in
// force: the controller would take it as the end of the command. The command's own keys do not count.
bool CarriesTerminator(const Command& command);

// The one DTMF sender: the command's parts, then the terminator in force at the time of the call.
void PlayCommand(const Command& command, KeyPlayer& player);
void PlayCommand(const Command& command);

// Fixed commands for other callers: the reset after a complete upload and Erase All Macros.
void fDialReset();         // "*21999"
void fDialReset(KeyPlayer& player);
void fDialEraseMacros1();  // "*400499"
void fDialEraseMacros2();  // "*400699"

} // namespace tlx
