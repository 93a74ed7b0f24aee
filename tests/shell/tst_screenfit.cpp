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
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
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

// The part of a widget that shows: its rect cut by every widget that holds it (the viewports of
// the scroll areas and the frame itself), in the frame's coordinates.
QRect shownPart(const QWidget* w, const QWidget* frame) {
    QRect r(w->mapTo(frame, QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p && p != frame; p = p->parentWidget())
        r &= QRect(p->mapTo(frame, QPoint(0, 0)), p->size());
    return r & frame->rect();
}

// Every field of the page that shows, the last one too: scrolled to, it lies inside the viewports
// of the scroll areas that hold it (the workspace's, and the window's own around its form).
void everyFieldReachable(TLXMain& w, QWidget* page, const char* name) {
    QList<QWidget*> fields;
    for (QWidget* c : page->findChildren<QWidget*>())
        if (IsField(c) && c->isVisibleTo(page) && !qobject_cast<QAbstractButton*>(c->parentWidget())) fields << c;
    QVERIFY2(!fields.isEmpty(), name);
    for (QWidget* f : fields) {
        // The whole field, or its start when it is larger than a viewport (not ensureWidgetVisible:
        // for a text box that shows only the cursor). The innermost area scrolls first.
        QSize room = f->size();
        for (QWidget* p = f->parentWidget(); p; p = p->parentWidget()) {
            auto* area = qobject_cast<QScrollArea*>(p);
            if (!area) continue;
            room = room.boundedTo(area->viewport()->size());
            const QPoint at = f->mapTo(area->widget(), QPoint(0, 0));
            area->ensureVisible(at.x() + room.width() / 2, at.y() + room.height() / 2, (room.width() + 1) / 2,
                                (room.height() + 1) / 2);
            settle();
        }
        // A field wider or taller than a viewport fills it.
        const QRect shown = shownPart(f, &w);
        QVERIFY2(shown.size() == room,
                 qPrintable(QString("%1: %2 shows %3x%4 at %5,%6 of %7x%8")
                                .arg(name, f->objectName()).arg(shown.width()).arg(shown.height())
                                .arg(shown.x()).arg(shown.y()).arg(room.width()).arg(room.height())));
    }
}

// Every window's Apply and Cancel Changes buttons are whole in view as the window comes to the
// front, however much of its form the frame has room for.
void applyAndCancelInView(TLXMain& w, const QString& when) {
    for (const FeatureWindowRow& row : FeatureWindowTable()) {
        w.SSTab1()->setCurrentIndex(TabOf(row.form));
        settle();
        QCOMPARE(w.CurrentTab(), TabOf(row.form));
        const char* cancel = row.form == FeatureForm::DTMF ? "Cancel" : "CancelChanges";
        for (const char* name : {"Apply", cancel}) {
            const QString what = QString("%1, %2: %3").arg(when, row.name, name);
            auto* button = w.featureWindow(row.form)->findChild<QPushButton*>(name);
            QVERIFY2(button && button->isVisible(), qPrintable(what));
            const QRect shown = shownPart(button, &w);
            QVERIFY2(shown.size() == button->size(),
                     qPrintable(QString("%1 shows %2x%3 of %4x%5 in a frame of %6x%7").arg(what)
                                    .arg(shown.width()).arg(shown.height()).arg(button->width())
                                    .arg(button->height()).arg(w.width()).arg(w.height())));
        }
    }
}

// The longest values the feature windows' text boxes hold, by window and box (the box's name
// less its number). A text is built of literal characters and of the placeholders kKey (the widest
// of the sixteen DTMF keys in the box's font) and kDigit (the widest digit). A row without texts
// names the boxes whose values have no bound a one-line box could show, and why.
constexpr QChar kKey(0x01), kDigit(0x02);
QString keys(int n) { return QString(n, kKey); }
QString digits(int n) { return QString(n, kDigit); }
QString blankSeparated(const QString& item, int n) { return QStringList(n, item).join(' '); }

struct LongestValue {
    const char* window;
    const char* boxes;  // a regular expression for the name less its number
    QStringList texts;
    const char* unbounded = nullptr;
};

const LongestValue kLongestValues[] = {
    // Timers: every timer by its range.
    {"Timers", "HangTimer|IIDTimer|PIDTimer|InactiveTimer|CTCSSTimer|FanTimer", {digits(3)}},  // 0-255
    {"Timers", "TailCounterSet", {digits(3)}},                                                 // 0-254
    {"Timers", "DTMFTimer", {digits(2)}},                                                      // 0-99
    {"Timers", "KerchunkTimer|AnnounceTimer", {digits(4)}},                                    // 1-6000, 0-3600
    {"Timers", "TimeOutTimer|IDSpeakTimer|AuxTimer|XmtDelaySet|GeneralTimerSet", {digits(5)}}, // 0-32767, 0-15300
    // Courtesy tones: delays and durations 0-10000 ms, tones 0-3500 Hz.
    {"Courtesy", "(Delay|Dur)[1-4]Set", {digits(5)}},
    {"Courtesy", "Tone[1-8]Set", {digits(4)}},
    // Macros: fifteen functions (three-digit codes) in a long macro, four in a short one; codes of 1 to
    // 8 keys; the function counter up to 15.
    {"Macros", "MacroSet", {blankSeparated(digits(3), 15), "NONE STORED"}},
    {"Macros", "ShortMacroSet", {blankSeparated(digits(3), 4), "NONE STORED"}},
    {"Macros", "MacroCodeSet|ShortMacroCodeSet", {keys(8)}},
    {"Macros", "CharCounter", {digits(2)}},
    // Scheduler: 0-59 seconds, with a leading "A" or "-" for a negative correction.
    {"Scheduler", "ClockCorrectionSet", {"A" + digits(2), "a" + digits(2), "-" + digits(2)}},
    // Analog: 0-32767, the reference 0-520, a trip value of 0-35000 with a leading "A" or "-".
    {"Analog", "(Real|Meter)(Low|High)Setting", {digits(5)}},
    {"Analog", "VrefSetting", {digits(3)}},
    {"Analog", "MeterSetPointSet", {"A" + digits(5), "-" + digits(5)}},
    // IDs: speed 5-50, tones 200-3500 (or 0); the counter up to 22 words.
    {"ID", "CWSpeedSet", {digits(2)}},
    {"ID", "CWTone1Set|CwTone2Set", {digits(4)}},
    {"ID", "CharCounter", {digits(2)}},
    {"ID", "CWID[12]Set", {}, "15 CW characters, each up to \"WORD_SPACE\", are wider than a screen"},
    // Messages: nine words of up to 14 letters are wider than a screen; the marker of an empty
    // message macro shows whole.
    {"MessageMacros", "MessageSet", {"NONE STORED"}},
    {"MessageMacros", "CharCounter", {digits(1)}},
    // DTMF: up to 10 keys, separated by blanks; duration and delay 1-255; the counter up to 10.
    {"DTMF", "DTMFSet", {blankSeparated(keys(1), 10), "NONE STORED"}},
    {"DTMF", "DTMFDurSet|DTMFDelaySet", {digits(3)}},
    {"DTMF", "DigitCounter", {digits(2)}},
    // Remote base: a prefix of 1 to 5 keys, or "No Prefix"; six frequency digits (the memory holds
    // them and the offset digit); a CTCSS code 00-49.
    {"Alarms_Remote", "RemoteBasePrefixSet", {keys(5), "No Prefix"}},
    {"Alarms_Remote", "OtherFreqStringSet", {digits(6)}},
    {"Alarms_Remote", "OtherCTCSSSet", {digits(2)}},
    // Special codes and autopatch.
    {"SpecialCodes", "DTMFRegenPrefixSet", {keys(6)}},
    {"SpecialCodes", "APPrefixSet", {keys(8)}},
    {"SpecialCodes", "AnswerCodeSet", {keys(15)}},
    {"SpecialCodes", "RingNumberSet", {digits(1)}},   // 1-8
    {"SpecialCodes", "APTimeOutSet", {digits(5)}},    // 1-32767
    {"SpecialCodes", "DTMFTestPrefixSet", {keys(5)}},
    {"SpecialCodes", "PreAccessSet", {keys(3), "NONE"}},
    {"SpecialCodes", "PreProgramSet", {keys(4), "NONE"}},
    {"SpecialCodes", "AutoDialNumberSet|TollRestrictSet", {}, "free text without a bound"},
};

// A text of the table in a box's font: each placeholder becomes the widest character it stands for.
QString inFont(const QString& text, const QFontMetrics& fm) {
    auto widest = [&](const QString& alphabet) {
        QChar best = alphabet.front();
        for (QChar c : alphabet) if (fm.horizontalAdvance(c) > fm.horizontalAdvance(best)) best = c;
        return best;
    };
    const QChar key = widest("0123456789*#ABCD"), digit = widest("0123456789");
    QString out = text;
    out.replace(kKey, key).replace(kDigit, digit);
    return out;
}

// The width a one-line box has for its text: its contents less the frame, the text margins and
// the two pixels the line edit keeps clear at each side of the text.
int textRoom(const QLineEdit* box) {
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.rect = box->contentsRect();
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    opt.state |= QStyle::State_Sunken;
    const QRect text = box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box);
    return text.marginsRemoved(box->textMargins()).width() - 2 * 2;
}

