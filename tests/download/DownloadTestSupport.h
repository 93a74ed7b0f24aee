#pragma once
// Common set-up of the download tests: a private program folder whose tlx.ini binds COM1 to the
// controller simulator, a scripted user interface, a progress window that records what it is told,
// and a runtime whose event passes can run a test's hook.
#include "ScriptedUi.h"
#include "SimClient.h"
#include "download/Download.h"
#include "link/Link.h"
#include "model/Model.h"
#include "model/Platform.h"
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QThread>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace tlx::test {

// The progress window as the core drives it.
class RecordingProgress : public DownloadProgress {
public:
    struct Step {
        QString caption;
        Label label;
        bool barVisible;
        int barMaximum;
    };
    std::vector<Step> steps;
    int lastValue = 0;
    int hides = 0;
    int unloads = 0;
    bool shown = false;
    std::function<void(int)> onValue;  // runs when the bar moves, as a click between two lines would

    RecordingProgress() : previous_(setDownloadProgress(this)) {}
    ~RecordingProgress() override { setDownloadProgress(previous_); }
    void showStep(const QString& c, Label l, bool v, int m) override {
        steps.push_back({c, l, v, m});
        shown = true;
    }
    void setBarValue(int v) override {
        lastValue = v;
        if (onValue) onValue(v);
    }
    void hideWindow() override { ++hides; shown = false; }
    void unloadWindow() override { ++unloads; shown = false; }

private:
    DownloadProgress* previous_;
};

// The scripted interface, also recording the default button a box names.
class DownloadUi : public ScriptedUi {
public:
    QMap<qsizetype, Answer> defaults;  // index in `shown` -> the default button
    Answer messageWithDefault(const QString& text, const QString& title, Icon icon, Buttons buttons,
                              Answer defaultButton) override {
        const Answer a = message(text, title, icon, buttons);
        defaults.insert(shown.size() - 1, defaultButton);
        return a;
    }
};

// The real clock and sleep; every event pass may run a hook; now() can be fixed.
class HookRuntime : public SystemRuntime {
public:
    HookRuntime() : previous_(setRuntime(this)) {}
    ~HookRuntime() override { setRuntime(previous_); }
    std::function<void()> onPump;
    QDateTime fixedNow;
    int pumps = 0;
    QDateTime now() override { return fixedNow.isValid() ? fixedNow : SystemRuntime::now(); }
    void pumpEvents() override {
        ++pumps;
        SystemRuntime::pumpEvents();
        if (onPump) onPump();
    }
private:
    Runtime* previous_;
};

inline QString qs(const std::string& s) { return QString::fromStdString(s); }

class DownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        qputenv("TLX_HOME", home.path().toLocal8Bit());
        ClearAllSettings();
        M.ComPort = 1;
        M.SerialDelay = 0;
        M.PortError = false;
        M.CommError = false;
        M.DownloadCancel = false;
        M.Lock = "D";
        M.Terminator = "#";
        Memfile = home.filePath("download.mem");
        APMemfile = home.filePath("apdownload.mem");
    }
    void TearDown() override {
        CloseSerialPort();
        EnableSerialTimer(1, false);
        EnableSerialTimer(2, false);
        qunsetenv("TLX_HOME");
    }
    // Starts the simulator and binds COM1 to it in tlx.ini.
    void startSim(std::vector<std::string> options) {
        sim = std::make_unique<sim::SimProcess>(std::move(options));
        ASSERT_TRUE(sim->start()) << sim->error();
        bindCom1(qs(sim->devicePath()));
    }
    void bindCom1(const QString& device) {
        QFile f(home.filePath("tlx.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Main]\r\nComPort=1\r\n[Ports]\r\nCOM1=" + device.toLocal8Bit() + "\r\n");
    }
    // The lines the simulator received.
    std::vector<std::string> transcript() const { return sim->transcript(); }
    // Waits (real time) until the simulator's last received line is `line`.
    bool waitForLastLine(const std::string& line, int timeoutMs = 5000) const {
        QElapsedTimer t;
        t.start();
        do {
            const auto lines = sim->transcript();
            if (!lines.empty() && lines.back() == line) return true;
            QThread::msleep(5);
        } while (t.elapsed() < timeoutMs);
        return false;
    }
    QByteArray fileBytes(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir home;
    DownloadUi ui;
    RecordingProgress progress;
    std::unique_ptr<sim::SimProcess> sim;
};

// How often a line occurs in a transcript.
inline size_t countLines(const std::vector<std::string>& t, const std::string& line) {
    return size_t(std::count(t.begin(), t.end(), line));
}

} // namespace tlx::test
