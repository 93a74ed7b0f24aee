#pragma once
#include "editors/EditWindow.h"

namespace tlx::editors {

// The on/off switches of the three radio ports and the controller-wide terminator speech switch.
// Every edit is a click, so the edit state is only ever -1 or 0.
class PortSwitches : public EditWindow {
    Q_OBJECT
public:
    explicit PortSwitches(QWidget* parent = nullptr);
};

} // namespace tlx::editors
