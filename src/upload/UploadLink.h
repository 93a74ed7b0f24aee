#pragma once
// What the upload needs of the controller link, as one small interface: the real one forwards to
// the link primitives (link/Link.h); tests put a recording one in its place.
#include "upload/Command.h"

namespace tlx {

class UploadLink : public KeyPlayer {
public:
    virtual bool cable() const = 0;                        // Serial Port Mode (ComPort not 0)
    virtual bool isOpen() = 0;                             // the serial port (cable or PTT) is open
    virtual void openPort() = 0;                           // OpenSerialPort; result in M.PortError
    virtual void closePort() = 0;
    virtual void keyTransmitter(bool on) = 0;              // KeyTransmitter; result in M.PortError
    virtual void write(const QString& text) = 0;           // SendStr
    virtual void checkReply(const QString& quoted) = 0;    // CheckInput; result in M.CommError
    virtual void unlock(int port) = 0;                     // SendUnlockCodeDTMF
    virtual void lock() = 0;                               // SendLockCodeDTMF
    virtual void pause(int ms) = 0;                        // Sleep
    // Radio: a tone the sound output could not play (link/Link.h SoundFailed); the failure has
    // been reported. Cleared as a run starts.
    virtual bool soundFailed() { return false; }
    virtual void clearSoundFailure() {}
};

// The link of the program.
UploadLink& ProgramLink();

} // namespace tlx
