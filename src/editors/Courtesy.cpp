/*
 * Edits sixteen settings for ten tones on each of three ports, showing one tone per port at a
 * time. One table of rows drives the fields, their checks and the boxes, so a box has no fixed
 * index: it asks for the shown tone of its port whenever it is read or written. A value is stored
 * under an index from 1 to 30 that combines port and tone. The selector must therefore record the
 * new tone before the boxes are refreshed. Preview plays the working copy without applying it.
 */
#include "editors/Courtesy.h"

#include "editors/FormKit.h"
#include "link/Link.h"
#include "model/Platform.h"
#include "tables/ListFill.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tlx::editors {

namespace {

struct CourtesyField {
    const char* name;  // setting; the box is name + "Set"
    TextRef value;
    // Delay, duration and both tones of a segment share one flag, so a change to one of them marks
    // the whole segment for that tone.
    FlagRef flag;
    // Upper limit, in the unit shown beside the box; the lower limit is 0 for every row.
    int max;
    // Start of the refusal text; RangeMessage completes it, as in "Tone invalid, must be between 0
    // and 3500".
    const char* stem;
    const char* caption;
    const char* unit;
};

// In the order of the field table: the edit state of a box is its row number.
const std::vector<CourtesyField>& courtesyFields() {
    static const char* delay = "Delay invalid, must be between ";
    static const char* dur = "Duration invalid, must be between ";
    static const char* tone = "Tone invalid, must be between ";
    static const std::vector<CourtesyField> rows = {
        {"Delay1", TLX_REF(Delay1), TLX_REF(Seg1Changed), 10000, delay, "Delay To This Segment", "ms"},
        {"Delay2", TLX_REF(Delay2), TLX_REF(Seg2Changed), 10000, delay, "Delay To This Segment", "ms"},
        {"Delay3", TLX_REF(Delay3), TLX_REF(Seg3Changed), 10000, delay, "Delay To This Segment", "ms"},
        {"Delay4", TLX_REF(Delay4), TLX_REF(Seg4Changed), 10000, delay, "Delay To This Segment", "ms"},
        {"Dur1", TLX_REF(Dur1), TLX_REF(Seg1Changed), 10000, dur, "Duration", "ms"},
        {"Dur2", TLX_REF(Dur2), TLX_REF(Seg2Changed), 10000, dur, "Duration", "ms"},
        {"Dur3", TLX_REF(Dur3), TLX_REF(Seg3Changed), 10000, dur, "Duration", "ms"},
        {"Dur4", TLX_REF(Dur4), TLX_REF(Seg4Changed), 10000, dur, "Duration", "ms"},
        {"Tone1", TLX_REF(Tone1), TLX_REF(Seg1Changed), 3500, tone, "Tone 1", "Hz"},
        {"Tone2", TLX_REF(Tone2), TLX_REF(Seg1Changed), 3500, tone, "Tone 2", "Hz"},
        {"Tone3", TLX_REF(Tone3), TLX_REF(Seg2Changed), 3500, tone, "Tone 1", "Hz"},
        {"Tone4", TLX_REF(Tone4), TLX_REF(Seg2Changed), 3500, tone, "Tone 2", "Hz"},
        {"Tone5", TLX_REF(Tone5), TLX_REF(Seg3Changed), 3500, tone, "Tone 1", "Hz"},
        {"Tone6", TLX_REF(Tone6), TLX_REF(Seg3Changed), 3500, tone, "Tone 2", "Hz"},
        {"Tone7", TLX_REF(Tone7), TLX_REF(Seg4Changed), 3500, tone, "Tone 1", "Hz"},
        {"Tone8", TLX_REF(Tone8), TLX_REF(Seg4Changed), 3500, tone, "Tone 2", "Hz"},
    };
    return rows;
}

// Ports take ten consecutive indexes each, counted from 1: index 23 gives port 22 / 10 + 1 = 3 and
// tone 22 % 10 + 1 = 3, while index 10 is still port 1, tone 10.
int portOf(int index) { return (index - 1) / 10 + 1; }
int toneOf(int index) { return (index - 1) % 10 + 1; }

// Whole milliseconds or hertz of a working value.
int wholeNumber(const QString& v) {
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    // Empty text, other non-numbers and numbers too large for an int count as 0.
    return ok ? n : 0;
}

} // namespace

