// The Courtesy Tones window: the tone selectors, the sixteen fields' checks and titles, Apply's
// segment flags and the preview played from the working copy.
#include "editors/Courtesy.h"
#include "link/Sound.h"
#include "ScriptedUi.h"
#include "shell/ShellHooks.h"

#include <QApplication>
#include <QComboBox>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <functional>
#include <stdexcept>
#include <vector>

using namespace tlx;
using namespace tlx::editors;

namespace {

// Gives each field, port and tone a value that can be recognised: f * 100 + p * 10 + t. Dur2 is f
// = 5, so port 2, tone 3 holds 523. Within a field the values run from 11 to 40 above the hundreds
// without a clash, as tone 10 of port 1 gives 20 and tone 1 of port 2 gives 21. The largest, 1540,
// lies below each field's limit, so untouched boxes pass their checks.
void fillModel() {
    M = Model{};
    // The position in this list sets the hundreds. Reordering it would change the numbers that
    // tests quote, such as 411 for Dur1 and 811 for Tone1.
    ToneTexts* all[] = {&M.Delay1, &M.Delay2, &M.Delay3, &M.Delay4, &M.Dur1, &M.Dur2, &M.Dur3, &M.Dur4,
                        &M.Tone1, &M.Tone2, &M.Tone3, &M.Tone4, &M.Tone5, &M.Tone6, &M.Tone7, &M.Tone8};
    for (int f = 0; f < 16; ++f)
        for (int p = 1; p <= 3; ++p)
            for (int t = 1; t <= 10; ++t) (*all[f])(p, t) = QString::number(f * 100 + p * 10 + t);
    M.FileSaved = true;
}

} // namespace

// Tests a window with one page for each of three ports, where each page shows one of ten tones at
// a time. Choosing a tone swaps the contents of the same boxes, while edits to the others wait in
// the working copy until Apply() or CancelChanges(). Values come from fillModel(), so an expected
// number tells which field, port and tone it belongs to. The preview tests put a fake clock and a
// sound recorder in place before they call Preview().
class CourtesyTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Courtesy> w;
    std::unique_ptr<test::ScriptedUi> ui;
    // A name joins field and port, as in "Dur2Set3". The tone is not part of it, because the box
    // shows whichever tone its port has selected. An unknown name gives null.
    QLineEdit* box(const QString& n) { return w->findChild<QLineEdit*>(n); }
    // The selector's index is the tone number less one.
    QComboBox* selector(int p) { return w->findChild<QComboBox*>("CTSet" + QString::number(p)); }
    void leaveTo(QWidget* t) { t->setFocus(); }

