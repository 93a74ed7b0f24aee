// A command sent from a feature window is one link operation from its first box to its last, on
// the real main window with every real window registered: while the controller holds back its
// reply, no file command, recent file, Exit, Download, Upload, tab change or second click of the
// same button runs, and once the reply comes the command ends as it would have, its window intact.
#include "ScriptedUi.h"
#include "PtyResponder.h"
#include "ProgramWiring.h"
#include "download/ui/InstallDownload.h"
#include "editors/FeatureWindows.h"
#include "editors/Macros.h"
#include "editors/Scheduler.h"
#include "link/Link.h"
#include "link/ui/LinkWindows.h"
#include "model/Ini.h"
#include "model/Model.h"
#include "model/ui/ModelWidgets.h"
#include "shell/FeatureWindows.h"
#include "shell/InfoWindows.h"
#include "shell/ShellHooks.h"
#include "shell/TLXMain.h"
#include "shell/TabStrip.h"
#include "upload/ui/UpdateWindow.h"
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <memory>

using namespace tlx;

Q_DECLARE_METATYPE(FeatureForm)

class LinkBusyTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        test::WireLikeTheApplication(home_);
    }
    void cleanupTestCase() { test::UnwireTheApplication(); }

    void nothingRunsWhileTheReplyIsHeldBack_data();
    void nothingRunsWhileTheReplyIsHeldBack();

private:
    QTemporaryDir home_;
};

void LinkBusyTest::nothingRunsWhileTheReplyIsHeldBack_data() {
    QTest::addColumn<FeatureForm>("form");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("held");           // the line whose reply is held back
    QTest::addColumn<QStringList>("lines");       // every line the controller receives, as patterns
    QTest::addColumn<QStringList>("titles");      // every box the user sees
    QTest::newRow("Erase All Macros") << FeatureForm::Macros << "Erase" << "^1\\*400499"
        << QStringList{"^1\\*400499D$", "^1\\*400699#$"}  // D: the fixture's terminator
        << QStringList{"ERASING ALL MACROS and PORT RESTRICTIONS", "Erase All Macros", "MACROS ERASED"};
    QTest::newRow("Set Clock") << FeatureForm::Scheduler << "ClockSet" << "^1\\*5101"
        << QStringList{"^1\\*5101\\d{6}$", "^1\\*5100\\d{6}$"} << QStringList{"Done"};
}

