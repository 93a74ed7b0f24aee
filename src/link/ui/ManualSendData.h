#pragma once
// The manual command window: one command typed as DTMF keys, sent over the current link.
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace tlx {

class ManualSendData : public QDialog {
    Q_OBJECT
public:
    explicit ManualSendData(QWidget* parent = nullptr);

    QLineEdit* textBox() const { return box_; }
    // What is sent: a copy of the text box's text, renewed on every change.
    const QString& manualText() const { return ManualText; }

    void fSendManual();
    void done(int result) override;

    static constexpr int kDesignedWidthTwips = 4860, kDesignedHeightTwips = 2052;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void loadGeometry();
    void saveGeometry();

    QLineEdit* box_ = nullptr;
    QPushButton *cmdSend_ = nullptr, *close_ = nullptr;
    QString ManualText;
    bool sending_ = false, closeAfterSend_ = false, closed_ = false, placed_ = false;
    int storedTop_ = -1, storedLeft_ = -1;  // pixels; -1 when the key gave nothing usable
    bool hasTop_ = false, hasLeft_ = false;
};

} // namespace tlx
