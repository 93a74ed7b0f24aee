#pragma once
// Small builders for the feature windows' forms: labelled rows, named boxes and lists, and the
// Apply / Cancel Changes column the windows share.
#include <QColor>
#include <QString>

class QBoxLayout;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace tlx::editors {

QLineEdit* newBox(QWidget* parent, const QString& name);
// A box of several lines for long word lists: the text wraps, but it stays one line of words
// (Enter types nothing, pasted line breaks become blanks, Tab moves the focus).
QPlainTextEdit* newWrappingBox(QWidget* parent, const QString& name, int lines = 3);
QComboBox* newList(QWidget* parent, const QString& name);
QLabel* newLabel(QWidget* parent, const QString& text);
// Paints the widget's background in its window's designed colour.
void setBackground(QWidget* w, const QColor& colour);
// The text colour of a widget and of the children that inherit its palette, while enabled. The
// disabled colours stay the style's, so a disabled control still looks disabled.
void setTextColour(QWidget* w, const QColor& colour);
// label | widget | unit in one grid row.
void addRow(QGridLayout* grid, int row, const QString& label, QWidget* w, const QString& unit = QString());
// How a window draws its Apply / Cancel Changes column.
struct ApplyCancelLook {
    bool boldCaptions = false;
    QColor noteColour{};  // invalid: the window's own text colour
};
// The buttons `Apply` ("&Apply") and `CancelChanges` with a note under each.
QBoxLayout* applyCancelColumn(QWidget* parent, const QString& note, const QString& cancelCaption,
                              const ApplyCancelLook& look = {});

} // namespace tlx::editors
