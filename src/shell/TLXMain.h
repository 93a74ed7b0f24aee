#pragma once
// The main window: menus, toolbar, the tab strip of the eleven feature windows, the file commands,
// the link settings' menu, and the services the rest of the program uses (ShellHooks.h).
#include "shell/FeatureWindows.h"
#include "shell/ShellHooks.h"
#include "shell/TabStrip.h"
#include <QMainWindow>
#include <QPointer>
#include <QHash>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QScrollArea;
class QStackedWidget;
class QTimer;
class QToolBar;

namespace tlx {

class TLXMain;
// The main window once it exists (the splash creates it), else nullptr.
TLXMain* TheMainWindow();

class TLXMain : public QMainWindow, public MainServices {
    Q_OBJECT
public:
    // Builds the window and runs its load (start-up initialisation, tlx.ini, cleared model).
    explicit TLXMain(QWidget* parent = nullptr);
    ~TLXMain() override;

    // Shows the window in the state tlx.ini asked for (normal, minimised or maximised).
    void showStored();

    // Link settings' helpers.
    void CheckComPort();
    void fClearSerialPortChecks();
    void fClearDTMFPortChecks();

    // Services (see ShellHooks.h).
    int16_t fCheckUnapplied() override;
    void fUnloadForms() override;
    void fShowForms() override;
    QString fGetCaption() const override;
    int16_t fUpdateFilesList(const QString& sFile) override;
    void mnuFileSaveAs() override;
    QString caption() const override { return windowTitle(); }
    void setCaption(const QString& caption) override;
    void setTabStripEnabled(bool on) override;
    void selectFirstTab() override;
    void focusFeatureWindow(int tab) override { focusFirstField(tab); }
    void ShowLoadedFile() override;

    // The menu commands, as the menus and the toolbar run them.
    void mnuFileOpen();
    void mnuFileSave();
    void mnuFilesListClick(int index);
    void mnuErrorLog();
    void mnuFileExit();
    void mnuCom(int n);
    void mnuDTMFCom(int n);
    void mnuUseDTMFDTR();
    void mnuUseDTMFRTS();
    void mnuSerialDelay();
    void mnuDTMFDelay();
    void mnuConfigureTXDelay();
    void MnuTestPad();
    void MnuManualData();
    void mnuVQ450Upload();
    void mnuVQ450Download();
    void mnuAbout();
    void mnuCompany();
    void Toolbar1Click(int index);

    // Controls.
    TabStrip* SSTab1() const { return tabs_; }
    // The feature windows' stack scrolls inside the frame, so the frame fits any screen.
    QScrollArea* workspaceScroller() const { return scroller_; }
    // The two one-second timers of the link (EnableSerialTimer(1 or 2, on) in link/Link.h): while
    // one runs, each second counts one tick into SerialTicks or SerialTicks2.
    QTimer* TLXMainSerialTimer() const { return serialTimer_; }
    QTimer* TLXMainSerialTimer2() const { return serialTimer2_; }
    QToolBar* Toolbar1() const { return toolbar_; }
    // A menu item by its name ("mnuFileOpen", "mnuUseDTMFRTS", ...); nullptr when unknown.
    QAction* menuItem(const QString& name) const { return items_.value(name); }
    QAction* mnuComItem(int n) const { return comItems_.at(n); }          // n = 1..8
    QAction* mnuDTMFComItem(int n) const { return pttItems_.at(n); }      // n = 1..8
    QAction* mnuFilesList(int i) const { return i >= 0 && i < int(filesList_.size()) ? filesList_[i] : nullptr; }
    int filesListUBound() const { return int(filesList_.size()) - 1; }
    // The recent paths, newest first.
    QStringList recentFiles() const;
    QAction* toolbarButton(int index) const { return toolbarButtons_.at(index); }  // 1..11
    QWidget* featureWindow(FeatureForm form) const { return windows_.at(TabOf(form)); }
    int CurrentTab() const { return CurrentTab_; }
    bool tabStripAllowed() const { return tabsAllowed_; }

    // How the program ends once Exit has run (tests replace it).
    std::function<void()> endProgram;

signals:
    // Exit ran to its end: the geometry is written and the program ends.
    void exited();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildWorkspace();
    void load();
    QAction* addItem(QMenu* menu, const char* name, const QString& caption,
                     const QKeySequence& shortcut, std::function<void()> run);
    // Exit's steps up to writing the geometry; false when the user stayed.
    bool runExit();
    void finishExit();
    bool askUnsaved(const QString& lastLine);
    bool refuseWithoutFile();
    QString fGetOpenFileName();
    QString fGetSaveFileName();
    void openPath(const QString& path);
    void setTabQuietly(int index);
    void bringToFront(int tab);
    void focusFirstField(int tab);  // brings the window to the front with its first field focused
    void showPage(QWidget* page);
    void setBusy(bool busy);
    void updateEnabled();

    QHash<QString, QAction*> items_;
    std::array<QAction*, 9> comItems_{};
    std::array<QAction*, 9> pttItems_{};
    std::vector<QAction*> filesList_;
    std::array<QAction*, 12> toolbarButtons_{};
    QMenu* fileMenu_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    TabStrip* tabs_ = nullptr;
    QScrollArea* scroller_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QWidget* workspace_ = nullptr;
    QTimer* serialTimer_ = nullptr;
    QTimer* serialTimer2_ = nullptr;
    std::array<QPointer<QWidget>, kFeatureWindowCount> windows_;
    class SerialTicks;
    std::unique_ptr<SerialTicks> ticks_;

    int16_t CurrentTab_ = 0;
    QString lastVQFileAtStart_;
    QString openStep_;
    bool tabsAllowed_ = false;
    bool busy_ = false;
    // At a first start (no size in tlx.ini) the first file shown widens the designed frame to its
    // widest and tallest pages, as far as the screen allows; a size the user chose is left alone.
    bool growToPages_ = false;
    bool settingTab_ = false;
    bool exiting_ = false;
};

} // namespace tlx
