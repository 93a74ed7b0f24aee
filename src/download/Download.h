#pragma once
// The download: the Download command, the three serial transfers (memory image, autopatch
// records, firmware version) and the decoders that turn the image and the records into the
// settings model. Everything here runs on the user-interface thread and lets pending window
// events run while it waits for the controller.
#include <QString>
#include <cstdint>

namespace tlx {

// Paths of the raw download files in the program folder, set by the Download command.
extern QString Memfile;    // ".../download.mem"
extern QString APMemfile;  // ".../apdownload.mem"

// The progress window the download steps share. The core drives it through this interface; the
// window library installs the real one (a no-op stands in until then).
class DownloadProgress {
public:
    enum class Label { Downloading, DecodeController, DecodeAP };
    virtual ~DownloadProgress() = default;
    // Loads the window when needed and shows it, not modal: its caption, the one status label
    // that shows, and the bar (visible with its maximum and value 0, or hidden).
    virtual void showStep(const QString& caption, Label label, bool barVisible, int barMaximum) = 0;
    virtual void setBarValue(int value) = 0;
    virtual void hideWindow() = 0;
    virtual void unloadWindow() = 0;
};
DownloadProgress& downloadProgress();
DownloadProgress* setDownloadProgress(DownloadProgress* p);  // nullptr restores the no-op

// The serial transfers: 0 when done, 8 when not (port, silence, time limit, cancel, error).
int16_t VQ450Download();
int16_t VersionDownload();
int16_t APDownload();

// The decoders: 0 when the whole file was decoded into the model, 8 after an error (error box).
int16_t LoadEram(const QString& path);
int16_t LoadAPEram(const QString& path);

// Key code of a macro: up to four packed bytes (as Latin-1 characters), two keys a byte, low
// nibble first; a nibble of 0 gives no key.
QString UnpackDTMFDigits(const QString& packed);

// The Download command ("Download from VQ450" in the "&VQ450" menu). It reaches the main window
// through its services (shell/ShellHooks.h); without a main window those steps are left out.
void mnuVQ450Download();

// The name of a new download's DAT file in the program folder for a time stamp "yyyymmdd_hhnn":
// "Dwnld_<stamp>.dat", or with "_2", "_3", ... before ".dat" when that name is taken.
QString NewDownloadFileName(const QString& folder, const QString& stamp);

} // namespace tlx
