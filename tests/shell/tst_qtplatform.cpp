// The Qt user interface the application installs: boxes, answers, the save dialog's suffix and
// the error log handed to the desktop's opener.
#include "ShellFixture.h"
#include "model/Ini.h"
#include "shell/QtPlatform.h"
#include "shell/TLXMain.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QUrl>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace tlx;
using namespace tlx::test;

namespace {
// Runs `act` on the modal window once it is up (the box's own event loop runs it).
void whenModal(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(w);
        }
    });
    timer->start();
}

// The log windows of the program that show.
QList<QWidget*> logWindows() {
    QList<QWidget*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "TextFileWindow" && w->isVisible()) found << w;
    return found;
}

void closeLogWindows() {
    for (QWidget* w : logWindows()) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The desktop's opener as the program finds it: a stand-in "xdg-open" first on the PATH that
// notes its process and its arguments and then ends as its last shell lines say; with none, no
// opener on the PATH at all.
class StandInOpener {
public:
    explicit StandInOpener(std::optional<QByteArray> ending) {
        if (ending) {
            QFile script(bin_.filePath("xdg-open"));
            script.open(QIODevice::WriteOnly);
            script.write("#!/bin/sh\necho $$ > '" + noteFile().toLocal8Bit() + ".pid'\nprintf '%s\\n' \"$@\" > '" +
                         noteFile().toLocal8Bit() + "'\n" + *ending + "\n");
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", ending ? bin_.path().toLocal8Bit() + ":" + path_ : bin_.path().toLocal8Bit());
    }
    // An ending for an opener that runs the viewer itself: it goes on until release(), then ends well.
    static constexpr const char* kRunsUntilReleased = "while [ ! -e \"$0.release\" ]; do sleep 0.05; done\nexit 0";
    void release() const { QFile(bin_.filePath("xdg-open.release")).open(QIODevice::WriteOnly); }
    ~StandInOpener() { qputenv("PATH", path_); }
    // What the opener was given, one argument a line; empty while it has not run.
    QString arguments() const {
        QFile f(noteFile());
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
    }
    // The opener ran and the program has seen it end.
    bool ended() const { return started() && !QFileInfo::exists("/proc/" + pid()); }
    // The opener runs.
    bool running() const { return started() && QFileInfo::exists("/proc/" + pid()); }

private:
    QString noteFile() const { return bin_.filePath("opened"); }
    bool started() const { return !pid().isEmpty(); }
    QString pid() const {
        QFile f(noteFile() + ".pid");
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().trimmed()) : QString();
    }
    QTemporaryDir bin_;
    QByteArray path_ = qgetenv("PATH");
};

// The program's user interface with a file already chosen in the open dialog.
class DesktopUi : public QtUserInterface {
public:
    DesktopUi() : previous_(setUi(this)) {}
    ~DesktopUi() override { setUi(previous_); }
    QString file;
    QString openFile(const QString&, const QString&, const QString&) override { return file; }

private:
    UserInterface* previous_;
};

// Answers every message box while the test runs: "DAT File Errors" with the answer given, any other
// box with its default; the titles in order.
class BoxAnswerer {
public:
    explicit BoxAnswerer(QMessageBox::StandardButton datErrors) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this, datErrors] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box->property("answered").toBool()) return;
            box->setProperty("answered", true);
            titles << box->windowTitle();
            if (box->windowTitle() == "DAT File Errors") box->button(datErrors)->click();
            else QTest::keyClick(box, Qt::Key_Escape);
        });
        timer_.start();
    }
    QStringList titles;

private:
    QTimer timer_;
};

// The real main window and a DAT file with a hang time out of range, which the load logs.
class MainWithLoggedDat {
public:
    MainWithLoggedDat() : dat_(env_.makeDat("bad.dat", "999")) {
        ui_.file = dat_;
        window = env_.makeMain();
        window->show();
    }
    // Opens the DAT file, answering "DAT File Errors" as given; the titles of the boxes shown.
    QStringList open(QMessageBox::StandardButton datErrors) {
        BoxAnswerer boxes(datErrors);
        window->mnuFileOpen();
        return boxes.titles;
    }

private:
    // In this order: the load that makes the DAT file runs before the window's user interface is
    // put in, and the window goes first.
    ShellEnv env_;
    QString dat_;
    DesktopUi ui_;

public:
    std::unique_ptr<TLXMain> window;
};