private slots:
    void init() {
        fillModel();
        ui = std::make_unique<test::ScriptedUi>();
        w = std::make_unique<Courtesy>();
        w->show();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    void cleanup() { w.reset(); ui.reset(); }

    void afterLoadEveryPortShowsToneOne() {
        for (int p = 1; p <= 3; ++p) {
            QCOMPARE(w->shownTone(p), 1);
            // Dur2 has the hundreds 500, so tone 1 of the three ports shows 511, 521 and 531.
            QCOMPARE(box("Dur2Set" + QString::number(p))->text(), QString::number(500 + p * 10 + 1));
            QVERIFY(!EditWindow::isRed(box("Dur2Set" + QString::number(p))));
        }
        QCOMPARE(w->shownPort(), 1);
        QCOMPARE(M.CourtesyUnapplied, int16_t(-1));
    }

    void choosingAToneKeepsEditsAndTheEditState() {
        // Pages count from 0, so index 1 is port 2.
        w->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
        selector(2)->setCurrentIndex(2);  // tone 3
        QCOMPARE(box("Dur2Set2")->text(), QString("523"));
        QCOMPARE(M.CourtesyUnapplied, int16_t(-1));
        box("Dur2Set2")->setText("999");
        // The mark is the place of the edited field in the order delays, durations, tones, counted
        // from 1. Dur2 comes sixth; the preview test sees 15 for Tone7.
        QCOMPARE(M.CourtesyUnapplied, int16_t(6));
        selector(2)->setCurrentIndex(4);  // tone 5
        QCOMPARE(box("Dur2Set2")->text(), QString("525"));
        // Red describes the tone now shown. Tone 5 equals the model, although an edit to tone 3 is
        // still waiting.
        QVERIFY(!EditWindow::isRed(box("Dur2Set2")));
        QCOMPARE(M.CourtesyUnapplied, int16_t(6));
        selector(2)->setCurrentIndex(2);  // back to tone 3: the edit is still there, in red
        QCOMPARE(box("Dur2Set2")->text(), QString("999"));
        QVERIFY(EditWindow::isRed(box("Dur2Set2")));
        QCOMPARE(M.CourtesyUnapplied, int16_t(6));
    }

    // Every field of one tone (port 2, tone 4) at its maximum and one above: the maximum passes
    // and Apply raises that field's segment flag alone; one above is refused with the field's
    // message and title.
    void limitsTitlesAndFlags_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");   // empty: accepted
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("segment");
        struct Row { const char* name; int max; const char* stem; int segment; };
        // Delay and duration n belong to segment n, while tones go in pairs: Tone1 and Tone2 to
        // segment 1, up to Tone7 and Tone8 in segment 4.
        const Row rows[] = {
            {"Delay1", 10000, "Delay invalid, must be between ", 1}, {"Delay2", 10000, "Delay invalid, must be between ", 2},
            {"Delay3", 10000, "Delay invalid, must be between ", 3}, {"Delay4", 10000, "Delay invalid, must be between ", 4},
            {"Dur1", 10000, "Duration invalid, must be between ", 1}, {"Dur2", 10000, "Duration invalid, must be between ", 2},
            {"Dur3", 10000, "Duration invalid, must be between ", 3}, {"Dur4", 10000, "Duration invalid, must be between ", 4},
            {"Tone1", 3500, "Tone invalid, must be between ", 1}, {"Tone2", 3500, "Tone invalid, must be between ", 1},
            {"Tone3", 3500, "Tone invalid, must be between ", 2}, {"Tone4", 3500, "Tone invalid, must be between ", 2},
            {"Tone5", 3500, "Tone invalid, must be between ", 3}, {"Tone6", 3500, "Tone invalid, must be between ", 3},
            {"Tone7", 3500, "Tone invalid, must be between ", 4}, {"Tone8", 3500, "Tone invalid, must be between ", 4},
        };
        // Two rows for each of the sixteen fields. For Tone5 these are 3500, accepted with the
        // flag of segment 3, and 3501, refused under the title "WhichPort 2: Tone5".
        for (const Row& r : rows) {
            const QString control = QString(r.name) + "Set2";
            QTest::addRow("%s max", r.name) << control << QString::number(r.max) << "" << "" << r.segment;
            QTest::addRow("%s max+1", r.name) << control << QString::number(r.max + 1)
                << r.stem + QString("0 and ") + QString::number(r.max) << "WhichPort 2: " + QString(r.name) << r.segment;
        }
        // setText() goes round the filter that drops a typed minus, so here the check itself has
        // to refuse the value.
        QTest::newRow("pasted minus") << "Tone2Set2" << "-5" << "Tone invalid, must be between 0 and 3500"
                                      << "WhichPort 2: Tone2" << 1;
    }
    void limitsTitlesAndFlags() {
        QFETCH(QString, control); QFETCH(QString, value); QFETCH(QString, text); QFETCH(QString, title);
        QFETCH(int, segment);
        w->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
        // Index 3 is tone 4, the tone whose flags are looked at below.
        selector(2)->setCurrentIndex(3);
        QLineEdit* b = box(control);
        b->setFocus();
        b->setText(value);
        // The click moves the focus before it presses the button. A good value is checked and then
        // applied by this one line; a bad one stops the click at the check.
        QTest::mouseClick(w->findChild<QPushButton*>("Apply"), Qt::LeftButton);
        if (text.isEmpty()) {
            QVERIFY(ui->messages().isEmpty());
            const ToneFlags* flags[] = {&M.Seg1Changed, &M.Seg2Changed, &M.Seg3Changed, &M.Seg4Changed};
            // Looks at 4 segments, 3 ports and 10 tones, 120 flags in all, so a flag raised in the
            // wrong place is caught as well as a missing one.
            for (int s = 1; s <= 4; ++s)
                for (int p = 1; p <= 3; ++p)
                    for (int t = 1; t <= 10; ++t)
                        QCOMPARE((*flags[s - 1])(p, t), s == segment && p == 2 && t == 4);
            QVERIFY(!M.FileSaved);
            return;
        }
        // One message means that the check on leaving spoke and Apply() did not run, since that
        // would have added its own messages.
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages()[0].text, text);
        QCOMPARE(ui->messages()[0].title, title);
        QCOMPARE(QApplication::focusWidget(), b);
        QVERIFY(!M.Seg1Changed(2, 4) && !M.Seg2Changed(2, 4) && !M.Seg3Changed(2, 4) && !M.Seg4Changed(2, 4));
    }

    // Choosing another tone checks the box being left, as every control that causes validation
    // does: a refused value keeps the focus and the tone shown.
    void toneSelectorChecksTheBoxLeft() {
        w->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
        QLineEdit* b = box("Dur2Set2");
        b->setFocus();
        b->setText("10001");
        // A real click is needed, because it both moves the focus and tries to open the list.
        // setFocus() alone would test just the first half.
        QTest::mouseClick(selector(2), Qt::LeftButton);
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages()[0].text, QString("Duration invalid, must be between 0 and 10000"));
        QCOMPARE(ui->messages()[0].title, QString("WhichPort 2: Dur2"));
        QCOMPARE(QApplication::focusWidget(), b);
        QVERIFY(!selector(2)->view()->isVisible());  // the list did not open
        QCOMPARE(w->shownTone(2), 1);
        // Mended, the box lets the focus go to the selector.
        b->setText("10000");
        selector(2)->setFocus();
        // Still the one message from before: 10000 is the limit itself and passes.
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(QApplication::focusWidget(), selector(2));
    }

    void minusCannotBeTyped() {
        QLineEdit* b = box("Tone3Set1");
        b->setFocus();
        // The box holds a loaded value; selecting it lets the first accepted key replace it.
        b->selectAll();
        QTest::keyClicks(b, "-1.5");
        // The minus and the point are dropped as they are typed, and the two digits remain.
        QCOMPARE(b->text(), QString("15"));
    }

    void emptiedBoxBecomesZero() {
        QLineEdit* b = box("Delay1Set1");
        b->setFocus();
        b->setText("  ");
        leaveTo(w->findChild<QPushButton*>("Apply"));
        // Blanks count as empty, and empty becomes 0, which is within the range and brings no
        // message. The box is red because the model holds 11 there.
        QCOMPARE(b->text(), QString("0"));
        QVERIFY(EditWindow::isRed(b));
        QVERIFY(ui->messages().isEmpty());
    }

    void applyRaisesTheSegmentFlagOfEachChangedTone() {
        // The test makes two edits on different ports, and a single Apply() has to store both,
        // including the one on the page no longer shown.
        box("Tone5Set1")->setText("1000");  // segment 3 of port 1, tone 1
        w->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(2);
        selector(3)->setCurrentIndex(9);  // port 3, tone 10
        box("Delay1Set3")->setText("7");
        w->Apply();
        QVERIFY(ui->messages().isEmpty());
        QCOMPARE(M.Tone5(1, 1), QString("1000"));
        QCOMPARE(M.Delay1(3, 10), QString("7"));
        QVERIFY(M.Seg3Changed(1, 1) && M.Seg1Changed(3, 10));
        // These are the neighbours a mix-up would hit: the two segments swapped between the ports,
        // and tone 9 in place of tone 10.
        QVERIFY(!M.Seg1Changed(1, 1) && !M.Seg3Changed(3, 10) && !M.Seg1Changed(3, 9));
        QVERIFY(!M.FileSaved);
        QCOMPARE(M.CourtesyUnapplied, int16_t(-1));
        QCOMPARE(w->shownTone(3), 10);  // the chosen tones stay
        // A segment still marked for upload keeps the file unsaved at the next Apply.
        M.FileSaved = true;
        w->Apply();
        QVERIFY(!M.FileSaved);
    }

    void applyRechecksTheShownPortsTone() {
        box("Dur1Set1")->setText("20000");
        // Called directly, without moving the focus, so the first message comes from the check
        // that Apply() makes itself. The second reports that nothing was applied, and Dur1 keeps
        // 411.
        w->Apply();
        QCOMPARE(ui->messages().size(), 2);
        QCOMPARE(ui->messages()[0].title, QString("WhichPort 1: Dur1"));
        QCOMPARE(ui->messages()[1].title, QString("APPLY FAIL"));
        QCOMPARE(M.Dur1(1, 1), QString("411"));
    }

    void previewPlaysTheWorkingCopy() {
        // Unapplied edits sound too: segment s waits its delay, then plays its two tones.
        test::FakeRuntime clock;
        // Each tone plays while the link is held and Preview is off.
        struct Capture : CaptureSoundOutput {
            // Runs at the start of each stream, so that the test can look at the window while
            // Preview() is still busy.
            std::function<void()> atBegin;
            bool begin(int rate, int channels) override {
                atBegin();
                return CaptureSoundOutput::begin(rate, channels);
            }
        } sound;
        std::vector<bool> held;
        auto* preview = w->findChild<QPushButton*>("Preview");
        sound.atBegin = [&] { held.push_back(LinkBusy::active() && !preview->isEnabled()); };
        const char* values[] = {"100", "0", "50", "10", "200", "150", "0", "40"};  // delays, durations
        const char* names[] = {"Delay1Set1", "Delay2Set1", "Delay3Set1", "Delay4Set1",
                               "Dur1Set1", "Dur2Set1", "Dur3Set1", "Dur4Set1"};
        // The first four values go to the delays of segments 1 to 4, the last four to their
        // durations.
        for (int k = 0; k < 8; ++k) box(names[k])->setText(values[k]);
        box("Tone1Set1")->setText("697");
        box("Tone2Set1")->setText("1209");
        box("Tone7Set1")->setText("0");
        const qint64 t0 = clock.monotonicMs();
        w->Preview();
        QCOMPARE(int(sound.streams.size()), 4);
        const int durations[] = {200, 150, 0, 40};
        const int delays[] = {100, 0, 50, 10};
        // Each expected start is the recorded end of the stream before plus the segment's own
        // delay. The first is due 100 ms after t0, and the second, with delay 0, as soon as the
        // first ends.
        qint64 t = t0;
        for (int s = 0; s < 4; ++s) {
            t += delays[s];
            QCOMPARE(sound.streams[s].startMs, t);
            // At 8 frames a millisecond, 200 ms give 1600 frames. The third segment lasts 0 ms and
            // still opens a stream, with no frames, which is why four streams are expected.
            QCOMPARE(int(sound.streams[s].frames()), durations[s] * 8);  // 8000 frames a second
            t = sound.streams[s].endMs;
        }
        // One entry for each stream, taken while it began. The next line checks that link and
        // button are free again afterwards.
        QCOMPARE(held, std::vector<bool>(4, true));
        QVERIFY(!LinkBusy::active() && preview->isEnabled());
        QCOMPARE(M.CourtesyUnapplied, int16_t(15));  // the preview changes no state (Tone7 was edited last)
        QVERIFY(EditWindow::isRed(box("Tone1Set1")));
    }

    // An output that cannot play: one box naming it, the later segments not attempted.
    void previewWithAFailingSoundOutputSaysSoOnce() {
        test::FakeRuntime clock;
        CaptureSoundOutput sound;
        // The stream is opened and recorded before its write fails, so the failing segment itself
        // accounts for the one stream expected below.
        sound.failWrite = true;
        // Gives the four segments a length, so the later ones would have something to play if
        // Preview() went on after the failure.
        for (const char* name : {"Dur1Set1", "Dur2Set1", "Dur3Set1", "Dur4Set1"}) box(name)->setText("100");
        ui->clear();
        w->Preview();
        QCOMPARE(int(sound.streams.size()), 1);
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages()[0].title, QString("Sound Output Error"));
    }

    // A failure that leaves the preview by an exception still gives the link and the button back.
    void previewLeftByAnExceptionReleasesTheLink() {
        test::FakeRuntime clock;
        struct Broken : CaptureSoundOutput {
            // Throws as the first segment starts, when the link is already held and the button
            // disabled.
            bool begin(int, int) override { throw std::runtime_error("sound device gone"); }
        } sound;
        // The exception has to reach the caller unchanged. Statements after the point of failure
        // in Preview() are skipped, so the release has to happen while the stack unwinds.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, w->Preview());
        QVERIFY(!LinkBusy::active());
        QVERIFY(w->findChild<QPushButton*>("Preview")->isEnabled());
    }

    void cancelChanges() {
        box("Tone1Set1")->setText("1");
        // After No the edit must still be in the box, and the second question can then be answered
        // with Yes on the same edit.
        ui->answer(Answer::No);
        w->CancelChanges();
        QCOMPARE(box("Tone1Set1")->text(), QString("1"));
        ui->answer(Answer::Yes);
        w->CancelChanges();
        QCOMPARE(ui->messages()[1].title, QString("COURTESY TONE CANCEL CHANGES"));
        QVERIFY(ui->messages()[1].text.startsWith("This will cancel all Courtesy Tone changes made since your last "
            "Courtesy Tone 'Apply' or Courtesy Tone 'Cancel Changes'\r\n\r\nYes to proceed"));
        // 811 is the fillModel() value of Tone1 for port 1, tone 1.
        QCOMPARE(box("Tone1Set1")->text(), QString("811"));
        QCOMPARE(M.CourtesyUnapplied, int16_t(-1));
    }
};

QTEST_MAIN(CourtesyTest)
#include "courtesy_test.moc"
