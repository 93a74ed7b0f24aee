#pragma once
#include "editors/EditWindow.h"

#include <functional>

class QListWidget;

namespace tlx::editors {

// The special function codes and the autopatch options; opens the access-code window.
class SpecialCodes : public EditWindow {
    Q_OBJECT
public:
    explicit SpecialCodes(QWidget* parent = nullptr);
    void LoadWorkingCopy() override;
    void ShowWorkingCopy() override;
    void addTollRestriction();
    void deleteTollRestriction();
    // Opens the access-code window modally; installed by the application.
    static std::function<void(QWidget* parent)> openAccessCodes;

protected:
    bool crossChecks() override;
    void beforeCommit() override;
    void afterCommit() override;

private:
    void joinSubset();
    QComboBox* autoDialSlot_ = nullptr;
    QComboBox* subsetStart_ = nullptr;
    QLineEdit* tollBox_ = nullptr;
    QListWidget* tollList_ = nullptr;
    int slot_ = 1;
    bool touched_ = false;
    QString start_, end_, loadedStart_, loadedEnd_;
};

} // namespace tlx::editors
