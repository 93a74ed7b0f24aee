/*
 * Edits the logic alarms and the remote base radio, prefix and memories in one window, on a
 * working copy that reaches the model when it is applied. The constructor describes each setting
 * as a Field and binds it to a control; one set of controls serves all alarms, another all
 * memories, with shownAlarm_ and shownMemory_ choosing the element. The model keeps a memory's
 * frequency and offset as one text, so LoadWorkingCopy() splits it and afterCommit() joins it
 * again. Between them validate() judges single values and crossChecks() the combinations.
 */
#include "editors/AlarmsRemote.h"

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
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace tlx::editors {

namespace {
const char* const kNone = "NONE";

// Fills up with zeros on the left and never shortens: width 6 turns "52525" into "052525", while
// seven characters stay as they are and are left to the checks.
QString padLeft(const QString& v, int width) { return v.size() < width ? QString(width - v.size(), '0') + v : v; }

// The window's dark red gives black text a contrast of only 2.7:1, and the edit protocol paints
// lists, check boxes and options black or red. The frames therefore sit on a pale tint of the
// window's colour, on which black reads at 17:1; texts on the window itself are white (7.7:1).
const QColor kWindowColour(0x80, 0x40, 0x40);  // &H00404080&
const QColor kFrameColour(0xF2, 0xE6, 0xE6);

QGroupBox* panel(QGroupBox* frame) {
    setBackground(frame, kFrameColour);
    return frame;
}

// Stacks one radio button per entry and appends each with its stored value to out. The order
// counts: the first button of a group later stands for the whole group in memoryControls_.
QGroupBox* optionFrame(QWidget* parent, const QString& title, const QString& name,
                       std::vector<std::pair<QRadioButton*, QString>>& out,
                       std::initializer_list<std::tuple<const char*, const char*, const char*>> buttons) {
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(name);
    auto* l = new QVBoxLayout(frame);
    for (auto [objectName, caption, value] : buttons) {
        auto* b = new QRadioButton(caption, frame);
        b->setObjectName(objectName);
        l->addWidget(b);
        out.emplace_back(b, value);
    }
    l->addStretch(1);
    return frame;
}
} // namespace

// The order of the steps matters. Fields come first because the bindings refer to them, then the
// controls, then the button column. load() runs when the controls are bound, and the colours are
// reset after the controls have been filled.
Alarms_Remote::Alarms_Remote(QWidget* parent) : EditWindow(&Model::AlarmsRemoteUnapplied, parent) {
    setObjectName("Alarms_Remote");
    setWindowTitle("Alarms");
    setBackground(this, kWindowColour);

    const Field& lowMacro = addField({"UseLowMacroSet", TLX_REF(AlarmLowMacroNum), TLX_REF(AlarmLowMacroNumChanged), 5});
    const Field& highMacro = addField({"UseHighMacroSet", TLX_REF(AlarmHighMacroNum), TLX_REF(AlarmHighMacroNumChanged), 5});
    const Field& enabled = addField({"LogicAlarmEnabled", TLX_REF(Alarm), TLX_REF(AlarmChanged), 5});
    // Both types report a change through the one flag RadioTypeChanged, so changing either marks
    // the pair.
    const Field& radioType = addField({"RadioType", TLX_REF(RadioType), TLX_REF(RadioTypeChanged)});
    const Field& yaesuType = addField({"YaesuType", TLX_REF(YaesuType), TLX_REF(RadioTypeChanged)});
    prefix_ = &addField({"RemoteBasePrefixSet", TLX_REF(RemoteBasePrefix), TLX_REF(RemoteBasePrefixChanged), 0, 1,
        [](const QString& v, const Model&, int) { return int(ValidateDTMFString(v, 1, 5)); }, QString("A7"),
        Fixed("Remote Base Setup: Remote Base Prefix is invalid.  Must be 1-5 valid DTMF characters"),
        Fixed("Remote Base Prefix"), Upper | WritesBack});
    // The working copy of a memory's frequency and offset lives in the window; the "model side"
    // of these two fields is the value as last loaded.
    auto freqRef = [this](Model& m, int i) -> QString& { return &m == &work ? freq_[i] : loadedFreq_[i]; };
    // Asked with the window's own work model, it gives the text being edited; with any other
    // model, the text as last loaded, so the two can be compared for a change.
    auto offsetRef = [this](Model& m, int i) -> QString& { return &m == &work ? offset_[i] : loadedOffset_[i]; };
    // NONE passes with 0 before the digit check sees it; a shorter entry is judged as it will be
    // stored, "52525" as "052525".
    freqField_ = &addField({"OtherFreqStringSet", freqRef, TLX_REF(RemoteMemoryChanged), kMemories, 2,
        [](const QString& v, const Model&, int) { return v == kNone ? 0 : int(CheckFreqDigits(padLeft(v, 6))); },
        {}, Fixed("Remote Base Setup: Frequency is invalid.  Must be numeric"), Fixed("Remote Base Frequency"),
        0, QString(kNone)});
    offsetField_ = &addField({"OffsetFrame", offsetRef, TLX_REF(RemoteMemoryChanged), kMemories});
    // Five fields of a memory share RemoteMemoryChanged at the same index, so one edited field
    // marks the whole memory. A code of "7" is checked as "07".
    ctcssField_ = &addField({"OtherCTCSSSet", TLX_REF(CTCSS), TLX_REF(RemoteMemoryChanged), kMemories, 3,
        [](const QString& v, const Model&, int) { return v == kNone ? 0 : int(ValidateIntRange(padLeft(v, 2), 0, 49)); },
        {}, Fixed("CTCSS code invalid, must be between 00 and 49 and must be valid for the radio"),
        Fixed("CTCSS Code"), 0, QString(kNone)});
    const Field& ctcssMode = addField({"PLFrame", TLX_REF(CTCSSMode), TLX_REF(RemoteMemoryChanged), kMemories});
    const Field& radioMode = addField({"ModeFrame", TLX_REF(RadioMode), TLX_REF(RemoteMemoryChanged), kMemories});

    auto* outer = new QHBoxLayout;
    auto* left = new QVBoxLayout;

    // Logic alarms.
    auto* alarmFrame = panel(new QGroupBox("Logic Alarm Setup", this));
    auto* ag = new QGridLayout(alarmFrame);
    alarmSelector_ = newList(alarmFrame, "AlarmNumSet");
    for (int j = 1; j <= 5; ++j) alarmSelector_->addItem(QString::number(j), j);
    auto* low = newList(alarmFrame, "UseLowMacroSet");
    auto* high = newList(alarmFrame, "UseHighMacroSet");
    FillMacroNumberList(low);
    FillMacroNumberList(high);
    auto* enabledBox = new QCheckBox("Alarm Enabled", alarmFrame);
    enabledBox->setObjectName("LogicAlarmEnabled");
    auto shownAlarm = [this] { return shownAlarm_; };
    auto& lb = bindList(low, lowMacro, shownAlarm, ListValue::TwoDigits, ListShow::ByData);
    auto& hb = bindList(high, highMacro, shownAlarm, ListValue::TwoDigits, ListShow::ByData);
    lb.noMatchClears = hb.noMatchClears = true;
    bindCheck(enabledBox, enabled, 0).index = shownAlarm;
    // showAlarm() refreshes exactly these, so a new per-alarm control has to be added here.
    alarmControls_ = {high, low, enabledBox};
    addRow(ag, 0, "Alarm Number", alarmSelector_);
    // Captions agree with the validation log's names for the same two settings.
    addRow(ag, 1, "Low-to-High Macro To Use", low);
    addRow(ag, 2, "High-to-Low Macro To Use", high);
    ag->addWidget(enabledBox, 3, 1);
    ag->setColumnStretch(2, 1);  // room to spare goes right of the lists, not between label and list
    left->addWidget(alarmFrame);

    // Remote base setup.
    auto* setupFrame = panel(new QGroupBox("Remote Base Setup", this));
    auto* sg = new QGridLayout(setupFrame);
    radioType_ = newList(setupFrame, "RadioType");
    yaesuType_ = newList(setupFrame, "YaesuType");
    FillRadioTypeList(radioType_);
    // The binding selects by item data, which moves with its row, so sorting does not change what
    // is stored.
    radioType_->model()->sort(0);  // the list shows the radio types sorted by name
    FillYaesuTypeList(yaesuType_);
    prefixBox_ = newBox(setupFrame, "RemoteBasePrefixSet");
    bindList(radioType_, radioType, 0, ListValue::Decimal, ListShow::ByData).after = [this] {
        // Type "3" is the one that needs a Yaesu type, as crossChecks() demands; for the others
        // the list is disabled and goes back to its first entry.
        const bool yaesu = work.RadioType == "3";
        yaesuType_->setEnabled(yaesu);
        if (!yaesu) yaesuType_->setCurrentIndex(0);
    };
    bindList(yaesuType_, yaesuType, 0, ListValue::Decimal, ListShow::ByData);
    bindText(prefixBox_, *prefix_).showSkipped = true;
    addRow(sg, 0, "Radio Type", radioType_);
    addRow(sg, 1, "Yaesu Type", yaesuType_);
    addRow(sg, 2, "Remote Base Prefix", prefixBox_);
    sg->setColumnStretch(2, 1);
    left->addWidget(setupFrame);
    left->addStretch(1);
    outer->addLayout(left);

    // Memories.
    auto* memFrame = panel(new QGroupBox("Remote Base Memories", this));
    memFrame->setObjectName("OtherMemoryFrame");
    auto* mg = new QHBoxLayout(memFrame);
    auto* freqPart = new QGroupBox(memFrame);
    auto* fg = new QGridLayout(freqPart);
    memorySelector_ = newList(freqPart, "OtherMemoryNum");
    for (int k = 1; k <= kMemories; ++k) memorySelector_->addItem(QString::number(k), k);
    freqBox_ = newBox(freqPart, "OtherFreqStringSet");
    auto shownMemory = [this] { return shownMemory_; };
    bindText(freqBox_, *freqField_, shownMemory).after = [this] {
        // Clearing the frequency deletes the memory: its offset goes with it.
        if (freq_[shownMemory_] == kNone && offset_[shownMemory_] != kNone) {
            offset_[shownMemory_] = kNone;
            // The offset was changed by code, not by its buttons, so they have to be redrawn and
            // recoloured here. The binding is looked up at run time since the offset buttons are
            // bound further down.
            Binding& offset = *bindingFor(findChild<QRadioButton*>("OtherMinus"));
            showBinding(offset);
            colorBinding(offset);
        }
    };
    std::vector<std::pair<QRadioButton*, QString>> offsets, pls, modes;
    auto* offsetFrame = optionFrame(freqPart, "Offset", "OffsetFrame", offsets,
        {{"OtherMinus", "- Minus", "1"}, {"OtherSimplex", "Simplex", "2"}, {"OtherPlus", "+ Plus", "3"}});
    addRow(fg, 0, "Memory Number", memorySelector_);
    addRow(fg, 1, "Frequency", freqBox_);
    fg->addWidget(offsetFrame, 2, 0, 1, 3);
    auto* ctcssPart = new QGroupBox(memFrame);
    auto* cg = new QGridLayout(ctcssPart);
    auto* ctcssBox = newBox(ctcssPart, "OtherCTCSSSet");
    bindText(ctcssBox, *ctcssField_, shownMemory);
    auto* plFrame = optionFrame(ctcssPart, "PL", "PLFrame", pls,
        {{"OtherNoPL", "Off", "0"}, {"OtherEncode", "Encode", "1"}, {"OtherDecode", "Decode", "2"}});
    addRow(cg, 0, "CTCSS Code", ctcssBox);
    cg->addWidget(plFrame, 1, 0, 1, 3);
    auto* modeFrame = optionFrame(memFrame, "Mode", "ModeFrame", modes,
        {{"LSBSet", "LSB", "1"}, {"USBSet", "USB", "2"}, {"CWSet", "CW", "3"}, {"FMSet", "FM", "4"}, {"AMSet", "AM", "5"}});
    struct Group { std::vector<std::pair<QRadioButton*, QString>>* buttons; const Field* field; QGroupBox* frame; };
    for (auto g : {Group{&offsets, offsetField_, offsetFrame}, Group{&pls, &ctcssMode, plFrame},
                   Group{&modes, &radioMode, modeFrame}}) {
        // The fixed index 0 is replaced at once by shownMemory, which makes one group of buttons
        // serve each memory in turn. No button has the value NONE, so noMatchClears leaves the
        // group without a selection for an unfilled memory.
        auto& b = bindOptions(*g.buttons, *g.field, 0);
        b.index = shownMemory;
        b.colorWidget = g.frame;
        b.noMatchClears = true;
        memoryControls_.push_back(g.buttons->front().first);
    }
    memoryControls_.insert(memoryControls_.begin(), {freqBox_, ctcssBox});
    for (QWidget* part : std::initializer_list<QWidget*>{freqPart, ctcssPart, modeFrame}) mg->addWidget(part, 0, Qt::AlignTop);
    outer->addWidget(memFrame, 0, Qt::AlignTop);
    outer->addStretch(1);
    auto* column = applyCancelColumn(this, "All", "&Cancel Changes", {.boldCaptions = true});
    // The labels on the window's own background are white (found before the form's move into the
    // scrolled part, while they are still the window's own children).
    for (QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) setTextColour(label, Qt::white);
    layOutWindow(this, outer, column);
    setApplyButton(findChild<QPushButton*>("Apply"));
    setCancelButton(findChild<QPushButton*>("CancelChanges"),
                    "This will cancel all Alarm/RemoteBase changes made since your last Alarm/Remote Base 'Apply' "
                    "or Alarm/Remote Base 'Cancel Changes'",
                    "ALARM/REMOTE BASE CANCEL CHANGES");

    connect(alarmSelector_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i < 0) return;
        // Set before showAlarm(), because the bindings read the number while they redraw.
        // withoutEditing() keeps the redraw from counting as an edit.
        shownAlarm_ = alarmSelector_->itemData(i).toInt();
        withoutEditing([this] { showAlarm(); });
    });
    connect(memorySelector_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i < 0) return;
        shownMemory_ = memorySelector_->itemData(i).toInt();
        withoutEditing([this] { showMemory(); });
    });

    for (int j = 1; j <= 5; ++j) { commit(lowMacro, j); commit(highMacro, j); commit(enabled, j); }
    commit(radioType);
    commit(yaesuType);
    commit(*prefix_);
    for (int k = 1; k <= kMemories; ++k)
        for (const Field* f : {freqField_, offsetField_, ctcssField_, &ctcssMode, &radioMode}) commit(*f, k);

    load();
    alarmSelector_->setCurrentIndex(0);
    memorySelector_->setCurrentIndex(0);
    ResetColors();
    editState() = -1;
}

