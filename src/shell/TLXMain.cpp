/*
 * Runs the main window: it builds the menus, toolbar, tab strip and scrolling page stack, and
 * carries out the file and link-setting commands. The constructor ends in load(), which restores
 * the stored settings and leaves an empty model with the strip disabled. Opening a file passes the
 * unapplied-changes guard and the unsaved question, destroys the feature windows, loads the model
 * and builds the windows anew through ShowLoadedFile. CurrentTab_ tells the guard which window to
 * look at, while busy_ and tabsAllowed_ feed updateEnabled, which decides what the user can reach.
 */
#include "shell/TLXMain.h"
#include "link/Link.h"
#include "model/ErrorBox.h"
#include "model/Ini.h"
#include "model/Model.h"
#include "model/Platform.h"
#include "model/DatWriter.h"
#include "model/Loader.h"
#include "shell/InfoWindows.h"
#include "shell/LinkSettings.h"
#include "shell/Startup.h"
#include "shell/TabStrip.h"
#include "shell/WindowGeometry.h"
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <exception>

namespace tlx {

namespace {

// At 15 twips to the pixel the sizes come to 824.8 and 415.2, rounded to whole pixels.
const QSize kDesignedSize(825, 415);  // 12372 by 6228 twips
const QString kMain = QStringLiteral("Main");

// Feature windows are shown and unloaded in these orders (by name, for readability).
constexpr FeatureForm kShowOrder[] = {
    FeatureForm::Analog, FeatureForm::ID, FeatureForm::Alarms_Remote, FeatureForm::Macros,
    FeatureForm::Scheduler, FeatureForm::Courtesy, FeatureForm::MessageMacros, FeatureForm::DTMF,
    FeatureForm::Timers, FeatureForm::PortSwitches, FeatureForm::SpecialCodes};
// Must name the same eleven forms as kShowOrder: a form left out here would keep its window, with
// the old file's data, through an unload.
constexpr FeatureForm kUnloadOrder[] = {
    FeatureForm::Analog, FeatureForm::ID, FeatureForm::Alarms_Remote, FeatureForm::Timers,
    FeatureForm::Macros, FeatureForm::Scheduler, FeatureForm::Courtesy, FeatureForm::MessageMacros,
    FeatureForm::PortSwitches, FeatureForm::SpecialCodes, FeatureForm::DTMF};

// With no focus widget w is null; each cast then gives null and the answer is false.
bool IsTextBox(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

// The first field of a window in its tab order: a control the user could tab to on the page that
// shows. A row of page tabs (a tab widget hands its focus to one) is no field.
QWidget* FirstField(QWidget* window) {
    // The focus chain is a ring through the whole top-level window, so the walk ends when it comes
    // round to its start, and widgets outside this window are passed over by the ancestor test.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        const QWidget* taker = w;
        while (taker->focusProxy()) taker = taker->focusProxy();
        if (window->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisibleTo(window) && !qobject_cast<const QTabBar*>(taker))
            return w;
    }
    return nullptr;
}

// Menu captions treat "&" as the access-key marker; a path shows as it is.
QString MenuText(const QString& path) { QString s = path; s.replace(QLatin1Char('&'), QStringLiteral("&&")); return s; }

} // namespace

// Gives nullptr when no services are registered, and also when they are implemented by something
// other than a TLXMain.
TLXMain* TheMainWindow() { return dynamic_cast<TLXMain*>(mainServices()); }

// The link's two serial timers on the main window. A second is counted by the runtime's clock, so
// a test's virtual clock drives the time-outs; the window's timers deliver each tick as it falls
// due even while no link routine is polling.
class TLXMain::SerialTicks : public ClockSerialTicks {
public:
    SerialTicks(QTimer* t1, QTimer* t2) : qtimers_{t1, t2} {
        for (int i = 0; i < 2; ++i) QObject::connect(qtimers_[i], &QTimer::timeout, [this] { poll(); });
    }
    void setEnabled(int timer, bool on) override {
        if (timer < 1 || timer > 2) return;
        // Timers are numbered from 1, the array from 0. A timer that is already on is not started
        // again, since that would begin its running second anew. The base class is told last, so
        // isEnabled still answers for the state before this call.
        if (on && !isEnabled(timer)) qtimers_[timer - 1]->start();
        else if (!on) qtimers_[timer - 1]->stop();
        ClockSerialTicks::setEnabled(timer, on);
    }
private:
    QTimer* qtimers_[2];
};

TLXMain::TLXMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("TLXMain"));
    setWindowTitle(QStringLiteral("TLX Programmer"));
    setWindowIcon(ProgramIcon());
    setContextMenuPolicy(Qt::PreventContextMenu);  // no menu to hide the bars
    // finishExit calls this after the exited signal and skips it when it is empty.
    endProgram = [] { QCoreApplication::quit(); };

    // The three builders must run before load(), which ticks port items, shows recent files and
    // enables or disables the strip they create.
    buildMenus();
    buildToolbar();
    buildWorkspace();

    serialTimer_ = new QTimer(this);
    serialTimer_->setObjectName(QStringLiteral("TLXMainSerialTimer"));
    serialTimer2_ = new QTimer(this);
    serialTimer2_->setObjectName(QStringLiteral("TLXMainSerialTimer2"));
    for (QTimer* t : {serialTimer_, serialTimer2_}) {
        t->setInterval(1000);
        t->setTimerType(Qt::PreciseTimer);  // a coarse timer may fire a little before the second is up
    }
    // SerialTicks keeps plain pointers to the two timers, which belong to this window as its
    // children.
    ticks_ = std::make_unique<SerialTicks>(serialTimer_, serialTimer2_);
    setSerialTickSource(ticks_.get());

    setMainServices(this);
    SetUnloadFormsHook([this] { fUnloadForms(); });
    LinkBusy::setListener([this](bool busy) { setBusy(busy); });
    // Installed on the application because key events go to the widget with the focus, which may
    // be a text box deep inside a feature window.
    qApp->installEventFilter(this);

    load();
}

