#include "editors/FeatureWindows.h"

#include "editors/PortSwitches.h"
#include "editors/Timers.h"

namespace tlx::editors {

namespace {
template <class W> std::function<QWidget*()> make() { return [] { return new W; }; }
} // namespace

const std::vector<FeatureWindowInfo>& FeatureWindows() {
    static const std::vector<FeatureWindowInfo> windows = {
        {"Timers", "Timer", &Model::TimersUnapplied, make<Timers>()},
        {"Courtesy Tones", "Courtesy Tone", &Model::CourtesyUnapplied, {}},
        {"Macros", "Macro", &Model::MacrosUnapplied, {}},
        {"Scheduler/Clock", "Scheduler", &Model::SchedulerUnapplied, {}},
        {"Analog", "Analog", &Model::AnalogUnapplied, {}},
        {"IDs", "ID", &Model::IDUnapplied, {}},
        {"Messages", "Messages", &Model::MessageMacrosUnapplied, {}},
        {"DTMF", "DTMF", &Model::DTMFUnapplied, {}},
        {"Logic Alarms/R Base", "Alarm/Remote Base", &Model::AlarmsRemoteUnapplied, {}},
        {"Special Codes/Autopatch", "Special Codes/Autopatch", &Model::SpecialCodesUnapplied, {}},
        {"Port Switches", "Port Switch", &Model::PortSwitchesUnapplied, make<PortSwitches>()},
    };
    return windows;
}

} // namespace tlx::editors