// Each memory's text is the frequency followed by one offset character: "1465201" gives "146520"
// and "1". NONE and the empty text make both parts NONE. The split comes before the base class's
// load, which would otherwise work with the parts of the load before.
void Alarms_Remote::LoadWorkingCopy() {
    for (int k = 1; k <= kMemories; ++k) {
        const QString f = M.FreqString[k];
        loadedFreq_[k] = f == kNone || f.isEmpty() ? QString(kNone) : f.left(f.size() - 1);
        loadedOffset_[k] = f == kNone || f.isEmpty() ? QString(kNone) : f.right(1);
    }
    EditWindow::LoadWorkingCopy();
}

void Alarms_Remote::showAlarm() { for (QWidget* c : alarmControls_) showBinding(*bindingFor(c)); }
void Alarms_Remote::showMemory() { for (QWidget* c : memoryControls_) showBinding(*bindingFor(c)); }

void Alarms_Remote::ShowWorkingCopy() {
    // The base class fills the bound controls first. Signals are blocked for the second text, so
    // that "No Prefix" is not taken for something typed and stored as the prefix.
    EditWindow::ShowWorkingCopy();
    // "No Prefix" is only what the box shows for the prefix "0"; the working prefix stays "0".
    const QSignalBlocker block(prefixBox_);
    prefixBox_->setText(work.RemoteBasePrefix == "0" ? QString("No Prefix") : work.RemoteBasePrefix);
}

