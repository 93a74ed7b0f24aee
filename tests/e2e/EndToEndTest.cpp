// The whole program as its user drives it, on the offscreen platform: an empty program folder, the
// main window with every real window registered as the application does, COM1 bound to the
// controller simulator, a fixture DAT file opened, one field of each of the eleven feature windows
// changed through its controls and applied, the file saved, a changes-only and a complete upload,
// a download of a fixture memory image, and the files left behind.
#include "EramFixture.h"
#include "FakeLink.h"
#include "ProgramWiring.h"
#include "ScriptedUi.h"
#include "Simulator.h"
#include "download/ui/InstallDownload.h"
#include "download/ui/ProgressBar.h"
#include "editors/FeatureWindows.h"
#include "link/Link.h"
#include "link/ui/LinkWindows.h"
#include "model/Ini.h"
#include "model/Model.h"
#include "model/Platform.h"
#include "model/ui/ModelWidgets.h"
#include "shell/FeatureWindows.h"
#include "shell/InfoWindows.h"
#include "shell/ShellHooks.h"
#include "shell/TLXMain.h"
#include "upload/Sequencer.h"
#include "upload/ui/UpdateWindow.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

using namespace tlx;

namespace {

QStringList fileLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    QStringList out;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (!l.isEmpty()) out << QString::fromLatin1(l) + "\r";
    return out;
}

template <class T> T* control(QWidget* window, const QString& name) {
    T* c = window->findChild<T*>(name);
    if (!c) qFatal("no control %s in %s", qPrintable(name), qPrintable(window->objectName()));
    return c;
}

// Types into a box as the user does: focus, select all, keys, then leave it for the Apply button.
void typeInto(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

void choose(QComboBox* list, const QString& entry) {
    const int i = list->findText(entry);
    if (i < 0) qFatal("no entry %s in %s", qPrintable(entry), qPrintable(list->objectName()));
    list->setCurrentIndex(i);
}

// Clicks a button of the modal window once it is up.
void clickInModal(const char* button) {
    QTimer::singleShot(0, [button] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            clickInModal(button);  // not up yet
            return;
        }
        control<QPushButton>(modal, button)->click();
    });
}

} // namespace

class EndToEndTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        test::WireLikeTheApplication(home_);
    }
    void cleanupTestCase() { test::UnwireTheApplication(); }
    // Also after a failure: the next test starts without this one's window or program folder.
    void cleanup() {
        CloseSerialPort();
        main_.reset();
        qputenv("TLX_HOME", home_.path().toLocal8Bit());
    }

    void openEditSaveUploadDownload();
    void tryItWithoutAController();
    void simulatorsControllerUploadsByRadio();

private:
    // A fresh program folder, the main window shown and COM1 bound to the simulator as it starts
    // without options, then a download: Confirm Download, the autopatch question, the new file.
    // What the simulator serves loads without a single correction: the log holds its header only.
    void downloadFromSimulator(const QTemporaryDir& home, test::Simulator& sim, test::ScriptedUi& ui,
                               bool autopatch);
    // Switches to a tab through the tab strip, as a click does; the guard must let it through.
    void toTab(FeatureForm form);
    // Presses the window's Apply button.
    void apply(FeatureForm form);
    QWidget* window(FeatureForm form) { return main_->featureWindow(form); }

    QTemporaryDir home_;
    std::unique_ptr<TLXMain> main_;
};

void EndToEndTest::toTab(FeatureForm form) {
    TabStrip* tabs = main_->SSTab1();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(TabOf(form)).center());
    QCOMPARE(main_->CurrentTab(), TabOf(form));
    QVERIFY(window(form)->isVisible());
}

void EndToEndTest::apply(FeatureForm form) {
    QPushButton* b = control<QPushButton>(window(form), "Apply");
    b->setFocus();  // leaving the edited box runs its check, as a click on Apply does
    QCoreApplication::processEvents();
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(M.*(FeatureWindow(form).editState), int16_t(-1));
}

