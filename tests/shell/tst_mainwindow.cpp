// The main window's start-up, services, tab strip guard, hooks and busy guard.
#include "ShellFixture.h"
#include "shell/FeatureWindows.h"
#include "shell/InfoWindows.h"
#include "shell/Startup.h"
#include "link/Link.h"
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>

using namespace tlx;
using namespace tlx::test;

// Drives the main window through its menu items, toolbar buttons, tab strip and timers, then reads
// back the window, the shared model M and the messages the fixture recorded. Except for the About
// case, every case builds a ShellEnv first and writes any ini file it needs before making the
// window, because the window reads its settings while it starts. Cases about feature windows then
// call showLoaded, which marks the model as loaded and fills the tabs without reading a file. The
// edit states in M hold -1 when nothing is unapplied, and the guard cases set other values to make
// it refuse. M lives outside the window and outlasts it, so its counters go on after the window is
// gone.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void startWithoutIni();
    void startWithGarbage();
    void startWithStoredGeometryAndPorts();
    void startWithLastFile();
    void versionStrings();
    void captionAt40And41Characters();
    void recentListLimitAndRepeats();
    void guardRefusesTabChangeAndPutsTabBack();
    void guardMessagesOfEveryTab();
    void guardRefusesCommands();
    void unloadAndShowForms();
    void registeredWindowReplacesPlaceholder();
    void commandHooks();
    void linkBusyDisablesMenusToolbarAndTabs();
    void textBoxKeepsCtrlAAndCtrlX();
    void serialTimersCountTicks();
    void splashOpensMainWindow();
    void aboutWindow();
};

// With no ini file written, every value checked here is a default. Two fields of M are set wrong
// before the window is made, so the checks prove that the start assigns them and does not just
// find them right.
void MainWindowTest::startWithoutIni() {
    ShellEnv env;
    M.TimersUnapplied = 5;  // left over: the load must clear it
    M.FileSaved = false;
    auto w = env.makeMain();
    // At 15 twips to the pixel, 12372 gives 824.8 and 6228 gives 415.2, and the nearest whole
    // pixels are 825 and 415.
    QCOMPARE(w->size(), QSize(825, 415));  // 12372 by 6228 twips
    QCOMPARE(w->windowTitle(), QString("5.20"));
    QVERIFY(!w->SSTab1()->isEnabled());
    // QCOMPARE needs both sides to have the same type, hence the int16_t around the plain -1 here
    // and in the later checks.
    QCOMPARE(M.TimersUnapplied, int16_t(-1));
    QCOMPARE(M.PortSwitchesUnapplied, int16_t(-1));
    QVERIFY(M.FileSaved);
    QVERIFY(!M.DatLoaded);
    QCOMPARE(M.ComPort, int16_t(0));
    QCOMPARE(M.InterdigitDelay, 0);
    // The port items are numbered from 1, so port 0 means none chosen and leaves all eight without
    // a tick.
    for (int n = 1; n <= 8; ++n) {
        QVERIFY(!w->mnuComItem(n)->isChecked());
        QVERIFY(!w->mnuDTMFComItem(n)->isChecked());
    }
    QVERIFY(!w->mnuFilesList(0)->isVisible());
    QCOMPARE(w->filesListUBound(), 0);
    QVERIFY(env.ui.messages().isEmpty());
    // The guard works from the start: nothing unapplied, so Open goes on to its dialog.
    w->mnuFileOpen();
    QCOMPARE(countKind(env.ui.shown, "open"), 1);
}

