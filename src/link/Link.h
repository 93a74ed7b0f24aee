#pragma once
// The controller link primitives shared by every window that talks to the controller. Results
// go into the model's link state (M.CommError, M.PortError, M.LastCommand), as the callers expect.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace tlx {

// The one serial port of the program. Opens at 9600 baud, 8N1, no handshaking.
class SerialPort {
public:
    virtual ~SerialPort() = default;
    virtual bool open(const QString& devicePath) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual bool write(const QByteArray& bytes) = 0;      // false when closed or failed
    virtual QByteArray readAll() = 0;                      // what arrived so far; empties the buffer
    virtual bool waitForData(int ms) = 0;                  // true when data arrived within ms
    virtual qint64 bytesAvailable() = 0;
    virtual bool setDtr(bool on) = 0;                      // false when the line cannot be set
    virtual bool setRts(bool on) = 0;
    int portNumber = 0;                                    // the COM number it was opened for
};

SerialPort& MSComm2();
// Installs another port implementation (tests); returns the previous one. nullptr restores the real one.
SerialPort* setSerialPort(SerialPort* port);

// The device bound to port number n (1..8): tlx.ini section "Ports" key "COM<n>", else /dev/ttyS<n-1>.
QString DevicePathForPort(int n);

void OpenSerialPort();
void SendStr(const QString& text);
void CheckInput(const QString& text);
void KeyTransmitter(int state);
void PlayDTMFDigit(const QString& key);
void fDialString(const QString& text);
void SendUnlockCodeDTMF(const QString& port);
void SendLockCodeDTMF();
void PlayTwoTones(int16_t frequency1, int16_t frequency2, double seconds);
bool PlayWavFile(const QString& path);
void StopSound();

} // namespace tlx
