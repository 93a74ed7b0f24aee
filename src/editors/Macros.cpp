/*
 * Builds the editor window for 90 numbered macros, erases them in the controller, and then brings
 * the model into line. Rows of boxes are bound to fields in a working copy; focusing a macro box
 * makes it the target of the function list, and validation writes the normalized text back to both
 * box and copy. Long and short macros live in separate arrays counted from 1, while port
 * restrictions share one array indexed by macro number. The erase goes by serial port or by radio
 * tones, and the model is changed only after that step reports success.
 */
#include "editors/Macros.h"

#include "editors/FormKit.h"
#include "link/Link.h"
#include "link/RadioCodes.h"
#include "model/ErrorBox.h"
#include "model/Platform.h"
#include "tables/Checks.h"
#include "tables/ListFill.h"
#include "upload/Command.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tlx::editors {

namespace {
// Stored in the macro fields themselves as the mark of an empty macro, not just displayed.
// gotFocus and the tooltip code compare against this exact text, so every place that writes it has
// to use the constant.
const char* const kNone = "NONE STORED";

// Macro number shown for a box: long macros 1-40, short macro i is macro i + 40.
int macroNumber(bool isShort, int index) { return isShort ? index + 40 : index; }
} // namespace

// The order of construction matters. Fields are added first because the rows bind to them, the
// counter exists before the rows whose callbacks write to it, and load() comes after all widgets
// and bindings are in place.
Macros::Macros(QWidget* parent) : EditWindow(&Model::MacrosUnapplied, parent) {
    setObjectName("Macros");
    setWindowTitle("Macros");
    setBackground(this, QColor(0xFF, 0xFF, 0xC0));  // &H00C0FFFF

    // The returned checker outlives this constructor and keeps only the pointer, so kind must be a
    // string literal or something else that lasts as long as the window.
    auto macroCheck = [](const char* kind) {
        return [kind](const QString& v, const Model&, int) { return int(CheckMacro(v, kind)); };
    };
    auto codeCheck = [](const QString& v, const Model&, int) { return int(ValidateDTMFString(v, 1, 8)); };
    // The number after the array size is the field's kind, 1 to 4 over these four fields. The row
    // callbacks and recheckIndex use the same numbers to index changedIndex_, so they must be
    // changed together.
    macro_ = &addField({"MacroSet", TLX_REF(Macro), TLX_REF(MacroChanged), 40, 1, macroCheck("LONG"), {},
        Fixed("Invalid Macro Contents or contains more than 15 functions"), Numbered("Macro "), Upper});
    code_ = &addField({"MacroCodeSet", TLX_REF(MacroCode), TLX_REF(MacroCodeChanged), 40, 2, codeCheck, {},
        Fixed("Macro Code must be 1 to 8 DTMF characters"), Numbered("Macro Code "), Upper});
    shortMacro_ = &addField({"ShortMacroSet", TLX_REF(ShortMacro), TLX_REF(ShortMacroChanged), 50, 3, macroCheck("SHORT"),
        {}, Fixed("Invalid Macro Contents or contains more than 4 functions"),
        [](int i) { return "Macro " + QString::number(i + 40) + " "; }, Upper});
    shortCode_ = &addField({"ShortMacroCodeSet", TLX_REF(ShortMacroCode), TLX_REF(ShortMacroCodeChanged), 50, 4, codeCheck,
        {}, Fixed("Macro Code must be 1 to 8 characters DTMF characters"),
        [](int i) { return "Macro Code " + QString::number(i + 40); }, Upper});
    // One entry per macro, with long and short macros together: short macro 1 has its port
    // restriction at index 41.
    const Field& ports = addField({"PortToAllow", TLX_REF(PortToAllow), TLX_REF(PortToAllowChanged), 90});

    auto* outer = new QHBoxLayout;
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("SSTab1");
    counter_ = new QLineEdit(this);
    counter_->setObjectName("CharCounter");
    counter_->setReadOnly(true);
    counter_->setAlignment(Qt::AlignCenter);
    counter_->setMaximumWidth(60);

    // One page of macro rows: number label, function box, code box.
    auto addPage = [&](const QString& title, bool isShort, int first, int last) {
        auto* page = new QWidget;
        auto* v = new QHBoxLayout(page);
        auto* funcs = new QGroupBox("Functions", page);
        auto* codes = new QGroupBox("Code", page);
        auto* fg = new QGridLayout(funcs);
        auto* cg = new QVBoxLayout(codes);
        for (int i = first; i <= last; ++i) {
            auto* box = newBox(funcs, (isShort ? "ShortMacroSet" : "MacroSet") + QString::number(i));
            // This is Qt's own upper limit for a widget's size, so the function box has no width
            // cap and can stretch with the page.
            box->setMaximumWidth(16777215);
            // At most 15 functions in a long macro, 4 in a short one, each a three-digit code.
            showsWhole(box, QStringList(isShort ? 4 : 15, widestDigits(box, 3)).join(' '));
            auto* codeBox = newBox(codes, (isShort ? "ShortMacroCodeSet" : "MacroCodeSet") + QString::number(i));
            fg->addWidget(new QLabel(QString::number(macroNumber(isShort, i)), funcs), i - first, 0);
            fg->addWidget(box, i - first, 1);
            cg->addWidget(codeBox);
            // Kind of the macro box; its code box is always kind + 1, which gives 1 and 2 for long
            // macros, 3 and 4 for short ones.
            const int kind = isShort ? 3 : 1;
            // Runs after the binding has handled a change. The count is taken from trimmed
            // upper-case text because the box may still hold raw typing that validate has not
            // normalized. The index is recorded only when showing() is false, so filling the boxes
            // from the working copy does not count as the user's last change.
            bindText(box, isShort ? *shortMacro_ : *macro_, i).after = [this, box, kind, i] {
                counter_->setText(QString::number(CountMacroSlots(box->text().trimmed().toUpper())));
                const QString t = box->text().trimmed();
                box->setToolTip(t.isEmpty() || t == kNone ? QString() : MacroToolTip(t));
                if (!showing()) changedIndex_[kind] = i;
            };
            bindText(codeBox, isShort ? *shortCode_ : *code_, i).after = [this, kind, i] {
                if (!showing()) changedIndex_[kind + 1] = i;
            };
        }
        v->addWidget(funcs, 1);
        v->addWidget(codes);
        tabs_->addTab(page, title);
        return page;
    };
    // Tabs 0 to 3 hold ten long macros each; k = 2 gives the title "11-20" and rows 11 to 20.
    // reveal computes tab numbers from this order and these page sizes.
    for (int k = 1; k <= 4; ++k) addPage(QString("%1-%2").arg(10 * k - 9).arg(10 * k), false, 10 * k - 9, 10 * k);
    // The titles use macro numbers but the arguments are short-macro indexes, 40 lower: "41-60" is
    // short macros 1 to 20.
    addPage("41-60", true, 1, 20);
    addPage("61-80", true, 21, 40);
    QWidget* last = addPage("81-90/Port Restrictions", true, 41, 50);
    auto* assign = new QGroupBox("Macro Port Assignments", last);
    auto* ag = new QGridLayout(assign);
    macroNum_ = newList(assign, "MacroNum");
    portToAllow_ = newList(assign, "PortToAllow");
    FillMacroNumberList(macroNum_);
    FillPortSelectList(portToAllow_, 1);
    // A single list serves all 90 macros. The lambda is asked for the index each time, so the
    // binding follows shownMacro_ rather than a fixed entry.
    bindList(portToAllow_, ports, [this] { return shownMacro_; }, ListValue::Decimal, ListShow::ByData);
    addRow(ag, 0, "Macro Number", macroNum_);
    addRow(ag, 1, "Ports Allowed To Run From", portToAllow_);
    // The cast relies on addPage giving each page a QHBoxLayout; changing the layout type there
    // breaks this line.
    static_cast<QHBoxLayout*>(last->layout())->addWidget(assign);
    outer->addWidget(tabs_, 1);

    auto* side = new QVBoxLayout;
    auto* heads = new QHBoxLayout;
    heads->addWidget(new QLabel("Number", this));
    heads->addWidget(new QLabel("Descriptiion", this));
    side->addLayout(heads);
    functions_ = new QListWidget(this);
    functions_->setObjectName("FunctionList");
    functions_->setMinimumWidth(260);
    setNoValidation(functions_);
    FillFunctionList(functions_);
    connect(functions_, &QListWidget::itemDoubleClicked, this, [this] { insertSelectedFunction(); });
    side->addWidget(functions_, 1);
    side->addWidget(new QLabel("Function List", this));
    outer->addLayout(side);
    auto* col = applyCancelColumn(this, "All Ports / Port Restriction", "&Cancel Changes", {.boldCaptions = true});
    // Inserting at count() - 1 places each widget just before the column's last item. The count
    // grows with every insertion, so label, counter and erase button end up in the order written.
    col->insertWidget(col->count() - 1, new QLabel("Function Counter", this));
    col->insertWidget(col->count() - 1, counter_);
    auto* erase = new QPushButton("&Erase All Macros", this);
    erase->setObjectName("Erase");
    setNoValidation(erase);
    col->insertWidget(col->count() - 1, erase);
    layOutWindow(this, outer, col);
    setApplyButton(findChild<QPushButton*>("Apply"));
    setCancelButton(findChild<QPushButton*>("CancelChanges"),
                    "This will cancel all Macro changes made since your last Macro 'Apply' or Macro 'Cancel'",
                    "MACRO CANCEL CHANGES");
    addLinkControl(erase);
    connect(erase, &QPushButton::clicked, this, &Macros::EraseAllMacros);
    // Index -1 means no row is selected. shownMacro_ has to be set before the binding is shown,
    // because the binding reads its index from it. Switching macros is only a change of view,
    // hence withoutEditing.
    connect(macroNum_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i < 0) return;
        shownMacro_ = macroNum_->itemData(i).toInt();
        withoutEditing([this] { showBinding(*bindingFor(portToAllow_)); });
    });

    // Contents and code are committed in turn, so each macro is directly followed by its own code
    // instead of all contents coming before all codes.
    for (int i = 1; i <= 40; ++i) { commit(*macro_, i); commit(*code_, i); }
    for (int i = 1; i <= 50; ++i) { commit(*shortMacro_, i); commit(*shortCode_, i); }
    commitAll(ports);

    load();
    tabs_->setCurrentIndex(0);
    macroNum_->setCurrentIndex(0);
    // Set explicitly because QComboBox emits currentIndexChanged only when the index really
    // changes, and the list may already stand on row 0.
    shownMacro_ = 1;
    // The function list stays disabled until a macro box receives focus, since before that there
    // is no box being edited to insert into.
    functions_->setEnabled(false);
    editState() = -1;
}

