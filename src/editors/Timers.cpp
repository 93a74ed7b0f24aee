/*
 * Edits the timers of the three ports, one tab each, and the controller-wide ones on a fourth tab.
 * A table describes the per-port text fields, and the kind number ties a field to its row, its
 * box, its commit and the tab to open for it. Some controls depend on others: the tail message
 * chosen for a port decides which macro value its list edits and whether the related controls are
 * enabled. The window also remembers the port shown and the aux and general timer last changed,
 * which recheckIndex uses to pick an index.
 */
#include "editors/Timers.h"

#include "editors/FormKit.h"
#include "tables/Checks.h"
#include "tables/ListFill.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tlx::editors {

namespace {

// The per-port text fields: kind, control, setting, limits, message lead text, title, label, unit.
struct PortTimer {
    // Unique across the window, not just this table: 11 to 14 are taken by the aux, fan, transmit
    // delay and general timer fields. Rows do not stand in order of kind, so look them up by this
    // number and not by position.
    int kind;
    const char* control;
    TextRef value;
    FlagRef flag;
    int min, max;
    // A null lead or title leaves that text empty when the field is built, and the constructor
    // then supplies it for the kinds concerned.
    const char* lead;
    const char* title;
    const char* label;
    const char* unit;
};

const std::vector<PortTimer>& portTimers() {
    static const std::vector<PortTimer> rows = {
        {1, "HangTimer", TLX_REF(HangTime), TLX_REF(HangTimeChanged), 0, 255,
         "Invalid Hang Timer, must be whole number between ", "Hang Timer", "Hang Timer", "1/10 seconds"},
        {2, "TimeOutTimer", TLX_REF(TimeOut), TLX_REF(TimeOutChanged), 0, 32767,
         "Invalid Timeout Timer, must be between ", "Timeout Timer", "Timeout Timer", "seconds"},
        {3, "IIDTimer", TLX_REF(IIDTime), TLX_REF(IIDTimeChanged), 0, 255,
         "Invalid IID Timer, must be between ", "Initial ID Timer", "Initial ID Timer", "minutes"},
        {4, "PIDTimer", TLX_REF(PIDTime), TLX_REF(PIDTimeChanged), 0, 255,
         "Invalid PID Timer, must be between ", "Pending ID Timer", "Pending ID Timer", "minutes"},
        {6, "DTMFTimer", TLX_REF(DTMFTime), TLX_REF(DTMFTimeChanged), 0, 99,
         "Invalid DTMF Timer, must be between ", "DTMF Mute Timer", "DTMF Mute Timer", "1/10 seconds"},
        {7, "CTCSSTimer", TLX_REF(CTCSSTime), TLX_REF(CTCSSTimeChanged), 0, 255,
         "Invalid CTCSS Timer, must be between ", "Encode Timer", "Encode Timer", "1/10 seconds"},
        {8, "KerchunkTimer", TLX_REF(KerchunkTime), TLX_REF(KerchunkTimeChanged), 1, 6000,
         "Invalid Kerchunk Timer, must be between ", "Kerchunk Timer", "Kerchunk Timer", "1/1000 seconds"},
        {9, "IDSpeakTimer", TLX_REF(IDSpeakTime), TLX_REF(IDSpeakTimeChanged), 0, 15300,
         nullptr, "Pending ID Speech Timer", "Pending ID Speech Timer", "seconds"},
        {5, "InactiveTimer", TLX_REF(InActiveTime), TLX_REF(InActiveTimeChanged), 0, 255,
         "Invalid Inactivity Timer, must be between ", "Inactivity Timer", "Timer  ", "  minutes"},
        {10, "AnnounceTimer", TLX_REF(AnnounceTime), TLX_REF(AnnounceTimeChanged), 0, 3600,
         "TailMessage Timer invalid, must be between ", "TailMessage Timer", "Timer  ", " seconds"},
        {15, "TailCounterSet", TLX_REF(TailCounter), TLX_REF(TailCounterChanged), 0, 254,
         nullptr, nullptr, "Tail Counter", ""},
    };
    return rows;
}

// Returns a function that keeps its own copy of the text and adds the port later: portTitle("Hang
// Timer") called with 2 gives "Port 2: Hang Timer".
IndexText portTitle(const QString& what) {
    return [what](int p) { return "Port " + QString::number(p) + ": " + what; };
}

} // namespace