void EndToEndTest::openEditSaveUploadDownload() {
    test::ScriptedUi ui;
    auto clock = std::make_unique<test::FakeRuntime>();  // the upload's pauses and the reset's wait pass at once

    // Start-up with an empty program folder.
    QVERIFY(QDir(home_.path()).isEmpty());
    main_ = std::make_unique<TLXMain>();
    main_->endProgram = [] {};
    main_->showStored();
    QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
    QVERIFY(!M.DatLoaded);

    // COM1 is the simulator; the user picks it in the Configure menu.
    test::Simulator sim;
    QVERIFY2(sim.ok(), qPrintable(sim.error()));
    sim.bind(1);
    ClearIniCache();
    main_->mnuCom(1);
    QVERIFY(main_->mnuComItem(1)->isChecked());
    QCOMPARE(M.ComPort, int16_t(1));
    QCOMPARE(ReadSetting("Main", "ComPort", ProgramFile("tlx.ini")), QString("1"));
    M.SerialDelay = 0;

    // File Open on a copy of the fixture.
    const QString dat = home_.filePath("golden.dat");
    QVERIFY(QFile::copy(QStringLiteral(TLX_UPLOAD_DATA) + "/golden.dat", dat));
    QFile::setPermissions(dat, QFile::ReadOwner | QFile::WriteOwner);
    ui.answerFile(dat);
    ui.answer(Answer::No);  // the loader's offer to show the values it defaulted
    main_->mnuFileOpen();
    QVERIFY(M.DatLoaded);
    QCOMPARE(M.CurrentDatFile, dat);
    QCOMPARE(M.HangTime[1], QString("45"));
    QVERIFY(main_->windowTitle().contains("golden.dat"));
    // The keys go to the Timers window's first field, port 1's hang timer.
    QCOMPARE(main_->focusWidget(), control<QLineEdit>(window(FeatureForm::Timers), "HangTimer1"));
    ui.clear();

    // One field of each feature window, through its controls, then Apply.
    toTab(FeatureForm::Timers);
    typeInto(control<QLineEdit>(window(FeatureForm::Timers), "HangTimer1"), "46");
    apply(FeatureForm::Timers);

    toTab(FeatureForm::Courtesy);
    typeInto(control<QLineEdit>(window(FeatureForm::Courtesy), "Delay1Set1"), "11");
    apply(FeatureForm::Courtesy);

    toTab(FeatureForm::Macros);
    choose(control<QComboBox>(window(FeatureForm::Macros), "MacroNum"), "5");
    choose(control<QComboBox>(window(FeatureForm::Macros), "PortToAllow"), "Port 3");
    apply(FeatureForm::Macros);

    toTab(FeatureForm::Scheduler);
    choose(control<QComboBox>(window(FeatureForm::Scheduler), "MinutesSet"), "45");
    apply(FeatureForm::Scheduler);

    toTab(FeatureForm::Analog);
    typeInto(control<QLineEdit>(window(FeatureForm::Analog), "MeterSetPointSet"), "A150");
    apply(FeatureForm::Analog);

    toTab(FeatureForm::ID);
    typeInto(control<QLineEdit>(window(FeatureForm::ID), "CWSpeedSet1"), "30");
    apply(FeatureForm::ID);

    toTab(FeatureForm::MessageMacros);
    typeInto(control<QLineEdit>(window(FeatureForm::MessageMacros), "MessageSet1"), "good day");
    apply(FeatureForm::MessageMacros);

    toTab(FeatureForm::DTMF);
    typeInto(control<QLineEdit>(window(FeatureForm::DTMF), "DTMFDelaySet"), "90");
    apply(FeatureForm::DTMF);

    toTab(FeatureForm::Alarms_Remote);
    control<QCheckBox>(window(FeatureForm::Alarms_Remote), "LogicAlarmEnabled")->click();
    apply(FeatureForm::Alarms_Remote);

    toTab(FeatureForm::SpecialCodes);
    typeInto(control<QLineEdit>(window(FeatureForm::SpecialCodes), "APPrefixSet"), "c3");
    apply(FeatureForm::SpecialCodes);

    toTab(FeatureForm::PortSwitches);
    control<QCheckBox>(window(FeatureForm::PortSwitches), "Kerchunk1")->click();
    apply(FeatureForm::PortSwitches);
    toTab(FeatureForm::Timers);  // the last Apply also lets the user leave

    for (const auto& m : ui.messages()) qWarning() << "box:" << m.title << m.text;
    QVERIFY(ui.messages().isEmpty());
    QVERIFY(!M.FileSaved);

    // File Save writes the changes into the DAT file.
    main_->mnuFileSave();
    QVERIFY(M.FileSaved);
    QCOMPARE(ReadSetting("Timers", "HangTime(1)", dat), QString("46"));
    // A save discards the pending unlock code of port 1: the complete upload sends the current one.
    QCOMPARE(ReadSetting("Unlock", "NewPortUnlock(1)", dat), QString(""));
    QCOMPARE(ReadSetting("Unlock", "CurrentPortUnlock(1)", dat), QString("123"));

    // Each change as its command line, against the fixture's line for the same item in a complete
    // upload. The meter alarm is two lines: its values, then its unchanged enable line.
    const QList<QPair<QString, QString>> changed = {
        {"1*100045\r", "1*100046\r"},                                // Timers: hang time, port 1
        {"1*800025\r", "1*800030\r"},                                // ID: CW speed, port 1
        {"11150\r", "11151\r"},                                      // Port switches: kerchunk, port 1
        {"1*310110*200*1000*1500*\r", "1*310111*200*1000*1500*\r"},  // Courtesy: port 1 tone 1, delay 1
        {"1*2061C1\r", "1*2061C3\r"},                                // Special codes: autopatch prefix
        {"1*4001010070544\r", "1*4001010074544\r"},                  // Scheduler: setpoint 1 minutes
        {"1*20661*2*2*A120*07*\r", "1*20661*2*2*A150*07*\r"},        // Analog: meter alarm 1 trip value
        {"11600011\r", "11600011\r"},
        {"1*40050512\r", "1*4005053\r"},                             // Macros: macro 5 port 3 only
        {"11910\r", "11911\r"},                                      // Alarms: logic alarm 1 on
        {"1*210301124\r", "1*210301122099\r"},                       // Messages: GOOD (122) DAY (099)
        {"1*210780\r", "1*210790\r"},                                // DTMF: delay
    };
    QStringList expectedChanges;
    for (const auto& c : changed) expectedChanges << c.second;

    // Changes only: exactly the eleven changes, in the controller's order.
    clickInModal("Update");
    main_->mnuVQ450Upload();
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(ui.messages().size(), 1);
    QCOMPARE(ui.messages().last().title, QString("Selective Update"));
    QCOMPARE(ui.messages().last().text, QString("Update Complete"));
    QCOMPARE(sim.lines(), expectedChanges);
    QVERIFY(!M.HangTimeChanged[1] && !M.MessageMacroChanged[1] && !M.MeterAlarmChanged[1]);
    ui.clear();

    // Complete: the fixture's transcript with those lines, the unlock code of port 1 the current
    // one (the save discarded the pending one), and the reset after the last item.
    QStringList expectedComplete = fileLines(QStringLiteral(TLX_UPLOAD_DATA) + "/golden-complete.txt");
    QCOMPARE(expectedComplete.first(), QString("1*9000456\r"));
    expectedComplete.first() = "1*9000123\r";
    for (const auto& c : changed) {
        QCOMPARE(expectedComplete.count(c.first), qsizetype(1));
        expectedComplete[expectedComplete.indexOf(c.first)] = c.second;
    }
    expectedComplete << "1*21999\r";
    ui.answer(Answer::Yes);  // Send Complete Configuration
    clickInModal("Complete");
    main_->mnuVQ450Upload();
    QVERIFY(!QApplication::activeModalWidget());
    const QList<test::Shown> boxes = ui.messages();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0].title, QString("Send Complete Configuration"));  // answered Yes
    QCOMPARE(boxes[1].text, QString("Complete Upload Is Done. The VQ450 will now reset."));
    sim.stop();
    const QStringList complete = sim.lines().mid(expectedChanges.size());
    QCOMPARE(complete.size(), expectedComplete.size());
    for (int i = 0; i < complete.size(); ++i)
        QVERIFY2(complete[i] == expectedComplete[i],
                 qPrintable(QString("line %1: %2 instead of %3").arg(i + 1).arg(complete[i], expectedComplete[i])));
    QCOMPARE(ReadSetting("Unlock", "CurrentPortUnlock(1)", dat), QString("123"));
    QVERIFY(M.FileSaved);
    ui.clear();
    clock.reset();  // the download runs on the real clock

    // Download a fixture memory image; the settings come from the image's byte map.
    const std::string image = home_.filePath("image.txt").toStdString();
    const test::Image fixture = test::FixtureImage();
    QVERIFY(sim::writeImageFile(image, std::vector<int>(fixture.b.begin(), fixture.b.end())));
    sim::SimProcess source({"--image", image, "--version", "5280"});
    QVERIFY2(source.start(), source.error().c_str());
    QFile::remove(QString::fromStdString(image));  // the simulator has read it
    WriteSetting("Ports", "COM1", QString::fromStdString(source.devicePath()), ProgramFile("tlx.ini"));
    ui.answer(Answer::Yes);  // Confirm Download
    ui.answer(Answer::No);   // no autopatch download
    ui.answer(Answer::Ok);   // saved to the new file, now loaded
    ui.answer(Answer::Ok);   // port 3 of the image has no unlock code
    ui.answer(Answer::No);   // not now to the loader's log
    main_->mnuVQ450Download();
    QStringList titles;
    for (const auto& m : ui.messages()) titles << m.title;
    QCOMPARE(titles, QStringList({"Confirm Download", "Download from KX9", "Download from VQ450",
                                  "INVALID UNLOCK CODE", "DAT File Errors"}));
    QVERIFY(ui.messages()[3].text.contains("Port 3"));
    const QString downloaded = M.CurrentDatFile;
    QVERIFY2(QFileInfo(downloaded).fileName().startsWith("Dwnld_"), qPrintable(downloaded));
    QCOMPARE(QFileInfo(downloaded).absolutePath(), QFileInfo(home_.path()).absoluteFilePath());
    QVERIFY(M.DatLoaded && M.FromDownload);
    QVERIFY(main_->windowTitle().contains(QFileInfo(downloaded).fileName()));
    QCOMPARE(main_->focusWidget(), control<QLineEdit>(window(FeatureForm::Timers), "HangTimer1"));
    const char* hang[] = {"16", "17", "18"}, *iid[] = {"19", "20", "21"}, *pid[] = {"22", "23", "24"};
    // The image's port 3 has no unlock code: loading the new file gives it the factory default.
    const char* unlock[] = {"12345678", "AB", "36073"}, *speed[] = {"20", "25", "30"};
    for (int p = 1; p <= 3; ++p) {
        QCOMPARE(M.HangTime[p], QString(hang[p - 1]));
        QCOMPARE(M.IIDTime[p], QString(iid[p - 1]));
        QCOMPARE(M.PIDTime[p], QString(pid[p - 1]));
        QCOMPARE(M.CurrentPortUnlock[p], QString(unlock[p - 1]));
        QCOMPARE(M.CWSpeed[p], QString(speed[p - 1]));
        QCOMPARE(M.GeneralTimerMacro[p], QString::number(10 + p));
    }
    QCOMPARE(M.PreAccessPrefix, QString("123"));
    QCOMPARE(M.DTMFTestPrefix, QString("45"));
    // The feature windows show the downloaded settings.
    toTab(FeatureForm::Timers);
    QCOMPARE(control<QLineEdit>(window(FeatureForm::Timers), "HangTimer1")->text(), QString("16"));
    // And the new DAT file holds them.
    QCOMPARE(ReadSetting("Timers", "HangTime(2)", downloaded), QString("17"));
    QCOMPARE(ReadSetting("Unlock", "CurrentPortUnlock(1)", downloaded), QString("12345678"));
    source.stop();
    CloseSerialPort();

    // What the program folder holds now.
    QStringList left = QDir(home_.path()).entryList(QDir::Files | QDir::Hidden);
    const QString dwnld = QFileInfo(downloaded).fileName();
    left.sort();
    QCOMPARE(left, QStringList({dwnld, "download.mem", "error.log", "golden.dat", "tlx.ini"}));
    const auto privateMode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    for (const QString& f : {dwnld, QString("download.mem"), QString("tlx.ini"), QString("golden.dat")})
        QVERIFY2(QFile::permissions(home_.filePath(f)) == privateMode, qPrintable(f));
    QCOMPARE(ReadSetting("Main", "MemFile", ProgramFile("tlx.ini")), home_.filePath("download.mem"));
    QCOMPARE(ReadSetting("Main", "ComPort", ProgramFile("tlx.ini")), QString("1"));
    QFile mem(home_.filePath("download.mem"));
    QVERIFY(mem.open(QIODevice::ReadOnly));
    QCOMPARE(mem.readAll(), fixture.file());  // the image as the controller sent it
    // The log the loader wrote when the fixture was opened: the values it defaulted.
    QVERIFY(QFileInfo(home_.filePath("error.log")).size() > 0);

    main_.reset();
}

