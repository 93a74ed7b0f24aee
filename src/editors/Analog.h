#pragma once
#include "editors/EditWindow.h"

class QTabWidget;

namespace tlx::editors {

// The eight analog channels, the reference voltage and the ten meter alarms.
class Analog : public EditWindow {
    Q_OBJECT
public:
    explicit Analog(QWidget* parent = nullptr);
    QTabWidget* pages() const { return tabs_; }
    int shownMeterAlarm() const { return shownAlarm_; }

protected:
    int recheckIndex(int kind) const override;
    void reveal(const Field& f, int index) override;
    void afterCommit() override;

private:
    QTabWidget* tabs_;
    QComboBox* alarmSelector_;
    int shownAlarm_ = 1;
    int lastEditedChannel_ = 1;
    std::vector<QWidget*> alarmControls_;
};

} // namespace tlx::editors