// Gives the box of that kind changed last, starting at 1. Other kinds yield 0 and never reach the
// array.
int Macros::recheckIndex(int kind) const { return kind >= 1 && kind <= 4 ? changedIndex_[kind] : 0; }

// Subtracting 1 keeps the last macro of a page on that page: long macro 10 gives tab 0 and 11
// gives tab 1. Short macros start at tab 4 with twenty to a page, so short macro 21 gives 4 + 20 /
// 20 = 5, the "61-80" tab.
void Macros::reveal(const Field& f, int index) {
    const bool isShort = &f == shortMacro_ || &f == shortCode_;
    if (!isShort) tabs_->setCurrentIndex((index - 1) / 10);
    else tabs_->setCurrentIndex(4 + (index - 1) / 20);
}

void Macros::gotFocus(Binding& b) {
    const bool isMacro = b.field == macro_ || b.field == shortMacro_;
    const bool isCode = b.field == code_ || b.field == shortCode_;
    if (!isMacro && !isCode) return;
    // Recorded for code boxes as well, so the insert target is then the macro box in the same row;
    // insertSelectedFunction never inserts into a code box.
    insertLong_ = b.field == macro_ || b.field == code_;
    insertIndex_ = b.currentIndex();
    if (!isMacro) return;
    auto* box = static_cast<QLineEdit*>(b.widget);
    QString& v = b.field->value(work, insertIndex_);
    // The placeholder is removed so that typing starts in an empty box; validate puts it back if
    // nothing is entered.
    if (v == kNone) box->clear();
    else box->setText(v);
    counter_->setText(QString::number(CountMacroSlots(v)));
    functions_->setEnabled(true);
}

