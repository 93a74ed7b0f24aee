/*
 * Gives editing windows a common path between their controls and the model. Values are copied from
 * M into a working copy and shown through bindings; a change in a control goes back to the working
 * copy through react, and Apply checks the values and copies the differing ones to M. Focus moves
 * drive the checks of text boxes. The edit state is -1 after loading, 0 after a change in another
 * control and the field's kind after a text change. A window adds its fields, bindings and commits
 * first and calls load last.
 */
#include "editors/EditWindow.h"

#include "editors/FormKit.h"
#include "model/Platform.h"
#include "model/ui/ModelWidgets.h"
#include "shell/ShellHooks.h"
#include "tables/Checks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTimer>
#include <memory>

namespace tlx::editors {

namespace {

// Property name set by setNoValidation; focus moves to a control that carries it put off the check
// of the box being left.
const char* const kNoValidation = "tlxNoValidation";

// The leading number of a text, as the stored values are read when a control is set from them
// ("05" is 5, the empty text 0, "7x" 7).
qint64 leadingNumber(const QString& s) {
    qint64 v = 0;
    int i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) { negative = s[i] == '-'; ++i; }
    // isDigit also accepts digits of other scripts, for which subtracting '0' would give a wrong
    // number; the limit of 128 leaves 0 to 9.
    for (; i < s.size() && s[i].isDigit() && s[i].unicode() < 128; ++i) {
        v = v * 10 + (s[i].unicode() - '0');
        // Stops long before a qint64 could overflow, however many digits follow.
        if (v > 1'000'000'000'000LL) break;
    }
    return negative ? -v : v;
}

// A box shown from the model opens at its first character: a long macro or ID then shows its
// beginning, not its end.
void showFromStart(QWidget* box) {
    if (auto* e = qobject_cast<QLineEdit*>(box)) e->setCursorPosition(0);
    else if (auto* e = qobject_cast<QPlainTextEdit*>(box)) e->moveCursor(QTextCursor::Start);
}

void paint(QWidget* w, bool red) { setTextColour(w, red ? QColor(255, 0, 0) : QColor(0, 0, 0)); }

} // namespace

// A check returns 0 for an accepted value; validate and recheck take anything else as a refusal.
Check IntRange(int min, int max) {
    return [min, max](const QString& v, const Model&, int) { return int(ValidateIntRange(v, min, max)); };
}

Check LongRange(qint64 min, qint64 max) {
    return [min, max](const QString& v, const Model&, int) { return int(ValidateLongRange(v, min, max)); };
}

IndexText Fixed(const QString& text) { return [text](int) { return text; }; }

IndexText RangeMessage(const QString& lead, qint64 min, qint64 max) {
    return Fixed(lead + QString::number(min) + " and " + QString::number(max));
}

IndexText Numbered(const QString& prefix, const QString& suffix) {
    return [prefix, suffix](int i) { return prefix + QString::number(i) + suffix; };
}

EditWindow::EditWindow(int16_t Model::*editState, QWidget* parent)
    : QWidget(parent), editState_(editState) {
    // Listening to the application covers focus moves between any two controls, including those
    // that leave the window.
    focusConnection_ = connect(qApp, &QApplication::focusChanged, this, &EditWindow::onFocusChanged);
}

// The focus moves while the widgets are torn down: stop listening first.
EditWindow::~EditWindow() { disconnect(focusConnection_); }

// Fields are held by pointer, so the returned reference stays valid when more are added. Bindings
// and the commit order keep such addresses.
const Field& EditWindow::addField(Field f) {
    fields_.push_back(std::make_unique<Field>(std::move(f)));
    return *fields_.back();
}

// An unknown name ends the program, so there is no missing result to handle.
const Field& EditWindow::field(const QString& name) const {
    for (const auto& f : fields_) if (f->name == name) return *f;
    qFatal("no field %s", qPrintable(name));
}

EditWindow::Binding& EditWindow::bindText(QLineEdit* box, const Field& f, int index) {
    return bindText(box, f, IndexFn([index] { return index; }));
}

