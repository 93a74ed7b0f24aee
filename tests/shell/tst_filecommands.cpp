// Open, recent files, Save, Save As, View Error Log, Exit and closing the main window.
#include "ShellFixture.h"
#include <QAction>
#include <QTabBar>

using namespace tlx;
using namespace tlx::test;

// Drives the main window's file commands through a scripted user interface and checks what each
// leaves in the global model M, in DAT files, in tlx.ini and in the record of dialogs shown. A
// test first builds a ShellEnv, whose constructor resets M and points TLX_HOME at a fresh folder,
// then makes the DAT files it needs, and creates the window after that. Answers are queued before
// the command that uses them, in the order the dialogs will ask. The record env.ui.shown is often
// cleared between steps, so its indexes count from the latest clear. Setting M.FileSaved or
// M.TimersUnapplied directly stands in for an edit made by the user.
class FileCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void openLoadsAndShowsWindows();
    void openCancelledOrMissing();
    void openShowsAccessCodesWhenLockIsTerminator();
    void openRefusedAtVersionLeavesStripDisabled();
    void openWithUnsavedChanges();
    void recentFile();
    void saveRefusedWithoutFile();
    void saveWritesOpenFile();
    void saveAsNewExistingCancelled();
    void saveAsFailureChangesNothing();
    void viewErrorLog();
    void exitAnswers();
    void exitWritesGeometry();
    void closingTheWindow();
};

namespace {
// A DAT file has the ini layout, so the settings reader serves here too. Note the argument order:
// the file comes first here and last in ReadSetting.
QString datValue(const QString& file, const QString& section, const QString& key) {
    return ReadSetting(section, key, file);
}
} // namespace

void FileCommandsTest::openLoadsAndShowsWindows() {
    ShellEnv env;
    // makeDat puts M back afterwards, so a 77 in M later on can only have come from the Open
    // command.
    const QString file = env.makeDat("site.dat", "77");
    auto w = env.makeMain();
    // Qt counts a child widget as visible only while its ancestors are shown, so the main window
    // is shown before isVisible is checked.
    w->show();
    env.ui.answerFile("  " + file + " ");  // trimmed
    w->mnuFileOpen();
    QVERIFY(M.DatLoaded);
    QCOMPARE(M.CurrentDatFile, file);
    QCOMPARE(M.HangTime[1], QString("77"));
    QVERIFY(!M.FromDownload);
    // A path of up to 40 characters appears whole in the caption, a longer one as the bare file
    // name. The temporary folder's length differs between machines, so the expected text is worked
    // out from file.size().
    QCOMPARE(w->windowTitle(), "TLX Programmer  5.20  " + (file.size() <= 40 ? file : QString("site.dat")));
    QVERIFY(w->SSTab1()->isEnabled());
    QCOMPARE(w->SSTab1()->currentIndex(), 0);
    QVERIFY(w->featureWindow(FeatureForm::Timers)->isVisible());
    QCOMPARE(w->recentFiles(), QStringList{file});
    // makeDat removed the tlx.ini that its own loading produced, so this entry was written by the
    // Open above.
    QCOMPARE(env.ini("LastVQFile"), file);
    QCOMPARE(env.ui.shown[0].title, QString("Open Controller Database File"));
    QCOMPARE(env.ui.shown[0].filter, QString("VQ450 Memory Files (*.dat)"));
}