// Feeds one unusable or odd value to each setting. A bad value must fall back by itself, without a
// message that stops the start or an effect on the settings read after it.
void MainWindowTest::startWithGarbage() {
    ShellEnv env;
    env.writeFile(env.iniPath(),
                  "[Main]\r\nWindow Width=abc\r\nWindow Height=\r\nWindow Top=1e999\r\nWindow Left=12x\r\n"
                  "Window State=7\r\nComPort=3.5\r\nDTMFComPort=12\r\nSerialDelay=  2.5ms\r\nDTMFDelay=-5\r\n"
                  "TxTemp=99999999999\r\nWhichSend=abc\r\n");
    auto w = env.makeMain();
    // "abc" and an empty value both count as no size at all, so width and height each take the
    // same defaults as a start without an ini file.
    QCOMPARE(w->size(), QSize(825, 415));
    // 7 is no window state that can be restored, so the window comes up normal. The stored value 2
    // in the next case does maximize it.
    QCOMPARE(w->windowState(), Qt::WindowNoState);
    // A half goes to the even neighbour, so 3.5 becomes 4 while 2.5 below becomes 2. Rounding
    // halves upward would pass here but give 3 there.
    QCOMPARE(M.ComPort, int16_t(4));        // 3.5 to the even neighbour
    QVERIFY(w->mnuComItem(4)->isChecked());
    QCOMPARE(M.DTMFComPort, int16_t(0));    // 12 is no port
    for (int n = 1; n <= 8; ++n) QVERIFY(!w->mnuDTMFComItem(n)->isChecked());
    // The text is "  2.5ms": the leading blanks and the trailing letters are ignored, and the
    // number in between is then rounded.
    QCOMPARE(M.SerialDelay, 2);             // 2.5 to the even neighbour
    QCOMPARE(M.InterdigitDelay, 0);         // a negative wait would never end
    // 99999999999 is above 2147483647, the largest 32-bit value. The result has to be 0, not a
    // wrapped or clamped number.
    QCOMPARE(M.TxTemp, 0);                  // beyond the 32-bit range
    QCOMPARE(M.WhichSend, int16_t(0));
    QVERIFY(!w->menuItem("mnuUseDTMFDTR")->isChecked());
    QVERIFY(!w->menuItem("mnuUseDTMFRTS")->isChecked());
    // Every later step still ran.
    QCOMPARE(M.TimersUnapplied, int16_t(-1));
    QVERIFY(M.FileSaved);
    QVERIFY(!w->SSTab1()->isEnabled());
}

// The counterpart of the garbage case: valid values must reach the window and M unchanged, apart
// from the conversion of twips to pixels.
void MainWindowTest::startWithStoredGeometryAndPorts() {
    ShellEnv env;
    env.writeFile(env.iniPath(),
                  "[Main]\r\nWindow Width=9000\r\nWindow Height=6000\r\nWindow Top=1500\r\nWindow Left=750\r\n"
                  "Window State=2\r\nDTMFDelay=70\r\nTxTemp=300\r\nWhichSend=1\r\nComPort=0\r\nDTMFComPort=5\r\n"
                  "SerialDelay=1\r\n");
    auto w = env.makeMain();
    // 9000 / 15 = 600 and 6000 / 15 = 400. The position below follows the same way: Left 750 gives
    // x = 50 and Top 1500 gives y = 100.
    QCOMPARE(w->size(), QSize(600, 400));
    QCOMPARE(w->pos(), QPoint(50, 100));
    QCOMPARE(w->windowState(), Qt::WindowMaximized);
    QCOMPARE(M.InterdigitDelay, 70);
    QCOMPARE(M.TxTemp, 300);
    QCOMPARE(M.WhichSend, int16_t(1));
    QCOMPARE(M.DTMFComPort, int16_t(5));
    QCOMPARE(M.SerialDelay, 1);
    QVERIFY(w->mnuDTMFComItem(5)->isChecked());
    // The line items carry no tick at start, whatever WhichSend holds.
    QVERIFY(!w->menuItem("mnuUseDTMFDTR")->isChecked());
}

