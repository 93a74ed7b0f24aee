#pragma once
// The controller simulator tools/vq450sim as a child process: its pseudo-terminal is bound to a
// COM number in tlx.ini, every line it received is read back from its transcript.
#include "model/Ini.h"
#include "model/Platform.h"
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace tlx::test {

class Simulator {
public:
    explicit Simulator(const QStringList& options = {}) {
        transcript_ = dir_.filePath("transcript.txt");
        process_.setProgram(QStringLiteral(TLX_VQ450SIM));
        process_.setArguments(QStringList{"--transcript", transcript_} + options);
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start();
        if (!process_.waitForStarted(5000)) return;
        while (path_.isEmpty() && process_.waitForReadyRead(5000)) {
            buffer_ += process_.readAllStandardOutput();
            const int nl = buffer_.indexOf('\n');
            if (nl >= 0) path_ = QString::fromLocal8Bit(buffer_.left(nl)).trimmed();
        }
    }
    ~Simulator() { stop(); }

    bool ok() const { return !path_.isEmpty(); }
    QString devicePath() const { return path_; }

    // Binds COM<n> of the program's settings file to the simulator.
    void bind(int comPort) const {
        WriteSetting("Ports", QStringLiteral("COM%1").arg(comPort), path_, ProgramFile("tlx.ini"));
    }

    void stop() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    // The received lines, each with its line end as it came over the wire.
    QStringList lines() {
        QFile f(transcript_);
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QByteArray all = f.readAll();
        QStringList out;
        for (const QByteArray& l : all.split('\n'))
            if (!l.isEmpty()) out << QString::fromLatin1(l);
        return out;
    }

private:
    QTemporaryDir dir_;
    QString transcript_;
    QProcess process_;
    QByteArray buffer_;
    QString path_;
};

} // namespace tlx::test