// The README's first try: the simulator as it starts without options, Com1 chosen, a download,
// one edit applied and a changes-only upload. No box beyond the download's own, a log without
// an entry, and the controller gets exactly the edited line.
void EndToEndTest::downloadFromSimulator(const QTemporaryDir& home, test::Simulator& sim, test::ScriptedUi& ui,
                                         bool autopatch) {
    QVERIFY(home.isValid());
    qputenv("TLX_HOME", home.path().toLocal8Bit());
    ClearIniCache();
    main_ = std::make_unique<TLXMain>();
    main_->endProgram = [] {};
    main_->showStored();
    QVERIFY(QTest::qWaitForWindowExposed(main_.get()));

    QVERIFY2(sim.ok(), qPrintable(sim.error()));
    sim.bind(1);
    ClearIniCache();
    main_->mnuCom(1);
    M.SerialDelay = 0;

    ui.answer(Answer::Yes);                                // Confirm Download
    ui.answer(autopatch ? Answer::Yes : Answer::No);       // the autopatch option
    ui.answer(Answer::Ok);                                 // saved to the new file, now loaded
    main_->mnuVQ450Download();
    QVERIFY(M.DatLoaded && M.FromDownload);
    QCOMPARE(fileLines(home.filePath("error.log")).size(), 3);
}