Timers::Timers(QWidget* parent) : EditWindow(&Model::TimersUnapplied, parent) {
    setObjectName("Timers");
    setWindowTitle("Timers");

    // Field table.
    std::map<int, const Field*> byKind;
    // Turns each row into a field with three indexes, one per port. The same limits feed both the
    // check and the message, so the two cannot drift apart.
    for (const auto& r : portTimers()) {
        Field f{r.control, r.value, r.flag, 3, r.kind, IntRange(r.min, r.max), QString("0"),
                r.lead ? RangeMessage(r.lead, r.min, r.max) : IndexText{},
                r.title ? portTitle(r.title) : IndexText{}, NumericOnly};
        // The limit here is another field, not a constant: the check gets the Pending ID Timer of
        // the same port from the model passed to it. It replaces the fixed range set just above.
        if (r.kind == 9) {
            f.check = [](const QString& v, const Model& w, int p) { return int(CheckIDSpeakTimer(v, w.PIDTime[p])); };
            f.message = Fixed("Invalid Pending ID Speech Timer, cannot be more than value of Pending ID Timer");
        }
        // This message names the port itself, so the title carries no port number.
        if (r.kind == 15) {
            f.message = [](int p) {
                return "Tail Counter Port " + QString::number(p) + " invalid.  Must be between 0 and 254";
            };
            f.title = Fixed("Tail Counter");
        }
        // The field has been moved from after this call, so the key is read from the row. The
        // stored address is used by the bindings and commits below and must stay valid while more
        // fields are added.
        byKind[r.kind] = &addField(std::move(f));
    }
    const Field& auxTime = addField({"AuxTimer", TLX_REF(AuxTime), TLX_REF(AuxTimeChanged), 3, 11,
        IntRange(0, 32767), QString("0"), RangeMessage("Aux Timer invalid, must be between ", 0, 32767),
        Numbered("Aux Audio Timer "), NumericOnly});
    const Field& fanTime = addField({"FanTimer", TLX_REF(FanTime), TLX_REF(FanTimeChanged), 0, 12,
        IntRange(0, 255), QString("0"), RangeMessage("Fan Timer invalid, must be between ", 0, 255),
        Fixed("Fan Timer"), NumericOnly | ColorAsTyped});
    const Field& xmtDelay = addField({"XmtDelaySet", TLX_REF(XmtDelay), TLX_REF(XmtDelayChanged), 0, 13,
        IntRange(0, 32767), QString("0"),
        RangeMessage("Speech/CW Delay Before Transmit invalid, must be between ", 0, 32767),
        Fixed("Speech/CW Delay Before Transmit"), NumericOnly | ColorAsTyped});
    // Shares GeneralTimerChanged with the macro field below, so a new time or a new macro marks
    // the same general timer as changed.
    const Field& generalTimer = addField({"GeneralTimerSet", TLX_REF(GeneralTimer), TLX_REF(GeneralTimerChanged),
        3, 14, IntRange(0, 32767), QString("0"),
        RangeMessage("General Timer invalid, must be between ", 0, 32767), Numbered("General Timer "),
        NumericOnly | AsTyped});
    const Field& inActivityMacro = addField({"InActivityMacroSet", TLX_REF(InActivityMacro),
        TLX_REF(InActivityMacroChanged), 3});
    const Field& tailMessageNum = addField({"TailMessageNumSet", TLX_REF(TailMessageNum),
        TLX_REF(TailMessageNumChanged), 3});
    // Slot 0 is null so that the port number can be the index. A port has three values here, one
    // per tail message, but a single flag, so changing the macro of any of its messages marks the
    // port.
    const Field* messageNum[4] = {
        nullptr,
        &addField({"MessageNumSet1", TLX_REF(P1MessageNum), TLX_FLAG_AT(MessageNumChanged, 1), 3}),
        &addField({"MessageNumSet2", TLX_REF(P2MessageNum), TLX_FLAG_AT(MessageNumChanged, 2), 3}),
        &addField({"MessageNumSet3", TLX_REF(P3MessageNum), TLX_FLAG_AT(MessageNumChanged, 3), 3}),
    };
    const Field& generalMacro = addField({"GeneralTimerMacroSet", TLX_REF(GeneralTimerMacro),
        TLX_REF(GeneralTimerChanged), 3});
    const Field& fanSelect = addField({"FanSelect", TLX_REF(FanSelect), TLX_REF(FanSelectChanged)});
    const Field& timeoutLink = addField({"TimeoutLinkSet", TLX_REF(TimeoutLink), TLX_REF(TimeoutLinkChanged)});

    // Controls.
    auto* outer = new QHBoxLayout;
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("SSTab1");
    outer->addWidget(tabs_, 1);

    // Slot 0 stays unused so that the numbers 1 to 3 index directly.
    QComboBox* generalMacroSet[4] = {};
    QComboBox* tailMessageNumSet[4] = {};
    for (int p = 1; p <= 3; ++p) {
        auto* page = new QWidget;
        auto* grid = new QGridLayout(page);
        int row = 0;
        // Makes the box for a kind on this port's page and binds it, for example HangTimer2 for
        // kind 1 on port 2. The kind must be in the table, since the row found is used without a
        // null test.
        auto box = [&](int kind) {
            const PortTimer* r = nullptr;
            for (const auto& t : portTimers()) if (t.kind == kind) r = &t;
            auto* e = newBox(page, QString(r->control) + QString::number(p));
            bindText(e, *byKind[kind], p);
            return std::pair{e, r};
        };
        // Kinds 5, 10 and 15 are left out because they go into the group boxes below.
        for (int kind : {1, 2, 3, 4, 6, 7, 8, 9}) {
            auto [e, r] = box(kind);
            addRow(grid, row++, r->label, e, r->unit);
            // The note takes a grid row of its own, so the eight boxes use rows 0 to 8. The tail
            // message group then lands on row 9, the inactivity group on row 10, and row 11 takes
            // the spare height.
            if (kind == 3) grid->addWidget(newLabel(page, "(note: setting this to 0 will disable IDs)"), row++, 1, 1, 2);
        }

        auto* tail = new QGroupBox("Tail Message", page);
        auto* tg = new QGridLayout(tail);
        tailMessageNumSet[p] = newList(tail, "TailMessageNumSet" + QString::number(p));
        messageNumSet_[p] = newList(tail, "MessageNumSet" + QString::number(p));
        auto [counter, rc] = box(15);
        auto [announce, ra] = box(10);
        counter->setParent(tail);
        announce->setParent(tail);
        addRow(tg, 0, "Msg Nbr  ", tailMessageNumSet[p]);
        addRow(tg, 1, "Macro To Use  ", messageNumSet_[p]);
        addRow(tg, 2, "Tail Counter", counter);
        addRow(tg, 3, "Timer  ", announce, " seconds");
        // These three are disabled while the port has no tail message. The message list itself is
        // not among them, as it must stay usable to choose one again.
        tailControls_[p][0] = messageNumSet_[p];
        tailControls_[p][1] = counter;
        tailControls_[p][2] = announce;
        grid->addWidget(tail, row++, 0, 1, 3);

        auto* inactivity = new QGroupBox("Inactivity Timer", page);
        auto* ig = new QGridLayout(inactivity);
        auto [inactive, ri] = box(5);
        inactive->setParent(inactivity);
        inActivityMacroSet_[p] = newList(inactivity, "InActivityMacroSet" + QString::number(p));
        addRow(ig, 0, "Timer  ", inactive, "  minutes");
        addRow(ig, 1, "Macro To Use  ", inActivityMacroSet_[p]);
        grid->addWidget(inactivity, row++, 0, 1, 3);
        grid->setRowStretch(row, 1);
        tabs_->addTab(page, "Port " + QString::number(p));

        // Lists are filled in the order the window has always filled them.
        FillMacroNumberList(inActivityMacroSet_[p]);
        // Made without a parent because its frame on the Global page does not exist yet. It is
        // created in this loop to keep the filling order and gets its parent when that frame is
        // built.
        generalMacroSet[p] = newList(nullptr, "GeneralTimerMacroSet" + QString::number(p));
        FillMacroNumberList(generalMacroSet[p]);
        FillTailMessageList(tailMessageNumSet[p]);
        FillMacroNumberList(messageNumSet_[p]);

        bindList(inActivityMacroSet_[p], inActivityMacro, p, ListValue::TwoDigits, ListShow::ByPosition);
        auto& tmn = bindList(tailMessageNumSet[p], tailMessageNum, p, ListValue::Decimal, ListShow::ByData);
        tmn.after = [this, p] { tailMessageChosen(p); };
        // The chosen message number serves as the index of the macro list. If port 2 has message
        // "3" chosen, the list edits entry 3 of P2MessageNum.
        auto tailIndex = [this, p]() -> int { return work.TailMessageNum[p].toInt(); };
        auto& mns = bindList(messageNumSet_[p], *messageNum[p], tailIndex, ListValue::TwoDigits, ListShow::ByPosition);
        // A choice of "0", or text that is not a number, gives index 0, for which there is no
        // macro. This test keeps the binding inactive for anything outside 1 to 3.
        mns.active = [tailIndex] { int m = tailIndex(); return m >= 1 && m <= 3; };
        mns.showSkipped = true;  // shown through the tail-message list's reaction
        // The counter takes part only while a tail message is chosen for its port.
        bindingFor(counter)->active = [this, p] { return work.TailMessageNum[p] != "0"; };
        // An inactivity time of "0" leaves the macro with nothing to run it, so its list is
        // greyed.
        bindingFor(inactive)->after = [this, p] { inActivityMacroSet_[p]->setEnabled(work.InActiveTime[p] != "0"); };
    }

    // Page "Global".
    auto* global = new QWidget;
    auto* gg = new QGridLayout(global);
    auto* auxFrame = new QGroupBox("Aux Audio Timers", global);
    auto* ag = new QGridLayout(auxFrame);
    for (int t = 1; t <= 3; ++t) {
        auto* e = newBox(auxFrame, "AuxTimer" + QString::number(t));
        // Three aux boxes share one page, so the tab cannot tell which was edited; the number is
        // noted here for recheckIndex.
        bindText(e, auxTime, t).after = [this, t] { auxChangedLast_ = t; };
        addRow(ag, t - 1, QString::number(t), e, "seconds");
    }
    gg->addWidget(auxFrame, 0, 0);

    auto* fanFrame = new QGroupBox("Fan", global);
    auto* fg = new QGridLayout(fanFrame);
    auto* fanTimer = newBox(fanFrame, "FanTimer");
    bindText(fanTimer, fanTime);
    auto* fanSelectBox = new QCheckBox("All Xmt Activity", fanFrame);
    fanSelectBox->setObjectName("FanSelect");
    bindCheck(fanSelectBox, fanSelect);
    addRow(fg, 0, "", fanTimer, "minutes");
    fg->addWidget(fanSelectBox, 1, 0, 1, 3);
    gg->addWidget(fanFrame, 0, 1);

    auto* delayFrame = new QGroupBox("Speech/CW Delay", global);
    auto* dg = new QGridLayout(delayFrame);
    auto* xmt = newBox(delayFrame, "XmtDelaySet");
    bindText(xmt, xmtDelay);
    addRow(dg, 0, "Before Transmit", xmt, "ms");
    gg->addWidget(delayFrame, 1, 1);

    auto* generalFrame = new QGroupBox("General Timers", global);
    auto* genGrid = new QGridLayout(generalFrame);
    genGrid->addWidget(newLabel(generalFrame, "Macro To Use"), 0, 3);
    const char* units[] = {"", "seconds", "seconds", "second"};
    for (int g = 1; g <= 3; ++g) {
        auto* e = newBox(generalFrame, "GeneralTimerSet" + QString::number(g));
        bindText(e, generalTimer, g).after = [this, g] { generalChangedLast_ = g; };
        addRow(genGrid, g, "Timer " + QString::number(g), e, units[g]);
        // Gives the list made in the port loop its parent. Without this step and the layout call
        // after it, the list would remain a separate top-level widget.
        generalMacroSet[g]->setParent(generalFrame);
        genGrid->addWidget(generalMacroSet[g], g, 3);
        // The macro list notes its number just as the time box does, so either edit makes this the
        // general timer last changed.
        bindList(generalMacroSet[g], generalMacro, g, ListValue::TwoDigits, ListShow::ByPosition).after =
            [this, g] { generalChangedLast_ = g; };
    }
    gg->addWidget(generalFrame, 1, 0);

    auto* linkFrame = new QGroupBox("Timeout Timer Control", global);
    auto* lg = new QVBoxLayout(linkFrame);
    auto* linkBox = new QCheckBox("Enable Linking Control", linkFrame);
    linkBox->setObjectName("TimeoutLinkSet");
    bindCheck(linkBox, timeoutLink);
    lg->addWidget(linkBox);
    gg->addWidget(linkFrame, 2, 0);
    gg->setRowStretch(3, 1);
    tabs_->addTab(global, "Global");

    layOutWindow(this, outer, applyCancelColumn(this, "All Ports and Global", "Cancel Changes"));
    setApplyButton(findChild<QPushButton*>("Apply"));
    setCancelButton(findChild<QPushButton*>("CancelChanges"),
                    "This will cancel all Timer changes made since your last Timer 'Apply' or Timer 'Cancel'",
                    "TIMER CANCEL CHANGES");

    // Tabs 0 to 2 become ports 1 to 3. Tab 3 is Global and leaves currentPort_ at the port seen
    // before it.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int i) { if (i >= 0 && i < 3) currentPort_ = i + 1; });

    // Commit order: per port the port's timers with the aux and general timer of the same number,
    // then the tail-message macros, then the controller-wide values.
    for (int p = 1; p <= 3; ++p) {
        // The inactivity macro is committed directly after kind 5, the inactivity time it belongs
        // to, which is why the kinds are split into two runs.
        for (int kind : {1, 2, 3, 4, 5}) commit(*byKind[kind], p);
        commit(inActivityMacro, p);
        for (int kind : {6, 7, 8, 9, 10, 15}) commit(*byKind[kind], p);
        commit(tailMessageNum, p);
        commit(auxTime, p);
        commit(generalTimer, p);
        commit(generalMacro, p);
    }
    // Kept apart from the loop above because these are indexed by tail message, not by port: for
    // each port's field all its entries are committed together.
    for (int p = 1; p <= 3; ++p) commitAll(*messageNum[p]);
    commit(fanTime);
    commit(fanSelect);
    commit(xmtDelay);
    commit(timeoutLink);

    load();
    // The tab signal fires only on a real change, so currentPort_ is set by hand as well and
    // agrees with the first page in either case.
    tabs_->setCurrentIndex(0);
    currentPort_ = 1;
}

