#pragma once
#include "editors/EditWindow.h"

class QListWidget;
class QTabWidget;

namespace tlx::editors {

// The twenty DTMF memories and the controller's DTMF duration and delay.
class DTMF : public EditWindow {
    Q_OBJECT
public:
    explicit DTMF(QWidget* parent = nullptr);
    int activeMemory() const { return activeMemory_; }
    QListWidget* keyList() const { return list_; }
    QLineEdit* digitCounter() const { return counter_; }
    // Inserts the key selected in the list into the active memory (the list's double-click).
    void insertSelectedKey();

protected:
    int recheckIndex(int kind) const override;
    bool validate(const Field& f, int index) override;
    void gotFocus(Binding& b) override;

private:
    bool checkMemory(int i);
    bool checkParameter(const Field& f);

    QTabWidget* tabs_;
    QListWidget* list_;
    QLineEdit* counter_;
    const Field* memory_ = nullptr;
    int activeMemory_ = 1;
    QString warned_[21];  // the value the current-terminator warning was last shown for
};

} // namespace tlx::editors