// Takes back each registration the constructor made, as their callbacks hold this window's pointer
// and would otherwise be called after it is gone. The services pointer is cleared only if it still
// names this window, so another one registered since is left alone.
TLXMain::~TLXMain() {
    qApp->removeEventFilter(this);
    LinkBusy::setListener(nullptr);
    SetUnloadFormsHook(nullptr);
    setSerialTickSource(nullptr);
    if (mainServices() == this) setMainServices(nullptr);
}

// Creates one command, on the given menu or straight on the menu bar when menu is null. The name
// becomes the key in items_, through which updateEnabled and the PTT line handlers find the
// action, so it must be unique. Separators and recent files are not entered there.
QAction* TLXMain::addItem(QMenu* menu, const char* name, const QString& caption,
                          const QKeySequence& shortcut, std::function<void()> run) {
    auto* a = menu ? menu->addAction(caption) : menuBar()->addAction(caption);
    a->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    if (run) connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
    items_.insert(a->objectName(), a);
    return a;
}

void TLXMain::buildMenus() {
    QMenuBar* bar = menuBar();

    fileMenu_ = bar->addMenu(QStringLiteral("&File"));
    fileMenu_->menuAction()->setObjectName(QStringLiteral("mnuFile"));
    addItem(fileMenu_, "mnuFileOpen", QStringLiteral("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O), [this] { mnuFileOpen(); });
    fileMenu_->addSeparator()->setObjectName(QStringLiteral("dash1"));
    addItem(fileMenu_, "mnuFileSave", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S), [this] { mnuFileSave(); });
    addItem(fileMenu_, "mnuFileSaveAs", QStringLiteral("Save &As"), QKeySequence(Qt::CTRL | Qt::Key_A), [this] { mnuFileSaveAs(); });
    fileMenu_->addSeparator()->setObjectName(QStringLiteral("dash2"));
    addItem(fileMenu_, "mnuErrorLog", QStringLiteral("View Error Log"), QKeySequence(Qt::CTRL | Qt::Key_E), [this] { mnuErrorLog(); });
    fileMenu_->addSeparator()->setObjectName(QStringLiteral("dash3"));
    addItem(fileMenu_, "mnuFileExit", QStringLiteral("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_X), [this] { mnuFileExit(); });
    // Item 0 of the recent-files list: a separator, hidden until the first file. Its caption "-"
    // is kept as data for the list's comparisons; as text a style would draw it beside the line.
    QAction* sep0 = fileMenu_->addSeparator();
    sep0->setObjectName(QStringLiteral("mnuFilesList0"));
    sep0->setData(QStringLiteral("-"));
    sep0->setVisible(false);
    // The separator takes index 0, so files occupy indices 1 to 4 and an index equals the number
    // in the item's object name.
    filesList_.push_back(sep0);

    QMenu* config = bar->addMenu(QStringLiteral("Con&figure TLX"));
    config->menuAction()->setObjectName(QStringLiteral("mnuFileConfig"));
    QMenu* serial = config->addMenu(QStringLiteral("&Use Serial Port"));
    serial->menuAction()->setObjectName(QStringLiteral("mnuConfigSerialPort"));
    addItem(serial, "mnuSerialDelay", QStringLiteral("DelayTime"), {}, [this] { mnuSerialDelay(); });
    // comItems_ and pttItems_ are indexed by port number, 1 to 8, so a handler can use its n
    // directly.
    for (int n = 1; n <= 8; ++n) {
        const QByteArray name = "mnuCom" + QByteArray::number(n);
        QAction* a = addItem(serial, name.constData(), QStringLiteral("Com%1").arg(n), {}, [this, n] { mnuCom(n); });
        a->setCheckable(true);
        comItems_[n] = a;
    }
    QMenu* dtmf = config->addMenu(QStringLiteral("&Use DTMF"));
    dtmf->menuAction()->setObjectName(QStringLiteral("mnuConfigDTMF"));
    addItem(dtmf, "mnuDTMFDelay", QStringLiteral("Set Interdigit Delay"), {}, [this] { mnuDTMFDelay(); });
    addItem(dtmf, "mnuConfigureTXDelay", QStringLiteral("Set KeyUp Delay"), {}, [this] { mnuConfigureTXDelay(); });
    for (int n = 1; n <= 8; ++n) {
        const QByteArray name = "mnuDTMFCom" + QByteArray::number(n);
        QAction* a = addItem(dtmf, name.constData(), QStringLiteral("Use Com%1 for PTT").arg(n), {}, [this, n] { mnuDTMFCom(n); });
        a->setCheckable(true);
        pttItems_[n] = a;
    }
    addItem(dtmf, "mnuUseDTMFRTS", QStringLiteral("RTS for PTT"), {}, [this] { mnuUseDTMFRTS(); })->setCheckable(true);
    addItem(dtmf, "mnuUseDTMFDTR", QStringLiteral("DTR for PTT"), {}, [this] { mnuUseDTMFDTR(); })->setCheckable(true);

    addItem(nullptr, "MnuTestPad", QStringLiteral("&DTMF Test Pad"), {}, [this] { MnuTestPad(); });
    addItem(nullptr, "MnuManualData", QStringLiteral("&Manual Data Send"), {}, [this] { MnuManualData(); });

    QMenu* vq = bar->addMenu(QStringLiteral("&VQ450"));
    vq->menuAction()->setObjectName(QStringLiteral("mnuVQ450"));
    addItem(vq, "mnuVQ450Upload", QStringLiteral("Upload to VQ450"), {}, [this] { mnuVQ450Upload(); });
    addItem(vq, "mnuVQ450Download", QStringLiteral("Download from VQ450"), {}, [this] { mnuVQ450Download(); });

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->menuAction()->setObjectName(QStringLiteral("mnuHelp"));
    addItem(help, "mnuAbout", QStringLiteral("&About"), {}, [this] { mnuAbout(); });
    addItem(help, "mnuCompany", QStringLiteral("&Company Information"), {}, [this] { mnuCompany(); });
}

void TLXMain::buildToolbar() {
    toolbar_ = addToolBar(QStringLiteral("Toolbar1"));
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->toggleViewAction()->setVisible(false);

    struct Button { int index; const char* text; QStyle::StandardPixmap icon; };
    // Indices 3 to 6 and 8 to 10 are separators; one bar shows for each run of them.
    const Button buttons[] = {
        {1, "Open", QStyle::SP_DialogOpenButton},
        {2, "Save", QStyle::SP_DialogSaveButton},
        {7, "Communicate with controller", QStyle::SP_ArrowUp},
        {11, "Help", QStyle::SP_MessageBoxQuestion},
    };
    int next = 1;
    for (const Button& b : buttons) {
        // next is the index that would follow without a gap. After Save it is 3, and 3 < 7 adds a
        // bar; after button 7 it is 8, and 8 < 11 adds another. Open and Save follow each other
        // directly and get none.
        if (next < b.index) toolbar_->addSeparator();
        QAction* a = toolbar_->addAction(style()->standardIcon(b.icon), QString::fromLatin1(b.text));
        a->setObjectName(QStringLiteral("Toolbar1Button%1").arg(b.index));
        a->setToolTip(QString::fromLatin1(b.text));
        // The lambda outlives the local array that b refers to, so it keeps its own copy of the
        // number.
        const int index = b.index;
        connect(a, &QAction::triggered, this, [this, index] { Toolbar1Click(index); });
        toolbarButtons_[b.index] = a;
        next = b.index + 1;
    }
}

void TLXMain::buildWorkspace() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    tabs_ = new TabStrip(central);
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    // Tabs are added in table order, which makes a tab's index also the index of its row in
    // FeatureWindowTable and of its window in windows_.
    for (const FeatureWindowRow& row : FeatureWindowTable()) tabs_->addTab(QString::fromLatin1(row.tabCaption));
    connect(tabs_, &TabStrip::currentChanged, this, [this](int index) {
        // A change made by setTabQuietly is not the user's. Without this test, the guard turning
        // the strip back would run the guard again and show its warning a second time.
        if (settingTab_) return;
        // CurrentTab still names the tab being left: the guard looks at its window.
        if (fCheckUnapplied() != 0) {
            // The guard has already put the strip back on the old tab; this returns its page and
            // the focus.
            bringToFront(CurrentTab_);
            return;
        }
        // Set only once the guard has passed, because from here on the guard watches the new tab's
        // window.
        CurrentTab_ = static_cast<int16_t>(index);
        bringToFront(index);
    });
    layout->addWidget(tabs_);

    // The feature windows scroll rather than push the frame past the screen's edge.
    scroller_ = new QScrollArea(central);
    scroller_->setObjectName(QStringLiteral("WorkspaceScroller"));
    scroller_->setFrameShape(QFrame::NoFrame);
    // The stack fills the viewport when there is room to spare; scroll bars appear once the front
    // page needs more than the viewport offers.
    scroller_->setWidgetResizable(true);
    stack_ = new QStackedWidget;
    stack_->setObjectName(QStringLiteral("Workspace"));
    // The empty background page, in front whenever no feature window exists. It stays in the stack
    // for the life of the main window, so fUnloadForms has something to show.
    workspace_ = new QWidget(stack_);
    workspace_->setAutoFillBackground(true);
    QPalette pal = workspace_->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Dark));  // the application-workspace colour
    workspace_->setPalette(pal);
    stack_->addWidget(workspace_);
    scroller_->setWidget(stack_);
    layout->addWidget(scroller_, 1);
    setCentralWidget(central);
}