Courtesy::Courtesy(QWidget* parent) : EditWindow(&Model::CourtesyUnapplied, parent) {
    setObjectName("Courtesy");
    setWindowTitle("Courtesy Tones");
    setBackground(this, QColor(255, 192, 192));

    // Kinds start at 1 because the edit states 0 and -1 already mean "no text box was edited
    // last".
    int kind = 0;
    for (const auto& r : courtesyFields()) {
        ++kind;
        const QString ending = QString(": ") + r.name;
        // KeepsUnsaved stops Apply from clearing FileSaved for the value itself; the segment flags
        // registered further down do that instead.
        fields_.push_back(&addField({QString(r.name) + "Set", r.value, r.flag, 30, kind, IntRange(0, r.max),
            QString("0"), RangeMessage(r.stem, 0, r.max),
            [ending](int index) { return "WhichPort " + QString::number(portOf(index)) + ending; },
            NumericOnly | KeepsUnsaved | WritesBack}));
    }

    auto* outer = new QHBoxLayout;
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("SSTab1");
    outer->addWidget(tabs_, 1);
    for (int p = 1; p <= 3; ++p) {
        auto* page = new QWidget;
        auto* v = new QVBoxLayout(page);
        auto* top = new QHBoxLayout;
        top->addWidget(new QLabel("Courtesy Tone Select", page));
        selector_[p] = newList(page, "CTSet" + QString::number(p));
        top->addWidget(selector_[p]);
        top->addStretch(1);
        v->addLayout(top);
        auto* note = new QLabel("Note: Setting Segment 1, Tone 1 to less than 41 will cause VQ450 to use Message "
                                "Macro 1 - 40 for Courtesy Tone", page);
        note->setWordWrap(true);
        v->addWidget(note);
        auto* segments = new QGridLayout;
        for (int s = 1; s <= 4; ++s) {
            auto* frame = new QGroupBox("Segment " + QString::number(s), page);
            auto* g = new QGridLayout(frame);
            // Delay, duration, first and second tone of segment s.
            const int rows[] = {s - 1, 4 + s - 1, 8 + 2 * (s - 1), 8 + 2 * (s - 1) + 1};
            int line = 0;
            for (int r : rows) {
                const auto& cf = courtesyFields()[r];
                auto* box = newBox(frame, QString(cf.name) + "Set" + QString::number(p));
                // The index is worked out at each use, so the same box serves all ten tones of its
                // port.
                bindText(box, *fields_[r], [this, p] { return toneIndex(p, shownTone_[p]); });
                addRow(g, line++, cf.caption, box, cf.unit);
            }
            segments->addWidget(frame, (s - 1) / 2, (s - 1) % 2);
        }
        v->addLayout(segments);
        v->addStretch(1);
        tabs_->addTab(page, "Port " + QString::number(p));
        // The list is filled before the handler is connected, so filling it does not run the
        // handler.
        FillCourtesyToneNumberList(selector_[p]);
        connect(selector_[p], &QComboBox::currentIndexChanged, this, [this, p](int i) {
            if (i < 0) return;
            // This must come first: the boxes take their index from shownTone_, and the display
            // call finds no box for a tone that is not yet the shown one.
            shownTone_[p] = selector_[p]->itemData(i).toInt();
            SetCourtesyToneDisplay(p, shownTone_[p]);
        });
    }

    auto* col = applyCancelColumn(this, "All Ports/All Courtesy Tones", "&Cancel Changes", {.boldCaptions = true});
    auto* preview = new QPushButton("&Preview", this);
    preview->setObjectName("Preview");
    col->insertWidget(col->count() - 1, preview);
    layOutWindow(this, outer, col);
    setApplyButton(findChild<QPushButton*>("Apply"));
    setCancelButton(findChild<QPushButton*>("CancelChanges"),
                    "This will cancel all Courtesy Tone changes made since your last Courtesy Tone 'Apply' or "
                    "Courtesy Tone 'Cancel Changes'",
                    "COURTESY TONE CANCEL CHANGES");
    addLinkControl(preview);
    connect(preview, &QPushButton::clicked, this, &Courtesy::Preview);
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int i) { if (i >= 0) shownPort_ = i + 1; });

    // Registers 3 x 10 x 16 = 480 values, tone by tone, which is also the order in which Apply
    // rechecks them.
    for (int p = 1; p <= 3; ++p)
        for (int t = 1; t <= 10; ++t)
            for (const Field* f : fields_) commit(*f, toneIndex(p, t));
    // A segment still marked for upload keeps the file unsaved.
    for (FlagRef flag : {FlagRef(TLX_REF(Seg1Changed)), FlagRef(TLX_REF(Seg2Changed)),
                         FlagRef(TLX_REF(Seg3Changed)), FlagRef(TLX_REF(Seg4Changed))})
        unsavedWhileRaised(flag, 30);

    // Showing the values goes through the bindings, so they must all exist by now.
    load();
    tabs_->setCurrentIndex(0);
    shownPort_ = 1;
}

