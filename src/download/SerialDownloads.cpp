// VQ450Download (the memory image into "download.mem") and VersionDownload (the firmware version).
#include "download/Download.h"
#include "download/Transfer.h"
#include "link/Link.h"
#include "model/ErrorBox.h"
#include "model/Model.h"
#include "model/Platform.h"
#include "tables/Checks.h"

namespace tlx {

namespace {

// The longest one pass waits for the controller: short enough that the progress window's Escape
// is seen at once; a line that arrives ends the wait at once.
constexpr int kPollMs = 20;

// The controller ends the image with "Complete" (or the echo "+SendE..." of its command): a line
// that begins with "+" or "C", whether or not its line end has come. Data lines begin with digits.
bool isImageEnd(const QByteArray& line) { return line.startsWith('+') || line.startsWith('C'); }

} // namespace

int16_t VQ450Download() {
    int16_t result = 8;
    M.DownloadCancel = false;  // an Escape pressed before this transfer does not cancel it
    DownloadProgress& window = downloadProgress();
    QFile file;
    try {
        if (StartFileTransfer(file, Memfile, QStringLiteral("Downloading From VQ450"), 4096)) {
            TransferSend(QStringLiteral("OK\r"));
            Sleep(50);
            TransferRead(0);
            TransferSend(QStringLiteral("1SendEram\r"));
            Sleep(100);

            LineFramer lines;
            int dataLines = 0;
            for (;;) {
                lines.append(TransferRead(kPollMs));
                bool end = false;
                // Each whole line is stored and answered once; the controller sends the next line
                // only after its "OK". More than 4096 data lines end the transfer as well (the
                // decoder then refuses the image).
                while (!end) {
                    if (dataLines > 4096) {
                        end = true;
                        break;
                    }
                    const auto line = lines.takeLine();
                    if (!line) break;
                    if (isImageEnd(*line)) {
                        end = true;
                        break;
                    }
                    TransferAppend(file, *line + "\r\n");
                    if (line->contains(',')) {
                        ++dataLines;
                        if (4096 > dataLines) window.setBarValue(dataLines);
                    }
                    M.SerialTicks = 0;
                    TransferSend(QStringLiteral("OK\r"));
                }
                if (!end && isImageEnd(lines.partial())) end = true;  // the marker without a line end
                if (end) {
                    M.SerialTicks = 0;
                    M.SerialTicks2 = 0;
                    result = 0;
                    break;
                }
                if (TransferPassEnds(5, 180)) break;
            }
        }
    } catch (const TransferError& e) {
        ReportError(QStringLiteral("TLXMain"), QStringLiteral("VQ450Download"), QString(),
                    QStringLiteral("Error downloading settings from controller:"), e.number,
                    e.description);
        result = 8;
    }
    EndFileTransfer(file);
    window.unloadWindow();
    return result;
}

int16_t VersionDownload() {
    int16_t result = 8;
    QString step = QStringLiteral("Proc Begin");
    try {
        M.FirmwareVersion.clear();
        M.PortError = false;
        step = QStringLiteral("Open Port");
        if (!MSComm2().isOpen()) OpenSerialPort();
        if (!M.PortError) {
            step = QStringLiteral("Send version query command");
            EnableSerialTimer(1, true);
            M.SerialTicks = 0;
            // Whatever is left of the transfer before is no part of the reply.
            for (int i = 0; i < 100 && !TransferRead(0).isEmpty(); ++i) {}
            TransferSend(QStringLiteral("1GetVersion\r"));
            Sleep(100);

            LineFramer lines;
            QByteArray lastText;  // the reply's last line without "+", for a "+" on a line of its own
            for (;;) {
                step = QStringLiteral("Get buffer contents");
                lines.append(TransferRead(0));
                step = QStringLiteral("Test buffer contents");
                // The version is the text before the "+" of its line, line ends left out, however
                // the reply was split over reads.
                std::optional<QByteArray> version;
                while (!version) {
                    // A "+" before any text is the late answer to the lock line that closed the
                    // transfer before (the port was closed and opened again meanwhile), not the reply.
                    const auto lateAnswer = [&](const QByteArray& text) { return lastText.isEmpty() && text.startsWith('+'); };
                    std::optional<QByteArray> line = lines.takeLine();
                    if (!line) {
                        if (!lines.partial().contains('+')) break;
                        if (lateAnswer(lines.partial())) {
                            lines.append(lines.takePartial().mid(1));
                            continue;
                        }
                        line = lines.partial();
                    }
                    while (lateAnswer(*line)) line->remove(0, 1);
                    const qsizetype plus = line->indexOf('+');
                    if (plus < 0) {
                        if (!line->isEmpty()) lastText = *line;
                        continue;
                    }
                    version = plus > 0 ? line->left(plus) : lastText;
                }
                if (version) {
                    Sleep(100);
                    // Line noise next to the text belongs neither in a setting nor in a DAT file.
                    M.FirmwareVersion = WithoutControlChars(QString::fromLatin1(*version));
                    result = 0;
                    break;
                }
                PumpLink();
                step = QStringLiteral("Test download timer");
                if (M.SerialTicks >= 4) {
                    M.SerialTicks = 0;
                    break;
                }
                step = QStringLiteral("ACK to controller");
                TransferSend(QStringLiteral("OK\r"));
                Sleep(100);
            }
        }
    } catch (const TransferError& e) {
        ReportError(QStringLiteral("TLXMain"), QStringLiteral("VersionDownload"), step,
                    QStringLiteral("Error in downloading version number"), e.number, e.description);
        result = 8;
    }
    SendLockLine();
    CloseSerialPort();
    M.SerialTicks = 0;
    EnableSerialTimer(1, false);
    M.PortError = false;
    return result;
}

} // namespace tlx