QString fileText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? DisplayText(FromWindows1252(f.readAll())) : QString();
}
} // namespace

class QtPlatformTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { closeLogWindows(); }  // a failed case leaves no window to the next
    void messageBoxShowsTextAndReturnsButton();
    void escapeAnswers();
    void enterPressesTheNamedDefault();
    void inputBox();
    void saveDialogAddsSuffixAndAsksNothing();
    void dialogsStartInTheProgramFolder();
    void errorLogWithoutADesktopOpenerShowsInOwnWindow();
    void errorLogThatTheOpenerFailsShowsInOwnWindow();
    void errorLogOpenerStillRunningIsLeftAlone();
    void noErrorLogSaysSo();
    void titlesStayAsGiven();
};

void QtPlatformTest::messageBoxShowsTextAndReturnsButton() {
    QtUserInterface ui;
    QString shownText, shownTitle;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        shownText = box->text();
        shownTitle = box->windowTitle();
        icon = box->icon();
        box->button(QMessageBox::No)->click();
    });
    Answer a = ui.message("line one\r\n\r\nline two", "Title", Icon::Exclamation, Buttons::YesNoCancel);
    QCOMPARE(a, Answer::No);
    QCOMPARE(shownText, QString("line one\n\nline two"));
    QCOMPARE(shownTitle, QString("Title"));
    QCOMPARE(icon, QMessageBox::Warning);
}

void QtPlatformTest::escapeAnswers() {
    QtUserInterface ui;
    const struct { Buttons buttons; Answer expected; } rows[] = {
        {Buttons::YesNo, Answer::No},
        {Buttons::YesNoCancel, Answer::Cancel},
        {Buttons::Ok, Answer::Ok},
        {Buttons::RetryCancel, Answer::Cancel},
    };
    for (const auto& r : rows) {
        whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
        QCOMPARE(ui.message("text", "title", Icon::Question, r.buttons), r.expected);
    }
}

void QtPlatformTest::enterPressesTheNamedDefault() {
    QtUserInterface ui;
    whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    QCOMPARE(ui.messageWithDefault("text", "title", Icon::Question, Buttons::YesNoCancel, Answer::Cancel),
             Answer::Cancel);
    whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    QCOMPARE(ui.messageWithDefault("text", "title", Icon::Question, Buttons::YesNo, Answer::No), Answer::No);
}

void QtPlatformTest::inputBox() {
    QtUserInterface ui;
    QString proposed;
    whenModal([&](QWidget* w) {
        auto* dlg = qobject_cast<QInputDialog*>(w);
        QVERIFY(dlg);
        proposed = dlg->textValue();
        dlg->setTextValue("250");
        dlg->accept();
    });
    QCOMPARE(ui.input("Enter", "Delay", "70"), std::optional<QString>("250"));
    QCOMPARE(proposed, QString("70"));
    whenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    QCOMPARE(ui.input("Enter", "Delay", "70"), std::nullopt);
}

