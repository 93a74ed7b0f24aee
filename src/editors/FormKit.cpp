#include "editors/FormKit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tlx::editors {

QLineEdit* newBox(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaximumWidth(90);
    return e;
}

namespace {

class WrappingBox : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) { e->ignore(); return; }
        QPlainTextEdit::keyPressEvent(e);
    }
    void insertFromMimeData(const QMimeData* source) override {
        QString text = source->text();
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
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
}

void setTextColour(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole r : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            p.setColor(g, r, colour);
    w->setPalette(p);
}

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

} // namespace tlx::editors
