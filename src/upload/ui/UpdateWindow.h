#pragma once
// The upload window "Send To VQ450" and the Upload command that shows it.
#include "upload/UploadLink.h"
#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tlx {

// The Upload command (menu "Upload to VQ450", toolbar button 7): refuses without a loaded DAT
// file, runs the caller's unapplied-changes guard (0 = go on), asks about a firmware version that
// does not belong to this program, then shows the upload window modally.
void RunUploadCommand(QWidget* parent, const std::function<int()>& checkUnapplied = {});

class UpdateWindow : public QDialog {
    Q_OBJECT
public:
    explicit UpdateWindow(QWidget* parent = nullptr, UploadLink& link = ProgramLink());

    bool running() const { return running_; }
    int totalSteps() const { return TotalSteps; }
    int percentDone() const { return PercentDone; }

public slots:
    void Complete_Click();
    void Update_Click();
    void Interrupt_Click();
    void Close_Click();

protected:
    void reject() override;               // Escape: the window has no cancel
    void closeEvent(QCloseEvent* e) override;

private:
    void fStepProgress();
    void setRunning(bool on);
    void restoreGeometry();
    void saveGeometry();
    void resetAndCountDown();
    void showProgress(bool on);

    UploadLink& link_;
    bool running_ = false;
    int TotalSteps = 0;
    int PercentDone = 0;
    QString step_;  // where a run-time error happened, for the error box

    QPushButton* update_;
    QPushButton* complete_;
    QPushButton* interrupt_;
    QPushButton* close_;
    QLabel* progressLabel_;
    QLabel* percentProgress_;
    QProgressBar* progressBar_;
    QLabel* lblReset1_;
    QLabel* lblReset2_;
};

} // namespace tlx