void FileCommandsTest::openCancelledOrMissing() {
    ShellEnv env;
    const QString file = env.makeDat("site.dat");
    auto w = env.makeMain();
    env.ui.answerFile(file);
    w->mnuFileOpen();
    const QString caption = w->windowTitle();

    // No file answer is queued from here on, which the scripted dialog reports as a cancel.
    env.ui.clear();
    w->mnuFileOpen();  // cancelled
    // The open dialog and the beep, with no message box: a cancel is not reported as an error.
    QCOMPARE(env.ui.shown.size(), 2);
    QCOMPARE(env.ui.shown[1].kind, QString("beep"));
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(M.CurrentDatFile, file);
    QVERIFY(M.DatLoaded);
    // A following Save writes into the file that is still open.
    M.HangTime[1] = "66";
    // This works only because the cancelled Open left both CurrentDatFile and DatLoaded as they
    // were.
    w->mnuFileSave();
    QCOMPARE(datValue(file, "Timers", "HangTime(1)"), QString("66"));

    env.ui.clear();
    const QString missing = env.path("nothere.dat");
    env.ui.answerFile(missing);
    w->mnuFileOpen();
    // The open dialog, the beep and the error message, in that order.
    QCOMPARE(env.ui.shown.size(), 3);
    QCOMPARE(env.ui.shown[1].kind, QString("beep"));
    QCOMPARE(env.ui.shown[2].text, "The file does not exist\r\n\r\n" + missing);
    QCOMPARE(env.ui.shown[2].title, QString("File Open Error"));
    QCOMPARE(env.ui.shown[2].icon, Icon::Exclamation);
    // The missing path must not become the current file, or the next Save would create it.
    QCOMPARE(M.CurrentDatFile, file);
    QVERIFY(w->recentFiles() == QStringList{file});
}

// A file whose Lock value equals its own Terminator makes Open run the access codes command once
// the windows are ready.
void FileCommandsTest::openShowsAccessCodesWhenLockIsTerminator() {
    ShellEnv env;
    const QString file = env.makeDat("codes.dat");
    const QString terminator = datValue(file, "Unlock", "Terminator");
    // With an empty terminator the lock written next would be empty too, and the match would prove
    // nothing.
    QVERIFY(!terminator.isEmpty());
    WriteSetting("Unlock", "Lock", terminator, file);
    auto w = env.makeMain();
    w->show();
    int shown = 0;
    bool windowsThere = false;
    // The handler runs inside mnuFileOpen, so it notes the state at that moment; checks after the
    // return could not tell whether the windows came before or after the call. It captures locals
    // of this test, and the next ShellEnv replaces it with nullptr before another window is used.
    SetCommandHandler(ShellCommand::AccessCodes, [&] {
        ++shown;
        windowsThere = w->featureWindow(FeatureForm::SpecialCodes) && w->SSTab1()->isEnabled();
    });
    env.ui.answerFile(file);
    w->mnuFileOpen();
    QVERIFY(M.DatLoaded);
    QCOMPARE(shown, 1);
    QVERIFY(windowsThere);
    // The request must be down again after it was served, or it could fire for a later file as
    // well.
    QVERIFY(!M.ShowUnlockAfterLoad);
    QCOMPARE(w->SSTab1()->currentIndex(), 0);
    QVERIFY(w->featureWindow(FeatureForm::Timers)->isVisible());
}

void FileCommandsTest::openRefusedAtVersionLeavesStripDisabled() {
    ShellEnv env;
    const QString good = env.makeDat("good.dat");
    const QString other = env.path("other.dat");
    // 999 differs from the 528 that makeDat writes, which makes the loader ask its version
    // question.
    env.writeFile(other, "[Version]\r\nFirmwareVersion=999\r\n");
    auto w = env.makeMain();
    env.ui.answerFile(good);
    w->mnuFileOpen();
    const QString caption = w->windowTitle();
    QVERIFY(w->SSTab1()->isEnabled());

    env.ui.clear();
    env.ui.answerFile(other);
    env.ui.answer(Answer::No);  // the version question
    w->mnuFileOpen();
    // Refusing does not bring back the good file: the program ends up with no file loaded,
    // although one was open before.
    QVERIFY(!M.DatLoaded);
    QCOMPARE(env.ui.messages().first().title, QString("VERSION DIFFERENCE"));
    QCOMPARE(w->windowTitle(), caption);
    QVERIFY(!w->SSTab1()->isEnabled());
    // The form is gone and not just hidden, so featureWindow gives null.
    QVERIFY(!w->featureWindow(FeatureForm::Timers));
    // CurrentDatFile already names the refused file while the caption still shows the good one.
    // DatLoaded, not the path, therefore has to stop the Save below.
    QCOMPARE(M.CurrentDatFile, other);
    // Nothing to save now, so nothing is overwritten with an empty model.
    env.ui.clear();
    w->mnuFileSave();
    QCOMPARE(env.ui.messages().size(), 1);
    // Still 999, so the single message was a refusal and the file kept its content.
    QCOMPARE(datValue(other, "Version", "FirmwareVersion"), QString("999"));
}

