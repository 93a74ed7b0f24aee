#pragma once
#include "editors/EditWindow.h"

class QGroupBox;

namespace tlx::editors {

// The five logic alarms and the remote base: radio type, Yaesu model, prefix and ten memories.
class Alarms_Remote : public EditWindow {
    Q_OBJECT
public:
    explicit Alarms_Remote(QWidget* parent = nullptr);
    int shownAlarm() const { return shownAlarm_; }
    int shownMemory() const { return shownMemory_; }

    void LoadWorkingCopy() override;
    void ShowWorkingCopy() override;

protected:
    int recheckIndex(int kind) const override;
    bool validate(const Field& f, int index) override;
    bool crossChecks() override;
    void afterCommit() override;

private:
    static constexpr int kMemories = 10;
    void showAlarm();
    void showMemory();

    // A memory's frequency digits and offset digit are edited apart; the loaded values are
    // what the frequency box and the offset group are coloured against.
    QString freq_[kMemories + 1], offset_[kMemories + 1];
    QString loadedFreq_[kMemories + 1], loadedOffset_[kMemories + 1];

    const Field* prefix_ = nullptr;
    const Field* freqField_ = nullptr;
    const Field* offsetField_ = nullptr;
    const Field* ctcssField_ = nullptr;
    QComboBox* radioType_ = nullptr;
    QComboBox* yaesuType_ = nullptr;
    QComboBox* alarmSelector_ = nullptr;
    QComboBox* memorySelector_ = nullptr;
    QLineEdit* prefixBox_ = nullptr;
    QLineEdit* freqBox_ = nullptr;
    std::vector<QWidget*> alarmControls_, memoryControls_;
    int shownAlarm_ = 1;
    int shownMemory_ = 1;
};

} // namespace tlx::editors