EditWindow::Binding& EditWindow::bindText(QLineEdit* box, const Field& f, IndexFn index) {
    if (f.options & NumericOnly) {
        // Only the digits 0 to 9 can be typed or pasted.
        box->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), box));
    }
    // What the window writes into the box by itself shows whole too.
    if (f.defaultValue) showsWhole(box, *f.defaultValue);
    if (!f.emptyText.isEmpty()) showsWhole(box, f.emptyText);
    Binding& b = addTextBinding(box, f, std::move(index));
    // The handler may keep the plain pointer because the binding itself does not move when the
    // list of bindings grows.
    connect(box, &QLineEdit::textChanged, this, [this, raw = &b] { react(*raw); });
    return b;
}

EditWindow::Binding& EditWindow::bindText(QPlainTextEdit* box, const Field& f, int index) {
    return bindText(box, f, IndexFn([index] { return index; }));
}

EditWindow::Binding& EditWindow::bindText(QPlainTextEdit* box, const Field& f, IndexFn index) {
    Binding& b = addTextBinding(box, f, std::move(index));
    connect(box, &QPlainTextEdit::textChanged, this, [this, raw = &b] { react(*raw); });
    return b;
}

EditWindow::Binding& EditWindow::addTextBinding(QWidget* box, const Field& f, IndexFn index) {
    auto b = std::make_unique<Binding>();
    b->type = Binding::Text;
    b->field = &f;
    b->widget = box;
    b->index = std::move(index);
    bindings_.push_back(std::move(b));
    return *bindings_.back();
}

QString EditWindow::boxText(const QWidget* box) {
    if (auto* e = qobject_cast<const QLineEdit*>(box)) return e->text();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(box)) return e->toPlainText();
    return {};
}

void EditWindow::setBoxText(QWidget* box, const QString& text) {
    if (auto* e = qobject_cast<QLineEdit*>(box)) e->setText(text);
    else if (auto* e = qobject_cast<QPlainTextEdit*>(box); e && e->toPlainText() != text) {
        // Reached only when the text differs: setPlainText drops the undo history and moves the
        // cursor, so an equal text is left alone.
        e->setPlainText(text);
        e->moveCursor(QTextCursor::End);
    }
}

EditWindow::Binding& EditWindow::bindCheck(QCheckBox* box, const Field& f, int index) {
    auto b = std::make_unique<Binding>();
    b->type = Binding::CheckBox;
    b->field = &f;
    b->widget = box;
    b->index = [index] { return index; };
    Binding* raw = b.get();
    connect(box, &QCheckBox::toggled, this, [this, raw] { react(*raw); });
    bindings_.push_back(std::move(b));
    return *raw;
}

EditWindow::Binding& EditWindow::bindOptions(std::vector<std::pair<QRadioButton*, QString>> buttons,
                                             const Field& f, int index) {
    auto b = std::make_unique<Binding>();
    b->type = Binding::Options;
    b->field = &f;
    // The first button stands for the group, so the list of buttons must not be empty.
    b->widget = buttons.front().first;
    b->buttons = std::move(buttons);
    b->index = [index] { return index; };
    Binding* raw = b.get();
    for (auto& [button, value] : raw->buttons) {
        button->setAutoExclusive(true);
        // A choice toggles two buttons, one off and one on; reacting to the one switched on
        // handles it once.
        connect(button, &QRadioButton::toggled, this, [this, raw](bool on) { if (on) react(*raw); });
    }
    bindings_.push_back(std::move(b));
    return *raw;
}

EditWindow::Binding& EditWindow::bindList(QComboBox* list, const Field& f, int index, ListValue value,
                                          ListShow show) {
    return bindList(list, f, IndexFn([index] { return index; }), value, show);
}

EditWindow::Binding& EditWindow::bindList(QComboBox* list, const Field& f, IndexFn index,
                                          ListValue value, ListShow show) {
    auto b = std::make_unique<Binding>();
    b->type = Binding::List;
    b->field = &f;
    b->widget = list;
    b->index = std::move(index);
    b->listValue = value;
    b->listShow = show;
    list->setEditable(false);
    Binding* raw = b.get();
    // An index of -1 means that no entry is selected, which is no value to store.
    connect(list, &QComboBox::currentIndexChanged, this, [this, raw](int i) { if (i >= 0) react(*raw); });
    bindings_.push_back(std::move(b));
    return *raw;
}

void EditWindow::setApplyButton(QPushButton* b) {
    connect(b, &QPushButton::clicked, this, [this] { Apply(); });
}

void EditWindow::addLinkControl(QWidget* w) { linkControls_.emplace_back(w); }