int Alarms_Remote::recheckIndex(int) const { return shownMemory_; }

bool Alarms_Remote::validate(const Field& f, int index) {
    if (&f == freqField_ || &f == ctcssField_) {
        // A short value is filled on the left with zeros, and the box shows it.
        const int width = &f == freqField_ ? 6 : 2;
        QString& v = f.value(work, index);
        // NONE has four characters and would become "00NONE" as a frequency without this
        // exception.
        if (v != kNone && v.size() < width) {
            if (QLineEdit* box = boxFor(f, index)) box->setText(padLeft(v, width));
            // Written after the box, so the working copy holds the padded text whatever the box's
            // own change handling did. v refers into the working copy, and the check below sees
            // the new value.
            v = padLeft(v, width);
        }
        return EditWindow::validate(f, index);
    }
    if (&f != prefix_) return EditWindow::validate(f, index);
    if (!EditWindow::validate(f, index)) return false;
    const QString value = work.RemoteBasePrefix;
    const QString terminator = M.Terminator.toUpper();
    // An empty text is contained in every string, so an unset terminator has to be ruled out
    // first.
    if (!terminator.isEmpty() && value.contains(terminator)) {
        // A clash with the present terminator only warns and does not refuse the prefix by itself.
        // A clash with the terminator waiting for upload is refused below.
        MsgBox("*** WARNING  WARNING  WARNING ***\r\nThe Remote Base Prefix string contains the character that is "
               "presently defined as your DTMF Terminator ('" + terminator + "')\r\n\r\nChange the Terminator before "
               "trying to upload the new Remote Base Prefix or else change the Remote Base Terminator\r\nFailure to "
               "do so will result in loss of your new Remote Base Prefix",
               "Remote Base Prefix", Icon::Exclamation);
        prefixBox_->setFocus();
    }
    const QString pending = M.NewTerminator.toUpper();
    if (!pending.isEmpty() && value.contains(pending)) {
        MsgBox("The Remote Base Prefix string may not contain the character that is going to be uploaded to the "
               "controller as your new Terminator Digit ('" + pending + "')",
               "Remote Base Prefix", Icon::Exclamation);
        prefixBox_->setFocus();
        return false;
    }
    return true;
}

