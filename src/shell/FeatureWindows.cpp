/*
 * Maps each feature to its fixed description and to the factory that builds its window. The table
 * is constant, while the registry starts empty and is filled by registration calls. A lookup falls
 * back to a placeholder whose constructor resets the feature's edit state in the model, as a real
 * window's load would.
 */
#include "shell/FeatureWindows.h"
#include <QLabel>
#include <QVBoxLayout>

namespace tlx {

namespace {

using F = FeatureForm;
// Rows must stay in the order of the enum, because lookups use the enum value as the index:
// Scheduler is 3 and so must be the fourth row.
const std::array<FeatureWindowRow, kFeatureWindowCount> kTable = {{
    {F::Timers, "Timers", "Timers", "Timer", &Model::TimersUnapplied},
    {F::Courtesy, "Courtesy", "Courtesy Tones", "Courtesy Tone", &Model::CourtesyUnapplied},
    {F::Macros, "Macros", "Macros", "Macro", &Model::MacrosUnapplied},
    {F::Scheduler, "Scheduler", "Scheduler/Clock", "Scheduler", &Model::SchedulerUnapplied},
    {F::Analog, "Analog", "Analog", "Analog", &Model::AnalogUnapplied},
    {F::ID, "ID", "IDs", "ID", &Model::IDUnapplied},
    {F::MessageMacros, "MessageMacros", "Messages", "Messages", &Model::MessageMacrosUnapplied},
    {F::DTMF, "DTMF", "DTMF", "DTMF", &Model::DTMFUnapplied},
    {F::Alarms_Remote, "Alarms_Remote", "Logic Alarms/R Base", "Alarm/Remote Base", &Model::AlarmsRemoteUnapplied},
    {F::SpecialCodes, "SpecialCodes", "Special Codes/Autopatch", "Special Codes/Autopatch", &Model::SpecialCodesUnapplied},
    {F::PortSwitches, "PortSwitches", "Port Switches", "Port Switch", &Model::PortSwitchesUnapplied},
}};

// A local static is built on first call, so registration works even from another file's static
// initializer.
std::array<FeatureWindowFactory, kFeatureWindowCount>& registry() {
    static std::array<FeatureWindowFactory, kFeatureWindowCount> r;
    return r;
}

} // namespace

const std::array<FeatureWindowRow, kFeatureWindowCount>& FeatureWindowTable() { return kTable; }
const FeatureWindowRow& FeatureWindow(FeatureForm form) { return kTable.at(static_cast<size_t>(form)); }

void RegisterFeatureWindow(FeatureForm form, FeatureWindowFactory factory) {
    // A second registration replaces the first, and an empty factory brings the placeholder back.
    // An out-of-range form throws from at().
    registry().at(static_cast<size_t>(form)) = std::move(factory);
}

FeatureWindowFactory FeatureWindowFactoryFor(FeatureForm form) {
    if (const auto& f = registry().at(static_cast<size_t>(form))) return f;
    // The form is captured by value because the returned factory may be called long after this
    // function ends.
    return [form](QWidget* parent) -> QWidget* { return new PlaceholderWindow(form, parent); };
}

PlaceholderWindow::PlaceholderWindow(FeatureForm form, QWidget* parent) : QWidget(parent), form_(form) {
    const FeatureWindowRow& row = FeatureWindow(form);
    setObjectName(QString::fromLatin1(row.name));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QString::fromLatin1(row.tabCaption), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    // The row holds a pointer to member, so this writes the feature's own field: for Timers it
    // sets M.TimersUnapplied.
    M.*row.editState = -1;  // the window's load: nothing unapplied
}

} // namespace tlx