void EditWindow::runOnLink(const std::function<void()>& command) {
    // A click queued during a reply wait arrives while the first command is still on the stack.
    if (LinkBusy::active()) return;
    // Both objects last until the command returns, so the busy mark and the disabled controls
    // cover all of it.
    LinkBusy busy;
    ControlsOff off(linkControls_);
    command();
}

void EditWindow::setCancelButton(QPushButton* b, QString question, QString title) {
    cancelQuestion_ = std::move(question);
    cancelTitle_ = std::move(title);
    // Cancelling must be possible while a box holds a value that would be refused.
    setNoValidation(b);
    connect(b, &QPushButton::clicked, this, [this] { CancelChanges(); });
}

void EditWindow::setNoValidation(QWidget* w) { w->setProperty(kNoValidation, true); }

// Registers one value for Apply. Its copying loop handles registered values alone, in this order,
// so a field that is bound but not registered changes just the working copy.
void EditWindow::commit(const Field& f, int index) { commitOrder_.emplace_back(&f, index); }

void EditWindow::commitAll(const Field& f) {
    // A single value lives at index 0; fields with a count use 1 to count, and the loop below does
    // nothing for a count of 0.
    if (f.count == 0) commit(f, 0);
    for (int i = 1; i <= f.count; ++i) commit(f, i);
}

void EditWindow::unsavedWhileRaised(FlagRef flag, int count) { unsavedFlags_.emplace_back(std::move(flag), count); }

// For a field with a count, 0 is out of range, so recheck leaves such a field to its pass over the
// registered values unless a window overrides this.
int EditWindow::recheckIndex(int) const { return 0; }
void EditWindow::reveal(const Field&, int) {}

// Compares the index a control has at this moment; for boxes that follow a selection, an index not
// in view gives null.
QWidget* EditWindow::control(const QString& fieldName, int index) const {
    for (const auto& b : bindings_)
        if (b->field->name == fieldName && b->currentIndex() == index) return b->widget;
    return nullptr;
}

bool EditWindow::isRed(const QWidget* w) {
    return w->palette().color(QPalette::Active, QPalette::WindowText) == QColor(255, 0, 0);
}

// Call this after the controls and bindings are made: the filter goes onto the buttons that exist
// now. The edit state is set last because showing the values changes it.
void EditWindow::load() {
    // An access key moves the focus like a click, so the box being left is checked first.
    for (QAbstractButton* b : findChildren<QAbstractButton*>()) b->installEventFilter(this);
    LoadWorkingCopy();
    ShowWorkingCopy();
    ResetColors();
    editState() = -1;
}

void EditWindow::LoadWorkingCopy() {
    for (const auto& f : fields_) {
        if (f->count == 0) f->value(work, 0) = f->value(M, 0);
        for (int i = 1; i <= f->count; ++i) f->value(work, i) = f->value(M, i);
    }
}

void EditWindow::ShowWorkingCopy() {
    ++showing_;
    for (auto& b : bindings_) if (!b->showSkipped) showBinding(*b);
    --showing_;
}

void EditWindow::ResetColors() {
    for (auto& b : bindings_) {
        paint(b->widget, false);
        for (auto& [button, value] : b->buttons) paint(button, false);
        if (b->colorWidget) paint(b->colorWidget, false);
    }
}

