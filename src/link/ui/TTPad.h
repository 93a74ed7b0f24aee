#pragma once
// The DTMF pad: sixteen keys that play on the sound card, and Tx/Rx to key the transmitter by hand.
#include <QDialog>
#include <QString>
#include <array>
#include <deque>
#include <utility>

class QLineEdit;
class QPushButton;

namespace tlx {

class TTPad : public QDialog {
    Q_OBJECT
public:
    explicit TTPad(QWidget* parent = nullptr);

    QLineEdit* display() const { return txtNum_; }
    // The key button of a key code: 0..9, 11 "*", 12 "#", 13..16 "A".."D".
    QPushButton* keyButton(int index) const;

    void cmdNum_Click(int index);

    static constexpr int kWidthTwips = 3120, kHeightTwips = 4932;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Plays a key and then shows it. A key's tone lets window events run, so keys typed meanwhile
    // wait here and are handled in the order typed, each after the one before has played.
    void press(const QString& key, const QString& shown);

    QLineEdit* txtNum_ = nullptr;
    std::deque<std::pair<QString, QString>> waiting_;  // key to play, text to show
    bool pressing_ = false;
    std::array<QPushButton*, 17> cmdNum_{};
};

} // namespace tlx