void FileCommandsTest::openWithUnsavedChanges() {
    ShellEnv env;
    const QString a = env.makeDat("a.dat");
    const QString b = env.makeDat("b.dat");
    auto w = env.makeMain();
    env.ui.answerFile(a);
    w->mnuFileOpen();
    M.FileSaved = false;

    env.ui.clear();
    env.ui.answer(Answer::Cancel);
    w->mnuFileOpen();
    // Cancel ends the command at the question; the file dialog never opens.
    QCOMPARE(env.ui.shown.size(), 1);
    QCOMPARE(env.ui.shown[0].text, QString("You have not saved your current .DAT file changes.\r\n"
                                           "All changes will be lost unless you save the file.\r\n\r\n"
                                           "Do you want to save the current .DAT file before opening a different "
                                           ".DAT file?"));
    QCOMPARE(env.ui.shown[0].title, QString("UNSAVED CHANGES IN YOUR DAT FILE"));
    QCOMPARE(env.ui.shown[0].icon, Icon::Exclamation);
    QCOMPARE(env.ui.shown[0].buttons, Buttons::YesNoCancel);

    // Yes, then the Save As dialog cancelled: the open dialog comes all the same.
    env.ui.clear();
    // The queue follows the course of the command: Yes to the question, an empty name that cancels
    // Save As, then b for the open dialog.
    env.ui.answer(Answer::Yes);
    env.ui.answerFile("");
    env.ui.answerFile(b);
    w->mnuFileOpen();
    // Index 0 is the question, 1 the save dialog, 2 the notice that nothing was saved and 3 the
    // open dialog.
    QCOMPARE(env.ui.shown[1].kind, QString("save"));
    QCOMPARE(env.ui.shown[2].text, QString("A SaveAs file was not selected\r\n\r\nThe data was NOT saved"));
    QCOMPARE(env.ui.shown[2].title, QString("Save As Cancelled"));
    QCOMPARE(env.ui.shown[3].kind, QString("open"));
    QCOMPARE(M.CurrentDatFile, b);
    // Loading b replaces the unsaved data, so nothing is left to save.
    QVERIFY(M.FileSaved);

    // No: straight on to the dialog.
    M.FileSaved = false;
    env.ui.clear();
    env.ui.answer(Answer::No);
    w->mnuFileOpen();
    // The open dialog follows the question directly, with no save dialog between them. It has no
    // answer queued, as only the order matters here.
    QCOMPARE(env.ui.shown[1].kind, QString("open"));
}

void FileCommandsTest::recentFile() {
    ShellEnv env;
    const QString a = env.makeDat("a.dat", "11");
    const QString b = env.makeDat("b.dat", "22");
    auto w = env.makeMain();
    env.ui.answerFile(a);
    w->mnuFileOpen();
    env.ui.answerFile(b);
    w->mnuFileOpen();
    // The file opened last stands first.
    QCOMPARE(w->recentFiles(), (QStringList{b, a}));

    // Menu entries count from 1, so entry 2 is a, the second name in the list.
    w->mnuFilesList(2)->trigger();
    QCOMPARE(M.CurrentDatFile, a);
    QCOMPARE(M.HangTime[1], QString("11"));
    QVERIFY(w->SSTab1()->isEnabled());
    QCOMPARE(w->recentFiles(), (QStringList{b, a}));  // not reordered

    QFile::remove(b);
    env.ui.clear();
    w->mnuFilesList(1)->trigger();
    // A recent file needs no open dialog, so there are two records here where a missing file
    // chosen through Open gives three.
    QCOMPARE(env.ui.shown.size(), 2);
    QCOMPARE(env.ui.shown[0].kind, QString("beep"));
    QCOMPARE(env.ui.shown[1].text, QString("The file does not exist on this computer"));
    QCOMPARE(env.ui.shown[1].title, QString("File Open Error"));
    QCOMPARE(M.CurrentDatFile, a);
    // A file that has gone stays in the list, and a remains the open file.
    QCOMPARE(w->recentFiles(), (QStringList{b, a}));
}