// Puts the working value into the control with signals blocked and then calls react once itself.
// That way colours and follow-up actions run even when the control already showed the value.
void EditWindow::showBinding(Binding& b) {
    const int i = b.currentIndex();
    // A binding whose index is outside the field, for instance with nothing selected, is left as
    // it is.
    if (b.field->count && (i < 1 || i > b.field->count)) return;
    const QString v = b.field->value(work, i);
    bool shown = true;
    {
        const QSignalBlocker block(b.widget);
        switch (b.type) {
        case Binding::Text:
            setBoxText(b.widget, b.field->emptyValue && v == *b.field->emptyValue ? b.field->emptyText : v);
            showFromStart(b.widget);
            break;
        case Binding::CheckBox:
            static_cast<QCheckBox*>(b.widget)->setChecked(leadingNumber(v) == 1);
            break;
        case Binding::Options: {
            QRadioButton* target = nullptr;
            for (auto& [button, value] : b.buttons) if (value == v) target = button;
            if (!target && !b.noMatchClears)  // an unknown value shows as the "0" button of its group
                for (auto& [button, value] : b.buttons) if (value == "0") target = button;
            // Checking one button switches another off, so the signals of the whole group are
            // blocked, not just the first button's.
            std::vector<std::unique_ptr<QSignalBlocker>> blockers;
            for (auto& [button, value] : b.buttons) blockers.push_back(std::make_unique<QSignalBlocker>(button));
            if (target) {
                target->setChecked(true);
            } else {
                for (auto& [button, value] : b.buttons) {
                    // Qt does not let the checked button of an exclusive group be unchecked, so
                    // exclusiveness is lifted for the moment.
                    button->setAutoExclusive(false);
                    button->setChecked(false);
                    button->setAutoExclusive(true);
                }
            }
            shown = target != nullptr;
            break;
        }
        case Binding::List: {
            auto* list = static_cast<QComboBox*>(b.widget);
            const qint64 n = leadingNumber(v);
            int pos = -1;
            // By position, the value counts rows from 1: 3 selects row 2. Otherwise it is matched
            // with the item data as a number, so "05" finds the entry with data 5.
            if (b.listShow == ListShow::ByPosition) {
                if (n >= 1 && n <= list->count()) pos = int(n - 1);
            } else {
                for (int k = 0; k < list->count(); ++k)
                    if (list->itemData(k).toLongLong() == n) { pos = k; break; }
            }
            if (pos >= 0 || b.noMatchClears) list->setCurrentIndex(pos);
            shown = pos >= 0;
            break;
        }
        }
    }
    // Without a match the control does not show the stored value. Reacting would then overwrite
    // the working value with what the control happens to hold, and Apply would take that for an
    // edit.
    if (shown) react(b);
}

QString EditWindow::controlValue(const Binding& b) const {
    switch (b.type) {
    case Binding::Text: {
        const QString t = boxText(b.widget);
        // Blank text and the placeholder both stand for the field's empty value, the reverse of
        // what showBinding does.
        if (b.field->emptyValue && (t.trimmed().isEmpty() || (!b.field->emptyText.isEmpty() && t.trimmed() == b.field->emptyText)))
            return *b.field->emptyValue;
        if (b.field->options & AsTyped) return t;
        return (b.field->options & Upper) ? t.trimmed().toUpper() : t.trimmed();
    }
    case Binding::CheckBox:
        return static_cast<QCheckBox*>(b.widget)->isChecked() ? "1" : "0";
    case Binding::Options:
        for (auto& [button, value] : b.buttons) if (button->isChecked()) return value;
        return {};
    case Binding::List: {
        auto* list = static_cast<QComboBox*>(b.widget);
        // With no entry selected the data is invalid and reads as 0.
        const qint64 n = list->currentData().toLongLong();
        // Some values are stored with two digits: entry 5 gives "05" here and "5" otherwise. The
        // comparison with the model is by text, so the form matters.
        return b.listValue == ListValue::TwoDigits ? QString::asprintf("%02lld", n) : QString::number(n);
    }
    }
    return {};
}

bool EditWindow::differs(const Field& f, int index) const {
    // The accessor takes a non-const model; it is used here for reading.
    return f.value(const_cast<Model&>(work), index) != f.value(M, index);
}

void EditWindow::colorBinding(Binding& b) {
    const int i = b.currentIndex();
    bool red = differs(*b.field, i);
    // Compares the raw text, so blanks that trimming would remove also turn the box red.
    if (b.type == Binding::Text && (b.field->options & ColorAsTyped))
        red = boxText(b.widget) != b.field->value(M, i);
    // A substitute widget takes the colour in place of the control, not in addition to it.
    if (b.colorWidget) { paint(b.colorWidget, red); return; }
    paint(b.widget, red);
    for (auto& [button, value] : b.buttons) paint(button, red);
}

// The one path from a control to the working copy, used for user changes and for values shown by
// the window. An inactive binding or an index out of range stores nothing, yet the edit state and
// the follow-up still run.
void EditWindow::react(Binding& b) {
    const int i = b.currentIndex();
    const bool inRange = b.field->count == 0 || (i >= 1 && i <= b.field->count);
    if (inRange && (!b.active || b.active())) {
        b.field->value(work, i) = controlValue(b);
        colorBinding(b);
    }
    if (!b.leavesEditState) editState() = b.type == Binding::Text ? int16_t(b.field->kind) : int16_t(0);
    if (b.after) b.after();
}