// Showing a value runs the same reaction as typing it, which would set the edit state;
// withoutEditing puts the former state back. A tone other than the port's shown one matches no box
// and changes nothing.
void Courtesy::SetCourtesyToneDisplay(int port, int tone) {
    withoutEditing([&] {
        for (const Field* f : fields_)
            if (QLineEdit* box = boxFor(*f, toneIndex(port, tone))) {
                if (Binding* b = bindingFor(box)) showBinding(*b);
            }
    });
}

int Courtesy::recheckIndex(int) const { return toneIndex(shownPort_, shownTone_[shownPort_]); }

// Brings a refused value into view during Apply. Index 17 selects the second tab and row 6 of its
// selector, tone 7; the selector's handler then refills the boxes, so the caller can find the box
// for that index.
void Courtesy::reveal(const Field&, int index) {
    const int p = portOf(index), t = toneOf(index);
    tabs_->setCurrentIndex(p - 1);
    if (shownTone_[p] != t) selector_[p]->setCurrentIndex(t - 1);
}


// A click that arrives while another link command is running is dropped by runOnLink.
void Courtesy::Preview() {
    runOnLink([this] { playShownTone(); });
}

void Courtesy::playShownTone() {
    const int i = toneIndex(shownPort_, shownTone_[shownPort_]);
    const ToneTexts* delays[] = {&work.Delay1, &work.Delay2, &work.Delay3, &work.Delay4};
    const ToneTexts* durations[] = {&work.Dur1, &work.Dur2, &work.Dur3, &work.Dur4};
    // Tones lie in pairs: the segment with s = 2 plays Tone5 and Tone6, at positions 4 and 5.
    const ToneTexts* tones[] = {&work.Tone1, &work.Tone2, &work.Tone3, &work.Tone4,
                                &work.Tone5, &work.Tone6, &work.Tone7, &work.Tone8};
    const int p = portOf(i), t = toneOf(i);
    ClearSoundFailure();
    // Each segment pauses first and then sounds its two tones. The failure mark is cleared
    // beforehand, so an earlier failure does not end this run, and a new one skips the remaining
    // segments.
    for (int s = 0; s < 4 && !SoundFailed(); ++s) {
        Sleep(wholeNumber((*delays[s])(p, t)));
        // Durations are kept in milliseconds and passed on in seconds: 250 becomes 0.25.
        PlayTwoTones(int16_t(wholeNumber((*tones[2 * s])(p, t))), int16_t(wholeNumber((*tones[2 * s + 1])(p, t))),
                     wholeNumber((*durations[s])(p, t)) / 1000.0);
    }
}

} // namespace tlx::editors
