#pragma once
// The download's progress window: modeless, no close box; its "&Escape" button (and the Esc key)
// asks the running transfer to stop.
#include "download/Download.h"
#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tlx {

class ProgressBar : public QDialog {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* lblDownloading;
    QLabel* lblDecodeController;
    QLabel* lblDecodeAP;
    QProgressBar* ProgressBar1;
    QPushButton* Cancel;

protected:
    void reject() override;                  // Esc: the same as the button, never a close
    void closeEvent(QCloseEvent* e) override;  // no closing from outside the download
};

// The DownloadProgress the core drives, backed by one ProgressBar window that is created when a
// step shows it and destroyed when the memory download unloads it.
class ProgressBarWindow : public DownloadProgress {
public:
    explicit ProgressBarWindow(QWidget* parent = nullptr) : parent_(parent) {}
    ~ProgressBarWindow() override;
    void showStep(const QString& caption, Label label, bool barVisible, int barMaximum) override;
    void setBarValue(int value) override;
    void hideWindow() override;
    void unloadWindow() override;
    ProgressBar* window() const { return w_; }

private:
    QPointer<QWidget> parent_;  // a window made after the parent has gone stands on its own
    QPointer<ProgressBar> w_;
};

// Installs a ProgressBarWindow for the core, its window a child of parent (the first call counts).
ProgressBarWindow& InstallDownloadProgressWindow(QWidget* parent);

} // namespace tlx
