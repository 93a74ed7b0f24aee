#pragma once
// A recording stand-in for the controller link: every line written, every reply check, every
// key that sounds by radio, and the framing calls, in order.
#include "model/Model.h"
#include "upload/UploadLink.h"
#include <QStringList>
#include <functional>
#include <ostream>

// Readable failure messages for texts and lists of texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace tlx::test {

class FakeLink : public UploadLink {
public:
    enum class Reply { Accept, Refuse, Silent };

    bool cableMode = true;
    bool portOpen = false;
    bool failOpen = false;
    bool soundBroken = false;  // radio: every tone fails to play (the failure was reported)
    // Reply to a cable line (without its CR); accepts everything by default.
    std::function<Reply(const QString& line)> reply;
    // Called after every line or radio command, e.g. to press Interrupt at a given point.
    std::function<void()> afterEach;

    QStringList events;   // "OPEN", "CLOSE", "KEY ON", "KEY OFF", "UNLOCK 2", "LOCK", "PAUSE 100", "TONES ..."
    QStringList lines;    // cable lines as written, CR included
    QStringList quotes;   // texts handed to the reply check
    QString keys;         // radio keys that sound, since the last framing event

    bool cable() const override { return cableMode; }
    bool soundFailed() override { return soundBroken; }
    bool isOpen() override { return portOpen; }
    void openPort() override {
        events << "OPEN";
        M.PortError = failOpen;
        portOpen = !failOpen;
    }
    void closePort() override {
        if (portOpen) events << "CLOSE";
        portOpen = false;
    }
    void keyTransmitter(bool on) override {
        flushKeys();
        events << (on ? "KEY ON" : "KEY OFF");
        if (on) {
            M.PortError = failOpen;
            portOpen = !failOpen;
        } else {
            M.PortError = false;
            portOpen = false;
        }
    }
    void write(const QString& text) override {
        lines << text;
        events << "LINE " + QString(text).remove('\r');
    }
    void checkReply(const QString& quoted) override {
        quotes << quoted;
        const Reply r = reply ? reply(QString(lines.value(lines.size() - 1)).remove('\r')) : Reply::Accept;
        M.CommError = r != Reply::Accept;
        if (afterEach) afterEach();
    }
    void unlock(int port) override { flushKeys(); events << QString("UNLOCK %1").arg(port); }
    void lock() override { flushKeys(); events << "LOCK"; }
    void pause(int ms) override { events << QString("PAUSE %1").arg(ms); }
    void playKey(const QString& key) override {
        static const QString names = "0123456789ABCD*#";
        if (key.size() == 1 && names.contains(key[0])) keys += key;
        else if (key == "11") keys += '*';
        else if (key == "12") keys += '#';
        else if (key.size() == 2 && key[0] == '1' && key[1] >= '3' && key[1] <= '6') keys += QChar('A' + key[1].unicode() - '3');
        // anything else sounds nothing; the terminator ends a command
        if (key == M.Terminator && key.size() == 1) endCommand();
    }
    void dial(const QString& text) override {
        for (QChar c : text) {
            const QString k = QString(c).toUpper();
            static const QString names = "0123456789ABCD*#";
            if (names.contains(k[0])) keys += k;
        }
    }

    // Radio commands played so far, each as the keys that sounded, terminator included.
    QStringList tones() const {
        QStringList out;
        for (const QString& e : events)
            if (e.startsWith("TONES ")) out << e.mid(6);
        return out;
    }
    QStringList sentLines() const {
        QStringList out;
        for (const QString& l : lines) out << QString(l).remove('\r');
        return out;
    }

private:
    void endCommand() {
        events << "TONES " + keys;
        keys.clear();
        if (afterEach) afterEach();
    }
    void flushKeys() {
        if (!keys.isEmpty()) events << "TONES " + keys;
        keys.clear();
    }
};

} // namespace tlx::test
