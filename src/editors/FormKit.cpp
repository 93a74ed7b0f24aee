/*
 * Builds the parts from which feature windows assemble their forms, and the frame that holds them.
 * Box widths are measured from the widget's font and style, so a box is sized for the font it has
 * at the time of the call. The builders give their controls object names, by which a window can
 * find them later. layOutWindow comes last: it takes a finished form and the Apply column and
 * installs the window's own layout.
 */
#include "editors/FormKit.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

namespace tlx::editors {

namespace {

constexpr int kUsualBoxWidth = 90;
const QString kKeys = QStringLiteral("0123456789*#ABCD");
const QString kDigits = QStringLiteral("0123456789");

// Starts from the first character, so the alphabet must not be empty; of equally wide characters
// the earliest wins.
QChar widest(const QFontMetrics& fm, const QString& alphabet) {
    QChar best = alphabet.front();
    for (QChar c : alphabet)
        if (fm.horizontalAdvance(c) > fm.horizontalAdvance(best)) best = c;
    return best;
}

// The outer width at which a box shows the text whole: the text, the cursor after it, the two
// pixels a line edit keeps clear at each side of its text, the text and contents margins, and the
// style's frame.
int widthShowing(const QLineEdit* box, const QString& text) {
    // The rectangle's width is arbitrary, as only the loss counts: if the style leaves 996 of the
    // 1000 pixels for the contents, the frame takes 4.
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.rect = QRect(0, 0, 1000, 100);
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    opt.state |= QStyle::State_Sunken;
    const int frame = opt.rect.width() - box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box).width();
    const QMargins margins = box->textMargins(), contents = box->contentsMargins();
    return box->fontMetrics().horizontalAdvance(text) + 1 + 2 * 2 + margins.left() + margins.right() + contents.left() +
           contents.right() + frame;
}

} // namespace

// With n = 3, a gap of one blank and D as the widest key, this gives "D D D".
QString widestKeys(const QWidget* w, int n, const QString& gap) {
    return QStringList(n, QString(widest(w->fontMetrics(), kKeys))).join(gap);
}

QString widestDigits(const QWidget* w, int n) { return QString(n, widest(w->fontMetrics(), kDigits)); }

// Limits are only ever raised, so after several calls the longest text decides. The maximum has to
// follow the minimum: a box capped at 90 that needs 104 gets 104 for both and so a fixed width.
void showsWhole(QLineEdit* box, const QString& text) {
    const int need = widthShowing(box, text);
    if (box->minimumWidth() < need) box->setMinimumWidth(need);
    if (box->maximumWidth() < need) box->setMaximumWidth(need);
}

QLineEdit* newBox(QWidget* parent, const QString& name, int keys) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaximumWidth(kUsualBoxWidth);
    showsWhole(e, widestKeys(e, keys));
    return e;
}

namespace {

// Asks for room for the whole form: a plain scroll area caps its wish at a few dozen lines, which
// would leave a first start's frame narrower than its pages.
class FormScroller : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    // With no widget set the inner size is the invalid QSize(), -1 by -1.
    QSize sizeHint() const override {
        const int frame = 2 * frameWidth();
        return (widget() ? widget()->sizeHint() : QSize()) + QSize(frame, frame);
    }
};

// Keeps typed and pasted text in one paragraph; text set by the program does not pass through
// these two handlers.
class WrappingBox : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // Ignoring the event, rather than just dropping it, lets the key travel on to the parent
        // widget.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) { e->ignore(); return; }
        QPlainTextEdit::keyPressEvent(e);
    }
    void insertFromMimeData(const QMimeData* source) override {
        QString text = source->text();
        // The pair "\r\n" goes first so that a Windows line break becomes one blank; replaced
        // singly it would leave two.
        text.replace("\r\n", " ").replace('\n', ' ').replace('\r', ' ').replace('\t', ' ');
        insertPlainText(text);
    }
};

} // namespace

QPlainTextEdit* newWrappingBox(QWidget* parent, const QString& name, int lines) {
    auto* e = new WrappingBox(parent);
    e->setObjectName(name);
    e->setTabChangesFocus(true);
    e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    e->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const int line = QFontMetrics(e->font()).lineSpacing();
    // With a line spacing of 16 and a frame of 1, three lines give 48 + 2 + 8 = 58 pixels; longer
    // text scrolls.
    e->setFixedHeight(line * lines + 2 * e->frameWidth() + 8);
    return e;
}

QComboBox* newList(QWidget* parent, const QString& name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(false);
    return c;
}

QLabel* newLabel(QWidget* parent, const QString& text) { return new QLabel(text, parent); }

void setBackground(QWidget* w, const QColor& colour) {
    // A child widget does not paint its own Window colour unless this is on.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
}

void setTextColour(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    // Inactive is set along with Active so that the colour stays when the window loses the focus.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole r : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            p.setColor(g, r, colour);
    w->setPalette(p);
}

// The labels are made without a parent and get one from the widget the grid belongs to. An empty
// label or unit leaves its column free, so rows stay aligned.
void addRow(QGridLayout* grid, int row, const QString& label, QWidget* w, const QString& unit) {
    if (!label.isEmpty()) grid->addWidget(new QLabel(label), row, 0);
    grid->addWidget(w, row, 1);
    if (!unit.isEmpty()) grid->addWidget(new QLabel(unit), row, 2);
}

QBoxLayout* applyCancelColumn(QWidget* parent, const QString& note, const QString& cancelCaption,
                              const ApplyCancelLook& look) {
    auto* col = new QVBoxLayout;
    auto* apply = new QPushButton("&Apply", parent);
    apply->setObjectName("Apply");
    auto* cancel = new QPushButton(cancelCaption, parent);
    cancel->setObjectName("CancelChanges");
    // Makes a new label per call, because one widget cannot stand in two places of a layout.
    auto noteLabel = [&] {
        auto* l = new QLabel(note, parent);
        if (look.noteColour.isValid()) setTextColour(l, look.noteColour);
        return l;
    };
    if (look.boldCaptions) {
        for (QPushButton* b : {apply, cancel}) {
            QFont f = b->font();
            f.setBold(true);
            b->setFont(f);
        }
    }
    col->addWidget(apply);
    col->addWidget(noteLabel());
    col->addSpacing(12);
    col->addWidget(cancel);
    col->addWidget(noteLabel());
    col->addStretch(1);
    return col;
}

// The window must not have a layout yet. The layout goes into the body before the body goes into
// the scroller, and all spare width goes to the form, since only the scroller has a stretch.
void layOutWindow(QWidget* window, QLayout* form, QLayout* applyColumn) {
    auto* scroller = new FormScroller(window);
    scroller->setObjectName("FormScroller");
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setFocusPolicy(Qt::NoFocus);  // no stop of its own between the fields and the column
    // Made in the window, the form's part keeps the controls' tab order as the window made them:
    // the form's fields first, then the column.
    auto* body = new QWidget(window);
    body->setObjectName("Form");
    form->setContentsMargins(0, 0, 0, 0);  // the window's layout keeps the margins
    body->setLayout(form);
    scroller->setWidget(body);
    auto* outer = new QHBoxLayout(window);
    outer->addWidget(scroller, 1);
    outer->addLayout(applyColumn);
}

} // namespace tlx::editors
