// VQ450Download (the memory image into "download.mem") and VersionDownload (the firmware version).
#include "download/Download.h"
#include "download/LineAssembler.h"
#include "download/TickTimer.h"
#include "download/Transfer.h"
#include "link/Link.h"
#include "model/ErrorBox.h"
#include "model/Model.h"
#include "model/Platform.h"

namespace tlx {

namespace {

// How long one pass waits for the controller when nothing has arrived: short enough that the
// progress window's Escape is seen at once, long enough not to spin.
constexpr int kPollMs = 20;

// The controller ends the image with "Complete" (or its command echo "+SendE..."): any line that
// begins with "+" or "C", whether or not its line end has come. Data lines begin with a digit.
bool isImageEnd(const QString& line) {
    return line.startsWith(QLatin1Char('+')) || line.startsWith(QLatin1Char('C'));
}

} // namespace

int16_t VQ450Download() {
    int16_t result = 8;
    M.DownloadCancel = false;  // an Escape pressed before this transfer does not cancel it
    SerialPort& port = MSComm2();
    DownloadProgress& window = downloadProgress();
    TickTimer idle(M.SerialTicks), total(M.SerialTicks2);
    QFile file;
    try {
        M.PortError = false;
        if (!port.isOpen()) OpenSerialPort();
        if (!M.PortError) {
            CreatePrivateFile(file, Memfile);
            window.showStep(QStringLiteral("Downloading From VQ450"),
                            DownloadProgress::Label::Downloading, true, 4096);
            DoEvents();
            idle.enable();
            total.enable();
            idle.set(0);
            total.set(0);

            TransferSend(port, QStringLiteral("OK\r"));
            Sleep(50);
            TransferRead(port, 0);
            TransferSend(port, QStringLiteral("1SendEram\r"));
            Sleep(100);

            LineAssembler lines;
            int dataLines = 0;
            for (;;) {
                lines.add(TransferRead(port, kPollMs));
                bool end = dataLines > 4096;
                // Each whole line is stored and acknowledged once; the controller sends the next
                // line only after its "OK".
                while (!end) {
                    const auto line = lines.next();
                    if (!line) break;
                    if (isImageEnd(*line)) {
                        end = true;
                        break;
                    }
                    TransferAppend(file, line->toLatin1() + "\r\n");
                    if (line->contains(QLatin1Char(','))) {
                        ++dataLines;
                        if (4096 > dataLines) window.setBarValue(dataLines);
                    }
                    idle.set(0);
                    TransferSend(port, QStringLiteral("OK\r"));
                }
                if (!end && isImageEnd(lines.partial())) end = true;  // marker without line end
                if (end) {
                    idle.set(0);
                    total.set(0);
                    result = 0;
                    break;
                }
                DoEvents();
                if (idle.value() >= 5) {
                    MsgBox(kDownloadTimeoutText, QStringLiteral("Serial Timeout"));
                    break;
                }
                if (total.value() > 180) {
                    MsgBox(kDownloadTimeoutText, QStringLiteral("Serial 2 Timeout"));
                    break;
                }
                if (M.DownloadCancel) {
                    Sleep(100);
                    CancelBox();
                    M.DownloadCancel = false;
                    break;
                }
            }
        }
    } catch (const TransferError& e) {
        ReportError(QStringLiteral("TLXMain"), QStringLiteral("VQ450Download"), QString(),
                    QStringLiteral("Error downloading settings from controller:"), e.number,
                    e.description);
        result = 8;
    }
    if (port.isOpen()) port.close();
    file.close();
    window.hideWindow();
    window.unloadWindow();
    idle.disable();
    total.disable();
    M.SerialTicks = 0;
    M.SerialTicks2 = 0;
    M.PortError = false;
    return result;
}

int16_t VersionDownload() {
    int16_t result = 8;
    SerialPort& port = MSComm2();
    TickTimer ticks(M.SerialTicks);
    QString step = QStringLiteral("Proc Begin");
    try {
        M.FirmwareVersion.clear();
        M.PortError = false;
        step = QStringLiteral("Open Port");
        if (!port.isOpen()) OpenSerialPort();
        if (!M.PortError) {
            step = QStringLiteral("Send version query command");
            ticks.enable();
            ticks.set(0);
            // What is left of the transfer before is no part of the reply.
            while (!TransferRead(port, 0).isEmpty()) {}
            TransferSend(port, QStringLiteral("1GetVersion\r"));
            Sleep(100);

            LineAssembler lines;
            QString lastText;  // the reply's last line without "+", for a "+" on a line of its own
            for (;;) {
                step = QStringLiteral("Get buffer contents");
                lines.add(TransferRead(port, 0));
                step = QStringLiteral("Test buffer contents");
                std::optional<QString> version;
                while (!version) {
                    auto line = lines.next();
                    if (!line) {
                        if (lines.partial().contains(QLatin1Char('+'))) line = lines.partial();
                        else break;
                    }
                    const int plus = line->indexOf(QLatin1Char('+'));
                    if (plus < 0) {
                        lastText = *line;
                        continue;
                    }
                    version = plus > 0 ? line->left(plus) : lastText;
                }
                if (version) {
                    Sleep(100);
                    M.FirmwareVersion = *version;
                    result = 0;
                    break;
                }
                DoEvents();
                step = QStringLiteral("Test download timer");
                if (ticks.value() >= 4) {
                    ticks.set(0);
                    break;
                }
                step = QStringLiteral("ACK to controller");
                TransferSend(port, QStringLiteral("OK\r"));
                Sleep(100);
            }
        }
    } catch (const TransferError& e) {
        ReportError(QStringLiteral("TLXMain"), QStringLiteral("VersionDownload"), step,
                    QStringLiteral("Error in downloading version number"), e.number, e.description);
        result = 8;
    }
    SendLockLine(port);
    if (port.isOpen()) port.close();
    ticks.disable();
    M.SerialTicks = 0;
    M.PortError = false;
    return result;
}

} // namespace tlx
