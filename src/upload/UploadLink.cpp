/*
 * Forwards the upload's link interface to the program's serial port and DTMF functions and hands
 * out the one shared instance.
 */
#include "upload/UploadLink.h"
#include "link/Link.h"
#include "model/Model.h"
#include "model/Platform.h"

namespace tlx {

namespace {
class RealLink : public UploadLink {
public:
    bool cable() const override { return M.ComPort != 0; }
    bool isOpen() override { return MSComm2().isOpen(); }
    void openPort() override { OpenSerialPort(); }
    void closePort() override { CloseSerialPort(); }
    // The function called here takes -1 for on and 0 for off.
    void keyTransmitter(bool on) override { KeyTransmitter(on ? -1 : 0); }
    void write(const QString& text) override { SendStr(text); }
    void checkReply(const QString& quoted) override { CheckInput(quoted); }
    void unlock(int port) override { SendUnlockCodeDTMF(QString::number(port)); }
    void lock() override { SendLockCodeDTMF(); }
    void pause(int ms) override { Sleep(ms); }
    void playKey(const QString& key) override { PlayDTMFDigit(key); }
    void dial(const QString& keys) override { fDialString(keys); }
    bool soundFailed() override { return SoundFailed(); }
    void clearSoundFailure() override { ClearSoundFailure(); }
    void command(const std::function<void()>& keys) override {
        // Lives until keys() has returned, also when that ends by an exception, so the keys it
        // plays fall within one batch.
        DtmfBatch batch;  // the command's keys as one continuous stream
        keys();
    }
};
} // namespace

UploadLink& ProgramLink() {
    // Built at the first call; later calls return the same object.
    static RealLink link;
    return link;
}

} // namespace tlx