void QtPlatformTest::saveDialogAddsSuffixAndAsksNothing() {
    QtUserInterface ui;
    QTemporaryDir dir;
    QFile existing(dir.filePath("old.dat"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    auto typeAndAccept = [](const QString& name) {
        return [name](QWidget* w) {
            auto* dlg = qobject_cast<QFileDialog*>(w);
            QVERIFY(dlg);
            auto* edit = dlg->findChild<QLineEdit*>("fileNameEdit");
            QVERIFY(edit);
            edit->setText(name);
            QTest::keyClick(edit, Qt::Key_Return);
        };
    };
    whenModal(typeAndAccept("fresh"));
    QCOMPARE(ui.saveFile("Save Controller Database File", "VQ450 Database Files (*.dat)", dir.filePath("old.dat")),
             dir.filePath("fresh.dat"));
    // An existing file comes back without a question of the dialog's own (the caller asks). With
    // no file proposed the dialog is in the program folder.
    qputenv("TLX_HOME", dir.path().toLocal8Bit());
    whenModal(typeAndAccept("old.dat"));
    QCOMPARE(ui.saveFile("Save", "VQ450 Database Files (*.dat)", QString()), dir.filePath("old.dat"));
    qunsetenv("TLX_HOME");
}

// With no file to propose, the open and save dialogs start in the program folder (where the
// downloads are made), not in the folder the program was started from; a proposed file's own
// folder wins while it exists.
void QtPlatformTest::dialogsStartInTheProgramFolder() {
    QtUserInterface ui;
    QTemporaryDir home, started, other;
    qputenv("TLX_HOME", home.path().toLocal8Bit());
    const QString keepCwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(started.path()));
    QFile proposed(other.filePath("site.dat"));
    QVERIFY(proposed.open(QIODevice::WriteOnly));
    proposed.close();
    const QString canonicalHome = QDir(home.path()).canonicalPath();

    const struct { const char* name; QString initial; QString folder; QString selected; } rows[] = {
        {"no file", QString(), canonicalHome, QString()},
        {"file in its folder", other.filePath("site.dat"), QDir(other.path()).canonicalPath(), "site.dat"},
        {"file in a folder that is gone", "/no/such/folder/site.dat", canonicalHome, "site.dat"},
    };
    for (bool save : {false, true}) {
        for (const auto& r : rows) {
            QString folder, selected;
            whenModal([&](QWidget* w) {
                auto* dlg = qobject_cast<QFileDialog*>(w);
                QVERIFY(dlg);
                folder = QDir(dlg->directory().absolutePath()).canonicalPath();
                const QStringList files = dlg->selectedFiles();
                selected = files.isEmpty() ? QString() : QFileInfo(files.first()).fileName();
                dlg->reject();
            });
            const QString chosen = save ? ui.saveFile("Save Controller Database File", "VQ450 Database Files (*.dat)", r.initial)
                                        : ui.openFile("Open Controller Database File", "VQ450 Memory Files (*.dat)", r.initial);
            const QByteArray where = QByteArray(save ? "save, " : "open, ") + r.name;
            QVERIFY2(chosen.isEmpty(), where.constData());
            QVERIFY2(folder == r.folder, qPrintable(where + ": " + folder.toUtf8()));
            if (!r.selected.isEmpty()) QVERIFY2(selected == r.selected, qPrintable(where + ": " + selected.toUtf8()));
        }
    }
    QDir::setCurrent(keepCwd);
    qunsetenv("TLX_HOME");
}

void QtPlatformTest::errorLogWithoutADesktopOpenerShowsInOwnWindow() {
    QTemporaryDir dir;
    const QString log = dir.filePath("error.log");
    {
        QFile f(log);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("HangTime(1) bad \x93value\x94\r\nsecond line\r\n");  // Windows-1252 quotes
    }
    QtUserInterface ui;
    {
        StandInOpener opener("exit 0");  // the desktop's viewer took it
        ui.showFile(log);
        QTRY_VERIFY(opener.ended());
        QCoreApplication::processEvents();
        QCOMPARE(opener.arguments(), QString::fromLatin1(QUrl::fromLocalFile(log).toEncoded()) + "\n");
        QVERIFY(logWindows().isEmpty());
    }

    StandInOpener none(std::nullopt);  // no opener installed
    ui.showFile(log);
    QTRY_COMPARE(logWindows().size(), 1);
    QWidget* w = logWindows().first();
    auto* text = w->findChild<QPlainTextEdit*>("Text");
    QVERIFY(text);
    QVERIFY(text->isReadOnly());
    QCOMPARE(text->toPlainText(), QString::fromUtf8("HangTime(1) bad \u201Cvalue\u201D\nsecond line\n"));
    QVERIFY(w->windowTitle().endsWith("error.log"));

    // Asked again after the log was rewritten: the same window, read afresh.
    {
        QFile f(log);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("rewritten\r\n");
    }
    ui.showFile(log);
    QTRY_COMPARE(text->toPlainText(), QString("rewritten\n"));
    QCOMPARE(logWindows().size(), 1);
    closeLogWindows();
}

// Both ways to the error log, View Error Log and Yes to "DAT File Errors" after a load, hand it to
// the desktop's opener; when the opener ends with a failure (a plain desktop's ends with 4 when
// its text viewer needs a terminal), crashes or cannot start, the program's own window shows the log.
void QtPlatformTest::errorLogThatTheOpenerFailsShowsInOwnWindow() {
    const struct { const char* opener; std::optional<QByteArray> ending; bool ownWindow; } openers[] = {
        {"fails with 4", "exit 4", true},
        {"fails with 1", "exit 1", true},
        {"ended by a signal", "kill -KILL $$", true},
        {"shows the log", "exit 0", false},
        {"not on the PATH", std::nullopt, true},
    };
    for (bool viewErrorLog : {true, false}) {
        for (const auto& o : openers) {
            const QString what = QString("%1, opener %2").arg(viewErrorLog ? "View Error Log" : "Yes to DAT File Errors", o.opener);
            MainWithLoggedDat program;
            StandInOpener opener(o.ending);
            const QStringList boxes = program.open(viewErrorLog ? QMessageBox::No : QMessageBox::Yes);
            QVERIFY2(boxes == QStringList{"DAT File Errors"}, qPrintable(what + ": " + boxes.join(", ")));
            QVERIFY2(M.DatLoaded, qPrintable(what));
            const QString log = M.ErrorLogFile;
            QVERIFY2(fileText(log).contains("HangTime"), qPrintable(what));
            if (viewErrorLog) {
                QVERIFY2(opener.arguments().isEmpty() && logWindows().isEmpty(), qPrintable(what));  // No: nothing shown yet
                program.window->menuItem("mnuErrorLog")->trigger();
            }
            if (o.ending) {
                QTRY_VERIFY2(opener.ended(), qPrintable(what));
                QCOMPARE(opener.arguments(), QString::fromLatin1(QUrl::fromLocalFile(log).toEncoded()) + "\n");
            }
            if (o.ownWindow) {
                QTRY_VERIFY2(logWindows().size() == 1, qPrintable(what));
                auto* text = logWindows().first()->findChild<QPlainTextEdit*>("Text");
                QVERIFY2(text && text->isReadOnly(), qPrintable(what));
                QCOMPARE(text->toPlainText(), fileText(log));
            } else {
                QCoreApplication::processEvents();
                QVERIFY2(logWindows().isEmpty(), qPrintable(what));
            }
            closeLogWindows();
        }
    }
}

// An opener that is still running after a few seconds runs the viewer itself: it is left alone,
// the program's end included, and the program's own window does not come up meanwhile.
void QtPlatformTest::errorLogOpenerStillRunningIsLeftAlone() {
    StandInOpener opener(StandInOpener::kRunsUntilReleased);
    QString log;
    {
        MainWithLoggedDat program;
        QCOMPARE(program.open(QMessageBox::No), QStringList{"DAT File Errors"});
        log = M.ErrorLogFile;
        program.window->menuItem("mnuErrorLog")->trigger();
        QTRY_VERIFY(opener.running());
        QTest::qWait(3000);
        QVERIFY(opener.running());
        QVERIFY(logWindows().isEmpty());
    }
    // The main window is gone: the opener still runs.
    QCoreApplication::processEvents();
    QVERIFY(opener.running());
    QCOMPARE(opener.arguments(), QString::fromLatin1(QUrl::fromLocalFile(log).toEncoded()) + "\n");
    opener.release();
    QTRY_VERIFY(opener.ended());
    QTest::qWait(50);
    QVERIFY(logWindows().isEmpty());
}

void QtPlatformTest::noErrorLogSaysSo() {
    QTemporaryDir dir;
    QtUserInterface ui;
    StandInOpener opener("exit 0");
    const struct { QString path; QString text; } cases[] = {
        {QString(), "There is no error log yet: it is written each time a DAT file is loaded."},  // before a load
        {dir.filePath("error.log"), "The error log does not exist:\n\n" + QDir::toNativeSeparators(dir.filePath("error.log"))},
    };
    for (const auto& c : cases) {
        QString shownText, shownTitle;
        whenModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            shownText = box->text();
            shownTitle = box->windowTitle();
            box->button(QMessageBox::Ok)->click();
        });
        ui.showFile(c.path);
        QCOMPARE(shownText, c.text);
        QCOMPARE(shownTitle, QString("View Error Log"));
    }
    QCoreApplication::processEvents();
    QCOMPARE(opener.arguments(), QString());  // nothing was handed to the desktop
    QVERIFY(logWindows().isEmpty());
}

// The window system appends a display name, when there is one, to every title it shows.
void QtPlatformTest::titlesStayAsGiven() {
    SetProgramIdentity();
    QCOMPARE(QCoreApplication::applicationName(), QString("tlx"));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

QTEST_MAIN(QtPlatformTest)
#include "tst_qtplatform.moc"
