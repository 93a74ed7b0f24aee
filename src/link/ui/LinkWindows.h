#pragma once
// The link's small windows, each shown modally and destroyed when it closes. The main window's
// menus and the Special Codes window open them through these functions.
class QWidget;

namespace tlx {

// The access-code window ("Unlock, Lock, and Terminator"): from the Special Codes window's button
// and after a load whose lock code equals the terminator.
void ShowAccessCodeWindow(QWidget* parent);
// The manual command window ("Manual Send Data To VQ450"); the caller runs the unapplied-changes
// guard first.
void ShowManualSendWindow(QWidget* parent);
// The DTMF pad ("DTMF Dialer"), without the guard.
void ShowDtmfPad(QWidget* parent);

// Makes the main window's commands open these windows (access codes, DTMF pad, manual command),
// parented to the active window.
void RegisterLinkWindows();

} // namespace tlx