// Start-up in two parts: what may throw sits in the try block and is reported, and the part after
// it runs either way, so a failed read still leaves a usable window without a file.
void TLXMain::load() {
    try {
        // Comes first because it sets M.TLXVersion, which serves as the caption further down until
        // a file is loaded.
        StartupInit();
        M.LastVQFile = ReadSetting(kMain, QStringLiteral("LastVQFile"), TlxIniPath());
        // A separate copy, so the open dialog keeps starting from this path even if M.LastVQFile
        // changes during the session.
        lastVQFileAtStart_ = M.LastVQFile;
        filesList_[0]->setVisible(false);
        // A file that has since been moved or deleted is not offered in the list. Start-up only
        // lists the file; it does not open it.
        if (!M.LastVQFile.isEmpty() && QFileInfo(M.LastVQFile).isFile()) fUpdateFilesList(M.LastVQFile);
        setCaption(M.TLXVersion);
        // True when either stored size is missing. The first fShowForms may then enlarge the
        // window to fit its pages; with both stored, the user's own size stands.
        growToPages_ = !ReadWindowTwips(kMain, QStringLiteral("Window Width")) ||
                       !ReadWindowTwips(kMain, QStringLiteral("Window Height"));
        RestoreWindowGeometry(this, kMain, kDesignedSize);
        LoadLinkSettings();
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("TLXMain"), QStringLiteral("MDIForm_Load"), {}, {}, 0, QString::fromUtf8(e.what()));
    }
    // Whatever happened above, the commands rely on these: ticks, a cleared model with every
    // edit state at -1, and no tab to choose before a file is loaded.
    fClearSerialPortChecks();
    // The port comes from stored settings, so its range is checked before it is used as an index.
    // A value such as 0 or 9 leaves every item without a tick.
    if (M.ComPort >= 1 && M.ComPort <= 8) comItems_[M.ComPort]->setChecked(true);
    fClearDTMFPortChecks();
    if (M.DTMFComPort >= 1 && M.DTMFComPort <= 8) pttItems_[M.DTMFComPort]->setChecked(true);
    ClearAllSettings();
    tabsAllowed_ = false;
    updateEnabled();
}

