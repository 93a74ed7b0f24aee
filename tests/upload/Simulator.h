#pragma once
// The controller simulator for the upload's tests and benchmark: started through the simulator's
// client library, its pseudo-terminal bound to a COM number in tlx.ini, and the bytes it received
// read back exactly, line ends included, from its raw log.
#include "SimClient.h"
#include "model/Ini.h"
#include "model/Platform.h"
#include <QStringList>

namespace tlx::test {

class Simulator {
public:
    explicit Simulator(const QStringList& options = {}) : process_(toStd(options)) { ok_ = process_.start(); }

    bool ok() const { return ok_; }
    QString error() const { return QString::fromStdString(process_.error()); }
    QString devicePath() const { return QString::fromStdString(process_.devicePath()); }

    // Binds COM<n> of the program's settings file to the simulator.
    void bind(int comPort) const {
        WriteSetting("Ports", QStringLiteral("COM%1").arg(comPort), devicePath(), ProgramFile("tlx.ini"));
    }

    void stop() { process_.stop(); }

    // Every byte received, cut after each CR: the command lines exactly as they came over the wire.
    QStringList lines() const {
        QByteArray rx;
        for (const std::string& entry : process_.rawLines()) {
            const size_t at = entry.find(" RX ");
            if (at != std::string::npos) rx += unescape(entry.substr(at + 4));
        }
        QStringList out;
        int start = 0;
        for (int i = 0; i < rx.size(); ++i)
            if (rx[i] == '\r') {
                out << QString::fromLatin1(rx.mid(start, i - start + 1));
                start = i + 1;
            }
        if (start < rx.size()) out << QString::fromLatin1(rx.mid(start));
        return out;
    }

private:
    static std::vector<std::string> toStd(const QStringList& l) {
        std::vector<std::string> out;
        for (const QString& s : l) out.push_back(s.toStdString());
        return out;
    }
    // The raw log's escapes: \\ \r \n \t \xHH.
    static QByteArray unescape(const std::string& s) {
        QByteArray out;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] != '\\' || i + 1 >= s.size()) { out += s[i]; continue; }
            const char c = s[++i];
            if (c == 'r') out += '\r';
            else if (c == 'n') out += '\n';
            else if (c == 't') out += '\t';
            else if (c == 'x' && i + 2 < s.size()) { out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16)); i += 2; }
            else out += c;
        }
        return out;
    }

    tlx::sim::SimProcess process_;
    bool ok_ = false;
};

} // namespace tlx::test
