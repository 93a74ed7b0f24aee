#pragma once
// Common set-up of the link tests: a private program folder whose tlx.ini binds COM ports to
// devices, a scripted user interface, and the model's link settings at known values.
#include "ScriptedUi.h"
#include "link/Link.h"
#include "model/Model.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
namespace tlx {
inline void PrintTo(InputWait w, std::ostream* os) {
    const char* names[] = {"Data", "Timeout", "Closed", "Failed"};
    *os << names[int(w)];
}
} // namespace tlx

namespace tlx::test {

// A runtime with a virtual clock that also moves on every event pass, as the real one does.
class PassingRuntime : public FakeRuntime {
public:
    int msPerPump = 0;
    void pumpEvents() override {
        FakeRuntime::pumpEvents();
        ms += msPerPump;
    }
};

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        qputenv("TLX_HOME", home.path().toLocal8Bit());
        M.ComPort = 1;
        M.DTMFComPort = 0;
        M.WhichSend = 1;
        M.SerialDelay = 0;
        M.InterdigitDelay = 0;
        M.TxTemp = 0;
        M.PortError = false;
        M.CommError = false;
        M.SerialTicks = 0;
        M.SerialTicks2 = 0;
    }
    void TearDown() override {
        CloseSerialPort();
        EnableSerialTimer(1, false);
        EnableSerialTimer(2, false);
    }
    // Writes tlx.ini's [Ports] section.
    void bindPorts(const std::map<int, QString>& ports) {
        QFile f(home.filePath("tlx.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray text = "[Main]\r\nComPort=1\r\n[Ports]\r\n";
        for (const auto& [n, path] : ports) text += "COM" + QByteArray::number(n) + "=" + path.toLocal8Bit() + "\r\n";
        f.write(text);
    }
    QTemporaryDir home;
    ScriptedUi ui;
};

inline QString crlf(const QStringList& lines) { return lines.join("\r\n"); }

} // namespace tlx::test
