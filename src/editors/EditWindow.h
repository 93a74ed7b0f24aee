#pragma once
// The edit protocol every feature window shares. A window is a table of fields (model setting,
// upload flag, check, default, message) bound to its controls, plus the few reactions that are its
// own. The window edits a working copy of the model; a control is red while its working value
// differs from the model; the window's edit state in the model records what was edited last;
// Apply checks and commits the working copy, Cancel Changes reloads it.
#include "model/Model.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace tlx::editors {

// Element i of a setting (scalars ignore i; courtesy tones count (port - 1) * 10 + tone).
template <class T> T& element(T& scalar, int) { return scalar; }
template <class T, int N> T& element(Indexed<T, N>& a, int i) { return a[i]; }
template <class T> T& element(PortTone<T>& a, int i) { return a((i - 1) / 10 + 1, (i - 1) % 10 + 1); }
inline int toneIndex(int port, int tone) { return (port - 1) * 10 + tone; }

using TextRef = std::function<QString&(Model&, int)>;
using FlagRef = std::function<bool&(Model&, int)>;
// 0 when valid, 8 when not; sees the whole working copy for checks that compare two fields.
using Check = std::function<int(const QString& value, const Model& work, int index)>;
using IndexText = std::function<QString(int index)>;

// A reference to a model member that works on the real model and on a working copy alike.
#define TLX_REF(member) [](::tlx::Model& m, int i) -> decltype(auto) { return ::tlx::editors::element(m.member, i); }
// A group flag that one entry stands for, whatever the value's own index.
#define TLX_FLAG_AT(member, n) [](::tlx::Model& m, int) -> bool& { return m.member[n]; }

enum FieldOption : unsigned {
    Upper = 1,         // the working value is the text in capitals
    AsTyped = 2,       // the working value is the text as typed, not trimmed
    ColorAsTyped = 4,  // colour by comparing the text as typed with the model
    NumericOnly = 8,   // digits-only box
    KeepsUnsaved = 16, // a difference raises the flag but does not clear FileSaved by itself
    WritesBack = 32,   // the check first writes the working value back into the box (shows it trimmed)
};

// One row of a window's field table.
struct Field {
    QString name;                          // the control's name
    TextRef value;
    FlagRef flag;                          // empty: no upload flag
    int count = 0;                         // entries of the setting; 0 for a scalar
    int kind = 0;                          // text-field kind n; 0 for lists, check boxes, options
    Check check{};                         // text fields only
    std::optional<QString> defaultValue{}; // written into an emptied box when it is left
    IndexText message{}, title{};
    unsigned options = 0;
    std::optional<QString> emptyValue{};   // a text box shows this value as emptyText and stores it for an empty box
    QString emptyText{};                   // what the box shows for emptyValue (and also reads as it)
};

// Common checks and messages.
Check IntRange(int min, int max);
Check LongRange(qint64 min, qint64 max);
IndexText Fixed(const QString& text);
// lead + min + " and " + max, the form most range messages take.
IndexText RangeMessage(const QString& lead, qint64 min, qint64 max);
// prefix + index + suffix.
IndexText Numbered(const QString& prefix, const QString& suffix = QString());

enum class ListValue { Decimal, TwoDigits };  // how a list's item data is stored
enum class ListShow { ByData, ByPosition };   // how the show selects the entry

class EditWindow : public QWidget {
    Q_OBJECT
public:
    EditWindow(int16_t Model::*editState, QWidget* parent = nullptr);
    ~EditWindow() override;

    // The working copy and the edit state.
    Model work;
    int16_t& editState() { return M.*editState_; }

    // The protocol's steps.
    virtual void LoadWorkingCopy();
    virtual void ShowWorkingCopy();
    virtual void ResetColors();
    void Apply();
    void CancelChanges();
    void DoApply() { Apply(); }

    // Runs the load: the window's lists are filled by its constructor, then this shows the model.
    void load();

