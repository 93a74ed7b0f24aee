/*
 * Carries a serial transfer from opening the port to closing it, and turns port and disk failures
 * into TransferError for the calling download to catch. StartFileTransfer() prepares port, file,
 * window and timers; the caller then loops over TransferRead(), TransferAppend() and
 * TransferSend(), and lets TransferPassEnds() decide whether to go on. The tick counters and the
 * cancel and port-error flags are shared through M. EndFileTransfer() follows on success and
 * failure alike.
 */
#include "download/Transfer.h"
#include "download/Download.h"
#include "link/Link.h"
#include "model/Model.h"
#include "model/Platform.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace tlx {

void TransferSend(const QString& text) {
    SerialPort& port = MSComm2();
    if (!port.isOpen()) throw TransferError{8012, QStringLiteral("The device is not open")};
    if (!port.write(text.toLatin1())) {
        throw TransferError{port.errorNumber() ? port.errorNumber() : 8012,
                            port.errorText().isEmpty() ? QStringLiteral("Could not write to the serial port")
                                                       : port.errorText()};
    }
}

QByteArray TransferRead(int waitMs) {
    QByteArray got;
    switch (WaitForInput(got, waitMs)) {
    case InputWait::Closed:
        throw TransferError{8012, QStringLiteral("The device is not open")};
    case InputWait::Failed: {
        SerialPort& port = MSComm2();
        throw TransferError{port.errorNumber() ? port.errorNumber() : 8015,
                            port.errorText().isEmpty() ? QStringLiteral("The serial port failed")
                                                       : port.errorText()};
    }
    // A timeout is no error: the empty result lets the loop go on to its own limit tests.
    case InputWait::Data:
    case InputWait::Timeout:
        break;
    }
    return got;
}

void CreatePrivateFile(QFile& file, const QString& path) {
    file.close();
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        throw TransferError{75, QStringLiteral("Path/File access error: %1: %2")
                                    .arg(path, QString::fromLocal8Bit(std::strerror(errno)))};
    ::fchmod(fd, 0600);  // an older file may have had wider permissions
    file.setFileName(path);
    // Once open() succeeds the QFile owns the descriptor; until then it must be closed here or it
    // would leak.
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw TransferError{75, QStringLiteral("Path/File access error: %1").arg(path)};
    }
}

void TransferAppend(QFile& file, const QByteArray& bytes) {
    // The flush brings a full disk to light with this line, not later in close(), whose outcome
    // EndFileTransfer() does not look at.
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw TransferError{61, QStringLiteral("Disk full: %1").arg(file.fileName())};
}

QString AppTitle() { return QStringLiteral("TLX"); }

void CancelBox() {
    MsgBox(QStringLiteral("Download Canceled. Click OK to return to TLX"), AppTitle());
}

const QString kDownloadTimeoutText = QStringLiteral(
    "Data from the VQ450 did not successfully download. Please try again. Press OK to continue.");

void SendLockLine() {
    SerialPort& port = MSComm2();
    if (port.isOpen()) port.write((M.Lock + M.Terminator + QLatin1Char('\r')).toLatin1());
}

bool TransferPassEnds(int silenceSeconds, int limitSeconds) {
    PumpLink();
    // With VQ450Download's limits of 5 and 180, the silence test ends the transfer at tick 5, the
    // overall test at tick 181. SerialTicks goes back to 0 with each stored line, while
    // SerialTicks2 keeps running.
    if (silenceSeconds > 0 && M.SerialTicks >= silenceSeconds) {
        MsgBox(kDownloadTimeoutText, QStringLiteral("Serial Timeout"));
        return true;
    }
    if (M.SerialTicks2 > limitSeconds) {
        MsgBox(kDownloadTimeoutText, QStringLiteral("Serial 2 Timeout"));
        return true;
    }
    if (M.DownloadCancel) {
        Sleep(100);
        CancelBox();
        // Cleared so that the same press does not cancel the next transfer too.
        M.DownloadCancel = false;
        return true;
    }
    return false;
}

bool StartFileTransfer(QFile& file, const QString& path, const QString& step, int barMaximum) {
    M.PortError = false;
    if (!MSComm2().isOpen()) OpenSerialPort();
    // Left before the file is touched, so a port that will not open keeps the earlier download
    // intact.
    if (M.PortError) return false;
    CreatePrivateFile(file, path);
    downloadProgress().showStep(step, DownloadProgress::Label::Downloading, true, barMaximum);
    DoEvents();  // the window shows before the line gets busy
    EnableSerialTimer(1, true);
    EnableSerialTimer(2, true);
    M.SerialTicks = 0;
    M.SerialTicks2 = 0;
    return true;
}

void EndFileTransfer(QFile& file) {
    CloseSerialPort();
    file.close();
    downloadProgress().hideWindow();
    EnableSerialTimer(1, false);
    EnableSerialTimer(2, false);
    M.SerialTicks = 0;
    M.SerialTicks2 = 0;
    M.PortError = false;
}

} // namespace tlx
