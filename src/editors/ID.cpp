/*
 * Edits the voice IDs, CW IDs, CW speed and tones, ID extras and speech setting of three ports,
 * with one tab page per port. The constructor describes each setting as one field with three
 * entries and binds entry p to the controls of page p, so switching tabs reloads nothing; storing,
 * colouring and committing are left to the base class. Two members steer the insertion lists:
 * focus on an ID box sets listTarget_, a tab change sets shownPort_, and a double-click inserts
 * into the box that both select. Validation tidies an ID's blanks before the base class checks it.
 */
#include "editors/ID.h"

#include "editors/FormKit.h"
#include "model/Platform.h"
#include "tables/Checks.h"
#include "tables/ListFill.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tlx::editors {

namespace {

// These limits only word the messages. CheckVoiceID and CheckCWID decide what is refused, and the
// counter labels spell out 22 and 15 themselves, so a changed limit touches all of these.
const int kMaxVoiceWords = 22;
const int kMaxCWCharacters = 15;

// Numbered appends the entry's index, here the port: "Voice ID1" at index 2 gives "Voice ID1 Port
// 2".
IndexText portTitle(const QString& what) { return Numbered(what + " Port "); }

// Fits a check that judges the text alone to the Check signature; the working copy and the index
// are ignored.
Check wordCheck(int16_t (*check)(const QString&)) {
    return [check](const QString& v, const Model&, int) { return int(check(v)); };
}

} // namespace

