#pragma once
// The upload window "Send To VQ450" and the Upload command that shows it.
#include "upload/UploadLink.h"
#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tlx {

class LinkBusy;

// The Upload command (menu "Upload to VQ450", toolbar button 7): refuses without a loaded DAT
// file, runs the caller's unapplied-changes guard (0 = go on), asks about a firmware version that
// does not belong to this program, then shows the upload window modally.
void RunUploadCommand(QWidget* parent, const std::function<int()>& checkUnapplied = {});
// Makes the main window's "Upload to VQ450" and toolbar button 7 run the Upload command, with the
// main window's guard.
void RegisterUploadCommand();

class UpdateWindow : public QDialog {
    Q_OBJECT
public:
    explicit UpdateWindow(QWidget* parent = nullptr, UploadLink& link = ProgramLink());
    ~UpdateWindow() override;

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
    void showEvent(QShowEvent* e) override;

private:
    void fStepProgress();
    void setRunning(bool on);
    void restoreGeometry();
    void saveGeometry();
    void resetAndCountDown();
    void showProgress(bool on);

    UploadLink& link_;
    bool running_ = false;
    std::unique_ptr<LinkBusy> busy_;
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
