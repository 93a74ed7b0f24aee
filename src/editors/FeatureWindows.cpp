/*
 * Registers a creator function for each feature form with the shell, which can then build an
 * editor window without knowing its class, and connects the special codes window back to a shell
 * command.
 */
#include "editors/FeatureWindows.h"

#include "editors/AlarmsRemote.h"
#include "editors/Analog.h"
#include "editors/Courtesy.h"
#include "editors/DTMF.h"
#include "editors/ID.h"
#include "editors/Macros.h"
#include "editors/MessageMacros.h"
#include "editors/PortSwitches.h"
#include "editors/Scheduler.h"
#include "editors/CodesAutopatch.h"
#include "editors/Timers.h"
#include "shell/FeatureWindows.h"
#include "shell/ShellHooks.h"

namespace tlx::editors {

namespace {
// W must be constructible from a parent widget alone; nothing is built here, only when the
// registered function is called.
template <class W> void add(FeatureForm form) {
    RegisterFeatureWindow(form, [](QWidget* parent) -> QWidget* { return new W(parent); });
}
} // namespace

void RegisterEditorWindows() {
    add<Timers>(FeatureForm::Timers);
    add<Courtesy>(FeatureForm::Courtesy);
    add<Macros>(FeatureForm::Macros);
    add<Scheduler>(FeatureForm::Scheduler);
    add<Analog>(FeatureForm::Analog);
    add<ID>(FeatureForm::ID);
    add<MessageMacros>(FeatureForm::MessageMacros);
    add<DTMF>(FeatureForm::DTMF);
    add<Alarms_Remote>(FeatureForm::Alarms_Remote);
    add<SpecialCodes>(FeatureForm::SpecialCodes);
    add<PortSwitches>(FeatureForm::PortSwitches);
    // The hook is static, so one assignment serves every SpecialCodes window.
    SpecialCodes::openAccessCodes = [](QWidget*) { RunShellCommand(ShellCommand::AccessCodes); };
}

} // namespace tlx::editors
