#include "link/ui/TTPad.h"
#include "link/Link.h"
#include "link/ui/LinkWindows.h"
#include "model/Model.h"
#include "model/Platform.h"
#include "shell/ShellHooks.h"
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tlx {

namespace {

struct PadKey {
    const char* caption;
    int index;  // the key's code
};

constexpr PadKey kPad[4][4] = {
    {{"1", 1}, {"2", 2}, {"3", 3}, {"A", 13}},
    {{"4", 4}, {"5", 5}, {"6", 6}, {"B", 14}},
    {{"7", 7}, {"8", 8}, {"9", 9}, {"C", 15}},
    {{"*", 11}, {"0", 0}, {"#", 12}, {"D", 16}},
};

// The pad's own icon: a small keypad.
QIcon padIcon() {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(60, 60, 60));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(2, 1, 28, 30), 4, 4);
    p.setBrush(QColor(230, 230, 230));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) p.drawRect(QRectF(6 + c * 8, 5 + r * 6.5, 5, 4));
    return QIcon(pm);
}

} // namespace

TTPad::TTPad(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("TTPad"));
    setWindowTitle(QStringLiteral("DTMF Dialer"));
    setWindowIcon(padIcon());
    setFixedSize(kWidthTwips / 15, kHeightTwips / 15);

    auto* layout = new QVBoxLayout(this);
    txtNum_ = new QLineEdit(this);
    txtNum_->setObjectName(QStringLiteral("txtNum"));
    txtNum_->setAlignment(Qt::AlignRight);
    txtNum_->setReadOnly(true);  // keys reach it through the pad only
    layout->addWidget(txtNum_);

    auto* grid = new QGridLayout;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            const PadKey& k = kPad[r][c];
            auto* b = new QPushButton(QString::fromLatin1(k.caption), this);
            b->setObjectName(QStringLiteral("cmdNum%1").arg(k.index));
            b->setAutoDefault(false);
            b->setMinimumHeight(36);
            connect(b, &QPushButton::clicked, this, [this, i = k.index] { cmdNum_Click(i); });
            grid->addWidget(b, r, c);
            cmdNum_[size_t(k.index)] = b;
        }
    }
    layout->addLayout(grid);

    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* tx = button("TxSet", QStringLiteral("Tx"));
    QPushButton* rx = button("RxSet", QStringLiteral("Rx"));
    QPushButton* clear = button("Clear", QStringLiteral("&Clear"));
    QPushButton* exit = button("Exit", QStringLiteral("C&lose"));
    auto* line = new QHBoxLayout;
    line->addWidget(tx);
    line->addWidget(rx);
    layout->addLayout(line);
    auto* line2 = new QHBoxLayout;
    line2->addWidget(clear);
    line2->addWidget(exit);
    layout->addLayout(line2);

    connect(tx, &QPushButton::clicked, this, [] {
        Sleep(M.TxTemp);
        KeyTransmitter(-1);
    });
    connect(rx, &QPushButton::clicked, this, [] { KeyTransmitter(0); });
    connect(clear, &QPushButton::clicked, txtNum_, &QLineEdit::clear);
    // The transmitter keeps its state when the pad closes.
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);

    // The pad sees every key typed before the control that has the focus.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

QPushButton* TTPad::keyButton(int index) const {
    return index >= 0 && index < int(cmdNum_.size()) ? cmdNum_[size_t(index)] : nullptr;
}

void TTPad::cmdNum_Click(int index) {
    const QPushButton* b = keyButton(index);
    press(QString::number(index), b ? b->text() : QString());
}

void TTPad::press(const QString& key, const QString& shown) {
    waiting_.emplace_back(key, shown);
    if (pressing_) return;
    pressing_ = true;
    ClearSoundFailure();  // one box for a burst of keys the output cannot play
    while (!waiting_.empty()) {
        const auto [play, text] = waiting_.front();
        waiting_.pop_front();
        PlayDTMFDigit(play);
        txtNum_->setText(txtNum_->text() + text);
    }
    pressing_ = false;
}

bool TTPad::eventFilter(QObject* o, QEvent* e) {
    // A key not used by its control travels on to the pad itself: look at it once, where it began.
    QWidget* first = QApplication::focusWidget();
    if (!first || (first != this && !isAncestorOf(first))) first = this;
    if (e->type() == QEvent::KeyPress && o == first) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString typed = k->text();
        if (typed.size() == 1 && typed[0].isPrint() && !typed[0].isSpace()) {
            press(typed, typed);  // anything but a key, lower-case letters included, plays nothing
        }
    }
    return QDialog::eventFilter(o, e);  // the key goes on to the control that has the focus
}

void ShowDtmfPad(QWidget* parent) {
    // Every key plays at once and the transmitter stays as the pad leaves it: the whole time the
    // pad is open is one link operation.
    LinkBusy busy;
    TTPad w(parent);
    w.exec();
}

} // namespace tlx
