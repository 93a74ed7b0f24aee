#pragma once
// The few widget helpers of the model layer (the core itself never includes QtWidgets).
#include <QPointer>
#include <QWidget>
#include <vector>

class QLineEdit;

namespace tlx {

// Lets a text box take digits only, typed or pasted: other characters of a paste are dropped.
// Calling it again on the same box changes nothing. Text set by the program is left alone.
void SetNumericOnly(QLineEdit* box);

// The "Saving Database" window shown while FileWrite runs: installs it as the writer's waiting
// window. The window is created on first use, as a window of its own (parent: none).
void InstallPleaseWaitWindow();
// The waiting window itself (nullptr until a save has shown it), for tests.
QWidget* PleaseWaitWindow();

// Turns controls off for the life of the object and back on afterwards, on every way out (a
// window's link buttons while its command runs). A control that has the focus gives it up first
// (else the focus would wander into the next box and run its reactions) and gets it back at the end.
class ControlsOff {
public:
    explicit ControlsOff(const std::vector<QPointer<QWidget>>& controls);
    ~ControlsOff();
    ControlsOff(const ControlsOff&) = delete;
    ControlsOff& operator=(const ControlsOff&) = delete;

private:
    std::vector<QPointer<QWidget>> off_;
    QPointer<QWidget> refocus_;
};

} // namespace tlx
