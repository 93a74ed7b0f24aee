#pragma once
// The eleven feature windows in tab order, as the main window creates and guards them.
#include "model/Model.h"

#include <QString>
#include <functional>

class QWidget;

namespace tlx::editors {

struct FeatureWindowInfo {
    QString tab;                         // the tab strip's caption
    QString word;                        // the guard's word: "Unapplied " word " Changes"
    int16_t Model::*editState;
    std::function<QWidget*()> create;    // empty until the window exists
};

// In tab order: Timers, Courtesy Tones, Macros, Scheduler/Clock, Analog, IDs, Messages, DTMF,
// Logic Alarms/R Base, Special Codes/Autopatch, Port Switches.
const std::vector<FeatureWindowInfo>& FeatureWindows();

} // namespace tlx::editors
