#include "model/Model.h"
#include "model/Registry.h"

namespace tlx {

Model M;

void ClearAllSettings() {
    Model keep = M;
    M = Model{};  // every text empty, every flag false (upload, MeterAlarmEnabled, pending), edit states -1

    // Settings the cleared state keeps: the DVR values (and the program's own version text).
    for (const DatSetting& s : DatSettings()) {
        if (s.cleared || !s.textRef) continue;
        if (s.shape == KeyShape::Single) {
            s.text(M) = s.text(keep);
        } else {
            for (int i = 1; i <= s.count; ++i) s.text(M, i) = s.text(keep, i);
        }
    }

    // File, program and link state the cleared state leaves alone.
    M.CurrentDatFile = keep.CurrentDatFile;
    M.LastVQFile = keep.LastVQFile;
    M.FromDownload = keep.FromDownload;
    M.HasRTC = keep.HasRTC;
    M.TLXVersion = keep.TLXVersion;
    M.FirmwarePrefix = keep.FirmwarePrefix;
    M.ErrorLogFile = keep.ErrorLogFile;
    M.DatErrorsLogged = keep.DatErrorsLogged;
    M.DatWarningsLogged = keep.DatWarningsLogged;
    M.ShowUnlockAfterLoad = keep.ShowUnlockAfterLoad;
    M.SpecialCodesTouched = keep.SpecialCodesTouched;
    M.ComPort = keep.ComPort;
    M.DTMFComPort = keep.DTMFComPort;
    M.WhichSend = keep.WhichSend;
    M.SerialDelay = keep.SerialDelay;
    M.InterdigitDelay = keep.InterdigitDelay;
    M.TxTemp = keep.TxTemp;
    M.PortError = keep.PortError;
    M.CommError = keep.CommError;
    M.DownloadCancel = keep.DownloadCancel;
    M.UploadInterrupted = keep.UploadInterrupted;
    M.LastCommand = keep.LastCommand;
    M.SerialTicks = keep.SerialTicks;
    M.SerialTicks2 = keep.SerialTicks2;

    M.DatLoaded = false;
    M.FileSaved = true;
}

} // namespace tlx
