#pragma once
// The download: the Download command, the three serial transfers (memory image, autopatch
// records, firmware version) and the decoders that turn the image and the records into the
// settings model. Everything here runs on the user-interface thread and lets pending window
// events run while it waits for the controller.
#include <QString>
#include <cstdint>
#include <functional>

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

// What the Download command needs of the main window. Every hook is optional; an unset hook does
// nothing (the guard then lets the command go on).
struct DownloadShell {
    std::function<int16_t()> fCheckUnapplied;          // 0 = may go on, 8 = refused
    std::function<void()> mnuFileSaveAs;
    std::function<void()> fUnloadForms;                // unloads the windows and clears the model
    std::function<void()> fShowForms;
    std::function<QString()> fGetCaption;              // caption for CurrentDatFile
    std::function<QString()> caption;                  // the caption as it stands
    std::function<void(const QString&)> setCaption;
    std::function<void(bool)> enableTabStrip;
    std::function<void()> selectFirstTab;
    std::function<void(const QString&)> fUpdateFilesList;
    std::function<void()> showUnlockWindow;            // frmUnlock, modal, unloaded when it closes
    std::function<void()> focusTimers;
    std::function<void(bool)> setLinkBusy;             // menus, toolbar and tab strip off while true
    // Stand-ins for the DAT writer and loader; unset means the model's FileWrite and FileLoad.
    std::function<bool()> fileWrite;
    std::function<void()> fileLoad;
};
void setDownloadShell(DownloadShell shell);
DownloadShell& downloadShell();

// The Download command ("Download from VQ450" in the "&VQ450" menu).
void mnuVQ450Download();

// The name of a new download's DAT file in the program folder for a time stamp "yyyymmdd_hhnn":
// "Dwnld_<stamp>.dat", or with "_2", "_3", ... before ".dat" when that name is taken.
QString NewDownloadFileName(const QString& folder, const QString& stamp);

} // namespace tlx
