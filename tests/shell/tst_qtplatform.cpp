// The Qt user interface the application installs: boxes, answers and the save dialog's suffix.
#include "shell/QtPlatform.h"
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
} // namespace

class QtPlatformTest : public QObject {
    Q_OBJECT
private slots:
    void messageBoxShowsTextAndReturnsButton();
    void escapeAnswers();
    void enterPressesTheNamedDefault();
    void inputBox();
    void saveDialogAddsSuffixAndAsksNothing();
    void dialogsStartInTheProgramFolder();
    void errorLogWithoutADesktopOpenerShowsInOwnWindow();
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
    QStringList opened;
    bool desktopCan = true;
    ui.openOnDesktop = [&](const QUrl& url) { opened << url.toLocalFile(); return desktopCan; };
    auto logWindows = [] {
        QList<QWidget*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "TextFileWindow" && w->isVisible()) found << w;
        return found;
    };

    ui.showFile(log);  // the desktop's viewer took it
    QCOMPARE(opened, QStringList{log});
    QVERIFY(logWindows().isEmpty());

    desktopCan = false;  // no opener installed
    ui.showFile(log);
    QCOMPARE(opened.size(), 2);
    QCOMPARE(logWindows().size(), 1);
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
    QCOMPARE(logWindows().size(), 1);
    QCOMPARE(text->toPlainText(), QString("rewritten\n"));
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void QtPlatformTest::noErrorLogSaysSo() {
    QTemporaryDir dir;
    QtUserInterface ui;
    int opened = 0;
    ui.openOnDesktop = [&](const QUrl&) { ++opened; return false; };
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
    QCOMPARE(opened, 0);
}

// The window system appends a display name, when there is one, to every title it shows.
void QtPlatformTest::titlesStayAsGiven() {
    SetProgramIdentity();
    QCOMPARE(QCoreApplication::applicationName(), QString("tlx"));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

QTEST_MAIN(QtPlatformTest)
#include "tst_qtplatform.moc"
