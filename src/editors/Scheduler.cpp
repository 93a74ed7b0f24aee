/*
 * Edits the twenty setpoints and the clock options, and sets the controller's clock on request. A
 * single set of setpoint controls serves all twenty: their bindings take the index from shown_,
 * which the selector changes before the controls are redrawn. The clock options are single values,
 * and the clock correction alone has its own validation and a rewrite before commit. Those edits
 * wait for Apply, whereas Set Clock acts at once, over the serial port or by radio depending on
 * M.ComPort.
 */
#include "editors/Scheduler.h"

#include "editors/FormKit.h"
#include "link/Link.h"
#include "link/RadioCodes.h"
#include "link/SetClock.h"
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
#include <QVBoxLayout>

namespace tlx::editors {

namespace {

// The clock correction: 0 to 59 seconds, a leading "A" (either case) or "-" for a negative value.
int checkClockCorrection(const QString& v) {
    // Drops at most one leading sign and checks the rest as a plain number: "A30" and "-30" both
    // test 30, and "A75" tests 75, which is out of range. A second sign stays in the text, so
    // "--5" is checked as "-5".
    QString rest = v;
    if (!rest.isEmpty() && (rest[0] == '-' || rest[0] == 'A' || rest[0] == 'a')) rest = rest.mid(1);
    return ValidateIntRange(rest, 0, 59);
}

} // namespace

Scheduler::Scheduler(QWidget* parent) : EditWindow(&Model::SchedulerUnapplied, parent) {
    setObjectName("Scheduler");
    setWindowTitle("Scheduler/Clock Configuration");
    setBackground(this, QColor(0xC0, 0xFF, 0xFF));  // &H00FFFFC0

    // The six setpoint fields share SetpointChanged, so a change to the day, hour or any other
    // part marks the whole setpoint of that index as changed.
    const Field& dow = addField({"DOWSet", TLX_REF(DOW), TLX_REF(SetpointChanged), 20, 0, {}, {}, {}, {}, KeepsUnsaved});
    const Field& monthly = addField({"DOMEnable", TLX_REF(Monthly), TLX_REF(SetpointChanged), 20, 0, {}, {}, {}, {}, KeepsUnsaved});
    const Field& week = addField({"WeekSet", TLX_REF(Week), TLX_REF(SetpointChanged), 20, 0, {}, {}, {}, {}, KeepsUnsaved});
    const Field& hours = addField({"HoursSet", TLX_REF(Hours), TLX_REF(SetpointChanged), 20, 0, {}, {}, {}, {}, KeepsUnsaved});
    const Field& minutes = addField({"MinutesSet", TLX_REF(Minutes), TLX_REF(SetpointChanged), 20, 0, {}, {}, {}, {}, KeepsUnsaved});
    const Field& macro = addField({"MacroSet", TLX_REF(MacroToRun), TLX_REF(SetpointChanged), 20, 0, {}, {}, {}, {}, KeepsUnsaved});
    const Field& sayYear = addField({"SayYearSet", TLX_REF(SayYear), TLX_REF(SayYearChanged), 0, 0, {}, {}, {}, {}, KeepsUnsaved});
    const Field& twentyFour = addField({"TwentyFourSet", TLX_REF(TwentyFour), TLX_REF(TwentyFourChanged), 0, 0, {}, {}, {}, {}, KeepsUnsaved});
    const Field& sayHour = addField({"HoursSelect", TLX_REF(SayHour), TLX_REF(SayHourChanged), 0, 0, {}, {}, {}, {}, KeepsUnsaved});
    // A negative correction is kept as "A": the loader and the radio link cannot carry "-".
    correction_ = &addField({"ClockCorrectionSet", TLX_REF(ClockCorrection), TLX_REF(ClockCorrectionChanged), 0, 1,
        [](const QString& v, const Model&, int) { return checkClockCorrection(v); }, {},
        Fixed("Clock correction must be an integer between 0 and 59, with a leading 'A' or '-' allowed to indicate "
              "negative correction"),
        Fixed("Clock Corrections"), KeepsUnsaved});

    auto* outer = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* sched = new QGroupBox("Scheduler", this);
    auto* sg = new QGridLayout(sched);
    selector_ = newList(sched, "SetPointNumSet");
    auto* dowSet = newList(sched, "DOWSet");
    auto* domEnable = new QCheckBox("Monthly", sched);
    domEnable->setObjectName("DOMEnable");
    weekSet_ = newList(sched, "WeekSet");
    weekLabel_ = new QLabel("Week Of The Month", sched);
    weekLabel_->setObjectName("WOMLabel");
    auto* hoursSet = newList(sched, "HoursSet");
    auto* minutesSet = newList(sched, "MinutesSet");
    auto* macroSet = newList(sched, "MacroSet");
    // The selector is filled before its currentIndexChanged is connected further down, so the
    // index change that comes with the first item does not reach the handler.
    FillSetpointList(selector_);
    FillDayList(dowSet);
    FillHourList(hoursSet);
    FillWeekList(weekSet_);
    FillMinuteList(minutesSet);
    FillMacroNumberList(macroSet);
    // The index is a function rather than a number, so that it is read afresh at each use. With a
    // fixed number the controls would stay tied to one setpoint.
    auto shown = [this] { return shown_; };
    bindList(hoursSet, hours, shown, ListValue::TwoDigits, ListShow::ByData);
    bindList(minutesSet, minutes, shown, ListValue::TwoDigits, ListShow::ByData);
    bindList(dowSet, dow, shown, ListValue::Decimal, ListShow::ByData);
    bindList(weekSet_, week, shown, ListValue::Decimal, ListShow::ByData);
    bindList(macroSet, macro, shown, ListValue::TwoDigits, ListShow::ByData);
    auto& dom = bindCheck(domEnable, monthly);
    dom.index = shown;
    // The week of the month has a meaning only for a monthly setpoint. With setpoint 7 shown and
    // Monthly[7] at "0", the list and its label are greyed.
    dom.after = [this] {
        const bool on = work.Monthly[shown_] != "0";
        weekSet_->setEnabled(on);
        weekLabel_->setEnabled(on);
    };
    // This is the list that showSetpoint redraws. A new setpoint control must be bound and added
    // here, or it goes on showing the previous setpoint's value after the selector moves.
    setpointControls_ = {hoursSet, minutesSet, dowSet, weekSet_, macroSet, domEnable};
    addRow(sg, 0, "Setpoint Number", selector_);
    addRow(sg, 1, "Day Of The Week", dowSet);
    sg->addWidget(domEnable, 2, 1);
    sg->addWidget(weekLabel_, 3, 0);
    sg->addWidget(weekSet_, 3, 1);
    addRow(sg, 4, "Start Hours", hoursSet);
    addRow(sg, 5, "Start Minutes", minutesSet);
    addRow(sg, 6, "Macro To Run", macroSet);
    left->addWidget(sched);

    auto* clock = new QGroupBox("Real Time Clock", this);
    auto* cg = new QGridLayout(clock);
    auto* clockSet = new QPushButton("Set Clock", clock);
    clockSet->setObjectName("ClockSet");
    auto* note = new QLabel("Note: Setting the Clock will immediately set the VQ450 clock and calendar to your "
                            "computer's system time", clock);
    note->setWordWrap(true);
    auto* sayYearSet = new QCheckBox("Say Year", clock);
    sayYearSet->setObjectName("SayYearSet");
    auto* twentyFourSet = new QCheckBox("24 Hour Readback", clock);
    twentyFourSet->setObjectName("TwentyFourSet");
    hoursSelect_ = new QCheckBox("Say Hours", clock);
    hoursSelect_->setObjectName("HoursSelect");
    auto* correctionBox = newBox(clock, "ClockCorrectionSet");
    bindCheck(sayYearSet, sayYear);
    // The hours option is open only while 24 hour readback is "1"; any other value disables the
    // box.
    bindCheck(twentyFourSet, twentyFour).after = [this] { hoursSelect_->setEnabled(work.TwentyFour == "1"); };
    bindCheck(hoursSelect_, sayHour);
    bindText(correctionBox, *correction_);
    auto* dateFormat = new QGroupBox("Date Format", clock);
    auto* dl = new QVBoxLayout(dateFormat);
    auto* dateNote = new QLabel("Date Format is taken from the regional settings of your computer", dateFormat);
    dateNote->setWordWrap(true);
    dl->addWidget(dateNote);
    cg->addWidget(clockSet, 0, 0);
    cg->addWidget(note, 0, 1, 1, 2);
    cg->addWidget(sayYearSet, 1, 0);
    cg->addWidget(twentyFourSet, 2, 0);
    cg->addWidget(hoursSelect_, 3, 0);
    cg->addWidget(new QLabel("Clock Correction", clock), 4, 0);
    cg->addWidget(correctionBox, 4, 1);
    cg->addWidget(new QLabel("seconds", clock), 4, 2);
    cg->addWidget(dateFormat, 5, 0, 1, 3);
    left->addWidget(clock);
    outer->addLayout(left, 1);
    layOutWindow(this, outer, applyCancelColumn(this, "All Setpoints", "&Cancel Changes", {.boldCaptions = true}));
    setApplyButton(findChild<QPushButton*>("Apply"));
    setCancelButton(findChild<QPushButton*>("CancelChanges"),
                    "This will cancel all Scheduler changes made since your last Scehduler 'Apply' or Scheduler "
                    "'Cancel'\r\n\r\nIt does not cancel any 'Set Clock' or 'Date Format' changes because those were "
                    "processed immediately upon your input",
                    "SCHEDULER CANCEL CHANGES");
    addLinkControl(clockSet);
    connect(clockSet, &QPushButton::clicked, this, &Scheduler::SetClock);
    // An index of -1 means no selection and is ignored. The setpoint number comes from the item's
    // data, not its row, and shown_ must change before the redraw because the bindings read their
    // index from it.
    connect(selector_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i < 0) return;
        shown_ = selector_->itemData(i).toInt();
        withoutEditing([this] { showSetpoint(); });
    });

    // Each setpoint is committed whole before the next one, with its six parts in this order,
    // which differs from the order in which the fields were added.
    for (int i = 1; i <= 20; ++i)
        for (const Field* f : {&dow, &hours, &minutes, &macro, &monthly, &week}) commit(*f, i);
    commit(sayYear);
    commit(sayHour);
    commit(twentyFour);
    commit(*correction_);
    unsavedWhileRaised(TLX_REF(SetpointChanged), 20);
    for (FlagRef f : {FlagRef(TLX_REF(SayYearChanged)), FlagRef(TLX_REF(TwentyFourChanged)),
                      FlagRef(TLX_REF(SayHourChanged)), FlagRef(TLX_REF(ClockCorrectionChanged))})
        unsavedWhileRaised(f, 0);

    load();
    // Qt signals a change of index only if the index really changes, so shown_ is set by hand in
    // case row 0 was already selected. The edit state is reset last, after anything the selection
    // may have set off.
    selector_->setCurrentIndex(0);
    shown_ = 1;
    editState() = -1;
}

