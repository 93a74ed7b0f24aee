#include "editors/FeatureWindows.h"

#include "editors/AlarmsRemote.h"
#include "editors/Analog.h"
#include "editors/Courtesy.h"
#include "editors/DTMF.h"
#include "editors/ID.h"
#include "editors/MessageMacros.h"
#include "editors/PortSwitches.h"
#include "editors/SpecialCodes.h"
#include "editors/Timers.h"

namespace tlx::editors {

namespace {
template <class W> std::function<QWidget*()> make() { return [] { return new W; }; }
} // namespace

const std::vector<FeatureWindowInfo>& FeatureWindows() {
    static const std::vector<FeatureWindowInfo> windows = {
        {"Timers", "Timer", &Model::TimersUnapplied, make<Timers>()},
        {"Courtesy Tones", "Courtesy Tone", &Model::CourtesyUnapplied, make<Courtesy>()},
        {"Macros", "Macro", &Model::MacrosUnapplied, {}},
        {"Scheduler/Clock", "Scheduler", &Model::SchedulerUnapplied, {}},
        {"Analog", "Analog", &Model::AnalogUnapplied, make<Analog>()},
        {"IDs", "ID", &Model::IDUnapplied, make<ID>()},
        {"Messages", "Messages", &Model::MessageMacrosUnapplied, make<MessageMacros>()},
        {"DTMF", "DTMF", &Model::DTMFUnapplied, make<DTMF>()},
        {"Logic Alarms/R Base", "Alarm/Remote Base", &Model::AlarmsRemoteUnapplied, make<Alarms_Remote>()},
        {"Special Codes/Autopatch", "Special Codes/Autopatch", &Model::SpecialCodesUnapplied, make<SpecialCodes>()},
        {"Port Switches", "Port Switch", &Model::PortSwitchesUnapplied, make<PortSwitches>()},
    };
    return windows;
}

} // namespace tlx::editors
