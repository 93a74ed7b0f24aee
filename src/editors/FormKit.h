#pragma once
// Small builders for the feature windows' forms: labelled rows, named boxes and lists, and the
// Apply / Cancel Changes column the windows share.
#include <QColor>
#include <QString>

class QBoxLayout;
class QComboBox;
class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace tlx::editors {

// A one-line box of the usual width that never narrows below what shows `keys` keys whole (the
// widest of the digits and the DTMF keys); texts of other kinds widen it with showsWhole.
QLineEdit* newBox(QWidget* parent, const QString& name, int keys = 8);
// Keeps a box at least as wide as showing `text`, a longest value it holds, whole takes.
void showsWhole(QLineEdit* box, const QString& text);
// n of the widest keys in a widget's font, separated by `gap`: the widest text of n keys.
QString widestKeys(const QWidget* w, int n, const QString& gap = QString());
// n of the widest digits in a widget's font.
QString widestDigits(const QWidget* w, int n);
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
// Lays a feature window out: its form on the left, which scrolls inside the window when the window
// is smaller than the form, and beside it the column holding Apply and Cancel Changes, which stays
// in view at any size. The form's widgets move into the scrolled part.
void layOutWindow(QWidget* window, QLayout* form, QLayout* applyColumn);

} // namespace tlx::editors
