#pragma once
// The main window's tab strip: one tab per feature window, wrapped onto as many rows as the
// window's width needs, so every caption shows whole and no tab hides behind scroll arrows. It
// offers the few calls of a tab bar that the main window and its tests use.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class QStyleOptionTab;

namespace tlx {

class TabStrip : public QWidget {
    Q_OBJECT
public:
    explicit TabStrip(QWidget* parent = nullptr);

    int addTab(const QString& text);
    int count() const { return int(texts_.size()); }
    QString tabText(int index) const { return texts_.value(index); }
    int currentIndex() const { return current_; }
    // Makes the tab current; currentChanged follows when it was not.
    void setCurrentIndex(int index);
    // Where the tab is drawn, in the strip's coordinates (empty for an index out of range).
    QRect tabRect(int index) const;
    int tabAt(const QPoint& pos) const;
    int rowCount() const;

    QSize sizeHint() const override;         // every tab on one row
    QSize minimumSizeHint() const override;  // the widest tab, on one row
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QSize tabSize(int index) const;
    // Tab rectangles for a width: rows filled in order, evenly, as few rows as the width allows.
    std::vector<QRect> layoutFor(int width) const;
    void relayout();
    void initOption(QStyleOptionTab* option, int index) const;

    QStringList texts_;
    std::vector<QRect> rects_;
    int current_ = -1;
    int hover_ = -1;
};

} // namespace tlx