ID::ID(QWidget* parent) : EditWindow(&Model::IDUnapplied, parent) {
    setObjectName("ID");
    setWindowTitle("ID Messages");
    setBackground(this, QColor(192, 255, 192));

    // Field table: kinds 1 to 8 are the text boxes, the lists and the check box are kind 0.
    const QString voiceLead = "Invalid Voice ID Contents or contains more than ";
    const IndexText voiceMessage2 = Fixed(voiceLead + QString::number(kMaxVoiceWords) + " words");
    // voiceID_[n] has kind n and cwID_[n] has kind n + 3. validate tells voice from CW by these
    // ranges and computes the list target from them, so the kinds cannot be renumbered here alone.
    // Without a default, an emptied ID stays empty until the check judges it.
    voiceID_[1] = &addField({"VoiceID1Set", TLX_REF(VoiceID1), TLX_REF(VoiceID1Changed), 3, 1,
        wordCheck(CheckVoiceID), std::nullopt,
        Fixed("Invalid Voice ID contents or contains more than " + QString::number(kMaxVoiceWords) + " words"),
        portTitle("Voice ID1"), Upper | KeepsUnsaved});
    voiceID_[2] = &addField({"VoiceID2Set", TLX_REF(VoiceID2), TLX_REF(VoiceID2Changed), 3, 2,
        wordCheck(CheckVoiceID), std::nullopt, voiceMessage2, portTitle("Voice ID2"), Upper | KeepsUnsaved});
    voiceID_[3] = &addField({"VoiceID3Set", TLX_REF(VoiceID3), TLX_REF(VoiceID3Changed), 3, 3,
        wordCheck(CheckVoiceID), std::nullopt, voiceMessage2, portTitle("Voice ID3"), Upper | KeepsUnsaved});
    const IndexText cwMessage =
        Fixed("Invalid CW ID Contents or contains more than " + QString::number(kMaxCWCharacters) + " characters");
    cwID_[1] = &addField({"CWID1Set", TLX_REF(CWID1), TLX_REF(CWID1Changed), 3, 4, wordCheck(CheckCWID),
        std::nullopt, cwMessage, portTitle("CW ID1"), Upper | KeepsUnsaved});
    cwID_[2] = &addField({"CWID2Set", TLX_REF(CWID2), TLX_REF(CWID2Changed), 3, 5, wordCheck(CheckCWID),
        std::nullopt, cwMessage, portTitle("CW ID2"), Upper | KeepsUnsaved});
    const QString rangeLead = "Entry must be whole number between ";
    // The default is the lowest value the check accepts, so an emptied box passes once it is
    // filled in; tone 1 does the same with 200.
    const Field& cwSpeed = addField({"CWSpeedSet", TLX_REF(CWSpeed), TLX_REF(CWSpeedChanged), 3, 6,
        IntRange(5, 50), QString("5"), RangeMessage(rangeLead, 5, 50), portTitle("CW Speed"),
        NumericOnly | WritesBack | KeepsUnsaved});
    const Field& cwTone1 = addField({"CWTone1Set", TLX_REF(CWTone1), TLX_REF(CWTone1Changed), 3, 7,
        IntRange(200, 3500), QString("200"), RangeMessage(rangeLead, 200, 3500), portTitle("CW Tone 1"),
        NumericOnly | WritesBack | KeepsUnsaved});
    // Tone 2 accepts two separate ranges: 440 passes the first test, 0 only the second, and 100
    // fails both and gives 8. A plain range of 200 to 3500 would refuse the field's own default of
    // 0.
    const Field& cwTone2 = addField({"CwTone2Set", TLX_REF(CWTone2), TLX_REF(CWTone2Changed), 3, 8,
        [](const QString& v, const Model&, int) {
            return ValidateIntRange(v, 200, 3500) == 0 || ValidateIntRange(v, 0, 0) == 0 ? 0 : 8;
        },
        QString("0"), Fixed(rangeLead + "200 and 3500, or 0"), portTitle("CW Tone 2"), NumericOnly | WritesBack | KeepsUnsaved});
    // Slot 0 is empty so that extras[v] belongs to Voice ID v.
    const Field* extras[4] = {
        nullptr,
        &addField({"ID1ExtrasSet", TLX_REF(ID1Extras), TLX_REF(ID1ExtrasChanged), 3, 0, {}, {}, {}, {}, KeepsUnsaved}),
        &addField({"ID2ExtrasSet", TLX_REF(ID2Extras), TLX_REF(ID2ExtrasChanged), 3, 0, {}, {}, {}, {}, KeepsUnsaved}),
        &addField({"ID3ExtrasSet", TLX_REF(ID3Extras), TLX_REF(ID3ExtrasChanged), 3, 0, {}, {}, {}, {}, KeepsUnsaved}),
    };
    const Field& speech = addField({"SpeechEnabled", TLX_REF(SpeechEnable), TLX_REF(SpeechEnableChanged), 3, 0,
        {}, {}, {}, {}, KeepsUnsaved});

    // Pages of the three ports.
    auto* outer = new QHBoxLayout;
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("SSTab1");
    outer->addWidget(tabs_, 1);
    // Kept beyond the page loop because the lists are filled only after all pages exist; row 0 and
    // column 0 stay unused.
    QComboBox* extrasSet[4][4] = {};
    // p is at once the suffix of the object names and the index of the bound entries: VoiceID2Set3
    // is Voice ID 2 of port 3.
    for (int p = 1; p <= 3; ++p) {
        const QString n = QString::number(p);
        auto* page = new QWidget;
        auto* grid = new QGridLayout(page);
        int row = 0;
        QPlainTextEdit* voice[4] = {};
        for (int v = 1; v <= 3; ++v) {
            voice[v] = newWrappingBox(page, "VoiceID" + QString::number(v) + "Set" + n);
            grid->addWidget(newLabel(page, "Voice ID " + QString::number(v)), row, 0, Qt::AlignTop);
            grid->addWidget(voice[v], row++, 1, 1, 8);
        }
        QLineEdit* cw[3] = {};
        for (int c = 1; c <= 2; ++c) {
            cw[c] = newBox(page, "CWID" + QString::number(c) + "Set" + n);
            // Lifts newBox's usual width limit so that the box can fill the eight columns it
            // spans; the minimum width stays.
            cw[c]->setMaximumWidth(QWIDGETSIZE_MAX);
            grid->addWidget(newLabel(page, "CW ID " + QString::number(c)), row, 0);
            grid->addWidget(cw[c], row++, 1, 1, 8);
        }
        auto* speed = newBox(page, "CWSpeedSet" + n);
        auto* tone1 = newBox(page, "CWTone1Set" + n);
        auto* tone2 = newBox(page, "CwTone2Set" + n);
        // Three groups of caption, box and unit start at columns 0, 3 and 6. The resulting nine
        // columns are why the ID boxes above span 8 after their label and the two frames below
        // span 6 and 3.
        int col = 0;
        for (auto [caption, box, unit] : {std::tuple{"CW Speed", speed, "WPM"}, std::tuple{"CW Tone 1", tone1, "Hz"},
                                          std::tuple{"CW Tone 2", tone2, "Hz"}}) {
            grid->addWidget(newLabel(page, caption), row, col);
            grid->addWidget(box, row, col + 1);
            grid->addWidget(newLabel(page, unit), row, col + 2);
            col += 3;
        }
        ++row;

        auto* extrasFrame = new QGroupBox("ID Extras", page);
        auto* eg = new QGridLayout(extrasFrame);
        for (int v = 1; v <= 3; ++v) {
            extrasSet[p][v] = newList(extrasFrame, "ID" + QString::number(v) + "ExtrasSet" + n);
            addRow(eg, v - 1, "Voice ID " + QString::number(v), extrasSet[p][v]);
        }
        auto* speechFrame = new QGroupBox("Speech IDs", page);
        auto* sl = new QVBoxLayout(speechFrame);
        auto* enabled = new QCheckBox("Enabled", speechFrame);
        enabled->setObjectName("SpeechEnabled" + n);
        sl->addWidget(enabled);
        sl->addStretch(1);
        grid->addWidget(extrasFrame, row, 0, 1, 6);
        grid->addWidget(speechFrame, row++, 6, 1, 3);
        // row now points past the last used row, so this empty one takes the spare height and the
        // controls stay at the top.
        grid->setRowStretch(row, 1);
        tabs_->addTab(page, "Port " + n);

        // Bound in the order a port is shown: numbers, IDs, extras, speech.
        bindText(speed, cwSpeed, p);
        bindText(tone1, cwTone1, p);
        bindText(tone2, cwTone2, p);
        // Field and port are captured by value: the returned function runs long after the loop
        // variables are gone.
        auto counts = [this](const Field* f, int port) { return [this, f, port] { countOf(*f, port); }; };
        for (int v = 1; v <= 3; ++v) bindText(voice[v], *voiceID_[v], p).after = counts(voiceID_[v], p);
        for (int c = 1; c <= 2; ++c) bindText(cw[c], *cwID_[c], p).after = counts(cwID_[c], p);
        for (int v = 1; v <= 3; ++v) bindList(extrasSet[p][v], *extras[v], p, ListValue::Decimal, ListShow::ByData);
        bindCheck(enabled, speech, p);
    }

    // The two insertion lists share one place; only one shows at a time.
    auto* side = new QVBoxLayout;
    vocabList_ = new QListWidget(this);
    vocabList_->setObjectName("VocabList");
    vocabLabel_ = newLabel(this, "Vocabulary List");
    vocabLabel_->setObjectName("VocabLabel");
    cwList_ = new QListWidget(this);
    cwList_->setObjectName("CwList");
    cwLabel_ = newLabel(this, "CW List");
    cwLabel_->setObjectName("CwLabel");
    for (QListWidget* list : {vocabList_, cwList_}) {
        // Leaving a box for one of these lists must not check it yet, or a half-finished ID could
        // be refused just when the user reaches for its next word.
        setNoValidation(list);
        list->setMinimumWidth(160);
    }
    side->addWidget(vocabList_, 1);
    side->addWidget(vocabLabel_);
    side->addWidget(cwList_, 1);
    side->addWidget(cwLabel_);
    auto* counterLabel = newLabel(this, "Character Counter");
    counterLabel->setObjectName("CharCounterLabel");
    counter_ = new QLineEdit(this);
    counter_->setObjectName("CharCounter");
    // Disabled because it only displays the count; it takes neither input nor focus.
    counter_->setEnabled(false);
    counter_->setAlignment(Qt::AlignCenter);
    counter_->setMaximumWidth(60);
    wordCharLabel_ = newLabel(this, "Words  (max 22)");
    wordCharLabel_->setObjectName("WordCharLabel");
    cwCharLabel_ = newLabel(this, "CW Characters (max 15)");
    cwCharLabel_->setObjectName("CWCharLabel");
    side->addWidget(counterLabel);
    side->addWidget(counter_);
    side->addWidget(wordCharLabel_);
    side->addWidget(cwCharLabel_);
    outer->addLayout(side);
    layOutWindow(this, outer, applyCancelColumn(this, "All Ports", "&Cancel Changes", {.boldCaptions = true}));
    // The buttons are looked up by the names applyCancelColumn gives them, so the column has to
    // exist first.
    setApplyButton(findChild<QPushButton*>("Apply"));
    setCancelButton(findChild<QPushButton*>("CancelChanges"),
                    "This will cancel all ID changes made to all ports since your last ID 'Apply' or 'Cancel'",
                    "ID CANCEL CHANGES");

    connect(vocabList_, &QListWidget::itemDoubleClicked, this, [this] { insertSelectedWord(); });
    connect(cwList_, &QListWidget::itemDoubleClicked, this, [this] { insertSelectedCWCharacter(); });
    // Tab i shows port i + 1. The index is -1 when no tab is current, and the last port is then
    // kept.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int i) { if (i >= 0) shownPort_ = i + 1; });

    // Apply commits port by port, each port's items in the order of the field table. The file
    // stays unsaved while any of the items is still waiting for the upload.
    const Field* order[] = {voiceID_[1], voiceID_[2], voiceID_[3], cwID_[1], cwID_[2], &cwSpeed, &cwTone1,
                            &cwTone2, extras[1], extras[2], extras[3], &speech};
    // The port loop is the outer one, so all twelve items of port 1 are committed before the first
    // item of port 2.
    for (int p = 1; p <= 3; ++p)
        for (const Field* f : order) commit(*f, p);
    for (const Field* f : order) unsavedWhileRaised(f->flag, 3);

    // Load: lists first, then the model, then the start state.
    FillVocabList(vocabList_);
    FillCWList(cwList_);
    // Must precede load(): the extras are selected by item data, and a value without a matching
    // entry leaves its list alone.
    for (int p = 1; p <= 3; ++p)
        for (int v = 1; v <= 3; ++v) FillIDExtrasList(extrasSet[p][v]);
    showWordList(true);
    // Has to follow showWordList, which enables the list it shows. No ID box has had the focus
    // yet, so there is nothing to insert into.
    vocabList_->setEnabled(false);
    load();
    tabs_->setCurrentIndex(0);
    // Set directly, because selecting a tab that is already current emits no currentChanged.
    shownPort_ = 1;
}

