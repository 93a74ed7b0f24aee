#pragma once
// The access-code window: the controller's current unlock codes, lock code and terminator, and
// boxes for new ones that are sent now, stored for the next complete upload, or recorded.
#include "link/AccessCodes.h"
#include <QDialog>
#include <QPointer>
#include <array>

class QLineEdit;
class QPushButton;

namespace tlx {

class frmUnlock : public QDialog {
    Q_OBJECT
public:
    explicit frmUnlock(QWidget* parent = nullptr);
    ~frmUnlock() override;

    QLineEdit* entryBox(CodeBox box) const { return entry_[size_t(box)]; }
    QLineEdit* currentBox(CodeBox box) const { return current_[size_t(box)]; }
    const AccessCodeEditor& codes() const { return codes_; }

    void cmdSend_Click();
    void cmdSave_Click();
    void cmdRecord_Click();
    void cmdCancel_Click();
    void cmdClose_Click();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ShowWorkingCopy();
    void paint(CodeBox box);
    void focusBox(CodeBox box);
    std::optional<CodeBox> boxOf(const QObject* w) const;
    // The check of the box being left, which every button but Cancel runs first.
    bool checkBoxBeingLeft();
    void onFocusChanged(QWidget* old, QWidget* now);
    void finish(const AccessCodeEditor::Result& r);
    void setBusy(bool on);

    AccessCodeEditor codes_;
    std::array<QLineEdit*, 5> current_{}, entry_{};
    QPushButton *cmdSend_ = nullptr, *cmdSave_ = nullptr, *cmdRecord_ = nullptr, *cmdCancel_ = nullptr,
                *cmdClose_ = nullptr;
    QMetaObject::Connection focusConnection_;
    QPointer<QLineEdit> outstanding_;      // the box whose check is still owed
    QPointer<QWidget> refusedTarget_;      // a button whose press moved the focus off a refused box
    bool showing_ = false, checking_ = false, busy_ = false;
};

} // namespace tlx
