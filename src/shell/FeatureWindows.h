#pragma once
// The eleven feature windows as the main window hosts them: one row each, in tab order, with the
// tab caption, the guard's word and the edit state in the model. The editors register their
// windows here; a tab without a registered window holds a placeholder that keeps the edit protocol.
#include "model/Model.h"
#include <QWidget>
#include <array>
#include <functional>

namespace tlx {

// In tab order.
enum class FeatureForm {
    Timers, Courtesy, Macros, Scheduler, Analog, ID, MessageMacros, DTMF, Alarms_Remote,
    SpecialCodes, PortSwitches
};
constexpr int kFeatureWindowCount = 11;

struct FeatureWindowRow {
    FeatureForm form;
    const char* name;        // the window's name: "Timers", "Alarms_Remote", ...
    const char* tabCaption;  // the tab strip's caption
    const char* guardWord;   // X of "You have unapplied X changes, ..."
    int16_t Model::*editState;
};

// The eleven rows in tab order (row i is tab i).
const std::array<FeatureWindowRow, kFeatureWindowCount>& FeatureWindowTable();
const FeatureWindowRow& FeatureWindow(FeatureForm form);
inline int TabOf(FeatureForm form) { return static_cast<int>(form); }

// Creates the window as a child of the main window's workspace. Creating it is the window's load:
// it copies the model into its working copy and sets its edit state to -1. Destroying it (the main
// window deletes it) discards the working copy and must always succeed.
using FeatureWindowFactory = std::function<QWidget*(QWidget* parent)>;

// Registers the real window of a feature; takes effect the next time the windows are shown.
void RegisterFeatureWindow(FeatureForm form, FeatureWindowFactory factory);
// The factory in force: the registered one, else the placeholder's.
FeatureWindowFactory FeatureWindowFactoryFor(FeatureForm form);

// The stand-in of a feature window until its editor exists: shows the window's name, keeps its
// edit state at -1 on load, and has nothing to apply.
class PlaceholderWindow : public QWidget {
    Q_OBJECT
public:
    PlaceholderWindow(FeatureForm form, QWidget* parent);
    FeatureForm form() const { return form_; }
private:
    FeatureForm form_;
};

} // namespace tlx