// Starts twice with the same ini file, first with a last file that exists and then with one that
// does not. A missing file stays out of the recent list but is still remembered as the proposal
// for the open dialog.
void MainWindowTest::startWithLastFile() {
    ShellEnv env;
    const QString existing = env.makeDat("last.dat");
    env.writeFile(env.iniPath(), ("[Main]\r\nLastVQFile=" + existing + "\r\n").toLocal8Bit());
    {
        // The inner block destroys this window before the setting is rewritten, so the second
        // start does not overlap the first.
        auto w = env.makeMain();
        QCOMPARE(w->recentFiles(), QStringList{existing});
        // Item 0 is the line above the recent entries, which themselves start at item 1. It shows
        // only while there is an entry below it.
        QVERIFY(w->mnuFilesList(0)->isVisible());
        // A plain line: a caption on a separator is drawn beside it.
        QVERIFY(w->mnuFilesList(0)->isSeparator());
        QVERIFY(w->mnuFilesList(0)->text().isEmpty());
    }
    const QString gone = env.path("gone.dat");
    // Only the setting is written. No file is created at this path, which is what makes it a
    // missing one.
    WriteSetting("Main", "LastVQFile", gone, env.iniPath());
    auto w = env.makeMain();
    QVERIFY(w->recentFiles().isEmpty());
    QVERIFY(!w->mnuFilesList(0)->isVisible());
    // The open dialog still proposes it.
    w->mnuFileOpen();
    QCOMPARE(env.ui.shown.first().kind, QString("open"));
    QCOMPARE(env.ui.shown.first().initialPath, gone);
    QCOMPARE(env.ui.shown.first().title, QString("Open Controller Database File"));
}

void MainWindowTest::versionStrings() {
    ShellEnv env;
    // The version strings are set by the start-up step alone, so no window is made here.
    StartupInit();
    QCOMPARE(M.TLXVersion, QString("5.20"));
    QCOMPARE(M.FirmwarePrefix, QString("52"));
    QCOMPARE(VersionLabel(), QString("Version 5.2.0"));
}

// The full path appears up to 40 characters; from 41 on only the file name does. The two sides of
// that limit are tested with paths one character apart.
void MainWindowTest::captionAt40And41Characters() {
    ShellEnv env;
    auto w = env.makeMain();
    // 5 characters of folder, 31 letters and 4 of suffix make exactly 40.
    const QString forty = "/srv/" + QString(31, 'a') + ".dat";
    QCOMPARE(forty.size(), 40);
    M.CurrentDatFile = forty;
    QCOMPARE(w->fGetCaption(), "TLX Programmer  5.20  " + forty);
    // 7 + 30 + 4 = 41, one too many, so the folder part "/srv/b/" is dropped from the caption.
    const QString fortyOne = "/srv/b/" + QString(30, 'c') + ".dat";
    QCOMPARE(fortyOne.size(), 41);
    M.CurrentDatFile = fortyOne;
    QCOMPARE(w->fGetCaption(), "TLX Programmer  5.20  " + QString(30, 'c') + ".dat");
    // Backslashes must count as folder separators on every platform, since a path can come in
    // Windows form. A search for "/" alone would find no folder to cut off here.
    const QString windowsPath = "C:\\Users\\owner\\Documents\\repeate\\site.dat";
    QCOMPARE(windowsPath.size(), 41);
    M.CurrentDatFile = windowsPath;
    QCOMPARE(w->fGetCaption(), QString("TLX Programmer  5.20  site.dat"));
    M.CurrentDatFile.clear();
    // Without a file the caption keeps its two trailing blanks, because the path is simply
    // appended as empty text.
    QCOMPARE(w->fGetCaption(), QString("TLX Programmer  5.20  "));
}