// Swaps lists, captions and limit labels together. It also enables the list it shows, which is how
// a list that validate switched off comes back.
void ID::showWordList(bool words) {
    vocabList_->setVisible(words);
    vocabList_->setEnabled(words);
    vocabLabel_->setVisible(words);
    cwList_->setVisible(!words);
    cwList_->setEnabled(!words);
    cwLabel_->setVisible(!words);
    wordCharLabel_->setVisible(words);
    cwCharLabel_->setVisible(!words);
}

// Counts the working value and not the box's text, so a caller must have stored the text first.
void ID::countOf(const Field& f, int port) {
    counter_->setText(QString::number(CountWords(f.value(work, port))));
}

void ID::gotFocus(Binding& b) {
    for (int n = 1; n <= 3; ++n) {
        // Skips n unless the field is voice ID n or CW ID n; the n > 2 test comes first because
        // there is no CW ID 3. Focus on CW ID 2 passes over n = 1, then sets the target to 2 and
        // shows the CW list. Other controls match nothing and leave list, target and counter as
        // they were.
        if (b.field != voiceID_[n] && (n > 2 || b.field != cwID_[n])) continue;
        listTarget_ = n;
        showWordList(b.field == voiceID_[n]);
        countOf(*b.field, b.currentIndex());
        return;
    }
}

