/*
 * Builds the window for the analog channels, the reference voltage and the meter alarms, and ties
 * each control to a model value. The constructor describes the values as fields, creates controls
 * bound to them, passes the fields to commit and then loads, so each step depends on the one
 * before. Every channel has its own tab, while the ten alarms share one set of controls indexed by
 * shownAlarm_. The overrides at the end pick the index and tab for a field and refresh a derived
 * value after a commit.
 */
#include "editors/Analog.h"

#include "editors/FormKit.h"
#include "tables/Checks.h"
#include "tables/ListFill.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace tlx::editors {

namespace {
IndexText boundsMessage(const QString& title, int max) {
    return Fixed(title + " invalid, must be between 0 and " + QString::number(max));
}
} // namespace

Analog::Analog(QWidget* parent) : EditWindow(&Model::AnalogUnapplied, parent) {
    setObjectName("Analog");
    setWindowTitle("Analog Channels Configuration");
    setBackground(this, QColor(0x80, 0xFF, 0xFF));  // &H00FFFF80& is blue-green-red

    const Field& meter = addField({"MeterType", TLX_REF(Meter), TLX_REF(AnalogChanged), 8});
    // Each row drives both a field and its box on every channel page. The order matters: row k
    // becomes kind k + 1, and reveal takes kinds 1 to 4 to mean a channel tab.
    struct ValueRow { const char* box; TextRef value; const char* title; const char* caption; };
    const ValueRow valueRows[] = {
        {"RealLowSetting", TLX_REF(RealLow), "Real Low", "Actual Low Value"},
        {"MeterLowSetting", TLX_REF(MeterLow), "Meter Low", "Meter Low Value"},
        {"RealHighSetting", TLX_REF(RealHigh), "Real High", "Actual High Value"},
        {"MeterHighSetting", TLX_REF(MeterHigh), "Meter High", "Meter High Value"},
    };
    const Field* values[4];
    for (int k = 0; k < 4; ++k)
        values[k] = &addField({valueRows[k].box, valueRows[k].value, TLX_REF(AnalogChanged), 8, k + 1,
                               LongRange(0, 32767), QString("0"), boundsMessage(valueRows[k].title, 32767),
                               Fixed(valueRows[k].title), NumericOnly | WritesBack});
    // Takes entry 9 of AnalogChanged, the one after channels 1 to 8, so the reference voltage has
    // a flag apart from theirs.
    const Field& vref = addField({"VrefSetting", TLX_REF(Vref), TLX_FLAG_AT(AnalogChanged, 9), 0, 5,
                                  IntRange(0, 520), QString("0"), boundsMessage("VREF", 520), Fixed("VREF"),
                                  NumericOnly | WritesBack});
    const Field& alarmType = addField({"MeterAlarmTypeSet", TLX_REF(MeterAlarmType), TLX_REF(MeterAlarmChanged), 10});
    const Field& meterNum = addField({"MeterNumSet", TLX_REF(MeterNum), TLX_REF(MeterAlarmChanged), 10});
    // The trip value is kept in capitals so a typed "a" reaches the controller as the sign "A".
    const Field& setPoint = addField({"MeterSetPointSet", TLX_REF(MeterSetPoint), TLX_REF(MeterAlarmChanged), 10, 6,
        [](const QString& v, const Model&, int) { return int(CheckMeterSetPoint(v)); }, QString("0"),
        Fixed("Trip Value invalid, must be between 0 and 35000 with a leading 'A' allowed to indicate negative"),
        Fixed("Meter Trip Value"), Upper | WritesBack});
    const Field& macro = addField({"MeterMacroSet", TLX_REF(MeterMacro), TLX_REF(MeterAlarmChanged), 10});

    auto* outer = new QHBoxLayout;
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("SSTab1");
    outer->addWidget(tabs_, 1);
    for (int m = 1; m <= 8; ++m) {
        auto* page = new QWidget;
        auto* g = new QGridLayout(page);
        auto* type = newList(page, "MeterType" + QString::number(m));
        FillMeterTypeList(type);
        bindList(type, meter, m, ListValue::Decimal, ListShow::ByData);
        addRow(g, 0, "Meter Type", type);
        for (int k = 0; k < 4; ++k) {
            auto* box = newBox(page, valueRows[k].box + QString::number(m));
            bindText(box, *values[k], m).after = [this, m] { lastEditedChannel_ = m; };
            addRow(g, k + 1, valueRows[k].caption, box);
        }
        g->setRowStretch(5, 1);
        g->setColumnStretch(3, 1);  // room to spare goes right of the boxes, not between label and box
        // Channel m lands at tab m - 1, and the shared page added after the loop at tab 8; reveal
        // counts on these positions.
        tabs_->addTab(page, "Ch " + QString::number(m));
    }

    auto* page = new QWidget;
    auto* pg = new QHBoxLayout(page);
    auto* refFrame = new QGroupBox("Reference Voltage", page);
    auto* rg = new QGridLayout(refFrame);
    auto* vrefBox = newBox(refFrame, "VrefSetting");
    bindText(vrefBox, vref);
    rg->addWidget(vrefBox, 0, 0);
    pg->addWidget(refFrame, 0, Qt::AlignTop);
    auto* alarms = new QGroupBox("Meter Alarms", page);
    auto* ag = new QGridLayout(alarms);
    alarmSelector_ = newList(alarms, "MeterAlarmNumSet");
    auto* meterNumSet = newList(alarms, "MeterNumSet");
    auto* typeSet = newList(alarms, "MeterAlarmTypeSet");
    auto* setPointSet = newBox(alarms, "MeterSetPointSet");
    auto* macroSet = newList(alarms, "MeterMacroSet");
    FillAlarmNumberList(alarmSelector_);
    FillMeterAlarmTypeList(typeSet);
    FillMacroNumberList(macroSet);
    FillMeterNumberList(meterNumSet);
    // A callable, not a number: the same controls serve ten alarms, so the index must be read
    // afresh at each use.
    auto shown = [this] { return shownAlarm_; };
    bindList(typeSet, alarmType, shown, ListValue::Decimal, ListShow::ByData);
    bindList(meterNumSet, meterNum, shown, ListValue::Decimal, ListShow::ByData);
    bindText(setPointSet, setPoint, shown);
    bindList(macroSet, macro, shown, ListValue::TwoDigits, ListShow::ByData);
    alarmControls_ = {typeSet, meterNumSet, setPointSet, macroSet};
    // A "-" typed into the trip value turns into the sign "A" at once.
    connect(setPointSet, &QLineEdit::textEdited, this, [setPointSet](const QString& t) {
        // Qt sends textEdited for typing but not for setText, so the replacement does not run this
        // handler again. setText moves the cursor to the end, hence the restored caret; "-50"
        // becomes "A50" at equal length, so the old position still fits.
        if (t.contains('-')) {
            const int caret = setPointSet->cursorPosition();
            setPointSet->setText(QString(t).replace('-', 'A'));
            setPointSet->setCursorPosition(caret);
        }
    });
    addRow(ag, 0, "Alarm Number", alarmSelector_);
    addRow(ag, 1, "Meter Number", meterNumSet);
    addRow(ag, 2, "Alarm Type", typeSet);
    addRow(ag, 3, "Trip Value", setPointSet);
    addRow(ag, 4, "Macro To Call", macroSet);
    pg->addWidget(alarms, 0, Qt::AlignTop);
    pg->addStretch(1);
    tabs_->addTab(page, "Reference / Meter Alarms");
    layOutWindow(this, outer, applyCancelColumn(this, "All Channels / Meters", "&Cancel Changes"));
    setApplyButton(findChild<QPushButton*>("Apply"));
    setCancelButton(findChild<QPushButton*>("CancelChanges"),
                    "This will cancel all Analog changes made since your last Analog 'Apply' or Analog 'Cancel Changes'",
                    "ANALOG CANCEL CHANGES");
    connect(alarmSelector_, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Qt reports -1 when no entry is current. shownAlarm_ must change before the controls are
        // shown again, since their bindings take the index from it.
        if (i < 0) return;
        shownAlarm_ = alarmSelector_->itemData(i).toInt();
        withoutEditing([this] { for (QWidget* c : alarmControls_) showBinding(*bindingFor(c)); });
    });

    for (int m = 1; m <= 8; ++m) {
        commit(meter, m);
        for (const Field* v : values) commit(*v, m);
    }
    commit(vref);
    for (int a = 1; a <= 10; ++a)
        for (const Field* f : {&alarmType, &meterNum, &setPoint, &macro}) commit(*f, a);

    load();
    alarmSelector_->setCurrentIndex(0);
    // Set by hand because Qt sends no signal if the selector already stands at entry 0.
    shownAlarm_ = 1;
    tabs_->setCurrentIndex(0);
    lastEditedChannel_ = 1;
    editState() = -1;
}

// Kind 6, the trip value, is indexed by alarm; other kinds get the channel whose value box was
// last edited.
int Analog::recheckIndex(int kind) const { return kind == 6 ? shownAlarm_ : lastEditedChannel_; }

// Channel 3 opens tab 2; fields of other kinds are on tab 8. If the trip value belongs to an alarm
// not on display, the selector moves as well, to entry 6 for alarm 7, and its handler updates
// shownAlarm_ and the controls.
void Analog::reveal(const Field& f, int index) {
    if (f.kind >= 1 && f.kind <= 4) { tabs_->setCurrentIndex(index - 1); return; }
    tabs_->setCurrentIndex(8);
    if (f.kind == 6 && index != shownAlarm_) alarmSelector_->setCurrentIndex(index - 1);
}


// MeterAlarmEnabled is derived from the committed types, not edited. The comparison is on text:
// "0" gives false, "2" gives true.
void Analog::afterCommit() {
    for (int a = 1; a <= 10; ++a) M.MeterAlarmEnabled[a] = M.MeterAlarmType[a] != "0";
}

} // namespace tlx::editors
