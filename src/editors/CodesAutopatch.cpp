/*
 * Builds the window for the DTMF prefixes, autopatch settings, autodial memories, toll
 * restrictions and macro subset, and moves their values between the model M and the working copy.
 * Most controls are bound to a field and need no further code. Two parts are handled by hand: the
 * macro subset is split into halves on load and joined again after each edit, and the toll
 * restrictions are kept in a list that writes straight to the working copy. On a commit,
 * crossChecks tests the joined subset, beforeCommit notes whether the two long tables differ from
 * the model, and afterCommit uses that note to mark the file as unsaved.
 */
#include "editors/CodesAutopatch.h"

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
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace tlx::editors {

// Empty until some other code assigns it, which is why the unlock button tests it before the call;
// while it is empty a click does nothing.
std::function<void(QWidget*)> SpecialCodes::openAccessCodes;

namespace {

// Returns a check in which 0 means accepted. With noneAllowed the value "0" passes at once,
// without reaching the DTMF test; other values must have between min and max keys. The limits are
// captured by value because the check outlives this call.
Check dtmfKeys(int min, int max, bool noneAllowed = false) {
    return [=](const QString& v, const Model&, int) {
        if (noneAllowed && v == "0") return 0;
        return int(ValidateDTMFString(v, min, max));
    };
}

// The lead has to end in "between ", as the numbers follow directly: a lead for 1 and 8 ends up as
// "... between 1 and 8 DTMF characters".
IndexText keysMessage(const QString& lead, int min, int max) {
    return Fixed(lead + QString::number(min) + " and " + QString::number(max) + " DTMF characters");
}

// Phone numbers are free text, but no control character: they go into command lines.
void refuseControlCharacters(QLineEdit* box) {
    // The star lets the box be empty, and anything outside 0x00 to 0x1f and 0x7f may be entered,
    // so spaces and punctuation pass but a tab does not. The box is the validator's parent and
    // deletes it.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression("[^\\x00-\\x1f\\x7f]*"), box));
}

} // namespace

SpecialCodes::SpecialCodes(QWidget* parent) : EditWindow(&Model::SpecialCodesUnapplied, parent) {
    setObjectName("SpecialCodes");
    setWindowTitle("Special Codes");
    setBackground(this, QColor(0x80, 0x80, 0x80));

    const unsigned text = Upper | KeepsUnsaved;
    const Field& regenPrefix = addField({"DTMFRegenPrefixSet", TLX_REF(CommandPrefix), TLX_REF(DTMFRegenChanged), 0, 4,
        dtmfKeys(1, 6), {}, keysMessage("User DTMF Regenerate: User DTMF Prefix invalid.  Must be between ", 1, 6),
        Fixed("User DTMF Prefix"), text});
    const Field& apPrefix = addField({"APPrefixSet", TLX_REF(APPrefix), TLX_REF(APPrefixChanged), 0, 5, dtmfKeys(1, 8), {},
        keysMessage("Autopatch: Prefix invalid.  Must be between ", 1, 8), Fixed("Autopatch Prefix"), text});
    const Field& answer = addField({"AnswerCodeSet", TLX_REF(AnswerCode), TLX_REF(AnswerCodeChanged), 0, 6, dtmfKeys(1, 15), {},
        keysMessage("Autopatch: Answer Code invalid.  Must be between ", 1, 15), Fixed("Answer Code"), text});
    const Field& rings = addField({"RingNumberSet", TLX_REF(RingNumber), TLX_REF(RingNumberChanged), 0, 7, IntRange(1, 8), {},
        RangeMessage("Autopatch: Number Of Rings To Answer invalid.  Must be between ", 1, 8), Fixed("Ring Numbers"),
        KeepsUnsaved});
    const Field& timeout = addField({"APTimeOutSet", TLX_REF(APTimeOut), TLX_REF(APTimeOutChanged), 0, 8,
        IntRange(1, 32767), {}, RangeMessage("Autopatch: Timeout invalid.  Must be between ", 1, 32767),
        Fixed("AP Timeout"), KeepsUnsaved});
    const Field& testPrefix = addField({"DTMFTestPrefixSet", TLX_REF(DTMFTestPrefix), TLX_REF(DTMFTestPrefixChanged), 0, 9,
        dtmfKeys(1, 5), {}, keysMessage("DTMF Pad Test: Prefix invalid.  Must be between ", 1, 5), Fixed("DTMF Pad Test"),
        text});
    // The last two arguments pair the value "0" with the word NONE, and the true given to dtmfKeys
    // makes the check accept that "0". The pre program prefix works the same way.
    const Field& preAccess = addField({"PreAccessSet", TLX_REF(PreAccessPrefix), TLX_REF(PreAccessPrefixChanged), 0, 10,
        dtmfKeys(1, 3, true), {}, keysMessage("Pre Access Code invalid.  Must be between ", 1, 3),
        Fixed("Pre Access Code"), text, QString("0"), "NONE"});
    const Field& preProgram = addField({"PreProgramSet", TLX_REF(PreProgramPrefix), TLX_REF(PreProgramPrefixChanged), 0, 11,
        dtmfKeys(1, 4, true), {}, keysMessage("Pre Program Prefix invalid.  Must be between ", 1, 4),
        Fixed("Pre Program Prefix"), text, QString("0"), "NONE"});
    const Field& autoDial = addField({"AutoDialNumberSet", TLX_REF(AutoDial), TLX_REF(AutoDialChanged), 200, 0, {}, {},
        {}, {}, text});
    // No control is bound to this field. The Add and Delete buttons edit its 100 entries in the
    // working copy, and the field is there so that commitAll can carry them over.
    const Field& toll = addField({"TollRestrict", TLX_REF(TollRestrict), TLX_REF(TollRestrictChanged), 100, 0, {}, {},
        {}, {}, KeepsUnsaved});
    const Field& dtmfPort = addField({"DTMFPortSet", TLX_REF(DTMFPort), TLX_REF(DTMFRegenChanged), 0, 0, {}, {}, {}, {}, KeepsUnsaved});
    const Field& dtmfSpeech = addField({"DTMFSpeechSet", TLX_REF(DTMFSpeech), TLX_REF(DTMFRegenChanged), 0, 0, {}, {}, {}, {}, KeepsUnsaved});
    const Field& enablePatch = addField({"EnablePatchSet", TLX_REF(EnablePatch), TLX_REF(EnablePatchChanged), 0, 0, {}, {}, {}, {}, KeepsUnsaved});
    const Field& patchMute = addField({"PatchMuteSet", TLX_REF(PatchMute), TLX_REF(PatchMuteChanged), 0, 0, {}, {}, {}, {}, KeepsUnsaved});
    const Field& subset = addField({"MacroSubset", TLX_REF(MacroSubset), TLX_REF(MacroSubsetChanged), 0, 0, {}, {}, {}, {}, KeepsUnsaved});
    // The two halves of the subset are edited apart and coloured against the halves as loaded.
    auto startRef = [this](Model& m, int) -> QString& { return &m == &work ? start_ : loadedStart_; };
    // The address of the model passed in decides which string is handed out: the working copy gets
    // the half being edited, another model gets the half as loaded. Neither model stores the
    // halves separately, so the references point into this window.
    auto endRef = [this](Model& m, int) -> QString& { return &m == &work ? end_ : loadedEnd_; };
    // The halves have no changed flag and are not passed to commit; only the joined MacroSubset
    // goes back to the model.
    const Field& subsetStart = addField({"cboMacroSubsetStart", startRef, {}});
    const Field& subsetEnd = addField({"cboMacroSubsetEnd", endRef, {}});
    const Field& subsetEnable = addField({"MacroSubsetEnable", TLX_REF(MacroSubsetEnable), TLX_REF(MacroSubsetEnableChanged), 0, 0, {}, {}, {}, {}, KeepsUnsaved});
    const Field& muteDigit = addField({"DTMF_Mute_Select_Frame", TLX_REF(DTMFMuteDigitSelect), TLX_REF(DTMFMuteDigitSelectChanged), 0, 0, {}, {}, {}, {}, KeepsUnsaved});

    auto* outer = new QHBoxLayout;
    auto* colA = new QVBoxLayout;
    auto* colB = new QVBoxLayout;

    auto* unlockFrame = new QGroupBox("Unlock, Lock, Terminator", this);
    setBackground(unlockFrame, QColor(0xC0, 0xC0, 0x00));
    auto* ul = new QVBoxLayout(unlockFrame);
    auto* cmdUnlock = new QPushButton("Change Unlock, Lock, Terminator Codes", unlockFrame);
    cmdUnlock->setObjectName("cmdUnlock");
    QFont bold = cmdUnlock->font();
    bold.setBold(true);
    cmdUnlock->setFont(bold);
    connect(cmdUnlock, &QPushButton::clicked, this, [this] { if (openAccessCodes) openAccessCodes(this); });
    ul->addWidget(cmdUnlock);
    auto* unlockNote = new QLabel("Unlock, Lock, and Terminator Codes are processed separately from all other changes", unlockFrame);
    unlockNote->setWordWrap(true);
    ul->addWidget(unlockNote);
    colA->addWidget(unlockFrame);

    auto* regen = new QGroupBox("User DTMF Regenerate", this);
    auto* rg = new QGridLayout(regen);
    auto* regenBox = newBox(regen, "DTMFRegenPrefixSet");
    auto* portSet = newList(regen, "DTMFPortSet");
    auto* speechSet = newList(regen, "DTMFSpeechSet");
    FillPortSelectList(portSet, 3);
    speechSet->addItem("NONE", 0);
    FillMacroNumberList(speechSet);
    bindText(regenBox, regenPrefix);
    bindList(portSet, dtmfPort, 0, ListValue::Decimal, ListShow::ByData);
    bindList(speechSet, dtmfSpeech, 0, ListValue::TwoDigits, ListShow::ByData);
    addRow(rg, 0, "User DTMF Prefix", regenBox);
    addRow(rg, 1, "Send To Port", portSet);
    addRow(rg, 2, "Macro To Use", speechSet);
    colA->addWidget(regen);

    auto boxFrame = [&](const QString& title, const QString& name, const Field& f, QBoxLayout* col) {
        auto* frame = new QGroupBox(title, this);
        auto* l = new QHBoxLayout(frame);
        if (title == "DTMF Pad Test") l->addWidget(new QLabel("Prefix", frame));
        auto* b = newBox(frame, name);
        bindText(b, f);
        l->addWidget(b);
        col->addWidget(frame);
    };
    boxFrame("DTMF Pad Test", "DTMFTestPrefixSet", testPrefix, colA);
    boxFrame("Pre Access Code", "PreAccessSet", preAccess, colA);
    boxFrame("Pre Program Prefix", "PreProgramSet", preProgram, colA);

    auto* subsetFrame = new QGroupBox("Macro SubSet", this);
    auto* sg = new QGridLayout(subsetFrame);
    subsetStart_ = newList(subsetFrame, "cboMacroSubsetStart");
    // A local pointer in spite of its trailing underscore. subsetStart_ is kept beyond the
    // constructor because crossChecks puts the focus there.
    auto* subsetEnd_ = newList(subsetFrame, "cboMacroSubsetEnd");
    FillMacroNumberList(subsetStart_);
    FillMacroNumberList(subsetEnd_);
    // Without this step a new half would stay in start_ or end_ and the old MacroSubset would be
    // checked and committed.
    bindList(subsetStart_, subsetStart, 0, ListValue::TwoDigits, ListShow::ByData).after = [this] { joinSubset(); };
    bindList(subsetEnd_, subsetEnd, 0, ListValue::TwoDigits, ListShow::ByData).after = [this] { joinSubset(); };
    auto* enableBox = new QCheckBox("Enable", subsetFrame);
    enableBox->setObjectName("MacroSubsetEnable");
    bindCheck(enableBox, subsetEnable);
    addRow(sg, 0, "Start", subsetStart_);
    addRow(sg, 1, "End", subsetEnd_);
    sg->addWidget(enableBox, 2, 1);
    colA->addWidget(subsetFrame);

    auto* muteFrame = new QGroupBox("DTMF Mute Select", this);
    muteFrame->setObjectName("DTMF_Mute_Select_Frame");
    auto* ml = new QHBoxLayout(muteFrame);
    auto* first = new QRadioButton("1st Digit", muteFrame);
    first->setObjectName("FirstDigitSet");
    auto* second = new QRadioButton("2nd Digit", muteFrame);
    second->setObjectName("SecondDigitSet");
    ml->addWidget(first);
    ml->addWidget(second);
    // Taken by reference so that colorWidget is set on the binding itself and not on a copy. The
    // two buttons act as one value, "1" or "2", and the frame around them stands for both when it
    // is coloured.
    auto& mute = bindOptions({{first, "1"}, {second, "2"}}, muteDigit);
    mute.colorWidget = muteFrame;
    colA->addWidget(muteFrame);
    colA->addStretch(1);

    auto* patch = new QGroupBox("Autopatch", this);
    patch->setObjectName("AutopatchFrame");
    auto* pg = new QGridLayout(patch);
    auto* dialFrame = new QGroupBox("Autodial Memories", patch);
    auto* dg = new QGridLayout(dialFrame);
    autoDialSlot_ = newList(dialFrame, "AutoDialSlotSet");
    for (int i = 1; i <= 200; ++i) autoDialSlot_->addItem(QString::number(i), i);
    auto* dialBox = newBox(dialFrame, "AutoDialNumberSet");
    dialBox->setMaximumWidth(200);
    refuseControlCharacters(dialBox);
    // The index is read from slot_ at each use, so one box serves all 200 memories.
    bindText(dialBox, autoDial, [this] { return slot_; });
    addRow(dg, 0, "AutoDial Slot", autoDialSlot_);
    addRow(dg, 1, "Phone Number", dialBox);
    pg->addWidget(dialFrame, 0, 0, 1, 2);
    auto* tollFrame = new QGroupBox("Toll Restrict", patch);
    auto* tg = new QGridLayout(tollFrame);
    // Not bound to a field: text typed here reaches the working copy only through
    // addTollRestriction.
    tollBox_ = newBox(tollFrame, "TollRestrictSet");
    tollBox_->setMaximumWidth(200);
    refuseControlCharacters(tollBox_);
    auto* add = new QPushButton("&Add", tollFrame);
    add->setObjectName("TollAdd");
    auto* del = new QPushButton("&Delete", tollFrame);
    del->setObjectName("TollDelete");
    tollList_ = new QListWidget(tollFrame);
    tollList_->setObjectName("TollRestrictList");
    connect(add, &QPushButton::clicked, this, &SpecialCodes::addTollRestriction);
    connect(del, &QPushButton::clicked, this, &SpecialCodes::deleteTollRestriction);
    tg->addWidget(tollBox_, 0, 0);
    tg->addWidget(add, 0, 1);
    tg->addWidget(del, 1, 1);
    tg->addWidget(tollList_, 1, 0, 2, 1);
    pg->addWidget(tollFrame, 1, 0, 1, 2);
    // Rows 0 and 1 hold the autodial and toll frames.
    int row = 2;
    // How many keys each box shows whole: the usual eight, and the answer code's fifteen.
    for (auto [label, name, f, keys] : {std::tuple{"Prefix", "APPrefixSet", &apPrefix, 8},
                                        std::tuple{"Answer Code", "AnswerCodeSet", &answer, 15},
                                        std::tuple{"Number of Rings to Answer", "RingNumberSet", &rings, 8},
                                        std::tuple{"Timeout", "APTimeOutSet", &timeout, 8}}) {
        auto* b = newBox(patch, name, keys);
        bindText(b, *f);
        addRow(pg, row++, label, b);
    }
    auto* enableSet = newList(patch, "EnablePatchSet");
    FillPortSelectList(enableSet, 2);
    bindList(enableSet, enablePatch, 0, ListValue::Decimal, ListShow::ByData);
    addRow(pg, row++, "Ports To Allow", enableSet);
    auto* muteBox = new QCheckBox("Patch Muting", patch);
    muteBox->setObjectName("PatchMuteSet");
    bindCheck(muteBox, patchMute);
    pg->addWidget(muteBox, row++, 1);
    colB->addWidget(patch);
    colB->addStretch(1);

    outer->addLayout(colA);
    outer->addLayout(colB, 1);
    layOutWindow(this, outer, applyCancelColumn(this, "All", "C&ancel Changes",
                                     {.boldCaptions = true, .noteColour = Qt::white}));
    setApplyButton(findChild<QPushButton*>("Apply"));
    setCancelButton(findChild<QPushButton*>("CancelChanges"),
                    "This will cancel all Special Codes/Autopatch changes made since your last Special Codes/Autopatch "
                    "'Apply' or Special Codes/Autopatch 'Cancel Changes'",
                    "SPECIAL CODES/AUTOPATCH CANCEL CHANGES");

    // Browsing the autodial slots shows a slot; it is no edit.
    connect(autoDialSlot_, &QComboBox::currentIndexChanged, this, [this, dialBox](int i) {
        if (i < 0) return;
        // Must come before showBinding, because the binding of the number box asks for slot_.
        slot_ = autoDialSlot_->itemData(i).toInt();
        withoutEditing([this, dialBox] { showBinding(*bindingFor(dialBox)); });
    });

    commitAll(autoDial);
    commitAll(toll);
    for (const Field* f : {&regenPrefix, &dtmfPort, &dtmfSpeech, &apPrefix, &answer, &rings, &timeout, &enablePatch,
                           &patchMute, &testPrefix, &preAccess, &preProgram, &subset, &subsetEnable, &muteDigit})
        commit(*f);
    // The user DTMF prefix and the macro to use are left out because they share DTMFRegenChanged
    // with the port, which is in the list. The autodial and toll tables are not here either;
    // beforeCommit and afterCommit deal with them.
    for (const Field* f : {&dtmfPort, &apPrefix, &answer, &rings, &timeout, &enablePatch, &patchMute, &testPrefix,
                           &preAccess, &preProgram, &subset, &subsetEnable, &muteDigit})
        unsavedWhileRaised(f->flag, 0);

    autoDialSlot_->setCurrentIndex(0);
    // Set directly, since Qt sends no signal when the list already stands at entry 0, and before
    // load so that the number box starts on slot 1.
    slot_ = 1;
    load();
}

// Splits the stored subset, so "0512" gives "05" and "12". The loaded halves must be in place
// before the base class runs, because the two half fields hand them out as the model's values.
void SpecialCodes::LoadWorkingCopy() {
    loadedStart_ = M.MacroSubset.left(2);
    loadedEnd_ = M.MacroSubset.right(2);
    EditWindow::LoadWorkingCopy();
    // An entry of nothing but spaces becomes empty, and an empty entry is what the list skips and
    // addTollRestriction treats as free.
    for (int i = 1; i <= 100; ++i) work.TollRestrict[i] = work.TollRestrict[i].trimmed();
}

void SpecialCodes::ShowWorkingCopy() {
    EditWindow::ShowWorkingCopy();
    tollList_->clear();
    for (int i = 1; i <= 100; ++i)
        if (!work.TollRestrict[i].isEmpty()) {
            auto* item = new QListWidgetItem(work.TollRestrict[i], tollList_);
            // Rows and slots differ once there are gaps: with slots 1 and 4 in use, slot 4 is in
            // row 1. The slot is therefore stored with the item, for deleteTollRestriction to
            // read.
            item->setData(Qt::UserRole, i);
        }
}

// Relies on each half being two digits, which the TwoDigits bindings provide; LoadWorkingCopy cuts
// the text at the same place.
void SpecialCodes::joinSubset() { work.MacroSubset = start_ + end_; }

// Takes the lowest free slot: with 1, 2 and 4 in use the new entry goes to slot 3, though its row
// is added at the end of the list until the next ShowWorkingCopy. Blank input is ignored without a
// message, and when no slot is free the typed text stays in the box. Slots count from 1, so 0 can
// mean that none was found.
void SpecialCodes::addTollRestriction() {
    const QString text = tollBox_->text().trimmed();
    if (text.isEmpty()) return;
    int free = 0;
    for (int i = 1; i <= 100 && !free; ++i) if (work.TollRestrict[i].isEmpty()) free = i;
    if (!free) {
        MsgBox("You have used all 100 of your Toll Restrictions (Blacklist).  You cannot enter additional restrictions "
               "until you delete one or more existing restrictions\r\n\r\nToll restriction was NOT added",
               "Toll Restrict", Icon::Exclamation);
        tollBox_->setFocus();
        return;
    }
    work.TollRestrict[free] = text;
    auto* item = new QListWidgetItem(tollBox_->text(), tollList_);
    item->setData(Qt::UserRole, free);
    tollBox_->clear();
    tollBox_->setFocus();
    editState() = 0;
}

// Qt can have a current item that is not selected, so both are tested. The slot is emptied and the
// others are not moved up, which keeps the slot numbers stored in the remaining items valid.
// Deleting the item also takes it out of the list widget, so its slot number has to be read first.
void SpecialCodes::deleteTollRestriction() {
    QListWidgetItem* item = tollList_->currentItem();
    if (!item || !item->isSelected()) {
        MsgBox("Nothing was selected for delete", "Toll Restrict", Icon::Exclamation);
        tollList_->setFocus();
        return;
    }
    work.TollRestrict[item->data(Qt::UserRole).toInt()].clear();
    delete item;
    editState() = 0;
}

// Tests the two halves together, which a check on one list could not do: "0512" has its start
// before its end, "1205" does not. Returning false reports the failure, after a message and with
// the focus on the start list.
bool SpecialCodes::crossChecks() {
    if (CheckMacroSubset(work.MacroSubset) == 0) return true;
    MsgBox("Start and End must be valid macro numbers and Start must be less than or equal to End", "Macro Subset",
           Icon::Exclamation);
    subsetStart_->setFocus();
    return false;
}

// The comparison has to happen now, while the model still holds the old values; after the commit
// the two sides would match. touched_ is reset first so that an earlier commit does not count
// again.
void SpecialCodes::beforeCommit() {
    touched_ = false;
    for (int i = 1; i <= 200; ++i) if (work.AutoDial[i] != M.AutoDial[i]) touched_ = true;
    for (int i = 1; i <= 100; ++i) if (work.TollRestrict[i] != M.TollRestrict[i]) touched_ = true;
}

// SpecialCodesTouched is only ever raised here, not lowered. While it stays raised, a later commit
// with no change in the two tables also marks the file as unsaved.
void SpecialCodes::afterCommit() {
    if (touched_) M.SpecialCodesTouched = true;
    if (M.SpecialCodesTouched) M.FileSaved = false;
}

} // namespace tlx::editors
