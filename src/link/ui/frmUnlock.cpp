/*
 * Builds a grid of current and new access codes and leaves checking, sending and storing them to
 * the AccessCodeEditor in codes_. Typing goes straight into codes_ and recolours the box; the
 * check comes later, when onFocusChanged sees the focus move on or a button handler calls
 * checkBoxBeingLeft. outstanding_ remembers which box still owes that check. Three flags keep the
 * window from reacting to itself: showing_ while the boxes are filled, checking_ during a check or
 * a focus move of its own, busy_ while codes are sent.
 */
#include "link/ui/frmUnlock.h"
#include "link/ui/LinkWindows.h"
#include "shell/ShellHooks.h"
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

namespace tlx {

namespace {

struct CodeRow {
    const char* label;
    const char* currentName;
    const char* entryName;
};

// Indexed by the CodeBox value, so the rows must stand in the order of that enum; swapping two
// would put codes under the wrong label and object name.
constexpr CodeRow kRows[] = {
    {"Port 1 Unlock", "CurrentPortUnlock1", "NewPortUnlockSet1"},
    {"Port 2 Unlock", "CurrentPortUnlock2", "NewPortUnlockSet2"},
    {"Port 3 Unlock", "CurrentPortUnlock3", "NewPortUnlockSet3"},
    {"Global Lock", "CurrentLock", "NewLockSet"},
    {"Terminator", "CurrentTerminator", "NewTerminatorSet"},
};

QFont captionFont() {
    QFont f;
    f.setStyleHint(QFont::SansSerif);
    f.setFamily(QStringLiteral("Sans Serif"));
    f.setPointSizeF(7.8);
    f.setBold(true);
    return f;
}

} // namespace

frmUnlock::frmUnlock(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmUnlock"));
    setWindowTitle(QStringLiteral("Unlock, Lock, and Terminator"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 0));
    setPalette(pal);
    const QFont font = captionFont();

    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    auto heading = [&](const QString& text, int column) {
        auto* l = new QLabel(text, this);
        l->setFont(font);
        l->setAlignment(Qt::AlignCenter);
        grid->addWidget(l, 0, column);
    };
    heading(QStringLiteral("Current"), 1);
    heading(QStringLiteral("New"), 2);
    for (CodeBox b : kCodeBoxes) {
        const CodeRow& r = kRows[size_t(b)];
        const int row = int(b) + 1;
        auto* label = new QLabel(QString::fromLatin1(r.label), this);
        label->setFont(font);
        auto* current = new QLineEdit(this);
        current->setObjectName(QString::fromLatin1(r.currentName));
        // Read-only rather than disabled: the current codes keep the normal text colour, and they
        // take no focus, so Tab still goes from one new code to the next.
        current->setReadOnly(true);
        current->setFocusPolicy(Qt::NoFocus);
        auto* entry = new QLineEdit(this);
        entry->setObjectName(QString::fromLatin1(r.entryName));
        // b is captured by value because the loop variable is gone when the signal arrives.
        // setText emits textChanged too, so without the showing_ test ShowWorkingCopy would report
        // its own filling to codes_ as typing.
        connect(entry, &QLineEdit::textChanged, this, [this, b](const QString& text) {
            if (showing_) return;
            codes_.Edited(b, text);
            paint(b);
        });
        grid->addWidget(label, row, 0);
        grid->addWidget(current, row, 1);
        grid->addWidget(entry, row, 2);
        current_[size_t(b)] = current;
        entry_[size_t(b)] = entry;
    }

    auto button = [&](const char* name, const QString& caption) {
        auto* p = new QPushButton(caption, this);
        p->setObjectName(QString::fromLatin1(name));
        p->setFont(font);
        p->setAutoDefault(false);  // Enter in a box presses nothing by itself
        p->installEventFilter(this);
        return p;
    };
    cmdSend_ = button("cmdSend", QStringLiteral("&Send to the controller NOW"));
    cmdSave_ = button("cmdSave", QStringLiteral("Save to send to the controller &LATER"));
    cmdRecord_ = button("cmdRecord", QStringLiteral("&Record changes already made"));
    cmdCancel_ = button("cmdCancel", QStringLiteral("Ca&ncel Changes"));
    cmdClose_ = button("cmdClose", QStringLiteral("&Close"));
    auto* row1 = new QHBoxLayout;
    row1->addWidget(cmdSend_);
    row1->addWidget(cmdSave_);
    row1->addWidget(cmdRecord_);
    auto* row2 = new QHBoxLayout;
    row2->addStretch();
    row2->addWidget(cmdCancel_);
    row2->addWidget(cmdClose_);
    row2->addStretch();
    outer->addLayout(row1);
    outer->addLayout(row2);

    connect(cmdSend_, &QPushButton::clicked, this, &frmUnlock::cmdSend_Click);
    connect(cmdSave_, &QPushButton::clicked, this, &frmUnlock::cmdSave_Click);
    connect(cmdRecord_, &QPushButton::clicked, this, &frmUnlock::cmdRecord_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmUnlock::cmdCancel_Click);
    connect(cmdClose_, &QPushButton::clicked, this, &frmUnlock::cmdClose_Click);
    focusConnection_ = connect(qApp, &QApplication::focusChanged, this, &frmUnlock::onFocusChanged);

    // Load
    codes_.Load();
    ShowWorkingCopy();
}

// The focus moves while the widgets are torn down: stop listening first.
frmUnlock::~frmUnlock() { disconnect(focusConnection_); }

// Fills both columns and recolours each new code. paint is called directly because the textChanged
// handler returns early while showing_ is set.
void frmUnlock::ShowWorkingCopy() {
    showing_ = true;
    for (CodeBox b : kCodeBoxes) {
        current_[size_t(b)]->setText(AccessCodeEditor::current(b));
        entry_[size_t(b)]->setText(codes_.entered(b));
        paint(b);
    }
    showing_ = false;
}

void frmUnlock::paint(CodeBox b) {
    QLineEdit* e = entry_[size_t(b)];
    QPalette p = e->palette();
    p.setColor(QPalette::Text, AccessCodeEditor::ShowsRed(b, e->text()) ? Qt::red : Qt::black);
    e->setPalette(p);
}

// Knows only the boxes for new codes: a read-only current box or a button gives nullopt, which
// callers take as nothing to check.
std::optional<CodeBox> frmUnlock::boxOf(const QObject* w) const {
    for (CodeBox b : kCodeBoxes)
        if (entry_[size_t(b)] == w) return b;
    return std::nullopt;
}

// checking_ keeps onFocusChanged from taking this move for the user leaving a box. That handler
// would also have marked the box as outstanding, so it is done here by hand.
void frmUnlock::focusBox(CodeBox b) {
    QLineEdit* e = entry_[size_t(b)];
    checking_ = true;
    e->setFocus(Qt::OtherFocusReason);
    checking_ = false;
    outstanding_ = e;
}

// Covers presses that come without a focus change, such as an Alt shortcut, where onFocusChanged
// had no chance to check. An outstanding box goes before the focused widget, since the focus may
// already be on the button.
bool frmUnlock::checkBoxBeingLeft() {
    QLineEdit* box = outstanding_;
    if (!box) box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    const std::optional<CodeBox> b = box ? boxOf(box) : std::nullopt;
    if (!b) return true;
    checking_ = true;
    const bool ok = codes_.Check(*b);
    checking_ = false;
    if (!ok) focusBox(*b);
    return ok;
}

// Passes the check from box to box. Going from port 1 to port 2, the port 1 box becomes
// outstanding and is checked; on success the port 2 box takes its place. Coming back from another
// window to the same box checks nothing, as outstanding_ equals now.
void frmUnlock::onFocusChanged(QWidget* old, QWidget* now) {
    if (checking_ || busy_) return;
    if (!now || !isAncestorOf(now)) {
        // Leaving the window: the box is checked when the focus comes back.
        if (old && boxOf(old)) outstanding_ = static_cast<QLineEdit*>(old);
        return;
    }
    if (now == cmdCancel_) {
        // Cancel does not check; the box stays owed its check.
        if (old && boxOf(old)) outstanding_ = static_cast<QLineEdit*>(old);
        return;
    }
    if (old && boxOf(old)) outstanding_ = static_cast<QLineEdit*>(old);
    if (outstanding_ && outstanding_ != now) {
        const CodeBox b = *boxOf(outstanding_);
        checking_ = true;
        const bool ok = codes_.Check(b);
        checking_ = false;
        if (!ok) {
            // Refused: the focus goes back, and the press that moved it away does not click.
            if (auto* button = qobject_cast<QPushButton*>(now)) refusedTarget_ = button;
            // Reaching a button by Tab brings no mouse press, so the mark is dropped on the next
            // pass of the event loop; otherwise a later, wanted click would be swallowed.
            QTimer::singleShot(0, this, [this] { refusedTarget_ = nullptr; });
            focusBox(b);
            return;
        }
        outstanding_ = nullptr;
    }
    if (auto* box = qobject_cast<QLineEdit*>(now); box && boxOf(box)) outstanding_ = box;
}

bool frmUnlock::eventFilter(QObject* o, QEvent* e) {
    if (o == refusedTarget_ && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease ||
                                e->type() == QEvent::MouseButtonDblClick)) {
        // A press leaves the mark in place, so that a release arriving before the timer is
        // swallowed as well.
        if (e->type() != QEvent::MouseButtonPress) refusedTarget_ = nullptr;
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// A box to correct goes before a reload: with r.focus set, the boxes keep what was typed and that
// box owes its check again.
void frmUnlock::finish(const AccessCodeEditor::Result& r) {
    if (r.focus) {
        focusBox(*r.focus);
        return;
    }
    if (r.reloaded) ShowWorkingCopy();
}

void frmUnlock::setBusy(bool on) {
    // Set before the widgets are disabled, because disabling the focused one moves the focus and
    // onFocusChanged must ignore that.
    busy_ = on;
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QPushButton*>(w) || boxOf(w)) w->setEnabled(!on);
}

void frmUnlock::cmdSend_Click() {
    if (busy_ || !checkBoxBeingLeft()) return;
    // Sending runs window events between its steps: nothing here may be pressed or typed meanwhile.
    QPointer<QWidget> focused;
    // The sending is a link operation like any other: the main window is held while it runs.
    std::optional<LinkBusy> linkBusy;
    const AccessCodeEditor::Result r = codes_.Send([&](bool on) {
        // Taken before setBusy disables the widget and it loses the focus; the QPointer turns null
        // if the widget is destroyed meanwhile. linkBusy lives outside the callback, so the hold
        // lasts from the call with true to the one with false.
        if (on) focused = QApplication::focusWidget();
        if (on) linkBusy.emplace();
        else linkBusy.reset();
        setBusy(on);
        if (!on && focused && isAncestorOf(focused)) {
            checking_ = true;
            focused->setFocus();
            checking_ = false;
        }
    });
    finish(r);
}

void frmUnlock::cmdSave_Click() {
    if (busy_ || !checkBoxBeingLeft()) return;
    finish(codes_.Save());
}

void frmUnlock::cmdRecord_Click() {
    if (busy_ || !checkBoxBeingLeft()) return;
    finish(codes_.Record());
}

void frmUnlock::cmdCancel_Click() {
    if (busy_) return;
    // No check runs first, so a box holding a refused code does not stand in the way of
    // cancelling.
    if (codes_.Cancel()) ShowWorkingCopy();
}

void frmUnlock::cmdClose_Click() {
    if (busy_ || !checkBoxBeingLeft()) return;
    if (codes_.Close()) accept();
}

void frmUnlock::closeEvent(QCloseEvent* e) {
    // The title bar's close is not guarded and drops the entries, except while codes are going out.
    if (busy_) { e->ignore(); return; }
    QDialog::closeEvent(e);
}

void frmUnlock::reject() {
    if (busy_) return;
    QDialog::reject();
}

void frmUnlock::keyPressEvent(QKeyEvent* e) {
    // Escape would drop the entries without a word: only Close and the title bar end the window.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// exec runs its own event loop and returns when the window ends, so the dialog can live on the
// stack.
void ShowAccessCodeWindow(QWidget* parent) {
    frmUnlock w(parent);
    w.exec();
}

} // namespace tlx
