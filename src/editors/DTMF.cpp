/*
 * Edits twenty key strings and two timing values, with a list from which keys can be inserted. The
 * memory box that last had the focus stays the active one while the user works in the list, so
 * inserted keys know where to go. An unused memory holds a placeholder text, which is cleared when
 * its box is entered and put back when the box is left empty. Leaving a box or applying runs this
 * window's own checks, which replace the base class's and compare the strings with the terminator
 * keys in the model.
 */
#include "editors/DTMF.h"

#include "editors/FormKit.h"
#include "model/Platform.h"
#include "tables/Checks.h"
#include "tables/ListFill.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tlx::editors {

namespace {
// This text is the stored value of an unused memory, not just something shown in its place.
const char* const kNone = "NONE STORED";
const int kMemories = 20;
} // namespace

DTMF::DTMF(QWidget* parent) : EditWindow(&Model::DTMFUnapplied, parent) {
    setObjectName("DTMF");
    setBackground(this, QColor(192, 192, 192));

    memory_ = &addField({"DTMFSet", TLX_REF(DTMF), TLX_REF(DTMFChanged), kMemories, 1,
        [](const QString& v, const Model&, int) { return int(CheckDTMFString(v)); }, QString(kNone),
        Fixed("Invalid DTMF String or DTMF String contains more characters than 10"),
        [this](int) { return "DTMF Memory " + QString::number(activeMemory_); }, Upper});
    // A count of 0 makes this a single value kept at index 0; the same holds for the delay.
    const Field& duration = addField({"DTMFDurSet", TLX_REF(DTMFDur), TLX_REF(DTMFDurChanged), 0, 2,
        IntRange(1, 255), QString("1"),
        Fixed("DTMF Paramaters: Duration is invalid.  Must be integer number between 1 and 255"),
        Fixed("DTMF Paramters: Duration"), NumericOnly});
    const Field& delay = addField({"DTMFDelaySet", TLX_REF(DTMFDelay), TLX_REF(DTMFDelayChanged), 0, 3,
        IntRange(1, 255), QString("1"),
        Fixed("DTMF Paramaters: Delay is invalid.  Must be integer number between 1 and 255"),
        Fixed("DTMF Paramters: Delay"), NumericOnly});

    auto* outer = new QHBoxLayout;
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("SSTab1");
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    counter_ = new QLineEdit(this);
    counter_->setObjectName("DigitCounter");
    counter_->setEnabled(false);
    counter_->setAlignment(Qt::AlignCenter);
    for (int i = 1; i <= kMemories; ++i) {
        auto* box = newBox(page, "DTMFSet" + QString::number(i));
        box->setMaximumWidth(240);
        showsWhole(box, widestKeys(box, 10, " "));  // up to 10 keys, spaced
        // Runs after each reaction of the box, so the counter follows typing, pasting and inserted
        // keys.
        bindText(box, *memory_, i).after = [this, box] {
            counter_->setText(QString::number(CountDTMFDigits(box->text().trimmed().toUpper())));
        };
        // Ten memories to a column pair, label then box: memory 13 goes to row 2, label in column
        // 2 and box in column 3.
        const int col = (i - 1) / 10 * 2;
        grid->addWidget(new QLabel(QString::number(i), page), (i - 1) % 10, col);
        grid->addWidget(box, (i - 1) % 10, col + 1);
    }
    tabs_->addTab(page, "1 - 20");
    // Memories 21 to 50 do not exist in this controller: their pages cannot be brought to the front.
    for (const char* title : {"21 -40", "41-50"}) {
        tabs_->addTab(new QWidget, title);
        tabs_->setTabEnabled(tabs_->count() - 1, false);
    }
    outer->addWidget(tabs_, 1);

    auto* side = new QVBoxLayout;
    list_ = new QListWidget(this);
    list_->setObjectName("DTMFList");
    // A click on the list must not check the half-typed memory being left; the check waits until
    // the focus reaches a control that does validate.
    setNoValidation(list_);
    FillDTMFList(list_);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { insertSelectedKey(); });
    side->addWidget(list_);
    auto* params = new QGroupBox("DTMF Parameters", this);
    auto* pg = new QGridLayout(params);
    auto* dur = newBox(params, "DTMFDurSet");
    auto* del = newBox(params, "DTMFDelaySet");
    bindText(dur, duration);
    bindText(del, delay);
    addRow(pg, 0, "Duration", dur, "ms");
    addRow(pg, 1, "Delay", del, "ms");
    side->addWidget(params);
    side->addWidget(counter_);
    side->addWidget(new QLabel("Digit Counter", this));
    outer->addLayout(side);
    layOutWindow(this, outer, applyCancelColumn(this, "All Memories / Parameters", "&Cancel Changes", {.boldCaptions = true}));
    // The button is renamed here, so the lookup for setCancelButton must use the new name.
    findChild<QPushButton*>("CancelChanges")->setObjectName("Cancel");
    setApplyButton(findChild<QPushButton*>("Apply"));
    setCancelButton(findChild<QPushButton*>("Cancel"),
                    "This will cancel all DTMF changes made since your last DTMF 'Apply' or DTMF 'Cancel Changes'",
                    "DTMF CANCEL CHANGES");

    commitAll(*memory_);
    commit(duration);
    commit(delay);

    tabs_->setCurrentIndex(0);
    load();
    // Keys can be picked only once a memory box has had the focus; gotFocus enables the list.
    list_->setEnabled(false);
}

