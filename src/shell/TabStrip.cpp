/*
 * Shows a row of captions as tabs wrapped over as many rows as the width needs. Captions are
 * measured through the widget style, wrapped into rectangles for a given width, and kept in rects_
 * with the current tab's row moved to the bottom; painting, hit testing and row counting all read
 * that stored layout. Mouse presses and arrow keys both end in setCurrentIndex, which rebuilds the
 * layout before it emits currentChanged. The height reported to the parent layout comes from the
 * same wrapping, so a change to tab sizes must be followed by relayout and updateGeometry.
 */
#include "shell/TabStrip.h"
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <algorithm>

namespace tlx {

TabStrip::TabStrip(QWidget* parent) : QWidget(parent) {
    // Focus comes by the Tab key only: clicking a tab leaves the keyboard focus where it was.
    setFocusPolicy(Qt::TabFocus);
    // Without tracking, move events arrive only while a button is held, and hover_ would not
    // follow the pointer.
    setMouseTracking(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The first tab becomes current by itself, and currentChanged(0) is emitted before addTab returns
// its index.
int TabStrip::addTab(const QString& text) {
    texts_ << text;
    relayout();
    updateGeometry();
    if (current_ < 0) {
        current_ = 0;
        emit currentChanged(0);
    }
    return count() - 1;
}

void TabStrip::setCurrentIndex(int index) {
    // Out-of-range indexes are dropped here, so callers may pass current_ - 1 or current_ + 1
    // unchecked.
    if (index < 0 || index >= count() || index == current_) return;
    current_ = index;
    relayout();
    emit currentChanged(index);
}

QRect TabStrip::tabRect(int index) const {
    return index >= 0 && index < int(rects_.size()) ? rects_[index] : QRect();
}

int TabStrip::tabAt(const QPoint& pos) const {
    for (int i = 0; i < int(rects_.size()); ++i)
        if (rects_[i].contains(pos)) return i;
    return -1;
}

// Counts changes of top along the tabs. This holds after relayout swaps rows too, because a row's
// tabs stay adjacent by index: tops 25, 25, 0, 0 give 2.
int TabStrip::rowCount() const {
    int rows = 0, lastTop = -1;
    for (const QRect& r : rects_)
        if (r.top() != lastTop) { ++rows; lastTop = r.top(); }
    return rows;
}

void TabStrip::initOption(QStyleOptionTab* option, int index) const {
    option->initFrom(this);
    // initFrom copies the state of the whole strip; focus and hover are cleared here and set again
    // below only for the tab they belong to.
    option->state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    option->shape = QTabBar::RoundedNorth;
    option->text = texts_.value(index);
    option->rect = tabRect(index);
    option->documentMode = false;
    if (index == current_) {
        option->state |= QStyle::State_Selected;
        if (hasFocus()) option->state |= QStyle::State_HasFocus;
    }
    if (index == hover_ && isEnabled()) option->state |= QStyle::State_MouseOver;
    // Neighbours within the row, as a single-row bar tells the style.
    const QRect r = option->rect;
    auto sameRow = [&](int i) { return i >= 0 && i < count() && tabRect(i).top() == r.top(); };
    const bool first = !sameRow(index - 1), last = !sameRow(index + 1);
    option->position = first && last ? QStyleOptionTab::OnlyOneTab
                       : first      ? QStyleOptionTab::Beginning
                       : last       ? QStyleOptionTab::End
                                    : QStyleOptionTab::Middle;
    option->selectedPosition = sameRow(index - 1) && current_ == index - 1 ? QStyleOptionTab::PreviousIsSelected
                               : sameRow(index + 1) && current_ == index + 1 ? QStyleOptionTab::NextIsSelected
                                                                            : QStyleOptionTab::NotAdjacent;
}

QSize TabStrip::tabSize(int index) const {
    QStyleOptionTab opt;
    initOption(&opt, index);
    const int hframe = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &opt, this);
    const int vframe = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &opt, this);
    const QFontMetrics fm = fontMetrics();
    // TextShowMnemonic leaves the ampersand of a shortcut letter out of the measured width.
    const QSize content(fm.size(Qt::TextShowMnemonic, opt.text).width() + hframe, fm.height() + vframe);
    return style()->sizeFromContents(QStyle::CT_TabBarTab, &opt, content, this);
}

// Five tabs 50 wide in a width of 200 need two rows, which plain filling would make 200 and 50
// long. The search between 125 and 200 ends at 150, giving rows of 150 and 100.
std::vector<QRect> TabStrip::layoutFor(int width) const {
    std::vector<QSize> sizes;
    int widest = 0, total = 0, height = 0;
    for (int i = 0; i < count(); ++i) {
        sizes.push_back(tabSize(i));
        widest = std::max(widest, sizes.back().width());
        total += sizes.back().width();
        height = std::max(height, sizes.back().height());
    }
    // Rows needed when no row may be wider than limit.
    auto rowsWithin = [&](int limit) {
        int rows = 1, x = 0;
        for (const QSize& s : sizes) {
            // The x > 0 test keeps a tab wider than the limit from leaving an empty row before it.
            if (x > 0 && x + s.width() > limit) { ++rows; x = 0; }
            x += s.width();
        }
        return rows;
    };
    // A strip narrower than its widest tab is laid out as if it were that wide.
    const int room = std::max(width, widest);
    const int rows = rowsWithin(room);
    // The narrowest limit that still needs no more rows: the rows come out about equally long.
    int lo = std::max(widest, total / rows), hi = room;
    // A wider limit never needs more rows, which is what makes halving the interval valid.
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (rowsWithin(mid) <= rows) hi = mid; else lo = mid + 1;
    }
    std::vector<QRect> rects;
    int x = 0, y = 0;
    for (const QSize& s : sizes) {
        // This must wrap by the same rule as rowsWithin, or the rows would differ from those
        // counted.
        if (x > 0 && x + s.width() > lo) { x = 0; y += height; }
        // Every tab gets the tallest height, so equal tops identify a row and rows can swap
        // without overlapping.
        rects.emplace_back(x, y, s.width(), height);
        x += s.width();
    }
    return rects;
}