// Covers what no single field can tell, and stops at the first finding: one box, focus on a
// control, false. The CTCSS code, PL and mode of a memory without a frequency are not objected to.
bool Alarms_Remote::crossChecks() {
    if (work.RadioType == "3" && work.YaesuType == "0") {
        MsgBox("Yaesu Type required with Radio Type: Yaesu", "Yaesu Type", Icon::Exclamation);
        radioType_->setFocus();
        return false;
    }
    QString finding;
    // A frequency needs all four companions, the offset above all: without it afterCommit() would
    // store "146520NONE".
    for (int k = 1; k <= kMemories && finding.isEmpty(); ++k)
        if (freq_[k] != kNone && (offset_[k] == kNone || work.CTCSS[k] == kNone || work.CTCSSMode[k] == kNone ||
                                  work.RadioMode[k] == kNone))
            finding = "Offset, CTCSS, CTCSS Mode, Radio Mode required when Frequency String is entered (CTCSS = 0 is "
                      "permitted if CTCSS not in use)";
    for (int k = 1; k <= kMemories && finding.isEmpty(); ++k)
        if (offset_[k] != kNone && freq_[k] == kNone) finding = "Offset not permitted when Frequency is not entered";
    if (finding.isEmpty()) return true;
    MsgBox(finding + "\r\n\r\nData has NOT been applied!!!", "Remote Base Error", Icon::Exclamation);
    freqBox_->setFocus();
    return false;
}

void Alarms_Remote::afterCommit() {
    // Reverses the split of LoadWorkingCopy(): "146520" and "3" become "1465203". The joined text
    // is written for each memory, changed or not, and the offset must stay one character long
    // because loading takes just the last one.
    for (int k = 1; k <= kMemories; ++k)
        M.FreqString[k] = freq_[k] == kNone ? QString(kNone) : freq_[k] + offset_[k];
}

} // namespace tlx::editors