void TLXMain::showStored() {
    // show() honours the state RestoreWindowGeometry set.
    show();
}

void TLXMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    KeepOnScreen(this);  // the title bar counts once the window system has drawn the frame
}

// ---- services ----

int16_t TLXMain::fCheckUnapplied() {
    // Without a valid current tab there is no window that could hold changes, so the caller may go
    // on.
    if (CurrentTab_ < 0 || CurrentTab_ >= kFeatureWindowCount) return 0;
    const FeatureWindowRow& row = FeatureWindowTable()[CurrentTab_];
    // Each table row points to the model field holding its window's edit state, and -1 means that
    // nothing is being edited there.
    if (M.*row.editState == -1) return 0;
    const QString x = QString::fromLatin1(row.guardWord);
    MsgBox(QStringLiteral("You have unapplied ") + x +
               QStringLiteral(" changes, you must either apply them or cancel them before you can leave the form"),
           QStringLiteral("Unapplied ") + x + QStringLiteral(" Changes"), Icon::Exclamation, Buttons::Ok);
    // When the user clicked another tab the strip has already moved, so it is set back. When a
    // menu command asked, the strip is on this tab already and nothing changes.
    setTabQuietly(CurrentTab_);
    return 8;
}

void TLXMain::fUnloadForms() {
    for (FeatureForm f : kUnloadOrder) {
        QPointer<QWidget>& w = windows_[TabOf(f)];
        if (w) {
            stack_->removeWidget(w);
            // Deleted at once rather than through the event loop, so none of these windows is
            // still alive when ClearAllSettings empties the model below. Removing a page from the
            // stack does not delete it.
            delete w.data();
        }
        w = nullptr;
    }
    showPage(workspace_);
    ClearAllSettings();
    // No tab may reach a destroyed window; the next successful load enables the strip again.
    tabsAllowed_ = false;
    updateEnabled();
}

