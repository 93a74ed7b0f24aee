// APDownload: the autopatch option's records into "apdownload.mem".
#include "download/Download.h"
#include "download/Transfer.h"
#include "link/Link.h"
#include "model/ErrorBox.h"
#include "model/Model.h"
#include "model/Platform.h"
#include <QFile>

namespace tlx {

namespace {

constexpr int kPollMs = 20;

bool isRecordsEnd(const QByteArray& line) { return line.startsWith("RICom"); }

// Lines the transfer neither stores nor answers: refusals and the command's echo.
bool isIgnored(const QByteArray& line) { return line.startsWith('-') || line.startsWith("+SendA"); }

} // namespace

int16_t APDownload() {
    int16_t result = 8;
    M.DownloadCancel = false;  // an Escape pressed before this transfer does not cancel it
    QFile file;
    try {
        if (StartFileTransfer(file, APMemfile, QStringLiteral("Downloading From Autopatch"), 10)) {
            TransferRead(0);
            for (int i = 0; i < 100 && MSComm2().bytesAvailable() > 0; ++i) TransferRead(0);
            TransferSend(QStringLiteral("1SendAPEram\r"));

            LineFramer lines;
            for (;;) {
                lines.append(TransferRead(kPollMs));
                bool end = false;
                // Each whole record is stored, then answered "o" after a pause; the board sends
                // the next one only after it.
                while (const auto line = lines.takeLine()) {
                    if (isRecordsEnd(*line)) {
                        end = true;
                        break;
                    }
                    if (isIgnored(*line)) continue;
                    TransferAppend(file, *line + "\r\n");
                    M.SerialTicks = 0;
                    Sleep(100);
                    TransferSend(QStringLiteral("o\r"));
                }
                if (!end && isRecordsEnd(lines.partial())) end = true;  // the marker without a line end
                if (end) {
                    TransferAppend(file, "Complete");
                    M.SerialTicks = 0;
                    M.SerialTicks2 = 0;
                    Sleep(100);
                    result = 0;
                    break;
                }
                if (TransferPassEnds(0, 240)) break;
            }
        }
    } catch (const TransferError& e) {
        ReportError(QStringLiteral("TLXMain"), QStringLiteral("APDownload"), QString(),
                    QStringLiteral("Error in downloading Autopatch data from controller"), e.number,
                    e.description);
        result = 8;
    }
    SendLockLine();
    EndFileTransfer(file);
    return result;
}

} // namespace tlx
