#include "link/ui/ManualSendData.h"
#include "link/Link.h"
#include "link/ManualSend.h"
#include "link/ui/LinkWindows.h"
#include "model/Ini.h"
#include "model/Platform.h"
#include "model/ui/ModelWidgets.h"
#include "shell/ShellHooks.h"
#include "shell/WindowGeometry.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QValidator>
#include <QVBoxLayout>
#include <optional>

namespace tlx {

namespace {

const QString kSection = QStringLiteral("Manualsend");

// Typed and pasted text alike: only DTMF keys get in, letters in upper case; anything else beeps.
class DtmfKeysOnly : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override {
        bool dropped = false;
        const QString kept = ManualCommandText(input, &dropped);
        if (dropped) {
            pos = ManualCommandText(input.left(pos)).size();
            ui().beep();
        }
        input = kept;
        return Acceptable;
    }
};

std::optional<double> readTwips(const QString& key) { return ReadWindowTwips(kSection, key); }

int toPixels(double twips) { return TwipsToPixels(twips); }

} // namespace

ManualSendData::ManualSendData(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ManualSendData"));
    setWindowTitle(QStringLiteral("Manual Send Data To VQ450"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(pal);

    box_ = new QLineEdit(this);
    box_->setObjectName(QStringLiteral("ManualSendData"));
    box_->setValidator(new DtmfKeysOnly(box_));
    box_->installEventFilter(this);
    connect(box_, &QLineEdit::textChanged, this, [this](const QString& t) { ManualText = t; });

    QFont bold = font();
    bold.setBold(true);
    cmdSend_ = new QPushButton(QStringLiteral("&Send"), this);
    cmdSend_->setObjectName(QStringLiteral("cmdSend"));
    close_ = new QPushButton(QStringLiteral("&Close"), this);
    close_->setObjectName(QStringLiteral("Close"));
    for (QPushButton* b : {cmdSend_, close_}) {
        b->setFont(bold);
        b->setAutoDefault(false);  // Enter belongs to the text box: one command per Enter
    }
    connect(cmdSend_, &QPushButton::clicked, this, &ManualSendData::fSendManual);
    connect(close_, &QPushButton::clicked, this, [this] { done(Accepted); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSend_);
    buttons->addWidget(close_);
    layout->addLayout(buttons);

    loadGeometry();
}

void ManualSendData::loadGeometry() {
    QSize size(toPixels(kDesignedWidthTwips), toPixels(kDesignedHeightTwips));
    // Each key on its own: one that cannot be used keeps its dimension's designed value.
    if (auto w = readTwips(QStringLiteral("Window Width")); w && toPixels(*w) > 0) size.setWidth(toPixels(*w));
    if (auto h = readTwips(QStringLiteral("Window Height")); h && toPixels(*h) > 0) size.setHeight(toPixels(*h));
    if (auto t = readTwips(QStringLiteral("Window Top"))) { hasTop_ = true; storedTop_ = toPixels(*t); }
    if (auto l = readTwips(QStringLiteral("Window Left"))) { hasLeft_ = true; storedLeft_ = toPixels(*l); }
    // No larger than the screen, and on it: a modal window out of reach makes the program look hung.
    const QRect frame = FitFrameOnScreen(QRect(QPoint(hasLeft_ ? storedLeft_ : 0, hasTop_ ? storedTop_ : 0), size));
    resize(frame.size());
    if (hasTop_ && hasLeft_) move(frame.topLeft());
    // A modal window must not come up minimised: the program would seem to hang. Maximised is kept.
    if (ReadSetting(kSection, QStringLiteral("Window State"), ProgramFile(QStringLiteral("tlx.ini"))) ==
        QLatin1String("2"))
        setWindowState(Qt::WindowMaximized);
}

void ManualSendData::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (placed_) return;
    placed_ = true;
    // Only one coordinate stored: the other one stays where the system put the window.
    if (hasTop_ != hasLeft_) move(hasLeft_ ? storedLeft_ : x(), hasTop_ ? storedTop_ : y());
    KeepOnScreen(this);
}

void ManualSendData::saveGeometry() {
    const Qt::WindowStates ws = windowState();
    const int state = (ws & Qt::WindowMinimized) ? 1 : (ws & Qt::WindowMaximized) ? 2 : 0;
    QRect frame(pos(), size());
    if (state != 0 && normalGeometry().isValid()) {
        const QPoint frameOffset = geometry().topLeft() - pos();
        frame = QRect(normalGeometry().topLeft() - frameOffset, normalGeometry().size());
    }
    const QString ini = ProgramFile(QStringLiteral("tlx.ini"));
    auto twips = [](int px) { return QString::number(qint64(px) * kTwipsPerPixel); };
    WriteSetting(kSection, QStringLiteral("Window Width"), twips(frame.width()), ini);
    WriteSetting(kSection, QStringLiteral("Window Height"), twips(frame.height()), ini);
    WriteSetting(kSection, QStringLiteral("Window Top"), twips(frame.y()), ini);
    WriteSetting(kSection, QStringLiteral("Window Left"), twips(frame.x()), ini);
    WriteSetting(kSection, QStringLiteral("Window State"), QString::number(state), ini);
}

bool ManualSendData::eventFilter(QObject* o, QEvent* e) {
    if (o == box_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Consumed here, so no button sends it a second time.
            k->accept();
            if (!k->isAutoRepeat()) fSendManual();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void ManualSendData::fSendManual() {
    // A reply wait lets window events run: a second Enter or click must not start another send.
    if (sending_) return;
    const QString text = ManualText;
    {
        // One link operation: the main window is held and Send is off until the command has gone,
        // however the sending ends.
        LinkBusy busy;
        const QScopedValueRollback<bool> sending(sending_, true);
        const ControlsOff off({cmdSend_});
        tlx::fSendManual(text);
    }
    ManualText.clear();
    box_->clear();
    if (closeAfterSend_) done(Accepted);
}

void ManualSendData::done(int result) {
    if (sending_) {
        closeAfterSend_ = true;  // closes once the command has gone
        return;
    }
    if (!closed_) {
        closed_ = true;
        hide();
        saveGeometry();
        CloseSerialPort();
    }
    QDialog::done(result);
}

void ShowManualSendWindow(QWidget* parent) {
    ManualSendData w(parent);
    w.exec();
}

} // namespace tlx