void EndToEndTest::tryItWithoutAController() {
    QTemporaryDir home;
    test::ScriptedUi ui;
    test::Simulator sim;
    downloadFromSimulator(home, sim, ui, false);
    if (QTest::currentTestFailed()) return;
    QStringList titles;
    for (const auto& m : ui.messages()) titles << m.title;
    QCOMPARE(titles, QStringList({"Confirm Download", "Download from KX9", "Download from VQ450"}));
    ui.clear();

    auto clock = std::make_unique<test::FakeRuntime>();  // the upload's pauses pass at once
    const qsizetype before = sim.lines().size();
    toTab(FeatureForm::Timers);
    QLineEdit* hang = control<QLineEdit>(window(FeatureForm::Timers), "HangTimer1");
    QVERIFY(hang->text() != "46");
    typeInto(hang, "46");
    apply(FeatureForm::Timers);
    clickInModal("Update");
    main_->mnuVQ450Upload();
    QVERIFY(!QApplication::activeModalWidget());
    titles.clear();
    for (const auto& m : ui.messages()) titles << m.title + ": " + m.text;
    QCOMPARE(titles, QStringList({"Selective Update: Update Complete"}));
    QCOMPARE(sim.lines().mid(before), QStringList({"1*100046\r"}));
}

// What a controller in working order serves can go back to it by radio: no value, prefix or code
// of it holds the terminator, so a complete radio upload of it runs to its end.
void EndToEndTest::simulatorsControllerUploadsByRadio() {
    QTemporaryDir home;
    test::ScriptedUi ui;
    test::Simulator sim;
    downloadFromSimulator(home, sim, ui, true);
    if (QTest::currentTestFailed()) return;
    ui.clear();
    CloseSerialPort();

    auto clock = std::make_unique<test::FakeRuntime>();
    test::FakeLink radio;
    radio.cableMode = false;
    M.ComPort = 0;
    const int result = fSendUpdate(true, {}, radio);
    for (const auto& m : ui.messages()) QVERIFY2(m.title != "Upload Stopped", qPrintable(m.text));
    QCOMPARE(result, 0);
    QVERIFY(!radio.tones().isEmpty());
}

QTEST_MAIN(EndToEndTest)
#include "EndToEndTest.moc"