void FileCommandsTest::saveRefusedWithoutFile() {
    ShellEnv env;
    const QString file = env.makeDat("a.dat", "33");
    auto w = env.makeMain();
    M.CurrentDatFile = file;  // named, but not loaded
    M.FileSaved = false;
    w->mnuFileSave();
    w->mnuFileSaveAs();
    // One refusal from each command. DatLoaded is false after the reset in ShellEnv, and a path in
    // CurrentDatFile is not enough to save.
    QCOMPARE(env.ui.messages().size(), 2);
    QCOMPARE(env.ui.messages()[0].title, QString("Save Database"));
    // Save As refuses before it asks for a name.
    QCOMPARE(countKind(env.ui.shown, "save"), 0);
    QVERIFY(!M.FileSaved);
    // The 33 from makeDat survives; a write would have replaced it with the hang time of the reset
    // model.
    QCOMPARE(datValue(file, "Timers", "HangTime(1)"), QString("33"));
}

void FileCommandsTest::saveWritesOpenFile() {
    ShellEnv env;
    const QString file = env.makeDat("a.dat");
    // Written by an earlier build; the program's own version is never read back from a file.
    WriteSetting("Version", "TLXVersion", "520", file);
    auto w = env.makeMain();
    env.ui.answerFile(file);
    w->mnuFileOpen();
    QVERIFY(M.DatLoaded);
    // The differing TLXVersion raises no question on opening, unlike a differing firmware version.
    QVERIFY(env.ui.messages().isEmpty());
    const QString caption = w->windowTitle();
    M.HangTime[1] = "123";
    M.FileSaved = false;
    env.ui.clear();
    w->mnuFileSave();
    QVERIFY(M.FileSaved);
    QCOMPARE(datValue(file, "Timers", "HangTime(1)"), QString("123"));
    // The program's version: major, ".", then minor and revision run together.
    QCOMPARE(datValue(file, "Version", "TLXVersion"), QString("5.20"));
    QCOMPARE(w->windowTitle(), caption);
    QVERIFY(env.ui.messages().isEmpty());
}

void FileCommandsTest::saveAsNewExistingCancelled() {
    ShellEnv env;
    const QString a = env.makeDat("a.dat", "10");
    const QString existing = env.makeDat("existing.dat", "20");
    auto w = env.makeMain();
    env.ui.answerFile(a);
    w->mnuFileOpen();

    // A new file.
    const QString fresh = env.path("new.dat");
    M.HangTime[1] = "30";
    M.FileSaved = false;
    env.ui.clear();
    env.ui.answerFile(fresh);
    w->mnuFileSaveAs();
    QCOMPARE(env.ui.shown[0].title, QString("Save Controller Database File"));
    // The dialog starts from the file that is open.
    QCOMPARE(env.ui.shown[0].initialPath, a);
    QCOMPARE(env.ui.shown[0].filter, QString("VQ450 Database Files (*.dat)"));
    QCOMPARE(M.CurrentDatFile, fresh);
    QVERIFY(M.FileSaved);
    QCOMPARE(datValue(fresh, "Timers", "HangTime(1)"), QString("30"));
    QCOMPARE(w->recentFiles().first(), fresh);
    QCOMPARE(w->windowTitle(), "TLX Programmer  5.20  " + (fresh.size() <= 40 ? fresh : QString("new.dat")));
    QCOMPARE(env.ini("LastVQFile"), fresh);

    // An existing file, No: nothing written.
    env.ui.clear();
    env.ui.answerFile(existing);
    env.ui.answer(Answer::No);
    w->mnuFileSaveAs();
    // messages() leaves out the file dialog, so only the overwrite question counts here.
    QCOMPARE(env.ui.messages().size(), 1);
    QCOMPARE(env.ui.messages()[0].text, QString("File Already Exists! Are you sure you want to overwrite?"));
    QCOMPARE(env.ui.messages()[0].title, QString("Save Database"));
    QCOMPARE(env.ui.messages()[0].buttons, Buttons::YesNo);
    QCOMPARE(env.ui.messages()[0].defaultButton, std::optional<Answer>(Answer::No));  // Enter keeps the file
    QCOMPARE(datValue(existing, "Timers", "HangTime(1)"), QString("20"));
    // After No the open file is still the one saved before, so a plain Save goes there.
    QCOMPARE(M.CurrentDatFile, fresh);

    // Yes: overwritten.
    env.ui.answerFile(existing);
    env.ui.answer(Answer::Yes);
    w->mnuFileSaveAs();
    QCOMPARE(datValue(existing, "Timers", "HangTime(1)"), QString("30"));
    QCOMPARE(M.CurrentDatFile, existing);
    // Saving puts a new name at the front: a was opened, then fresh and existing were saved. The
    // refused attempt added no second entry for existing.
    QCOMPARE(w->recentFiles(), (QStringList{existing, fresh, a}));

    // Cancelled.
    env.ui.clear();
    // Both earlier answers are used up, so this dialog is cancelled.
    w->mnuFileSaveAs();
    QCOMPARE(env.ui.messages().size(), 1);
    QCOMPARE(env.ui.messages()[0].text, QString("A SaveAs file was not selected\r\n\r\nThe data was NOT saved"));
    QCOMPARE(env.ui.messages()[0].icon, Icon::Exclamation);
    QCOMPARE(M.CurrentDatFile, existing);
}

