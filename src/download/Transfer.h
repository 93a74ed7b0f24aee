#pragma once
// What the three serial transfers share: writing to the port, taking what has arrived, the
// private download files, and the run-time error that ends a transfer.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace tlx {

class SerialPort;

// A run-time error inside a transfer: shown in the common error box, then the transfer closes.
struct TransferError {
    int number;
    QString description;
};

// Writes the text unchanged (no line end added). A port that is closed or refuses the bytes is a
// run-time error, as writing to a closed port is.
void TransferSend(SerialPort& port, const QString& text);

// What the port has received so far, waiting up to waitMs for the first byte when nothing is
// there yet. A port that has closed under the transfer is a run-time error.
QByteArray TransferRead(SerialPort& port, int waitMs);

// Creates (or empties) a file readable and writable by its owner only: the download files hold
// the controller's access codes.
void CreatePrivateFile(QFile& file, const QString& path);

// The application's title, used by the boxes that carry it.
QString AppTitle();

} // namespace tlx

namespace tlx {
// Appends to a download file; a failed write (disk full) is a run-time error.
void TransferAppend(QFile& file, const QByteArray& bytes);
}

namespace tlx {
// "Download Canceled. Click OK to return to TLX".
void CancelBox();
// The two time-out boxes' text.
extern const QString kDownloadTimeoutText;
// The controller's own lock code and terminator, sent after a read so it does not stay unlocked;
// errors are ignored (the port may be gone).
void SendLockLine(SerialPort& port);
}