void TLXMain::fShowForms() {
    for (FeatureForm f : kShowOrder) {
        QPointer<QWidget>& w = windows_[TabOf(f)];
        // A window that already exists is only shown again and keeps the values it copied when it
        // was created. To display a newly loaded model, fUnloadForms has to run before the load.
        // Each showPage replaces the page before it, so the last form in kShowOrder ends up in
        // front until a tab is chosen.
        if (!w) {
            w = FeatureWindowFactoryFor(f)(stack_);
            if (w->objectName().isEmpty()) w->setObjectName(QString::fromLatin1(FeatureWindow(f).name));
            stack_->addWidget(w);
        }
        showPage(w);
    }
    // Grows the window once at most. A maximised, minimised or full-screen window is left alone
    // and the flag stays set, so a later load can still do it.
    if (growToPages_ && windowState() == Qt::WindowNoState) {
        growToPages_ = false;
        QSize pages;  // room for the widest and for the tallest page
        for (const QPointer<QWidget>& w : windows_)
            if (w) pages = pages.expandedTo(w->sizeHint());
        // Each direction is treated by itself and never shrinks. Pages of 900 by 300 in a viewport
        // of 800 by 350 miss 100 by -50; the negative part becomes 0, so the window gets 100 wider
        // and keeps its height. The result is then cut to what fits on the screen.
        const QSize missing = pages - scroller_->viewport()->size();
        const QSize wanted = size() + missing.expandedTo(QSize(0, 0));
        resize(wanted.boundedTo(FitFrameOnScreen(QRect(pos(), wanted)).size()));
    }
    KeepOnScreen(this);
}

QString TLXMain::fGetCaption() const {
    // A path of up to 40 characters shows in full; from 41 on only the file name is used, to keep
    // the title short.
    const QString file = M.CurrentDatFile.size() <= 40 ? M.CurrentDatFile : FileNameFromPath(M.CurrentDatFile);
    return QStringLiteral("TLX Programmer  ") + M.TLXVersion + QStringLiteral("  ") + file;
}

int16_t TLXMain::fUpdateFilesList(const QString& sFile) {
    if (sFile.trimmed().isEmpty()) return 0;
    for (QAction* item : filesList_)
        if (item->data().toString() == sFile) return 0;  // a listed file keeps its place
    int top = filesListUBound();
    // The list grows by one item per new file until index 4 exists. After that no item is added,
    // and the shift below drops the oldest path.
    if (top < 4) {
        auto* item = new QAction(QStringLiteral("-"), this);
        // The item keeps this index for good. Only data and text move between items, so the click
        // handler looks up the path when it is clicked.
        const int index = top + 1;
        item->setObjectName(QStringLiteral("mnuFilesList%1").arg(index));
        item->setData(QStringLiteral("-"));
        item->setVisible(false);
        connect(item, &QAction::triggered, this, [this, index] { mnuFilesListClick(index); });
        fileMenu_->addAction(item);
        filesList_.push_back(item);
        // Items made after the last updateEnabled would otherwise be usable during a link
        // operation.
        item->setEnabled(!busy_);
        ++top;
    }
    // Runs from the bottom up so that no entry is overwritten before it has been copied: with top
    // 4, item 4 takes 3, 3 takes 2 and 2 takes 1. For the first file top is 1, the loop does not
    // run and item 1 is simply filled.
    for (int i = top; i >= 2; --i) {
        filesList_[i]->setData(filesList_[i - 1]->data());
        filesList_[i]->setText(filesList_[i - 1]->text());
        filesList_[i]->setVisible(true);
    }
    filesList_[1]->setData(sFile);
    filesList_[1]->setText(MenuText(sFile));
    filesList_[1]->setVisible(true);
    filesList_[0]->setVisible(true);
    return 0;
}

QStringList TLXMain::recentFiles() const {
    QStringList out;
    // Starts at 1 to pass over the separator; the result runs from the newest entry to the oldest.
    for (size_t i = 1; i < filesList_.size(); ++i)
        if (filesList_[i]->isVisible()) out << filesList_[i]->data().toString();
    return out;
}

void TLXMain::setCaption(const QString& caption) {
    QString t = caption;
    t.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));  // shown literally, not as the modified mark
    setWindowTitle(t);
}

void TLXMain::setTabStripEnabled(bool on) {
    tabsAllowed_ = on;
    updateEnabled();
}

void TLXMain::selectFirstTab() {
    setTabQuietly(0);
    // The strip's own handler ignores quiet changes, so the current tab and the front page have to
    // be set here.
    CurrentTab_ = 0;
    bringToFront(0);
}

void TLXMain::ShowLoadedFile() {
    fShowForms();
    setCaption(fGetCaption());
    // Enabled only after fShowForms, so every tab has its window by the time the user can click
    // it.
    setTabStripEnabled(true);
    selectFirstTab();
    if (M.ShowUnlockAfterLoad) {
        RunShellCommand(ShellCommand::AccessCodes);
        // Cleared after the command so that the request is met once; a later load has to ask for
        // it again.
        M.ShowUnlockAfterLoad = false;
    }
    focusFirstField(TabOf(FeatureForm::Timers));
}

