#pragma once
#include "editors/EditWindow.h"

class QTabWidget;

namespace tlx::editors {

// The controller's timers: per port, and for the whole controller on the page "Global".
class Timers : public EditWindow {
    Q_OBJECT
public:
    explicit Timers(QWidget* parent = nullptr);
    QTabWidget* pages() const { return tabs_; }
    int currentPort() const { return currentPort_; }

protected:
    int recheckIndex(int kind) const override;
    void reveal(const Field& f, int index) override;

private:
    void tailMessageChosen(int port);

    QTabWidget* tabs_;
    int currentPort_ = 1;
    int auxChangedLast_ = 1;
    int generalChangedLast_ = 1;
    QComboBox* messageNumSet_[4] = {};
    QWidget* tailControls_[4][3] = {};
    QComboBox* inActivityMacroSet_[4] = {};
};

} // namespace tlx::editors
