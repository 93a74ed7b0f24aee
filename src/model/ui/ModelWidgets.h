#pragma once
// The few widget helpers of the model layer (the core itself never includes QtWidgets).
class QLineEdit;
class QWidget;

namespace tlx {

// Lets a text box take digits only, typed or pasted: other characters of a paste are dropped.
// Calling it again on the same box changes nothing. Text set by the program is left alone.
void SetNumericOnly(QLineEdit* box);

// The "Saving Database" window shown while FileWrite runs: installs it as the writer's waiting
// window. The window is created on first use, as a window of its own (parent: none).
void InstallPleaseWaitWindow();
// The waiting window itself (nullptr until a save has shown it), for tests.
QWidget* PleaseWaitWindow();

} // namespace tlx