void TLXMain::setTabQuietly(int index) {
    // The flag is up only during the call, so a change signal sent from within it is ignored while
    // the user's next click is handled as usual.
    settingTab_ = true;
    tabs_->setCurrentIndex(index);
    settingTab_ = false;
}

void TLXMain::bringToFront(int tab) {
    if (tab < 0 || tab >= kFeatureWindowCount) return;
    QWidget* w = windows_[tab];
    if (!w) return;
    showPage(w);
    w->setFocus(Qt::OtherFocusReason);
}

void TLXMain::focusFirstField(int tab) {
    bringToFront(tab);
    // The window may not exist, in which case nothing gets the focus. If it has no suitable field,
    // the focus stays where bringToFront put it.
    QWidget* w = tab >= 0 && tab < kFeatureWindowCount ? windows_[tab].data() : nullptr;
    // The window itself takes no keys: after a load the user types into its first field.
    if (QWidget* field = w ? FirstField(w) : nullptr) field->setFocus(Qt::OtherFocusReason);
}

void TLXMain::showPage(QWidget* page) {
    // Only the page in front sets how far the workspace scrolls: the others ask for no room.
    for (int i = 0; i < stack_->count(); ++i) {
        QWidget* w = stack_->widget(i);
        const bool front = w == page;
        QSizePolicy policy = w->sizePolicy();
        policy.setHorizontalPolicy(front ? QSizePolicy::Preferred : QSizePolicy::Ignored);
        policy.setVerticalPolicy(front ? QSizePolicy::Preferred : QSizePolicy::Ignored);
        w->setSizePolicy(policy);
    }
    stack_->setCurrentWidget(page);
    stack_->adjustSize();
    // The scroll area sizes the stack from its hints, so it has to learn that they changed along
    // with the front page.
    stack_->updateGeometry();
}

void TLXMain::setBusy(bool busy) {
    busy_ = busy;
    updateEnabled();
}

void TLXMain::updateEnabled() {
    menuBar()->setEnabled(!busy_);
    // A disabled action also ignores its shortcut, so Ctrl+O or Ctrl+X cannot start a command
    // while a link operation runs.
    for (QAction* a : menuBar()->actions()) a->setEnabled(!busy_);
    for (QAction* a : std::as_const(items_)) a->setEnabled(!busy_);
    for (QAction* a : filesList_) a->setEnabled(!busy_);
    toolbar_->setEnabled(!busy_);
    // The array is indexed by button number, and the numbers that stand for separators have no
    // action.
    for (QAction* a : toolbarButtons_)
        if (a) a->setEnabled(!busy_);
    // The strip needs both conditions: the end of a link operation must not enable it when no file
    // is loaded.
    tabs_->setEnabled(tabsAllowed_ && !busy_);
}

// ---- file commands ----

bool TLXMain::askUnsaved(const QString& lastLine) {
    if (M.FileSaved) return true;
    Answer a = MsgBox(QStringLiteral("You have not saved your current .DAT file changes.\r\n"
                                     "All changes will be lost unless you save the file.\r\n\r\n") + lastLine,
                      QStringLiteral("UNSAVED CHANGES IN YOUR DAT FILE"), Icon::Exclamation, Buttons::YesNoCancel);
    // Cancel is the one answer that stops the caller. No goes on without saving.
    if (a == Answer::Cancel) return false;
    if (a == Answer::Yes) mnuFileSaveAs();  // goes on whatever Save As did
    return true;
}

bool TLXMain::refuseWithoutFile() {
    if (M.DatLoaded) return false;
    // Saving now would write an empty model over a file.
    MsgBox(QStringLiteral("No DAT file is loaded, so there is nothing to save.\r\n\r\n"
                          "Open a DAT file or download from the controller first."),
           QStringLiteral("Save Database"), Icon::Exclamation, Buttons::Ok);
    return true;
}

QString TLXMain::fGetOpenFileName() {
    return ui().openFile(QStringLiteral("Open Controller Database File"), QStringLiteral("VQ450 Memory Files (*.dat)"),
                         lastVQFileAtStart_).trimmed();
}

QString TLXMain::fGetSaveFileName() {
    return ui().saveFile(QStringLiteral("Save Controller Database File"), QStringLiteral("VQ450 Database Files (*.dat)"),
                         M.CurrentDatFile).trimmed();
}