    // The bound control for a field at an index (tests and windows use it).
    QWidget* control(const QString& fieldName, int index = 0) const;
    static bool isRed(const QWidget* w);

public:
    using IndexFn = std::function<int()>;
    struct Binding {
        enum Type { Text, CheckBox, Options, List } type;
        const Field* field = nullptr;
        QWidget* widget = nullptr;
        std::vector<std::pair<QRadioButton*, QString>> buttons;
        IndexFn index;
        ListValue listValue = ListValue::Decimal;
        ListShow listShow = ListShow::ByData;
        std::function<bool()> active;  // false: the reaction stores and colours nothing
        std::function<void()> after;   // the window's own part of the reaction
        bool leavesEditState = false;  // the control leaves the edit state alone
        bool showSkipped = false;      // ShowWorkingCopy leaves this control to the window
        QWidget* colorWidget = nullptr; // coloured in place of the option buttons (their frame)
        bool noMatchClears = false;     // a value no option or entry matches clears the selection
        int currentIndex() const { return index ? index() : 0; }
    };

protected:
    // Field table and bindings, set up by the window's constructor.
    const Field& addField(Field f);
    const Field& field(const QString& name) const;
    Binding& bindText(QLineEdit* box, const Field& f, int index = 0);
    Binding& bindText(QLineEdit* box, const Field& f, IndexFn index);
    // Multi-line boxes take part in the protocol exactly as one-line boxes do.
    Binding& bindText(QPlainTextEdit* box, const Field& f, int index = 0);
    Binding& bindText(QPlainTextEdit* box, const Field& f, IndexFn index);
    Binding& bindCheck(QCheckBox* box, const Field& f, int index = 0);
    Binding& bindOptions(std::vector<std::pair<QRadioButton*, QString>> buttons, const Field& f,
                         int index = 0);
    Binding& bindList(QComboBox* list, const Field& f, int index, ListValue value, ListShow show);
    Binding& bindList(QComboBox* list, const Field& f, IndexFn index, ListValue value, ListShow show);
    void setApplyButton(QPushButton* b);
    void setCancelButton(QPushButton* b, QString question, QString title);
    // Controls that do not cause validation (insertion lists and the like).
    static void setNoValidation(QWidget* w);
    // Controls that start or feed a command sent to the controller at once; they are off while
    // one runs.
    void addLinkControl(QWidget* w);
    // Runs a command that talks to the controller at once as one link operation. The link-busy
    // guard is held throughout, so the main window can neither unload this window nor start
    // another link operation while the command waits for a reply or plays; the window's link
    // controls are off meanwhile. While any link operation runs, a new one does not start.
    void runOnLink(const std::function<void()>& command);

    // Commit order: (field, index) pairs in the order Apply stores them.
    void commit(const Field& f, int index = 0);
    void commitAll(const Field& f);  // indices 1..count, or the scalar
    // Flags that keep FileSaved false while any of them is raised (windows whose Apply says so).
    void unsavedWhileRaised(FlagRef flag, int count);

    // Window-specific hooks.
    virtual int recheckIndex(int kind) const;            // the index Apply re-checks for a kind
    virtual void reveal(const Field& f, int index);       // bring a refused entry into view
    virtual bool crossChecks() { return true; }           // after the checks, before the commit
    virtual void beforeCommit() {}
    virtual void afterCommit() {}

    // Validate reaction of one entry (default for an emptied entry, check, message, focus).
    // Windows whose Part gives a kind its own reaction override this and call it for the rest.
    virtual bool validate(const Field& f, int index);
    // A bound control received the focus (windows with a focus reaction override this).
    virtual void gotFocus(Binding&) {}
    // Runs fn (typically re-showing controls for another port, tone or slot) and puts the edit
    // state back afterwards: choosing what is shown is no edit.
    void withoutEditing(const std::function<void()>& fn);
    // The text box of a field at an index, when one is bound and shows that index.
    QLineEdit* boxFor(const Field& f, int index);
    QWidget* textBoxFor(const Field& f, int index);  // one-line or multi-line
    // The text of a bound text box, and writing it (a write that changes nothing fires nothing).
    static QString boxText(const QWidget* box);
    static void setBoxText(QWidget* box, const QString& text);
    void applyFailed();

    // Runs a block of programmatic changes without a show's side effects on the edit state.
    bool showing() const { return showing_ > 0; }

protected:
    Binding* bindingFor(QWidget* w);
    Binding& addTextBinding(QWidget* box, const Field& f, IndexFn index);
    // Shows the working value in the control and runs the control's reaction once, as a user
    // edit would (a value no list entry matches leaves the control and the working copy alone).
    void showBinding(Binding& b);
    void colorBinding(Binding& b);
    void react(Binding& b);

private:
    void onFocusChanged(QWidget* old, QWidget* now);
    bool validateLeaving(QWidget* old, QWidget* now);
    bool recheck();  // Apply's checks of the edited values
    bool eventFilter(QObject* o, QEvent* e) override;
    Binding* textBinding(const Field& f, int index);
    bool differs(const Field& f, int index) const;
    QString controlValue(const Binding& b) const;

    int16_t Model::*editState_;
    QMetaObject::Connection focusConnection_;
    std::vector<std::unique_ptr<Field>> fields_;
    std::vector<std::unique_ptr<Binding>> bindings_;
    std::vector<std::pair<const Field*, int>> commitOrder_;
    std::vector<std::pair<FlagRef, int>> unsavedFlags_;
    std::vector<QPointer<QWidget>> linkControls_;
    QPointer<QWidget> pendingBox_;        // a box left through a control that does not validate
    QPointer<QWidget> refusedTarget_;     // a button whose press a refused validation swallows
    QString cancelQuestion_, cancelTitle_;
    int showing_ = 0;
    bool validating_ = false;
    bool rechecking_ = false;
};

} // namespace tlx::editors