// Text is normalized, or replaced by its default, before the base class checks it, so the check
// sees exactly what will be stored. box may be null, in which case the working copy is still
// updated.
bool Macros::validate(const Field& f, int index) {
    QLineEdit* box = boxFor(f, index);
    QString& v = f.value(work, index);
    if (&f == macro_ || &f == shortMacro_) {
        const QString shown = v.isEmpty() ? QString(kNone) : NormalizeMacro(v);
        if (box) box->setText(shown);
        v = shown;
        counter_->setText(QString::number(CountMacroSlots(v)));
        // On failure the function list is left enabled, so the user can go on correcting the macro
        // with it.
        if (!EditWindow::validate(f, index)) return false;
        functions_->setEnabled(false);
        return true;
    }
    // A code box left empty takes the macro's default code, "1090" and the macro number.
    const QString shown = v.trimmed().isEmpty()
        ? "1090" + QString::number(macroNumber(&f == shortCode_, index)) : v;
    // With the default, long macro 7 gets "10907" and short macro 1, numbered 41, gets "109041",
    // both within the 8-character limit. A code of blanks counts as empty too.
    if (box) box->setText(shown);
    v = shown;
    return EditWindow::validate(f, index);
}

void Macros::insertSelectedFunction() {
    QListWidgetItem* item = functions_->currentItem();
    if (!item) return;
    const int n = item->data(Qt::UserRole).toInt();
    if (n == 0) return;  // a separator row
    // Function numbers are inserted with at least three digits, so 7 goes in as "007".
    if (QLineEdit* box = boxFor(insertLong_ ? *macro_ : *shortMacro_, insertIndex_))
        InsertFunctionAtCaret(box, QString::asprintf("%03d", n));
}