void TLXMain::mnuFileOpen() {
    if (fCheckUnapplied() != 0) return;
    if (!askUnsaved(QStringLiteral("Do you want to save the current .DAT file before opening a different .DAT file?")))
        return;
    openStep_.clear();
    try {
        // Each step is named before it begins, so the catch block can report which one threw.
        openStep_ = QStringLiteral("get VQFILE NAME");
        const QString path = fGetOpenFileName();
        if (path.isEmpty()) {
            ui().beep();
            return;
        }
        openStep_ = QStringLiteral("check that file exists");
        if (!QFileInfo(path).isFile()) {
            ui().beep();
            MsgBox(QStringLiteral("The file does not exist\r\n\r\n") + path, QStringLiteral("File Open Error"),
                   Icon::Exclamation, Buttons::Ok);
            return;
        }
        M.CurrentDatFile = path;
        openStep_ = QStringLiteral("call fUpdateFilesList");
        // The path is listed before the load, so a file that the loader refuses still appears
        // among the recent files.
        fUpdateFilesList(M.CurrentDatFile);
        openStep_ = QStringLiteral("set up for newly opened file");
        openPath(path);
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("TLXMain"), QStringLiteral("mnuFileOpen_Click"), openStep_, M.CurrentDatFile, 0,
                    QString::fromUtf8(e.what()));
        // After an exception the model may be half filled. With this flag down, Save and Save As
        // refuse to write it.
        M.DatLoaded = false;
    }
}

void TLXMain::openPath(const QString& path) {
    M.CurrentDatFile = path;
    M.FromDownload = false;
    // Must come before FileLoad, because it clears the settings model; in the other order it would
    // wipe what was just loaded. The path reaches the loader through M.CurrentDatFile, set above.
    fUnloadForms();
    FileLoad();
    if (M.DatLoaded) ShowLoadedFile();
    // A refused load leaves the windows unloaded, the caption as it was and the strip disabled.
}

void TLXMain::mnuFilesListClick(int index) {
    if (fCheckUnapplied() != 0) return;
    if (!askUnsaved(QStringLiteral("Do you want to save the current .DAT file before opening a different .DAT file?")))
        return;
    QAction* item = mnuFilesList(index);
    if (!item || index < 1) return;
    const QString path = item->data().toString();
    // A missing file stays in the list, and the open file and its windows are left as they are.
    if (!QFileInfo(path).isFile()) {
        ui().beep();
        MsgBox(QStringLiteral("The file does not exist on this computer"), QStringLiteral("File Open Error"),
               Icon::Exclamation, Buttons::Ok);
        return;
    }
    // No call to fUpdateFilesList is needed: the file is listed already, and listed files keep
    // their place.
    openPath(path);
}

void TLXMain::mnuFileSave() {
    if (fCheckUnapplied() != 0) return;
    if (refuseWithoutFile()) return;
    FileWrite();  // sets FileSaved only when the file was written
}

void TLXMain::mnuFileSaveAs() {
    if (fCheckUnapplied() != 0) return;
    if (refuseWithoutFile()) return;
    const QString path = fGetSaveFileName();
    if (path.isEmpty()) {
        MsgBox(QStringLiteral("A SaveAs file was not selected\r\n\r\nThe data was NOT saved"),
               QStringLiteral("Save As Cancelled"), Icon::Exclamation, Buttons::Ok);
        return;
    }
    // Yes replaces the file that is there: Enter keeps it.
    if (QFileInfo::exists(path) &&
        ui().messageWithDefault(QStringLiteral("File Already Exists! Are you sure you want to overwrite?"),
                                QStringLiteral("Save Database"), Icon::Exclamation, Buttons::YesNo,
                                Answer::No) != Answer::Yes)
        return;
    // FileWrite takes no path, so the new one has to be in the model before the call; a result
    // other than 0 means failure and puts the old path back. Caption, recent files and the stored
    // setting change only after success.
    const QString previous = M.CurrentDatFile;
    M.CurrentDatFile = path;
    if (FileWrite() != 0) {
        // The file that is open stays the one that was open.
        M.CurrentDatFile = previous;
        return;
    }
    fUpdateFilesList(M.CurrentDatFile);
    setCaption(fGetCaption());
    // load() reads this at the next start, for the recent-files list and as the open dialog's
    // starting path.
    WriteSetting(kMain, QStringLiteral("LastVQFile"), M.CurrentDatFile, TlxIniPath());
}

void TLXMain::mnuErrorLog() { ui().showFile(M.ErrorLogFile); }

// Everything that has to happen before the program may end, shared by the Exit command and the
// window's close button. False means that the user stays; nothing has been closed or stored by
// then.
bool TLXMain::runExit() {
    if (fCheckUnapplied() != 0) return false;
    if (!M.FileSaved) {
        Answer a = MsgBox(QStringLiteral("You have not saved your new settings. All changes will be lost unless you do. "
                                         "Do you want to save the database file before exiting?"),
                          QStringLiteral("Save Database"), Icon::None, Buttons::YesNoCancel);
        if (a == Answer::Cancel) return false;
        if (a == Answer::Yes) mnuFileSaveAs();
    }
    // Reached only when no question can stop the exit any more, so a cancelled exit leaves the
    // port open.
    if (MSComm2().isOpen()) MSComm2().close();
    SaveWindowGeometry(this, kMain);
    return true;
}

void TLXMain::finishExit() {
    // Set before anything is told of the exit, so a close event that follows is accepted without
    // asking the user again.
    exiting_ = true;
    emit exited();
    if (endProgram) endProgram();
}