void MainWindowTest::recentListLimitAndRepeats() {
    ShellEnv env;
    auto w = env.makeMain();
    // A path of blanks only is ignored: the list stays empty and the separator hidden, and the
    // result is 0 just as for an accepted path.
    QCOMPARE(w->fUpdateFilesList("   "), int16_t(0));
    QCOMPARE(w->filesListUBound(), 0);
    QVERIFY(!w->mnuFilesList(0)->isVisible());
    for (const char* f : {"/d/1.dat", "/d/2.dat", "/d/3.dat", "/d/4.dat", "/d/5.dat"})
        QCOMPARE(w->fUpdateFilesList(f), int16_t(0));
    // Newest first, at most four: the fifth path pushes out "/d/1.dat". The upper bound is then 4,
    // as the entries take items 1 to 4 and the separator is item 0.
    QCOMPARE(w->recentFiles(), (QStringList{"/d/5.dat", "/d/4.dat", "/d/3.dat", "/d/2.dat"}));
    QCOMPARE(w->filesListUBound(), 4);
    QVERIFY(w->mnuFilesList(0)->isVisible());
    w->fUpdateFilesList("/d/3.dat");  // listed already: keeps its place
    QCOMPARE(w->recentFiles(), (QStringList{"/d/5.dat", "/d/4.dat", "/d/3.dat", "/d/2.dat"}));
    w->fUpdateFilesList("/D/3.dat");  // another file: letter case counts
    // As a new entry it goes to the front, and the oldest, "/d/2.dat", falls off the end.
    QCOMPARE(w->recentFiles(), (QStringList{"/D/3.dat", "/d/5.dat", "/d/4.dat", "/d/3.dat"}));
    // The menu shows a path with "&" as it is, not as an access key.
    w->fUpdateFilesList("/d/a&b.dat");
    // Qt draws "&&" as one "&". The doubling belongs to the menu text only, and recentFiles must
    // return the real path or the file could not be opened from it.
    QCOMPARE(w->mnuFilesList(1)->text(), QString("/d/a&&b.dat"));
    QCOMPARE(w->recentFiles().first(), QString("/d/a&b.dat"));
}

// Loads placeholders as a successful load would.
static void showLoaded(TLXMain& w) {
    // Nothing is read from disk: this flag takes the place of the loader, and ShowLoadedFile then
    // creates the feature windows and enables the strip.
    M.DatLoaded = true;
    w.ShowLoadedFile();
}

// A refused change must leave everything as it was: one message, the old tab current, its window
// visible and the target window hidden. The same click has to succeed once the edit state is back
// at -1.
void MainWindowTest::guardRefusesTabChangeAndPutsTabBack() {
    ShellEnv env;
    auto w = env.makeMain();
    w->show();
    showLoaded(*w);
    TabStrip* tabs = w->SSTab1();
    QVERIFY(tabs->isEnabled());
    QCOMPARE(tabs->currentIndex(), 0);
    QWidget* timers = w->featureWindow(FeatureForm::Timers);
    QVERIFY(timers && timers->isVisible());

    // 0 already counts as unapplied. Only -1 means that nothing is pending, so a test for a value
    // other than zero would miss this case.
    M.TimersUnapplied = 0;  // a list or check box changed
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
    QCOMPARE(env.ui.messages().size(), 1);
    const Shown m = env.ui.messages().first();
    QCOMPARE(m.text, QString("You have unapplied Timer changes, you must either apply them or cancel them before "
                             "you can leave the form"));
    QCOMPARE(m.title, QString("Unapplied Timer Changes"));
    QCOMPARE(m.icon, Icon::Exclamation);
    QCOMPARE(m.buttons, Buttons::Ok);
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(w->CurrentTab(), 0);
    QVERIFY(timers->isVisible());
    QVERIFY(!w->featureWindow(FeatureForm::Scheduler)->isVisible());

    // The keyboard goes through the same guard.
    tabs->setFocus();
    QTest::keyClick(tabs, Qt::Key_Right);
    QCOMPARE(env.ui.messages().size(), 2);
    // The strip is back on tab 0 after the refusal, so a second attempt starts from the same place
    // and brings exactly one more message.
    QCOMPARE(tabs->currentIndex(), 0);

    M.TimersUnapplied = -1;
    env.ui.clear();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
    QVERIFY(env.ui.messages().isEmpty());
    QCOMPARE(w->CurrentTab(), 3);
    QVERIFY(w->featureWindow(FeatureForm::Scheduler)->isVisible());
    QVERIFY(!timers->isVisible());
}

