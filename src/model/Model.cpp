#include "model/Model.h"

namespace tlx {

Model M;

void ClearAllSettings() {
    const Model keep = M;
    M = Model{};  // every text empty, every flag false, every edit state -1

    // What the cleared state leaves alone.
    M.DVRSeconds = keep.DVRSeconds;
    M.DVRTracks = keep.DVRTracks;
    M.DVRRowsUsed = keep.DVRRowsUsed;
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
