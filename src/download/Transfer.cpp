#include "download/Transfer.h"
#include "link/Link.h"
#include "model/Model.h"
#include "model/Platform.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace tlx {

void TransferSend(SerialPort& port, const QString& text) {
    if (!port.isOpen())
        throw TransferError{8012, QStringLiteral("The device is not open")};
    if (!port.write(text.toLatin1()))
        throw TransferError{8012, QStringLiteral("Could not write to the serial port")};
}

QByteArray TransferRead(SerialPort& port, int waitMs) {
    if (!port.isOpen())
        throw TransferError{8012, QStringLiteral("The device is not open")};
    if (port.bytesAvailable() <= 0 && waitMs > 0) port.waitForData(waitMs);
    QByteArray piece = port.readAll();
    if (piece.isEmpty() && !port.isOpen())
        throw TransferError{8012, QStringLiteral("The serial port was closed during the transfer")};
    return piece;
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
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw TransferError{75, QStringLiteral("Path/File access error: %1").arg(path)};
    }
}

QString AppTitle() { return QStringLiteral("TLX"); }

} // namespace tlx

namespace tlx {
void TransferAppend(QFile& file, const QByteArray& bytes) {
    if (file.write(bytes) != bytes.size())
        throw TransferError{61, QStringLiteral("Disk full: %1").arg(file.fileName())};
}
}

namespace tlx {
void CancelBox() {
    MsgBox(QStringLiteral("Download Canceled. Click OK to return to TLX"), AppTitle());
}

const QString kDownloadTimeoutText = QStringLiteral(
    "Data from the VQ450 did not successfully download. Please try again. Press OK to continue.");

void SendLockLine(SerialPort& port) {
    if (port.isOpen()) port.write((M.Lock + M.Terminator + QLatin1Char('\r')).toLatin1());
}
}