// Walks the strip from tab 0 to 10. Each tab must be guarded by its own edit state and name itself
// in the message; the word in the message often differs from the tab's caption, so the two are
// listed separately.
void MainWindowTest::guardMessagesOfEveryTab() {
    ShellEnv env;
    auto w = env.makeMain();
    showLoaded(*w);
    // Tab, edit state, the guard's word.
    const struct { int tab; int16_t Model::*state; const char* x; } rows[] = {
        {0, &Model::TimersUnapplied, "Timer"},
        {1, &Model::CourtesyUnapplied, "Courtesy Tone"},
        {2, &Model::MacrosUnapplied, "Macro"},
        {3, &Model::SchedulerUnapplied, "Scheduler"},
        {4, &Model::AnalogUnapplied, "Analog"},
        {5, &Model::IDUnapplied, "ID"},
        {6, &Model::MessageMacrosUnapplied, "Messages"},
        {7, &Model::DTMFUnapplied, "DTMF"},
        {8, &Model::AlarmsRemoteUnapplied, "Alarm/Remote Base"},
        {9, &Model::SpecialCodesUnapplied, "Special Codes/Autopatch"},
        {10, &Model::PortSwitchesUnapplied, "Port Switch"},
    };
    const QStringList captions = {"Timers", "Courtesy Tones", "Macros", "Scheduler/Clock", "Analog", "IDs",
                                  "Messages", "DTMF", "Logic Alarms/R Base", "Special Codes/Autopatch",
                                  "Port Switches"};
    QCOMPARE(w->SSTab1()->count(), 11);
    for (const auto& r : rows) {
        QCOMPARE(w->SSTab1()->tabText(r.tab), captions[r.tab]);
        // This change must be let through, which works because the preceding row put its state
        // back to -1.
        w->SSTab1()->setCurrentIndex(r.tab);
        QCOMPARE(w->CurrentTab(), r.tab);
        // r.state is a pointer to a member of Model, so this writes the edit state that belongs to
        // the row's tab.
        M.*r.state = 3;
        env.ui.clear();
        // The last tab has no right-hand neighbour, so row 10 tries tab 0; row 3, for example,
        // tries tab 4.
        const int other = r.tab == 10 ? 0 : r.tab + 1;
        w->SSTab1()->setCurrentIndex(other);
        QCOMPARE(w->SSTab1()->currentIndex(), r.tab);
        QCOMPARE(env.ui.messages().size(), 1);
        QCOMPARE(env.ui.messages()[0].title, QString("Unapplied %1 Changes").arg(r.x));
        QCOMPARE(env.ui.messages()[0].text,
                 QString("You have unapplied %1 changes, you must either apply them or cancel them before you can "
                         "leave the form").arg(r.x));
        // Without this the guard would also refuse the next row's move to its own tab.
        M.*r.state = -1;
    }
}

// The guard also stands before commands that leave the form. Five of the six calls below are
// refused with one message each, and the refused ones open no dialog and reach no handler.
void MainWindowTest::guardRefusesCommands() {
    ShellEnv env;
    const QString file = env.makeDat("a.dat");
    auto w = env.makeMain();
    int manual = 0, pad = 0;
    SetCommandHandler(ShellCommand::ManualData, [&] { ++manual; });
    SetCommandHandler(ShellCommand::TestPad, [&] { ++pad; });
    showLoaded(*w);
    M.TimersUnapplied = 2;
    M.CurrentDatFile = file;
    // Read back at the end: a refused Save or Exit must not mark the file as saved.
    M.FileSaved = false;
    w->mnuFileOpen();
    w->mnuFileSave();
    w->mnuFileSaveAs();
    w->mnuFileExit();
    w->MnuManualData();
    w->MnuTestPad();  // the pad has no guard
    QCOMPARE(env.ui.messages().size(), 5);
    for (const Shown& s : env.ui.messages()) QCOMPARE(s.title, QString("Unapplied Timer Changes"));
    QCOMPARE(countKind(env.ui.shown, "open") + countKind(env.ui.shown, "save"), 0);
    QCOMPARE(manual, 0);
    QCOMPARE(pad, 1);
    QVERIFY(!M.FileSaved);
}