// Sends the two erase lines in order, the second only if the first succeeded. True means that both
// were written and neither left CommError set.
bool Macros::eraseSerial() {
    auto sendLine = [](const QString& command) {
        Sleep(50);
        if (!MSComm2().isOpen()) OpenSerialPort();
        // LastCommand holds the command without the leading "1" that is put on the wire, and
        // CheckInput is given that shorter form.
        M.LastCommand = command + "\r";
        if (!MSComm2().isOpen() || !MSComm2().write(("1" + command + "\r").toLatin1())) {
            MsgBox("The program could not communicate with the controller and did not erase the macro data in the "
                   "controller", "MACRO ERASE FAILURE", Icon::Critical);
            return false;
        }
        CheckInput(M.LastCommand);
        return !M.CommError;
    };
    // The first line ends in the terminator in force, the second in a fixed "#".
    const bool sent = sendLine("*400499" + M.Terminator) && sendLine("*400699#");
    if (sent) MsgBox("The macros were erased in the controller", "Erase All Macros", Icon::Information);
    // The port is closed and CommError cleared on success and failure alike, so the return value
    // is the only thing that tells the caller how it went.
    if (MSComm2().isOpen()) MSComm2().close();
    M.CommError = false;
    return sent;
}

bool Macros::eraseByRadio() {
    // Enter must not erase the controller: No is the default.
    if (ui().messageWithDefault(
            "TLX Prepared to send commands to controller to erase all macros\r\nIs your computer connected to the "
            "radio and is the radio tuned to the proper frequency for repeater control?\r\n\r\nYES to proceed and "
            "send the erase command, NO to cancel without sending the erase command",
            "ERASE ALL MACROS", Icon::Question, Buttons::YesNo, Answer::No) != Answer::Yes)
        return false;
    // Framed like every radio sequence: keyed, key-up delay, port 1 unlocked, locked, released.
    ClearSoundFailure();
    // Checked before keying, so a sequence whose tones cannot be played never puts the transmitter
    // on the air.
    if (!RadioCodesPlayable({.unlock = {1}})) return false;
    KeyTransmitter(-1);
    if (M.PortError) return false;
    Sleep(M.TxTemp);
    SendUnlockCodeDTMF("1");
    fDialEraseMacros1();
    Sleep(500);
    fDialEraseMacros2();
    // No return comes between the unlock and this point, so the lock code and the release of the
    // transmitter follow even when a tone failed.
    SendLockCodeDTMF();
    KeyTransmitter(0);
    return !SoundFailed();  // tones that were not played erased nothing
}

// The confirmation and the model update run inside the link operation as well, not just the
// sending.
void Macros::EraseAllMacros() {
    runOnLink([this] { eraseAll(); });
}

void Macros::eraseAll() {
    // Enter must not erase the controller: No is the default.
    if (ui().messageWithDefault(
            "This will IMMEDIATELY erase all macros and all port restrictions IN THE CONTROLLER\r\n\r\nAre you sure "
            "you want to proceed?\r\nYES to erase ALL, NO to return to editing",
            "ERASING ALL MACROS and PORT RESTRICTIONS", Icon::Critical, Buttons::YesNo, Answer::No) != Answer::Yes)
        return;
    // ComPort 0 selects the radio path. If the erase fails or is declined, the function leaves
    // here with the model and the boxes untouched.
    if (!(M.ComPort != 0 ? eraseSerial() : eraseByRadio())) return;
    // Only the contents are replaced; the codes keep their text but are flagged as changed too.
    for (int i = 1; i <= 40; ++i) {
        M.Macro[i] = kNone;
        M.MacroChanged[i] = M.MacroCodeChanged[i] = true;
    }
    for (int i = 1; i <= 50; ++i) {
        M.ShortMacro[i] = kNone;
        M.ShortMacroChanged[i] = M.ShortMacroCodeChanged[i] = true;
    }
    for (int i = 1; i <= 90; ++i) {
        M.PortToAllow[i] = "123";
        M.PortToAllowChanged[i] = true;
    }
    // The model was changed directly, so it is copied into the working copy first and the boxes
    // are then filled from that copy.
    LoadWorkingCopy();
    ShowWorkingCopy();
    macroNum_->setCurrentIndex(0);
    shownMacro_ = 1;
    // Shown explicitly because setCurrentIndex(0) emits nothing if macro 1 was already selected,
    // and the list would keep its old restriction.
    showBinding(*bindingFor(portToAllow_));
    ResetColors();
    M.FileSaved = false;
    if (MSComm2().isOpen()) MSComm2().close();
    MsgBox("All Macros have been erased, both in TLX and in the VQ450. You should save your dat file now to reflect "
           "these changes", "MACROS ERASED", Icon::Critical);
    editState() = -1;
}

} // namespace tlx::editors
