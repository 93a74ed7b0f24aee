/*
 * Shows how far a download has come and passes a wish to stop back through M.DownloadCancel.
 * ProgressBarWindow takes the core's calls and makes the dialog at the first showStep(); from then
 * on hideWindow() keeps it for the next step and unloadWindow() destroys it. Calls to update, hide
 * or unload do nothing when there is no dialog. The dialog never stops a transfer itself: the
 * receive loop has to read the flag.
 */
#include "download/ui/ProgressBar.h"
#include "model/Model.h"
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QGridLayout>
#include <QVBoxLayout>

namespace tlx {

ProgressBar::ProgressBar(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ProgressBar"));
    setWindowTitle(QStringLiteral("Download From VQ-450"));
    // No control box: the window only goes away when the download is done with it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(false);

    Label1 = new QLabel(QStringLiteral("Please Wait"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont big = Label1->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    Label1->setFont(big);

    lblDownloading = new QLabel(QStringLiteral("Downloading Data"), this);
    lblDownloading->setObjectName(QStringLiteral("lblDownloading"));
    lblDecodeController = new QLabel(QStringLiteral("Decoding Controller Data"), this);
    lblDecodeController->setObjectName(QStringLiteral("lblDecodeController"));
    lblDecodeAP = new QLabel(QStringLiteral("Decoding Autopatch Data"), this);
    lblDecodeAP->setObjectName(QStringLiteral("lblDecodeAP"));
    for (QLabel* l : {lblDownloading, lblDecodeController, lblDecodeAP}) l->setAlignment(Qt::AlignCenter);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);

    Cancel = new QPushButton(QStringLiteral("&Escape"), this);
    Cancel->setObjectName(QStringLiteral("Cancel"));
    // Keeps Enter from pressing the button and cancelling by accident.
    Cancel->setAutoDefault(false);
    connect(Cancel, &QPushButton::clicked, this, [] { M.DownloadCancel = true; });

    // The three status labels share one place.
    auto* status = new QWidget(this);
    auto* grid = new QGridLayout(status);
    grid->setContentsMargins(0, 0, 0, 0);
    // All three lie in cell 0,0, so showStep() has to leave no more than one visible.
    for (QLabel* l : {lblDownloading, lblDecodeController, lblDecodeAP}) grid->addWidget(l, 0, 0);

    auto* box = new QVBoxLayout(this);
    box->addWidget(Label1);
    box->addWidget(status);
    box->addWidget(ProgressBar1);
    box->addWidget(Cancel, 0, Qt::AlignHCenter);
    setMinimumWidth(360);
}

// QDialog::reject() would hide the window while the transfer went on; the click only raises the
// cancel flag.
void ProgressBar::reject() { Cancel->click(); }

// hide() and delete do not pass through here, so the download can still remove the window.
void ProgressBar::closeEvent(QCloseEvent* e) { e->ignore(); }

// Null when the parent has already deleted the dialog, and deleting null does nothing.
ProgressBarWindow::~ProgressBarWindow() { delete w_.data(); }

void ProgressBarWindow::showStep(const QString& caption, Label label, bool barVisible, int barMaximum) {
    if (!w_) w_ = new ProgressBar(parent_);
    w_->setWindowTitle(caption);
    w_->lblDownloading->setVisible(label == Label::Downloading);
    w_->lblDecodeController->setVisible(label == Label::DecodeController);
    w_->lblDecodeAP->setVisible(label == Label::DecodeAP);
    w_->ProgressBar1->setVisible(barVisible);
    if (barVisible) {
        // The bar is reused between steps, so range and value start afresh for each.
        w_->ProgressBar1->setRange(0, barMaximum);
        w_->ProgressBar1->setValue(0);
    }
    w_->show();
    w_->raise();
}

void ProgressBarWindow::setBarValue(int value) {
    if (w_) w_->ProgressBar1->setValue(value);
}

void ProgressBarWindow::hideWindow() {
    if (w_) w_->hide();
}

// The QPointer turns null with the deletion, so the next showStep() builds a new dialog.
void ProgressBarWindow::unloadWindow() { delete w_.data(); }

ProgressBarWindow& InstallDownloadProgressWindow(QWidget* parent) {
    // Never destroyed: its window belongs to the parent, which goes first.
    static ProgressBarWindow* installed = nullptr;
    if (!installed) {
        installed = new ProgressBarWindow(parent);
        setDownloadProgress(installed);
    }
    return *installed;
}

} // namespace tlx