void LinkBusyTest::nothingRunsWhileTheReplyIsHeldBack() {
    QFETCH(FeatureForm, form);
    QFETCH(QString, button);
    QFETCH(QString, held);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, titles);

    // The controller: "+" to every line but the held one, which gets no answer until told.
    const QRegularExpression heldLine(held);
    test::PtyResponder controller([&](const QByteArray& line) {
        if (heldLine.match(QString::fromLatin1(line)).hasMatch()) return test::PtyReply{};
        return test::PtyReply{{"+\r\n"}};
    });
    {
        QFile ini(home_.filePath("tlx.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Main]\r\nComPort=1\r\nSerialDelay=0\r\n[Ports]\r\nCOM1=" +
                  controller.devicePath().toLocal8Bit() + "\r\n");
    }
    ClearIniCache();
    M = Model{};
    const QString dat = home_.filePath("site.dat"), other = home_.filePath("other.dat");
    for (const QString& f : {dat, other}) {
        QFile::remove(f);
        QVERIFY(QFile::copy(QStringLiteral(TLX_UPLOAD_DATA) + "/golden.dat", f));
        QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner);
    }

    test::ScriptedUi ui;
    TLXMain main;
    main.endProgram = [] {};
    main.show();
    QApplication::setActiveWindow(&main);
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QCOMPARE(M.ComPort, int16_t(1));
    main.fUpdateFilesList(other);  // a recent file to choose
    ui.answerFile(dat);
    ui.answer(Answer::No);  // not now to the loader's log
    main.mnuFileOpen();
    QVERIFY(M.DatLoaded);
    QCOMPARE(M.CurrentDatFile, dat);
    ui.clear();

    TabStrip* tabs = main.SSTab1();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(TabOf(form)).center());
    QCOMPARE(main.CurrentTab(), TabOf(form));
    QPointer<QWidget> window = main.featureWindow(form);
    QPointer<QPushButton> start = window->findChild<QPushButton*>(button);
    QVERIFY(start);

    // What a second click of the same button reaches when it was queued before the button went off.
    const std::function<void()> again = form == FeatureForm::Macros
        ? std::function<void()>([w = qobject_cast<editors::Macros*>(window.data())] { w->EraseAllMacros(); })
        : std::function<void()>([w = qobject_cast<editors::Scheduler*>(window.data())] { w->SetClock(); });

    if (form == FeatureForm::Macros) ui.answer(Answer::Yes);  // the erase question
    // Answers for whatever might wrongly run meanwhile: another file to open, yes to everything.
    ui.answerFile(other);
    for (int i = 0; i < 8; ++i) ui.answer(Answer::Yes);

    struct During {
        bool reached = false, menus = true, toolbar = true, tabs = true, button = true, busy = false;
        bool closed = true;
    } during;
    QTimer prod;
    prod.setInterval(1);
    connect(&prod, &QTimer::timeout, [&] {
        // Only once the held line is out: the command is then waiting for its reply.
        if (controller.lines().empty()) return;
        prod.stop();
        during.reached = true;
        during.busy = LinkBusy::active();
        during.menus = main.menuBar()->isEnabled();
        during.toolbar = main.Toolbar1()->isEnabled();
        during.tabs = tabs->isEnabled();
        during.button = start->isEnabled();

        QTest::keyClick(&main, Qt::Key_O, Qt::ControlModifier);  // File, Open by its shortcut
        // Every menu item that opens, unloads, transfers or talks (a disabled item ignores even a
        // trigger from code), and the toolbar's buttons as a click reaches them.
        for (const char* item : {"mnuFileOpen", "mnuFilesList1", "mnuFileExit", "mnuVQ450Download",
                                 "mnuVQ450Upload", "MnuManualData", "MnuTestPad", "Toolbar1Button1",
                                 "Toolbar1Button2", "Toolbar1Button7"}) {
            QAction* a = main.findChild<QAction*>(item);
            QVERIFY2(a, item);
            a->trigger();
        }
        for (const char* item : {"Toolbar1Button1", "Toolbar1Button7"}) {
            QWidget* b = main.Toolbar1()->widgetForAction(main.findChild<QAction*>(item));
            QVERIFY2(b, item);
            QTest::mouseClick(b, Qt::LeftButton);
        }
        during.closed = main.close();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        QTest::mouseClick(start, Qt::LeftButton);
        again();

        controller.send("+\r\n");  // the controller answers at last
    });
    prod.start();
    QTest::mouseClick(start, Qt::LeftButton);
    prod.stop();

    QVERIFY(during.reached);
    QVERIFY(during.busy);
    QVERIFY(!during.menus);
    QVERIFY(!during.toolbar);
    QVERIFY(!during.tabs);
    QVERIFY(!during.button);
    QVERIFY(!during.closed);

    // One command went out, its window is still there, nothing else ran.
    QVERIFY(controller.waitForLines(size_t(lines.size()), 5000));
    const std::vector<QByteArray> got = controller.lines();
    QCOMPARE(int(got.size()), lines.size());
    for (int i = 0; i < lines.size(); ++i)
        QVERIFY2(QRegularExpression(lines[i]).match(QString::fromLatin1(got[size_t(i)])).hasMatch(),
                 got[size_t(i)].constData());
    QVERIFY(window);
    QCOMPARE(main.featureWindow(form), window.data());
    QCOMPARE(main.CurrentTab(), TabOf(form));
    QCOMPARE(M.CurrentDatFile, dat);
    QVERIFY(M.DatLoaded);
    QVERIFY(main.isVisible());
    QVERIFY(!QApplication::activeModalWidget());
    QStringList shownTitles;
    for (const test::Shown& s : ui.shown) {
        QVERIFY2(s.kind == "message", qPrintable(s.kind + ": " + s.title));
        shownTitles << s.title;
    }
    QCOMPARE(shownTitles, titles);

    // Everything comes back once the command has ended.
    QVERIFY(!LinkBusy::active());
    QVERIFY(main.menuBar()->isEnabled());
    QVERIFY(main.Toolbar1()->isEnabled());
    QVERIFY(tabs->isEnabled());
    QVERIFY(start->isEnabled());
    QVERIFY(!MSComm2().isOpen());

    M.FileSaved = true;  // the erase leaves the file unsaved; the window goes without a question
}

QTEST_MAIN(LinkBusyTest)
#include "LinkBusyTest.moc"
