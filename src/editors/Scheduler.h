#pragma once
#include "editors/EditWindow.h"

class QLabel;

namespace tlx::editors {

// The scheduler's twenty setpoints and the real-time clock's options, with Set Clock.
class Scheduler : public EditWindow {
    Q_OBJECT
public:
    explicit Scheduler(QWidget* parent = nullptr);
    int shownSetpoint() const { return shown_; }
    // Sets the controller's clock and calendar to this computer's date and time at once.
    void SetClock();

protected:
    bool validate(const Field& f, int index) override;
    void beforeCommit() override;

private:
    void setClock();
    void showSetpoint();
    QComboBox* selector_ = nullptr;
    QComboBox* weekSet_ = nullptr;
    QLabel* weekLabel_ = nullptr;
    QCheckBox* hoursSelect_ = nullptr;
    std::vector<QWidget*> setpointControls_;
    const Field* correction_ = nullptr;
    int shown_ = 1;
};

} // namespace tlx::editors