// Brings the tab pages that hold a widget to the front of their tab widgets.
void bringForward(QWidget* w) {
    for (QWidget* p = w; p && p->parentWidget(); p = p->parentWidget())
        if (qobject_cast<QStackedWidget*>(p->parentWidget()))
            if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget()->parentWidget())) tabs->setCurrentWidget(p);
}

// The main window at the size this start gives it (the first, unless tlx.ini says otherwise),
// shown, with a file opened.
std::unique_ptr<TLXMain> MainWithAFile(ShellEnv& env) {
    const QString file = env.makeDat("site.dat");
    auto w = env.makeMain();
    w->showStored();
    env.ui.answerFile(file);
    w->mnuFileOpen();
    return w;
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
    void everyTextBoxShowsItsLongestValueWhole();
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

// With no size in tlx.ini the first file shown widens the designed frame to its widest and its
// tallest page, as far as the screen allows, and every window's Apply and Cancel Changes are in
// view; a second file leaves the size the user has given it.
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
    applyAndCancelInView(*w, "first start");
    w->SSTab1()->setCurrentIndex(TabOf(FeatureForm::Timers));
    settle();
    QScrollArea* scroller = w->workspaceScroller();
    const QSize room = scroller->viewport()->size();
    for (const FeatureWindowRow& row : FeatureWindowTable()) {
        const QSize page = w->featureWindow(row.form)->sizeHint();
        QVERIFY2(room.width() >= page.width() || w->frameGeometry().width() == available().width(),
                 qPrintable(QString("%1: width %2 for a page of %3").arg(row.name).arg(room.width()).arg(page.width())));
        QVERIFY2(room.height() >= page.height() || w->frameGeometry().height() == available().height(),
                 qPrintable(QString("%1: height %2 for a page of %3").arg(row.name).arg(room.height()).arg(page.height())));
    }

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
    auto w = MainWithAFile(env);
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
    applyAndCancelInView(*w, "smallest frame");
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

// At the frame's size on this screen, each text box of each window, its page in front, has room
// for the longest value it holds (the table above): nothing typed or shown scrolls out of it.
void ScreenFitTest::everyTextBoxShowsItsLongestValueWhole() {
    ShellEnv env;
    auto w = MainWithAFile(env);
    QVERIFY(M.DatLoaded);
    settle();
    QStringList cut;  // the first box of each kind that fails, for one report
    for (const FeatureWindowRow& row : FeatureWindowTable()) {
        w->SSTab1()->setCurrentIndex(TabOf(row.form));
        settle();
        QCOMPARE(w->CurrentTab(), TabOf(row.form));
        for (QLineEdit* box : w->featureWindow(row.form)->findChildren<QLineEdit*>()) {
            if (qobject_cast<QComboBox*>(box->parentWidget()) || qobject_cast<QAbstractSpinBox*>(box->parentWidget()))
                continue;  // a list's or a spin box's own editor
            QString stem = box->objectName();
            stem.remove(QRegularExpression("\\d+$"));
            const QString what = QString("%1: %2").arg(row.name, box->objectName());
            const LongestValue* found = nullptr;
            for (const LongestValue& v : kLongestValues)
                if (row.name == QLatin1String(v.window) &&
                    QRegularExpression(QString("^(%1)$").arg(v.boxes)).match(stem).hasMatch())
                    found = &v;
            QVERIFY2(found, qPrintable(what + ": no longest value in the table"));
            if (found->unbounded) continue;
            bringForward(box);
            settle();
            QVERIFY2(box->isVisible(), qPrintable(what));
            for (const QString& text : found->texts) {
                const QString shown = inFont(text, box->fontMetrics());
                const int need = box->fontMetrics().horizontalAdvance(shown) + 1;  // the cursor after it
                const QString kind = QString("%1: %2: \"%3\"").arg(row.name, stem, shown);
                if (need > textRoom(box) && !cut.filter(kind).size())
                    cut << QString("%1 (%2) needs %3 pixels, the box has %4 in %5")
                               .arg(kind, box->objectName()).arg(need).arg(textRoom(box)).arg(box->width());
            }
        }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
}

QTEST_MAIN(ScreenFitTest)
#include "tst_screenfit.moc"