EditWindow::Binding* EditWindow::bindingFor(QWidget* w) {
    for (auto& b : bindings_) {
        if (b->widget == w) return b.get();
        for (auto& [button, value] : b->buttons) if (button == w) return b.get();
    }
    return nullptr;
}

EditWindow::Binding* EditWindow::textBinding(const Field& f, int index) {
    for (auto& b : bindings_)
        if (b->type == Binding::Text && b->field == &f && b->currentIndex() == index) return b.get();
    // Null when no box shows this index now; callers then work on the stored value alone.
    return nullptr;
}

// For changes made by the window itself: react sets the edit state, and recheck would otherwise
// start from a box the user did not edit.
void EditWindow::withoutEditing(const std::function<void()>& fn) {
    const int16_t saved = editState();
    fn();
    editState() = saved;
}

// Also null when the field is bound to a multi-line box.
QLineEdit* EditWindow::boxFor(const Field& f, int index) {
    return qobject_cast<QLineEdit*>(textBoxFor(f, index));
}

QWidget* EditWindow::textBoxFor(const Field& f, int index) {
    Binding* b = textBinding(f, index);
    return b ? b->widget : nullptr;
}

// Checks one working value, first filling in the default for a blank one and showing the stored
// form if the field asks for it. With a default of "0", an emptied box becomes "0" and that is
// what gets checked. A refusal shows the message and returns the focus to the box.
bool EditWindow::validate(const Field& f, int index) {
    Binding* b = textBinding(f, index);
    if (f.defaultValue && f.value(work, index).trimmed().isEmpty()) {
        if (b) setBoxText(b->widget, *f.defaultValue);
        f.value(work, index) = *f.defaultValue;
    }
    if (b && (f.options & WritesBack)) setBoxText(b->widget, f.value(work, index));
    if (!f.check || f.check(f.value(work, index), work, index) == 0) return true;
    // The message box and setFocus move the focus; without this mark onFocusChanged would start
    // another check in the middle of this one.
    validating_ = true;
    // Apply's re-check may refuse a value that is not in view: only then does its page come forward.
    if (rechecking_) {
        reveal(f, index);
        // Bringing the page forward may change which index the boxes stand for, so the box is
        // looked up again.
        b = textBinding(f, index);
    }
    MsgBox(f.message ? f.message(index) : QString(), f.title ? f.title(index) : QString(), Icon::Exclamation);
    if (b) b->widget->setFocus();
    validating_ = false;
    return false;
}

void EditWindow::applyFailed() {
    MsgBox("Changes were NOT applied due to errors", "APPLY FAIL", Icon::Exclamation);
}

bool EditWindow::recheck() {
    // The mark is put back on every way out, so reveal runs for refusals during Apply and not for
    // ordinary focus moves.
    const QScopedValueRollback<bool> rechecking(rechecking_, true);
    const int16_t state = editState();
    // A state of 1 or more means that a text box was edited last. It gets the full validation,
    // with default and write-back, even if the focus has not left it.
    if (state >= 1) {
        for (const auto& f : fields_) {
            if (f->kind != state) continue;
            const int i = f->count ? recheckIndex(state) : 0;
            if (f->count && (i < 1 || i > f->count)) continue;
            if (!validate(*f, i)) return false;
            break;
        }
    }
    // Every other edited value is checked too: a value refused earlier and left through a control
    // that does not validate must not reach the model.
    for (auto& [f, i] : commitOrder_) {
        // Unchanged values are skipped, so a value that came from the model in a form the check
        // refuses does not block Apply.
        if (!f->check || !differs(*f, i)) continue;
        if (f->check(f->value(work, i), work, i) == 0) continue;
        if (!validate(*f, i)) return false;
    }
    return true;
}

