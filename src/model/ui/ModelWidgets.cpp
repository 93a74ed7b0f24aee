/*
 * Provides a digits-only input filter, a waiting window shown during saves, and a scoped switch
 * that disables controls. The save side calls back through a hook: once it is installed, the
 * writer shows or hides a single window that is built on demand. Widgets are held through
 * QPointer, so one destroyed in the meantime reads as null instead of dangling.
 */
#include "model/ui/ModelWidgets.h"
#include "model/DatWriter.h"
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>
#include <QVBoxLayout>

namespace tlx {

namespace {

// Keeps the digits of whatever is typed or pasted.
class DigitsOnly : public QValidator {
public:
    using QValidator::QValidator;
    // Edits the text in place and then accepts it, an empty result included. Each dropped
    // character left of the cursor moves the cursor back by one: "1a2b" with the cursor at 3
    // becomes "12" with the cursor at 2.
    State validate(QString& input, int& pos) const override {
        QString kept;
        kept.reserve(input.size());
        int newPos = pos;
        for (int i = 0; i < input.size(); ++i) {
            if (input[i] >= QLatin1Char('0') && input[i] <= QLatin1Char('9')) kept.append(input[i]);
            else if (i < pos) --newPos;
        }
        if (kept.size() != input.size()) {
            input = kept;
            pos = newPos;
        }
        return Acceptable;
    }
};

// Designed in twips (15 to the pixel): 4464 x 1452, at 4068 from the left and 3456 from the top.
constexpr int twips(int t) { return (t + 7) / 15; }

// A window of its own that the user cannot close while the save runs.
class PleaseWait : public QWidget {
public:
    PleaseWait() : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {}
protected:
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
};

QPointer<QWidget>& waitWindow() {
    static QPointer<QWidget> w;
    return w;
}

void showWaitWindow(bool visible) {
    // Widgets need a QApplication; under a plain QCoreApplication, or with none, a save runs
    // without the window.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    QPointer<QWidget>& w = waitWindow();
    if (!w) {
        w = new PleaseWait;
        w->setObjectName(QStringLiteral("PleaseWait"));
        w->setWindowTitle(QStringLiteral("Saving Database"));
        auto* label = new QLabel(QStringLiteral("Please wait while your database is saved"), w);
        QFont f = label->font();
        f.setPointSizeF(9.6);
        label->setFont(f);
        label->setAlignment(Qt::AlignCenter);
        auto* layout = new QVBoxLayout(w);
        layout->addWidget(label);
        // Rounded to whole pixels this gives 298 x 97, placed at 271, 230.
        w->setFixedSize(twips(4464), twips(1452));
        w->move(twips(4068), twips(3456));
        w->setEnabled(false);  // the user can neither act in it nor close it
    }
    w->setVisible(visible);
}

} // namespace

void SetNumericOnly(QLineEdit* box) {
    // DigitsOnly has no Q_OBJECT, so qobject_cast could not tell it from other validators.
    if (!box || dynamic_cast<const DigitsOnly*>(box->validator())) return;
    box->setValidator(new DigitsOnly(box));
}

void InstallPleaseWaitWindow() { SetSaveWaitHook(&showWaitWindow); }

QWidget* PleaseWaitWindow() { return waitWindow().data(); }

ControlsOff::ControlsOff(const std::vector<QPointer<QWidget>>& controls) {
    QWidget* focused = QApplication::focusWidget();
    for (const QPointer<QWidget>& c : controls) {
        // Controls already off are not recorded, so the destructor does not turn on something that
        // was disabled beforehand.
        if (!c || !c->isEnabled()) continue;
        if (c == focused) {
            refocus_ = c;
            c->clearFocus();
        }
        c->setEnabled(false);
        off_.push_back(c);
    }
}

ControlsOff::~ControlsOff() {
    for (const QPointer<QWidget>& c : off_)
        if (c) c->setEnabled(true);
    // Focus goes back only if nothing else has taken it meanwhile.
    if (refocus_ && refocus_->isVisible() && !QApplication::focusWidget()) refocus_->setFocus();
}

} // namespace tlx