// Covers the life of the feature windows: created inside the scroll area of the main window, then
// really destroyed on unload together with the loaded data.
void MainWindowTest::unloadAndShowForms() {
    ShellEnv env;
    auto w = env.makeMain();
    showLoaded(*w);
    for (const auto& row : FeatureWindowTable()) {
        QWidget* fw = w->featureWindow(row.form);
        QVERIFY(fw);
        QCOMPARE(fw->objectName(), QString::fromLatin1(row.name));
        QCOMPARE(fw->window(), static_cast<QWidget*>(w.get()));
        QVERIFY(w->workspaceScroller()->isAncestorOf(fw));
    }
    // A QPointer turns null when its object is deleted, so the check after the unload tells a
    // destroyed window from one that is merely hidden.
    QPointer<QWidget> timers = w->featureWindow(FeatureForm::Timers);
    M.HangTime[1] = "40";
    w->fUnloadForms();
    QVERIFY(!timers);
    for (const auto& row : FeatureWindowTable()) QVERIFY(!w->featureWindow(row.form));
    // Unloading empties the model too, so values of the old file cannot show up in the next one.
    QVERIFY(M.HangTime[1].isEmpty());
    QVERIFY(!M.DatLoaded);
    QVERIFY(!w->SSTab1()->isEnabled());
    w->fUnloadForms();  // nothing loaded: nothing happens
}

void MainWindowTest::registeredWindowReplacesPlaceholder() {
    ShellEnv env;
    int created = 0;
    // The factory is registered before the window exists and runs when the forms are shown, once
    // for the one load. Forms without a factory, such as Timers, still get a placeholder.
    RegisterFeatureWindow(FeatureForm::DTMF, [&](QWidget* parent) {
        ++created;
        M.DTMFUnapplied = -1;
        auto* l = new QLabel("real DTMF window", parent);
        l->setObjectName("DTMF");
        return l;
    });
    auto w = env.makeMain();
    showLoaded(*w);
    QCOMPARE(created, 1);
    QVERIFY(qobject_cast<QLabel*>(w->featureWindow(FeatureForm::DTMF)));
    QVERIFY(qobject_cast<PlaceholderWindow*>(w->featureWindow(FeatureForm::Timers)));
    // The factory refers to the local counter, so it is replaced by a null one before that counter
    // goes out of scope.
    RegisterFeatureWindow(FeatureForm::DTMF, nullptr);
}

// Commands reach their features through registered handlers. An item whose handler is missing must
// be harmless, and handlers may be registered after the window was made.
void MainWindowTest::commandHooks() {
    ShellEnv env;
    auto w = env.makeMain();
    // Nothing registered: the items do nothing.
    w->menuItem("mnuVQ450Upload")->trigger();
    w->menuItem("mnuVQ450Download")->trigger();
    w->toolbarButton(7)->trigger();
    QVERIFY(env.ui.shown.isEmpty());

    int upload = 0, download = 0;
    SetCommandHandler(ShellCommand::Upload, [&] { ++upload; });
    SetCommandHandler(ShellCommand::Download, [&] { ++download; });
    w->menuItem("mnuVQ450Upload")->trigger();
    w->toolbarButton(7)->trigger();
    w->menuItem("mnuVQ450Download")->trigger();
    // The menu item and toolbar button 7 share one handler, so two triggers count 2, while
    // Download has the menu item alone.
    QCOMPARE(upload, 2);
    QCOMPARE(download, 1);
    // The window offers itself as the services object. The cast gives both sides one pointer type
    // and adjusts the address if that base is not at the start of the object.
    QCOMPARE(mainServices(), static_cast<MainServices*>(w.get()));

    // Button 11 ("Help") does nothing; buttons 1 and 2 are Open and Save.
    w->toolbarButton(11)->trigger();
    QVERIFY(env.ui.shown.isEmpty());
    w->toolbarButton(1)->trigger();
    QCOMPARE(countKind(env.ui.shown, "open"), 1);
    QCOMPARE(w->toolbarButton(7)->toolTip(), QString("Communicate with controller"));
}