// Takes each binding without a null test, so every widget in setpointControls_ must have been
// bound first.
void Scheduler::showSetpoint() { for (QWidget* c : setpointControls_) showBinding(*bindingFor(c)); }

// Recognises the clock correction by the field's address. An empty correction becomes "0" and is
// accepted without the range check; other text, and the other fields, take the base class's route.
bool Scheduler::validate(const Field& f, int index) {
    if (&f != correction_) return EditWindow::validate(f, index);
    QString& v = work.ClockCorrection;
    if (v.isEmpty()) { v = "0"; return true; }  // the box stays empty until the next show
    return EditWindow::validate(f, index);
}

// A negative correction is kept in the one form the controller takes, "A"; rewritten before the
// comparison with the model, so "-30" over a stored "A30" is no change.
void Scheduler::beforeCommit() {
    // "-30" and "a30" both become "A30", while "30" and "A30" stay as they are, so a second pass
    // changes nothing. The empty test guards the access to the first character.
    QString& v = work.ClockCorrection;
    if (!v.isEmpty() && (v[0] == '-' || v[0] == 'a')) v = "A" + v.mid(1);
}

// The entry point for the button and for callers: it runs setClock, which differs only in the case
// of one letter, through runOnLink. Call this one, not the private method.
void Scheduler::SetClock() {
    runOnLink([this] { setClock(); });
}

// Opens the link that M.ComPort selects, zero meaning radio, and reports success only if the link
// opened and fSetClock returned true.
void Scheduler::setClock() {
    bool opened;
    if (M.ComPort != 0) {
        OpenSerialPort();
        opened = !M.PortError;
    } else {
        ClearSoundFailure();
        // Port 1's unlock code, the two commands and the lock code go out in one transmission.
        opened = RadioCodesPlayable({.unlock = {1}});
        // The codes are tested before the transmitter is keyed, so a failed test leaves it
        // unkeyed.
        if (opened) {
            KeyTransmitter(-1);
            opened = !M.PortError;
        }
        if (opened) {
            // The pause lies between keying and the first tone, so that the unlock code does not
            // start while the transmitter is still coming up.
            Sleep(M.TxTemp);
            SendUnlockCodeDTMF("1");
        }
    }
    // Nothing is sent over a link that did not open.
    if (opened && fSetClock()) MsgBox("Clock and Calendar have been successfully set", "Done", Icon::None);
    // Reached on success and failure alike, so an error from this attempt does not linger and an
    // open port is closed.
    M.PortError = false;
    if (MSComm2().isOpen()) MSComm2().close();
}

} // namespace tlx::editors