void TabStrip::relayout() {
    rects_ = layoutFor(width());
    // The row holding the current tab lies next to the pages (it swaps places with the last row),
    // so the current tab opens onto its page instead of standing over another row's captions.
    if (current_ >= 0 && current_ < int(rects_.size())) {
        const int chosen = rects_[current_].top(), last = rects_.back().top();
        if (chosen != last)
            for (QRect& r : rects_) {
                // With rows at 0, 25 and 50 and the current tab at 0, its row moves to 50, the
                // bottom row to 0, and the middle one stays. The else keeps a rectangle just moved
                // from being moved back.
                if (r.top() == chosen) r.moveTop(last);
                else if (r.top() == last) r.moveTop(chosen);
            }
    }
    update();
}

QSize TabStrip::sizeHint() const {
    int w = 0, h = 0;
    for (int i = 0; i < count(); ++i) {
        const QSize s = tabSize(i);
        w += s.width();
        h = std::max(h, s.height());
    }
    return {w, h};
}

QSize TabStrip::minimumSizeHint() const {
    int w = 0, h = 0;
    for (int i = 0; i < count(); ++i) {
        const QSize s = tabSize(i);
        w = std::max(w, s.width());
        h = std::max(h, s.height());
    }
    return {w, h};
}

int TabStrip::heightForWidth(int width) const {
    // Uses a fresh layout, not rects_, where the last tab may no longer be on the bottom row.
    // QRect::bottom() is inclusive, hence the + 1: three rows of 25 give 74 + 1 = 75.
    const std::vector<QRect> rects = layoutFor(width);
    return rects.empty() ? 0 : rects.back().bottom() + 1;
}

void TabStrip::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    if (current_ >= 0) {
        // The base line under the rows, open below the current tab when it is on the last row.
        QStyleOptionTabBarBase base;
        base.initFrom(this);
        base.shape = QTabBar::RoundedNorth;
        const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
        base.rect = QRect(0, height() - overlap, width(), overlap);
        base.selectedTabRect = tabRect(current_);
        base.tabBarRect = rect();
        p.drawPrimitive(QStyle::PE_FrameTabBarBase, base);
    }
    for (int i = 0; i < count(); ++i) {
        // The current tab is drawn after the others so that its edges lie over its neighbours.
        if (i == current_) continue;
        QStyleOptionTab opt;
        initOption(&opt, i);
        p.drawControl(QStyle::CE_TabBarTab, opt);
    }
    if (current_ >= 0) {
        QStyleOptionTab opt;
        initOption(&opt, current_);
        p.drawControl(QStyle::CE_TabBarTab, opt);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            // Copies just the part common to all style options, such as palette and state; the
            // rectangle is then narrowed to the caption.
            focus.QStyleOption::operator=(opt);
            focus.rect = style()->subElementRect(QStyle::SE_TabBarTabText, &opt, this);
            p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }
}

void TabStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const int i = tabAt(event->position().toPoint());
    if (i >= 0) setCurrentIndex(i);
}

void TabStrip::mouseMoveEvent(QMouseEvent* event) {
    const int i = tabAt(event->position().toPoint());
    if (i != hover_) {
        hover_ = i;
        update();
    }
}

void TabStrip::leaveEvent(QEvent*) {
    hover_ = -1;
    update();
}

// Arrows follow the order in which tabs were added, across rows, and stop at both ends. Other keys
// are ignored so that the parent can handle them.
void TabStrip::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left: setCurrentIndex(current_ - 1); break;
    case Qt::Key_Right: setCurrentIndex(current_ + 1); break;
    default: event->ignore(); return;
    }
}

void TabStrip::resizeEvent(QResizeEvent*) {
    relayout();
    // A new width can need another number of rows: the layout asks heightForWidth again.
    if (heightForWidth(width()) != height()) updateGeometry();
}

void TabStrip::changeEvent(QEvent* event) {
    // Both changes alter the measured tab sizes, so the stored rectangles and the size hints are
    // out of date.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        relayout();
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

} // namespace tlx