// A LinkBusy object locks the window for as long as it lives. The locks nest, so only the end of
// the outermost one may release the window.
void MainWindowTest::linkBusyDisablesMenusToolbarAndTabs() {
    ShellEnv env;
    auto w = env.makeMain();
    w->show();
    showLoaded(*w);
    w->fUpdateFilesList("/d/x.dat");
    {
        LinkBusy outer;
        {
            LinkBusy inner;
            QVERIFY(LinkBusy::active());
        }
        // The inner object is gone by now, yet the lock must hold because the outer one still
        // lives.
        QVERIFY(LinkBusy::active());
        // Single items are checked besides the menu bar, since in Qt an action that is itself
        // disabled does not respond to its shortcut either.
        QVERIFY(!w->menuItem("mnuFileOpen")->isEnabled());
        QVERIFY(!w->menuItem("mnuVQ450Download")->isEnabled());
        QVERIFY(!w->mnuFilesList(1)->isEnabled());
        QVERIFY(!w->menuBar()->isEnabled());
        QVERIFY(!w->Toolbar1()->isEnabled());
        QVERIFY(!w->SSTab1()->isEnabled());
        w->fUpdateFilesList("/d/y.dat");  // an item made meanwhile is disabled too
        // The second path makes the list grow to item 2, which has to take on the locked state
        // when it is created. It becomes usable with the others once the lock ends.
        QVERIFY(!w->mnuFilesList(2)->isEnabled());
        // The window cannot go away under a running handler.
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
    }
    QVERIFY(!LinkBusy::active());
    QVERIFY(w->menuItem("mnuFileOpen")->isEnabled());
    QVERIFY(w->mnuFilesList(2)->isEnabled());
    QVERIFY(w->Toolbar1()->isEnabled());
    QVERIFY(w->SSTab1()->isEnabled());

    // Before a file is loaded the strip stays disabled after the operation.
    w->fUnloadForms();
    { LinkBusy busy; }
    // Releasing the lock restores what the loaded state allows and does not simply enable
    // everything. With no file loaded the strip has to remain off.
    QVERIFY(!w->SSTab1()->isEnabled());
}