// Nothing reaches the model until both the single checks and crossChecks have passed. Afterwards
// the working copy is read back from the model, so changes made by afterCommit show up too.
void EditWindow::Apply() {
    pendingBox_ = nullptr;
    if (!recheck()) { applyFailed(); return; }
    if (!crossChecks()) return;
    // Runs before the comparison below, so edits it makes to registered working values are copied
    // as well.
    beforeCommit();
    for (auto& [f, i] : commitOrder_) {
        if (!differs(*f, i)) continue;
        if (f->flag) f->flag(M, i) = true;
        if (!(f->options & KeepsUnsaved)) M.FileSaved = false;
        f->value(M, i) = f->value(work, i);
    }
    // Comes after the copying, because flags raised there count here, as do those still raised
    // from an earlier Apply.
    for (auto& [flag, count] : unsavedFlags_) {
        if (count == 0 && flag(M, 0)) M.FileSaved = false;
        for (int i = 1; i <= count; ++i) if (flag(M, i)) M.FileSaved = false;
    }
    afterCommit();
    LoadWorkingCopy();
    ShowWorkingCopy();
    ResetColors();
    editState() = -1;
}

void EditWindow::CancelChanges() {
    const QString text = cancelQuestion_ + "\r\n\r\n" + "Yes to proceed, No to return to editing without cancelling";
    // Yes throws the edits away: Enter keeps them.
    if (ui().messageWithDefault(text, cancelTitle_, Icon::Question, Buttons::YesNo, Answer::No) != Answer::Yes)
        return;
    // The box waiting for its check is about to be refilled, so there is nothing left to check.
    pendingBox_ = nullptr;
    LoadWorkingCopy();
    ShowWorkingCopy();
    ResetColors();
    editState() = -1;
}

void EditWindow::onFocusChanged(QWidget* old, QWidget* now) {
    // Focus moves caused by a refusal in progress are ignored.
    if (validating_) return;
    if (!now || !isAncestorOf(now)) {
        // Leaving the window (or the application): the box is checked when the focus comes back.
        if (Binding* ob = old && isAncestorOf(old) ? bindingFor(old) : nullptr; ob && ob->type == Binding::Text)
            pendingBox_ = old;
        return;
    }
    if (!validateLeaving(old, now)) return;
    // A check can move the focus itself, so the new control is told only if it still has it.
    if (Binding* nb = bindingFor(now); nb && QApplication::focusWidget() == now) gotFocus(*nb);
}

// Decides which text box must be checked before now may keep the focus: the one just left, or one
// put off earlier. Going from a box to the key list and then to another box checks the first box
// at the second step. Returns false if the value was refused.
bool EditWindow::validateLeaving(QWidget* old, QWidget* now) {
    const bool validates = !now->property(kNoValidation).toBool();
    QWidget* target = nullptr;
    if (Binding* ob = old ? bindingFor(old) : nullptr; ob && ob->type == Binding::Text) {
        if (!validates) { pendingBox_ = old; return true; }
        target = old;
    } else if (pendingBox_ && validates) {
        target = pendingBox_;
    }
    // Returning to the box that is still waiting needs no check; it is checked when it is left
    // again.
    if (!target || target == now) return true;
    Binding* tb = bindingFor(target);
    pendingBox_ = nullptr;
    if (validate(*tb->field, tb->currentIndex())) return true;
    // Refused: the focus stays in the box, and the press that moved it away does nothing (no
    // button clicks, no list opens).
    if (now->focusPolicy() & Qt::ClickFocus) {
        refusedTarget_ = now;
        now->installEventFilter(this);
        // If the focus was moved by the keyboard, no press follows; the zero timer removes the
        // filter once control is back in the event loop, so a later click works.
        QTimer::singleShot(0, this, [this] {
            if (refusedTarget_) refusedTarget_->removeEventFilter(this);
            refusedTarget_ = nullptr;
        });
    }
    return false;
}

bool EditWindow::eventFilter(QObject* o, QEvent* e) {
    // An access key would click the button without the box being checked first. Moving the focus
    // by hand runs onFocusChanged at once, and if the button did not get the focus the key is
    // swallowed.
    if (e->type() == QEvent::Shortcut) {
        auto* button = qobject_cast<QAbstractButton*>(o);
        QWidget* focus = QApplication::focusWidget();
        if (button && !button->property(kNoValidation).toBool() && focus && focus != button && isAncestorOf(focus)) {
            button->setFocus(Qt::ShortcutFocusReason);
            if (QApplication::focusWidget() != button) return true;  // refused: the box kept the focus
        }
    }
    // Swallows one press on the refused control and then lets go of it.
    if (o == refusedTarget_ && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)) {
        refusedTarget_->removeEventFilter(this);
        refusedTarget_ = nullptr;
        return true;
    }
    return QWidget::eventFilter(o, e);
}

} // namespace tlx::editors