void ID::insertSelectedWord() {
    QListWidgetItem* item = vocabList_->currentItem();
    // The target range also covers the time before any ID box has had the focus.
    if (!item || listTarget_ < 1 || listTarget_ > 3) return;
    // The visible page supplies the port: with Voice ID 2 as the target and port 3 in view, the
    // word goes into Voice ID 2 of port 3. The cast is needed because textBoxFor returns one-line
    // and multi-line boxes alike.
    if (auto* box = qobject_cast<QPlainTextEdit*>(textBoxFor(*voiceID_[listTarget_], shownPort_)))
        InsertWordAtCaret(box, item->text());
}

void ID::insertSelectedCWCharacter() {
    QListWidgetItem* item = cwList_->currentItem();
    // listTarget_ is shared with the voice IDs, where it can be 3, so the upper limit here is 2.
    if (!item || listTarget_ < 1 || listTarget_ > 2) return;
    if (QLineEdit* box = boxFor(*cwID_[listTarget_], shownPort_)) InsertWordAtCaret(box, item->text());
}

// Every text field is indexed by port, so the kind does not matter and the entry on the visible
// page is the one re-checked.
int ID::recheckIndex(int) const { return shownPort_; }

void ID::reveal(const Field&, int index) {
    // Changing the tab also updates shownPort_ through the currentChanged connection; an index
    // that is no port is ignored.
    if (index >= 1 && index <= 3) tabs_->setCurrentIndex(index - 1);
}

bool ID::validate(const Field& f, int port) {
    QWidget* box = textBoxFor(f, port);
    const bool voice = f.kind >= 1 && f.kind <= 3;
    const bool cw = f.kind == 4 || f.kind == 5;
    // Speed and tones, kinds 6 to 8, need no tidying and take the base reaction as it is.
    if (!voice && !cw) return EditWindow::validate(f, port);
    // An ID is kept with single blanks between its words; it has no default.
    QString& value = f.value(work, port);
    // Writing changed text can run the box's reaction, which works on the same entry of the
    // working copy. The value is therefore normalised again afterwards, which also covers an entry
    // with no box to write to.
    if (box) setBoxText(box, NormalizeWords(value));
    value = NormalizeWords(value);
    countOf(f, port);
    if (EditWindow::validate(f, port)) {
        (voice ? vocabList_ : cwList_)->setEnabled(false);
        return true;
    }
    // The box has the focus again: its list is the one offered for the correction.
    listTarget_ = f.kind <= 3 ? f.kind : f.kind - 3;
    showWordList(voice);
    countOf(f, port);
    return false;
}

} // namespace tlx::editors
