// Stand-ins for the link primitives while the link library is not part of the build.
#include "link/Link.h"

namespace tlx {
namespace {
class NoPort : public SerialPort {
public:
    bool open(const QString&) override { return false; }
    void close() override {}
    bool isOpen() const override { return false; }
    bool write(const QByteArray&) override { return false; }
    QByteArray readAll() override { return {}; }
    bool waitForData(int) override { return false; }
    qint64 bytesAvailable() override { return 0; }
    bool setDtr(bool) override { return false; }
    bool setRts(bool) override { return false; }
};
} // namespace
SerialPort& MSComm2() { static NoPort p; return p; }
void OpenSerialPort() {}
void SendStr(const QString&) {}
void CheckInput(const QString&) {}
void KeyTransmitter(int) {}
void PlayDTMFDigit(const QString&) {}
void SendUnlockCodeDTMF(const QString&) {}
void SendLockCodeDTMF() {}
bool PlayWavFile(const QString&) { return false; }
} // namespace tlx