// Ctrl+A and Ctrl+X are menu shortcuts as well as editing keys. Inside a text box the editing
// meaning must win, or cutting text would end the program.
void MainWindowTest::textBoxKeepsCtrlAAndCtrlX() {
    ShellEnv env;
    auto w = env.makeMain();
    bool exited = false;
    connect(w.get(), &TLXMain::exited, [&] { exited = true; });
    auto* edit = new QLineEdit("abc", w.get());
    w->statusBar()->addWidget(edit);
    w->show();
    // Keyboard focus takes effect only in an active window, so the test waits for activation
    // before it sends keys.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    edit->setFocus();
    // Qt offers a key to the widget first, as a shortcut override, and a line edit that accepts it
    // keeps the menu shortcut from firing.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(edit->selectedText(), QString("abc"));
    // This cuts the selection made by Ctrl+A just before; the empty text proves that both keys
    // reached the box.
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(edit->text(), QString());
    QVERIFY(env.ui.shown.isEmpty());
    QVERIFY(!exited);

    // Elsewhere they are Save As and Exit.
    w->Toolbar1()->setFocus();
    w->SSTab1()->setFocusPolicy(Qt::StrongFocus);
    w->SSTab1()->setFocus();
    QTest::keyClick(w->SSTab1(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(env.ui.messages().size(), 1);  // Save As refused: no file loaded
    QTest::keyClick(w->SSTab1(), Qt::Key_X, Qt::ControlModifier);
    QVERIFY(exited);
}

// Ticks are whole seconds of the runtime's clock, which the test moves by hand, so the counts do
// not depend on the speed of the machine.
void MainWindowTest::serialTimersCountTicks() {
    ShellEnv env;
    auto w = env.makeMain();
    QCOMPARE(w->TLXMainSerialTimer()->interval(), 1000);
    QCOMPARE(w->TLXMainSerialTimer2()->interval(), 1000);
    QVERIFY(!SerialTimerEnabled(1));
    QVERIFY(!w->TLXMainSerialTimer()->isActive());
    M.SerialTicks = 0;
    M.SerialTicks2 = 0;

    // The link polls while it waits: the seconds of the runtime's clock count.
    EnableSerialTimer(1, true);
    QVERIFY(w->TLXMainSerialTimer()->isActive());
    env.runtime.ms += 2999;
    PollSerialTimers();
    // 2999 ms contain two full seconds. The remaining 999 ms are not lost: one more millisecond
    // below completes the third.
    QCOMPARE(M.SerialTicks, int16_t(2));
    QCOMPARE(M.SerialTicks2, int16_t(0));

    // Between the link's polls the window's own timer delivers the ticks (made fast here).
    w->TLXMainSerialTimer()->setInterval(1);
    env.runtime.ms += 1;
    QTRY_COMPARE(M.SerialTicks, int16_t(3));
    EnableSerialTimer(1, false);
    QVERIFY(!w->TLXMainSerialTimer()->isActive());
    env.runtime.ms += 5000;
    PollSerialTimers();
    QCOMPARE(M.SerialTicks, int16_t(3));

    EnableSerialTimer(2, true);
    // The 5000 ms that passed before this timer was enabled do not count; only the second after it
    // gives a tick.
    env.runtime.ms += 1000;
    PollSerialTimers();
    QCOMPARE(M.SerialTicks2, int16_t(1));
    EnableSerialTimer(2, false);

    // Without the main window the link counts by itself again.
    w.reset();
    EnableSerialTimer(1, true);
    env.runtime.ms += 1000;
    PollSerialTimers();
    // The count goes on from 3, since it is kept in M and not in the destroyed window.
    QCOMPARE(M.SerialTicks, int16_t(4));
    EnableSerialTimer(1, false);
}

// The splash makes the main window when its timer runs out. Escape must not close it early, and it
// hides itself and stops the timer once the main window is up.
void MainWindowTest::splashOpensMainWindow() {
    ShellEnv env;
    Splash splash;
    splash.show();
    QCOMPARE(splash.lblVersion->text(), QString("Version 5.2.0"));
    QCOMPARE(splash.lblProductName->text(), QString("TLX"));
    QCOMPARE(splash.Timer1()->interval(), 2000);
    QVERIFY(splash.Timer1()->isActive());
    QVERIFY(!splash.mainWindow());
    QTest::keyClick(&splash, Qt::Key_Escape);
    QVERIFY(splash.isVisible());
    // Shortens the wait of two seconds; the restart makes the new interval apply from now on.
    splash.Timer1()->setInterval(1);
    splash.Timer1()->start();
    QTRY_VERIFY(splash.mainWindow());
    // The test takes ownership here. Being declared after the splash, the pointer deletes the main
    // window first.
    std::unique_ptr<TLXMain> main(splash.mainWindow());
    // Replaces the step that ends the program, so closing the window cannot stop the test run.
    main->endProgram = [] {};
    // With delete-on-close left on, Qt could delete the window on closing and the unique_ptr would
    // then delete it a second time.
    main->setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY(main->isVisible());
    QCOMPARE(main->windowTitle(), QString("5.20"));  // its load ran before it was shown
    QVERIFY(!splash.isVisible());
    QVERIFY(!splash.Timer1()->isActive());
}

void MainWindowTest::aboutWindow() {
    About about;
    QCOMPARE(about.windowTitle(), QString("About VQ Programmer"));
    QCOMPARE(about.lblVersion->text(), QString("Version 5.2.0"));
    QCOMPARE(about.lblProductName->text(), QString("TLX VQ450 Programmer"));
    Company company;
    QCOMPARE(company.windowTitle(), QString("Company Information"));
}

// Supplies main with a QApplication and runs the private slots in the order they are declared. The
// moc file is included below because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
