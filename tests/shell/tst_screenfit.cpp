// The windows on a common screen: the main window with a file loaded fits its screen and every
// field of every feature window can be scrolled to; hostile geometry in tlx.ini leaves each window
// that keeps its geometry on the screen at a sane size; the tab strip shows every caption whole.
// The suite runs this on more than one screen size (see CMakeLists.txt).
#include "ShellFixture.h"
#include "editors/FeatureWindows.h"
#include "link/ui/ManualSendData.h"
#include "shell/FeatureWindows.h"
#include "upload/ui/UpdateWindow.h"
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <functional>

using namespace tlx;
using namespace tlx::test;

namespace {

QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

bool IsField(QWidget* w) {
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w) ||
           qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QListWidget*>(w);
}

// Every field of the page that shows, the last one too: scrolled to, it lies inside the
// workspace's viewport.
void everyFieldReachable(TLXMain& w, QWidget* page, const char* name) {
    QScrollArea* scroller = w.workspaceScroller();
    QWidget* viewport = scroller->viewport();
    QList<QWidget*> fields;
    for (QWidget* c : page->findChildren<QWidget*>())
        if (IsField(c) && c->isVisibleTo(page) && !qobject_cast<QAbstractButton*>(c->parentWidget())) fields << c;
    QVERIFY2(!fields.isEmpty(), name);
    for (QWidget* f : fields) {
        // The whole field, or its start when it is larger than the viewport (not ensureWidgetVisible:
        // for a text box that shows only the cursor).
        const QPoint at = f->mapTo(scroller->widget(), QPoint(0, 0));
        const QSize part = f->size().boundedTo(viewport->size());
        scroller->ensureVisible(at.x() + part.width() / 2, at.y() + part.height() / 2, (part.width() + 1) / 2,
                                (part.height() + 1) / 2);
        settle();
        const QRect onViewport(f->mapTo(viewport, QPoint(0, 0)), f->size());
        // A field wider or taller than the viewport fills it.
        const QRect need(onViewport.topLeft(), onViewport.size().boundedTo(viewport->size()));
        QVERIFY2((onViewport & viewport->rect()).size() == need.size(),
                 qPrintable(QString("%1: %2 at %3,%4 of %5x%6")
                                .arg(name, f->objectName()).arg(onViewport.x()).arg(onViewport.y())
                                .arg(viewport->width()).arg(viewport->height())));
    }
}

void frameOnScreen(QWidget* w, const QString& what) {
    const QRect frame = w->frameGeometry();
    QVERIFY2(available().contains(frame),
             qPrintable(QString("%1: frame %2,%3 %4x%5 on %6x%7").arg(what).arg(frame.x()).arg(frame.y())
                            .arg(frame.width()).arg(frame.height()).arg(available().width()).arg(available().height())));
}

} // namespace

class ScreenFitTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { editors::RegisterEditorWindows(); }
    void loadedFrameFitsAndEveryFieldScrolls();
    void frameShrinksToSmallSizes();
    void firstStartFrameTakesItsPageAsTheScreenAllows();
    void hostileStoredGeometry();
    void tabStripShowsEveryCaptionWhole();
};

void ScreenFitTest::loadedFrameFitsAndEveryFieldScrolls() {
    ShellEnv env;
    const QString file = env.makeDat("site.dat");
    // The frame as a 1080p screen left it: wider and taller than this screen.
    env.writeFile(env.iniPath(), "[Main]\r\nWindow Width=28800\r\nWindow Height=15600\r\nWindow Top=0\r\n"
                                 "Window Left=0\r\nWindow State=0\r\n");
    auto w = env.makeMain();
    w->showStored();
    settle();
    frameOnScreen(w.get(), "restored");
    env.ui.answerFile(file);
    w->mnuFileOpen();
    QVERIFY(M.DatLoaded);
    settle();
    frameOnScreen(w.get(), "loaded");
    const QSize before = w->size();
    for (const FeatureWindowRow& row : FeatureWindowTable()) {
        w->SSTab1()->setCurrentIndex(TabOf(row.form));
        settle();
        QCOMPARE(w->CurrentTab(), TabOf(row.form));
        QCOMPARE(w->size(), before);  // a bigger window in front does not push the frame
        frameOnScreen(w.get(), row.name);
        everyFieldReachable(*w, w->featureWindow(row.form), row.name);
    }
}

// With no size in tlx.ini the first file shown widens the designed frame to the page in front,
// as far as the screen allows; a second file leaves the size the user has given it.
void ScreenFitTest::firstStartFrameTakesItsPageAsTheScreenAllows() {
    ShellEnv env;
    const QString file = env.makeDat("site.dat");
    auto w = env.makeMain();
    w->showStored();
    settle();
    QCOMPARE(w->height(), 415);  // the designed size (cut to a narrow screen)
    env.ui.answerFile(file);
    w->mnuFileOpen();
    QVERIFY(M.DatLoaded);
    settle();
    frameOnScreen(w.get(), "first load");
    QScrollArea* scroller = w->workspaceScroller();
    const QSize page = w->featureWindow(FeatureForm::Timers)->sizeHint();
    const QSize room = scroller->viewport()->size();
    QVERIFY2(room.width() >= page.width() || w->frameGeometry().width() == available().width(),
             qPrintable(QString("width %1 for a page of %2").arg(room.width()).arg(page.width())));
    QVERIFY2(room.height() >= page.height() || w->frameGeometry().height() == available().height(),
             qPrintable(QString("height %1 for a page of %2").arg(room.height()).arg(page.height())));

    w->resize(760, 500);
    settle();
    const QSize chosen = w->size();
    env.ui.answerFile(file);
    w->mnuFileOpen();
    settle();
    QCOMPARE(w->size(), chosen);
}