void FileCommandsTest::saveAsFailureChangesNothing() {
    ShellEnv env;
    const QString a = env.makeDat("a.dat");
    auto w = env.makeMain();
    env.ui.answerFile(a);
    w->mnuFileOpen();
    const QString caption = w->windowTitle();
    M.FileSaved = false;
    // The parent folders do not exist, so the file cannot be created.
    env.ui.answerFile(env.path("no/such/folder/x.dat"));
    w->mnuFileSaveAs();
    // The changes still count as unsaved, so a later Open or Exit goes on asking about them.
    QVERIFY(!M.FileSaved);
    QCOMPARE(M.CurrentDatFile, a);
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(w->recentFiles(), QStringList{a});
    // The path, caption, recent list and this entry may change only after a write that succeeded.
    QCOMPARE(env.ini("LastVQFile"), a);
}

void FileCommandsTest::viewErrorLog() {
    ShellEnv env;
    auto w = env.makeMain();
    w->menuItem("mnuErrorLog")->trigger();
    QCOMPARE(env.ui.shown.size(), 1);
    QCOMPARE(env.ui.shown[0].kind, QString("show"));
    // The reset model names no log file; the command still shows its window, with an empty name.
    QCOMPARE(env.ui.shown[0].text, QString());
    M.ErrorLogFile = env.path("error.log");
    // A value of 0 or more marks unapplied timer changes, which stop closing the window but must
    // not stop this command.
    M.TimersUnapplied = 1;  // no guard
    w->mnuErrorLog();
    QCOMPARE(env.ui.shown[1].text, env.path("error.log"));
}

void FileCommandsTest::exitAnswers() {
    const QString question = "You have not saved your new settings. All changes will be lost unless you do. Do you "
                             "want to save the database file before exiting?";
    // saveTo has three states: null when no save dialog is expected, empty but not null when the
    // dialog is cancelled, and a name when the data is saved. The literal "" gives the second
    // state and {} the first, so the two are not interchangeable.
    struct Case { const char* name; bool saved; std::optional<Answer> answer; QString saveTo; bool exits; };
    const Case cases[] = {
        {"saved: no question", true, std::nullopt, {}, true},
        {"cancel stays", false, Answer::Cancel, {}, false},
        {"no ends unsaved", false, Answer::No, {}, true},
        {"yes, save as cancelled, ends", false, Answer::Yes, "", true},
        {"yes, save as, ends", false, Answer::Yes, "saved.dat", true},
    };
    for (const Case& c : cases) {
        // A new environment for each case, so that M, tlx.ini and the DAT file do not carry over.
        ShellEnv env;
        const QString a = env.makeDat("a.dat", "10");
        auto w = env.makeMain();
        bool exited = false;
        connect(w.get(), &TLXMain::exited, [&] { exited = true; });
        env.ui.answerFile(a);
        w->mnuFileOpen();
        M.HangTime[1] = "44";
        // The flag alone decides whether the question comes. In the first case the model holds 44
        // and the disk 10, yet Exit asks nothing because the flag says saved.
        M.FileSaved = c.saved;
        env.ui.clear();
        if (c.answer) env.ui.answer(*c.answer);
        if (!c.saveTo.isNull()) env.ui.answerFile(c.saveTo.isEmpty() ? QString() : env.path(c.saveTo));
        w->mnuFileExit();
        QVERIFY2(exited == c.exits, c.name);
        // The window state is stored exactly when the program ends. For "cancel stays", exits is
        // false, so the entry must be empty; for the other cases it must be filled.
        QVERIFY2(env.ini("Window State").isEmpty() != c.exits, c.name);
        if (!c.saved) {
            QCOMPARE(env.ui.shown[0].text, question);
            QCOMPARE(env.ui.shown[0].title, QString("Save Database"));
            QCOMPARE(env.ui.shown[0].icon, Icon::None);
            QCOMPARE(env.ui.shown[0].buttons, Buttons::YesNoCancel);
        } else {
            QVERIFY2(env.ui.shown.isEmpty(), c.name);
        }
        if (c.saveTo == "saved.dat") QCOMPARE(datValue(env.path("saved.dat"), "Timers", "HangTime(1)"), QString("44"));
        if (c.saveTo.isEmpty() && !c.saveTo.isNull())
            QCOMPARE(env.ui.messages().last().title, QString("Save As Cancelled"));
        QCOMPARE(datValue(a, "Timers", "HangTime(1)"), QString("10"));  // Exit itself never saves
    }
}

