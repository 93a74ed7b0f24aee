#pragma once
#include "editors/EditWindow.h"

class QListWidget;
class QTabWidget;

namespace tlx::editors {

// The 90 macros: long macros 1-40, short macros 41-90, their codes and port restrictions.
class Macros : public EditWindow {
    Q_OBJECT
public:
    explicit Macros(QWidget* parent = nullptr);
    QListWidget* functionList() const { return functions_; }
    QLineEdit* functionCounter() const { return counter_; }
    // Inserts the function selected in the list into the macro box being edited.
    void insertSelectedFunction();
    // Erases every macro and port restriction in the controller, then in the model (one link
    // operation: nothing else may start until it ends).
    void EraseAllMacros();

protected:
    int recheckIndex(int kind) const override;
    void reveal(const Field& f, int index) override;
    bool validate(const Field& f, int index) override;
    void gotFocus(Binding& b) override;

private:
    void eraseAll();
    bool eraseSerial();
    bool eraseByRadio();

    QTabWidget* tabs_ = nullptr;
    QListWidget* functions_ = nullptr;
    QLineEdit* counter_ = nullptr;
    QComboBox* macroNum_ = nullptr;
    QComboBox* portToAllow_ = nullptr;
    const Field* macro_ = nullptr;
    const Field* code_ = nullptr;
    const Field* shortMacro_ = nullptr;
    const Field* shortCode_ = nullptr;
    int changedIndex_[5] = {0, 1, 1, 1, 1};  // by kind: the box changed last
    bool insertLong_ = true;
    int insertIndex_ = 1;
    int shownMacro_ = 1;
};

} // namespace tlx::editors