void ScreenFitTest::frameShrinksToSmallSizes() {
    ShellEnv env;
    const QString file = env.makeDat("site.dat");
    auto w = env.makeMain();
    w->showStored();
    env.ui.answerFile(file);
    w->mnuFileOpen();
    QVERIFY(M.DatLoaded);
    const QSize smallest(800, 560);
    QVERIFY(w->minimumSizeHint().width() <= smallest.width());
    QVERIFY(w->minimumSizeHint().height() <= smallest.height());
    w->resize(smallest);
    settle();
    QCOMPARE(w->size(), smallest);
    for (FeatureForm f : {FeatureForm::PortSwitches, FeatureForm::SpecialCodes, FeatureForm::Macros}) {
        w->SSTab1()->setCurrentIndex(TabOf(f));
        settle();
        QCOMPARE(w->size(), smallest);
        everyFieldReachable(*w, w->featureWindow(f), FeatureWindow(f).name);
    }
}

void ScreenFitTest::hostileStoredGeometry() {
    struct Case { const char *what, *w, *h, *top, *left; };
    const Case cases[] = {
        {"huge", "999999999", "999999999", "0", "0"},
        {"1e8", "1e8", "1e8", "1e8", "1e8"},
        {"beyond int", "1e30", "1e30", "-1e30", "1e30"},
        {"negative size", "-4800", "-3750", "900", "600"},
        {"zero size", "0", "0", "0", "0"},
        {"far off screen", "4800", "3750", "9999999", "9999999"},
        {"off to the top left", "4800", "3750", "-9999999", "-9999999"},
        {"hanging off the right edge", "9000", "6000", "300", "30000"},
        {"title bar above the screen", "9000", "6000", "-3000", "300"},
    };
    // The three windows that restore their geometry, each from its own section.
    struct Window { const char* section; std::function<std::unique_ptr<QWidget>()> make; };
    const Window windows[] = {
        {"Main", [] {
             auto w = std::make_unique<TLXMain>();
             w->endProgram = [] {};
             return std::unique_ptr<QWidget>(std::move(w));
         }},
        {"Manualsend", [] { return std::unique_ptr<QWidget>(std::make_unique<ManualSendData>()); }},
        {"Update", [] { return std::unique_ptr<QWidget>(std::make_unique<UpdateWindow>()); }},
    };
    for (const Window& win : windows) {
        for (const Case& c : cases) {
            ShellEnv env;
            const QString ini = env.iniPath();
            WriteSetting(win.section, "Window Width", c.w, ini);
            WriteSetting(win.section, "Window Height", c.h, ini);
            WriteSetting(win.section, "Window Top", c.top, ini);
            WriteSetting(win.section, "Window Left", c.left, ini);
            WriteSetting(win.section, "Window State", "0", ini);
            std::unique_ptr<QWidget> w = win.make();
            const QString what = QString("%1, %2").arg(win.section, c.what);
            // Already before it shows: a window sized from the file would ask for a huge buffer.
            QVERIFY2(w->width() <= available().width() && w->height() <= available().height(), qPrintable(what));
            w->show();
            settle();
            frameOnScreen(w.get(), what);
            QVERIFY2(w->width() >= w->minimumSizeHint().width() && w->height() >= w->minimumSizeHint().height(),
                     qPrintable(what));
            QVERIFY2(w->width() >= 100 && w->height() >= 50, qPrintable(what));
            w->hide();
        }
    }
}

void ScreenFitTest::tabStripShowsEveryCaptionWhole() {
    ShellEnv env;
    const QString file = env.makeDat("site.dat");
    auto w = env.makeMain();  // the first start: the designed size
    w->showStored();
    settle();
    auto everyCaptionWhole = [&](const char* when) {
        TabStrip* tabs = w->SSTab1();
        QCOMPARE(tabs->count(), 11);
        const QFontMetrics fm = tabs->fontMetrics();
        for (int i = 0; i < tabs->count(); ++i) {
            const QRect r = tabs->tabRect(i);
            const QString what = QString("%1: %2").arg(when, tabs->tabText(i));
            QVERIFY2(tabs->rect().contains(r), qPrintable(what));
            QVERIFY2(r.width() > fm.horizontalAdvance(tabs->tabText(i)), qPrintable(what));
            for (int j = 0; j < i; ++j) QVERIFY2(!tabs->tabRect(j).intersects(r), qPrintable(what));
            QCOMPARE(tabs->tabAt(r.center()), i);
        }
        // The strip is not cut off by what lies below it.
        QVERIFY2(tabs->height() >= tabs->heightForWidth(tabs->width()), when);
        // The current tab's row lies next to the pages, so it stands over no other caption.
        int lowest = 0;
        for (int i = 0; i < tabs->count(); ++i) lowest = std::max(lowest, tabs->tabRect(i).top());
        QVERIFY2(tabs->tabRect(tabs->currentIndex()).top() == lowest, when);
    };
    everyCaptionWhole("first start");
    env.ui.answerFile(file);
    w->mnuFileOpen();
    settle();
    everyCaptionWhole("loaded");
    // A click on a tab of the lower row reaches that tab's window.
    TabStrip* tabs = w->SSTab1();
    const int last = TabOf(FeatureForm::PortSwitches);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(last).center());
    QCOMPARE(w->CurrentTab(), last);
    QVERIFY(w->featureWindow(FeatureForm::PortSwitches)->isVisible());
    everyCaptionWhole("Port Switches in front");
    w->SSTab1()->setCurrentIndex(TabOf(FeatureForm::Timers));
    settle();
    everyCaptionWhole("Timers in front again");
}

QTEST_MAIN(ScreenFitTest)
#include "tst_screenfit.moc"
