#pragma once
// What the other subsystems use of the main window, without any widget header: the main-window
// services, the menu commands that other subsystems supply, and the busy guard of link operations.
#include <QString>
#include <cstdint>
#include <functional>

namespace tlx {

// Main-window services (the main window implements them). Upload, download, editors and the
// link windows reach them through mainServices().
class MainServices {
public:
    virtual ~MainServices() = default;

    // Paths of the memory image and of the autopatch records; set and used by the Download command.
    QString Memfile, APMemfile;

    // The unapplied-changes guard: 0 the user may leave the current feature window, 8 refused
    // (the window's warning was shown and the tab strip is back on its tab).
    virtual int16_t fCheckUnapplied() = 0;
    // Destroys the eleven feature windows, then clears the settings model. Also disables the tab
    // strip until a load succeeds again.
    virtual void fUnloadForms() = 0;
    // Creates and shows the eleven feature windows (each copies the model on creation).
    virtual void fShowForms() = 0;
    // The caption for the current DAT file.
    virtual QString fGetCaption() const = 0;
    // Puts a path at the top of the recent-files list; always 0.
    virtual int16_t fUpdateFilesList(const QString& sFile) = 0;
    // File, Save As, as the menu runs it (callers go on whatever it did).
    virtual void mnuFileSaveAs() = 0;
    virtual QString caption() const = 0;
    virtual void setCaption(const QString& caption) = 0;
    // The tab strip: enabled once a load succeeded (fUnloadForms disables it again); tab 0 chosen
    // without the guard (the windows were just created); a feature window brought to the front
    // with the focus (tab 0 is Timers).
    virtual void setTabStripEnabled(bool on) = 0;
    virtual void selectFirstTab() = 0;
    virtual void focusFeatureWindow(int tab) = 0;
    // After a load that set DatLoaded: shows the feature windows, sets the caption, enables the
    // tab strip on tab 0, opens the access-code window when the loader asked for it and gives the
    // Timers window the focus.
    virtual void ShowLoadedFile() = 0;
};

// The main window once it exists, else nullptr.
MainServices* mainServices();
void setMainServices(MainServices* services);

// Menu commands that other subsystems supply. Until a handler is set the menu item does nothing.
enum class ShellCommand {
    Upload,       // "Upload to VQ450" and toolbar button 7: the whole Upload command
    Download,     // "Download from VQ450": the whole Download command
    AccessCodes,  // shows the access-code window modally and unloads it afterwards
    TestPad,      // "&DTMF Test Pad": shows the DTMF pad modally (no guard)
    ManualData,   // "&Manual Data Send": shows the manual command window modally (the guard ran)
};
using CommandHandler = std::function<void()>;
void SetCommandHandler(ShellCommand command, CommandHandler handler);
bool HasCommandHandler(ShellCommand command);
// Runs the handler; false when none is set.
bool RunShellCommand(ShellCommand command);

// Held for the whole of any link operation (upload, download, a command sent from a window):
// while one exists the main window's menus, toolbar and tab strip are disabled and the main window
// cannot be closed, so no command can unload a window whose handler is still running.
// Nested guards are fine; the main window comes back when the last one ends.
class LinkBusy {
public:
    LinkBusy();
    ~LinkBusy();
    LinkBusy(const LinkBusy&) = delete;
    LinkBusy& operator=(const LinkBusy&) = delete;

    static bool active();
    // The main window listens: called with true when the first guard starts, false when the last ends.
    static void setListener(std::function<void(bool busy)> listener);
};

} // namespace tlx