void FileCommandsTest::exitWritesGeometry() {
    ShellEnv env;
    // An entry already in the file shows that Exit adds its keys after it and keeps its value.
    env.writeFile(env.iniPath(), "[Main]\r\nComPort=2\r\n");
    auto w = env.makeMain();
    w->show();
    w->resize(700, 500);
    w->move(30, 45);
    w->mnuFileExit();
    // Sizes and positions are stored at 15 units per pixel: 700 x 15 = 10500, 500 x 15 = 7500, 45
    // x 15 = 675 and 30 x 15 = 450. Top comes before Left, and state 0 is a normal window.
    QCOMPARE(QString::fromLatin1(env.iniBytes()),
             QString("[Main]\r\nComPort=2\r\nWindow Width=10500\r\nWindow Height=7500\r\nWindow Top=675\r\n"
                     "Window Left=450\r\nWindow State=0\r\n"));
    // The next start opens it where it was.
    auto again = env.makeMain();
    // Reading divides by 15 again, so 10500 comes back as 700 without loss.
    QCOMPARE(again->size(), QSize(700, 500));
    QCOMPARE(again->pos(), QPoint(30, 45));

    // A minimised window is stored as state 1 and opens minimised.
    again->show();
    again->setWindowState(Qt::WindowMinimized);
    again->mnuFileExit();
    QCOMPARE(env.ini("Window State"), QString("1"));
    auto third = env.makeMain();
    // windowState() is a set of flags, so the one bit is tested and others may be set beside it.
    QVERIFY(third->windowState() & Qt::WindowMinimized);
}

void FileCommandsTest::closingTheWindow() {
    ShellEnv env;
    const QString a = env.makeDat("a.dat");
    auto w = env.makeMain();
    bool exited = false;
    connect(w.get(), &TLXMain::exited, [&] { exited = true; });
    w->show();
    env.ui.answerFile(a);
    w->mnuFileOpen();

    // 0 already counts as unapplied changes; the value for none is -1, set again below.
    M.TimersUnapplied = 0;
    env.ui.clear();
    // close() returns false when the window rejects the close event.
    QVERIFY(!w->close());
    QCOMPARE(env.ui.messages().size(), 1);  // the guard's warning once
    QCOMPARE(env.ui.messages()[0].title, QString("Unapplied Timer Changes"));
    QVERIFY(w->isVisible());
    M.TimersUnapplied = -1;

    M.FileSaved = false;
    env.ui.answer(Answer::Cancel);
    QVERIFY(!w->close());
    QVERIFY(w->isVisible());
    // An empty width shows that geometry is not written before the user has agreed to leave.
    QVERIFY(env.ini("Window Width").isEmpty());
    QVERIFY(!exited);

    env.ui.answer(Answer::No);
    // Closing ends as the Exit command does: exited is emitted and the geometry is stored.
    QVERIFY(w->close());
    QVERIFY(exited);
    QVERIFY(!env.ini("Window Width").isEmpty());
}

// Creates the QApplication that widgets need and runs the private slots in declared order. The moc
// file is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(FileCommandsTest)
#include "tst_filecommands.moc"