void TLXMain::mnuFileExit() {
    if (!runExit()) return;
    finishExit();
    close();
}

// The conditions run from left to right and stop at the first that refuses. A link operation
// refuses silently, before any message box; unapplied changes show their warning once, because
// runExit with its own guard is then not reached.
void TLXMain::closeEvent(QCloseEvent* event) {
    if (exiting_) {
        event->accept();
        return;
    }
    // A link operation's handler is still running: nothing may go away under it.
    if (LinkBusy::active() || fCheckUnapplied() != 0 || !runExit()) {
        event->ignore();
        return;
    }
    finishExit();
    event->accept();
}

// ---- link settings ----

void TLXMain::CheckComPort() { tlx::CheckComPort(); }

// setChecked does not raise triggered, so clearing or setting ticks here never runs the port
// handlers.
void TLXMain::fClearSerialPortChecks() {
    for (int i = 1; i <= 8; ++i) comItems_[i]->setChecked(false);
}

void TLXMain::fClearDTMFPortChecks() {
    for (int i = 1; i <= 8; ++i) pttItems_[i]->setChecked(false);
}

void TLXMain::mnuCom(int n) {
    SelectCablePort(n);
    fClearSerialPortChecks();
    // Clicking a checkable item flips its tick before the handler runs, so choosing the port
    // already in use would leave it without a tick if this were not set again.
    comItems_[n]->setChecked(true);
    // Cable and PTT choices exclude each other in the menu: choosing a cable port removes the
    // ticks of the PTT port and of both PTT lines.
    items_.value(QStringLiteral("mnuUseDTMFDTR"))->setChecked(false);
    items_.value(QStringLiteral("mnuUseDTMFRTS"))->setChecked(false);
    fClearDTMFPortChecks();
}

void TLXMain::mnuDTMFCom(int n) {
    SelectPttPort(n);
    fClearDTMFPortChecks();
    pttItems_[n]->setChecked(true);
    // Only the cable ticks go. The RTS or DTR tick stays, since port and line are two halves of
    // the PTT choice.
    fClearSerialPortChecks();
}

void TLXMain::mnuUseDTMFDTR() {
    SelectPttLine(1);
    fClearSerialPortChecks();
    items_.value(QStringLiteral("mnuUseDTMFDTR"))->setChecked(true);
    items_.value(QStringLiteral("mnuUseDTMFRTS"))->setChecked(false);
}

void TLXMain::mnuUseDTMFRTS() {
    SelectPttLine(2);
    fClearSerialPortChecks();
    items_.value(QStringLiteral("mnuUseDTMFRTS"))->setChecked(true);
    items_.value(QStringLiteral("mnuUseDTMFDTR"))->setChecked(false);
}

void TLXMain::mnuSerialDelay() { AskSerialDelay(); }
void TLXMain::mnuDTMFDelay() { AskInterdigitDelay(); }
void TLXMain::mnuConfigureTXDelay() { AskKeyUpDelay(); }

// ---- commands supplied by other parts of the program ----

void TLXMain::MnuTestPad() { RunShellCommand(ShellCommand::TestPad); }

void TLXMain::MnuManualData() {
    // The guard runs here, before the handler; the test pad, upload and download handlers are
    // started without it from this window.
    if (fCheckUnapplied() != 0) return;
    RunShellCommand(ShellCommand::ManualData);
}

// The result is ignored in these commands: with no handler set, the click does nothing.
void TLXMain::mnuVQ450Upload() { RunShellCommand(ShellCommand::Upload); }
void TLXMain::mnuVQ450Download() { RunShellCommand(ShellCommand::Download); }

void TLXMain::mnuAbout() {
    About dlg(this);
    // exec() returns when the dialog is closed, and the local object is destroyed right after.
    dlg.exec();
}

void TLXMain::mnuCompany() {
    Company dlg(this);
    dlg.exec();
}

void TLXMain::Toolbar1Click(int index) {
    switch (index) {
    case 1: mnuFileOpen(); break;
    case 2: mnuFileSave(); break;
    case 7: mnuVQ450Upload(); break;
    default: break;  // separators and Help
    }
}

// While a text box has the focus it keeps Ctrl+A and Ctrl+X (select all, cut); elsewhere they are
// the menu's Save As and Exit.
bool TLXMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* ke = static_cast<QKeyEvent*>(event);
        // The keypad flag is masked out, and what remains must be Ctrl alone: Ctrl+Shift+A does
        // not match and takes the normal path.
        const auto mods = ke->modifiers() & ~Qt::KeypadModifier;
        if (mods == Qt::ControlModifier && (ke->key() == Qt::Key_A || ke->key() == Qt::Key_X) &&
            IsTextBox(QApplication::focusWidget())) {
            // Qt sends this event before it tries a shortcut. Accepting it makes the key arrive as
            // an ordinary key press, so the text box handles it and the menu action does not fire.
            // Without this, Ctrl+X in a field would start Exit instead of cutting text.
            event->accept();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace tlx
