#pragma once
// What the three serial transfers share: writing to the port, taking what has arrived, the
// private download files, the boxes they have in common and the run-time error that ends one.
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

// Writes the text unchanged (no line end added) at once. A port that is closed or refuses the
// bytes is a run-time error, as writing to a closed port is.
void TransferSend(const QString& text);

// What the port has received so far, waiting up to waitMs (events run meanwhile) for the first
// byte when nothing is there yet. A port that closed or failed under the transfer is a run-time
// error.
QByteArray TransferRead(int waitMs);

// Creates (or empties) a file readable and writable by its owner only: the download files hold
// the controller's access codes.
void CreatePrivateFile(QFile& file, const QString& path);
// Appends to a download file; a failed write (disk full) is a run-time error.
void TransferAppend(QFile& file, const QByteArray& bytes);

// The application's title, used by the boxes that carry it.
QString AppTitle();
// "Download Canceled. Click OK to return to TLX".
void CancelBox();
// The text of the "Serial Timeout" and "Serial 2 Timeout" boxes.
extern const QString kDownloadTimeoutText;
// The start of a transfer into a download file: the port opened when it is closed (false, after
// the port's own box, when it would not open), the file created empty and private, the progress
// window showing the step, both serial timers running from 0.
bool StartFileTransfer(QFile& file, const QString& path, const QString& step, int barMaximum);
// The end of such a transfer, whatever happened: port and file closed, window hidden, timers off.
void EndFileTransfer(QFile& file);

// The end of one pass of a receive loop: events run, then the silence limit (seconds counted by
// the first serial timer; 0 for none), the overall limit (the second timer) and the Escape button
// are tested. True, after the box, when the transfer must stop.
bool TransferPassEnds(int silenceSeconds, int limitSeconds);
// The controller's own lock code and terminator, sent after a read so it does not stay unlocked;
// errors are ignored (the port may be gone).
void SendLockLine();

} // namespace tlx