// Runs as the reaction of a port's tail message list. The macro list is redrawn because a new
// message number means a different entry behind it; with "0" there is no entry, so the three
// controls are only disabled.
void Timers::tailMessageChosen(int p) {
    const QString m = work.TailMessageNum[p];
    const bool on = m != "0";
    for (QWidget* w : tailControls_[p]) w->setEnabled(on);
    if (on) showBinding(*bindingFor(messageNumSet_[p]));
}

// Answers which index of a kind is the one in question. For aux and general timers it is the
// number last edited, since the tab does not tell them apart; the remaining kinds get the current
// port.
int Timers::recheckIndex(int kind) const {
    if (kind == 11) return auxChangedLast_;
    if (kind == 14) return generalChangedLast_;
    return currentPort_;
}

// The kind is tested before the index because aux and general timers are also numbered 1 to 3: aux
// timer 2 must open Global, not Port 2. A field of another kind with index 2 opens tab 1, and an
// index outside 1 to 3 leaves the tab as it is.
void Timers::reveal(const Field& f, int index) {
    if (f.kind == 11 || f.kind == 12 || f.kind == 13 || f.kind == 14) tabs_->setCurrentIndex(3);
    else if (index >= 1 && index <= 3) tabs_->setCurrentIndex(index - 1);
}

} // namespace tlx::editors
