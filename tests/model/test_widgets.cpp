// The digits-only text boxes and the waiting window of a save, on real widgets offscreen.
#include "TempDir.h"
#include "ScriptedUi.h"
#include "model/DatWriter.h"
#include "model/ui/ModelWidgets.h"
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace tlx;

namespace {
// Looks at the waiting window while the save lets window events run.
class WatchingRuntime : public SystemRuntime {
public:
    // The window is visible only while FileWrite runs, so it has to be sampled from inside the
    // save. The base call comes first to let pending window events take effect, and seenVisible
    // stays true once set.
    void pumpEvents() override {
        SystemRuntime::pumpEvents();
        if (QWidget* w = PleaseWaitWindow()) seenVisible = seenVisible || w->isVisible();
    }
    bool seenVisible = false;
};
} // namespace

class ModelWidgetsTest : public QObject {
    Q_OBJECT
private slots:
    void numericOnlyTakesTypedDigitsOnly() {
        QLineEdit box;
        SetNumericOnly(&box);
        QTest::keyClicks(&box, "1a2 -3.");
        QCOMPARE(box.text(), QString("123"));
    }

    void numericOnlyDropsOtherCharactersOfAPaste() {
        QLineEdit box;
        SetNumericOnly(&box);
        box.setText("12");
        // The cursor stands between 1 and 2. The paste "x9 8y" shrinks to "98", which gives 1 + 98
        // + 2 = "1982" and moves the cursor from 1 to 3.
        box.setCursorPosition(1);
        QApplication::clipboard()->setText("x9 8y");
        box.paste();
        QCOMPARE(box.text(), QString("1982"));
        QCOMPARE(box.cursorPosition(), 3);
    }

    void numericOnlyTwiceChangesNothing() {
        QLineEdit box;
        SetNumericOnly(&box);
        const QValidator* first = box.validator();
        SetNumericOnly(&box);
        QCOMPARE(box.validator(), first);
        SetNumericOnly(nullptr);  // no box, no crash
    }

    void saveShowsTheWaitingWindowThenHidesIt() {
        test::TempFolder dir;
        test::ScriptedUi ui;
        WatchingRuntime rt;
        Runtime* old = setRuntime(&rt);
        InstallPleaseWaitWindow();
        M = Model{};
        M.CurrentDatFile = dir.path("wait.dat");
        QCOMPARE(FileWrite(), 0);
        // Restored before the checks below, because rt is a local and a failing QVERIFY leaves the
        // function at once.
        setRuntime(old);
        SetSaveWaitHook(nullptr);

        QVERIFY(rt.seenVisible);
        // The window outlives the save: it is hidden, not deleted, so its properties can still be
        // read.
        QWidget* w = PleaseWaitWindow();
        QVERIFY(w);
        QVERIFY(!w->isVisible());
        QVERIFY(w->isWindow());
        QVERIFY(!w->isEnabled());
        QCOMPARE(w->windowTitle(), QString("Saving Database"));
        auto* label = w->findChild<QLabel*>();
        QVERIFY(label);
        QCOMPARE(label->text(), QString("Please wait while your database is saved"));
        QCOMPARE(label->font().pointSizeF(), 9.6);
        QCOMPARE(w->size(), QSize(298, 97));
        M = Model{};
    }
};

// QTEST_MAIN creates the QApplication that widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(ModelWidgetsTest)
#include "test_widgets.moc"