// Asked for the memories alone, since the two parameters have no index.
int DTMF::recheckIndex(int) const { return activeMemory_; }

// Runs after the box being left has passed its check, so activeMemory_ still names that box during
// the check. Clearing the placeholder also empties the working value; checkMemory restores it if
// nothing is typed, so a mere visit leaves no change.
void DTMF::gotFocus(Binding& b) {
    if (b.field != memory_) return;
    activeMemory_ = b.currentIndex();
    list_->setEnabled(true);
    auto* box = static_cast<QLineEdit*>(b.widget);
    if (box->text().trimmed() == kNone) box->clear();
    counter_->setText(QString::number(CountDTMFDigits(box->text())));
}

void DTMF::insertSelectedKey() {
    QListWidgetItem* item = list_->currentItem();
    if (!item) return;
    // The target is the active memory, because the focus is in the list by now.
    if (QLineEdit* box = boxFor(*memory_, activeMemory_)) InsertDTMFDigit(box, item->text());
}

// The base version is not called, so the default, the write-back and the message are handled in
// the two functions below.
bool DTMF::validate(const Field& f, int index) {
    if (&f == memory_) return checkMemory(index);
    return checkParameter(f);
}

bool DTMF::checkParameter(const Field& f) {
    // Only a box that is really empty gets the default; blanks alone are refused.
    QLineEdit* box = boxFor(f, 0);
    // Setting the text triggers the box's reaction, which stores the default in the working copy
    // before it is checked.
    if (box && box->text().isEmpty()) box->setText(*f.defaultValue);
    // The working value was trimmed when it was read from the box; writing it back shows exactly
    // what is checked.
    if (box) box->setText(f.value(work, 0));
    if (f.check(f.value(work, 0), work, 0) == 0) return true;
    MsgBox(f.message(0), f.title(0), Icon::Exclamation);
    if (box) box->setFocus();
    return false;
}

bool DTMF::checkMemory(int i) {
    QLineEdit* box = boxFor(*memory_, i);
    // The reference is to the same string the box's reaction writes, so setting the box text also
    // changes value.
    QString& value = work.DTMF[i];
    auto refuse = [&](const QString& text) {
        MsgBox(text, "DTMF Memory " + QString::number(activeMemory_), Icon::Exclamation);
        list_->setEnabled(true);
        if (box) box->setFocus();
        return false;
    };
    if (value.isEmpty()) {
        if (box) box->setText(kNone);
        // Assigned as well for the case that no box was found.
        value = kNone;
        list_->setEnabled(false);
        return true;
    }
    // The placeholder is accepted before spacing and the format check, which are meant for key
    // strings.
    if (value == kNone) { list_->setEnabled(false); return true; }
    // The string is spaced before it is checked, stored or compared with warned_, so the later
    // steps all see one form.
    const QString spaced = SpaceDTMFString(value);
    if (box) box->setText(spaced);
    value = spaced;
    counter_->setText(QString::number(CountDTMFDigits(value)));
    if (CheckDTMFString(value) != 0)
        return refuse("Invalid DTMF String or DTMF String contains more characters than 10");
    // The memory text is in upper case, so both terminators are raised to upper case before the
    // search.
    const QString terminator = M.Terminator.toUpper();
    // Remembering the text per memory means that returning to an unchanged string stays quiet,
    // while a different string with the same key warns again.
    if (!terminator.isEmpty() && value.contains(terminator) && warned_[i] != value) {
        // A warning, not a refusal: shown once for this value, and the focus moves on.
        warned_[i] = value;
        MsgBox("*** WARNING  WARNING  WARNING ***\r\nThe DTMF string contains the character that is presently "
               "defined as your DTMF Terminator ('" + terminator + "')\r\n\r\nChange the Terminator before trying "
               "to upload the new DTMF strings or else change the DTMF strings",
               "DTMF Strings", Icon::Exclamation);
    }
    // Unlike the present terminator, a key waiting to become the new one refuses the string, and
    // the focus goes back to the box.
    const QString pending = M.NewTerminator.toUpper();
    if (!pending.isEmpty() && value.contains(pending))
        return refuse("The DTMF string may not contain the key that is going to be uploaded to the VQ450 as "
                      "the new Terminator ('" + pending + "')");
    list_->setEnabled(false);
    return true;
}

} // namespace tlx::editors
