#pragma once
// The Qt implementations of the user interface and the runtime that the application installs.
#include "model/Platform.h"
#include <optional>

class QWidget;

namespace tlx {

// Message boxes, input boxes, file dialogs and the desktop's opener, parented to the active window.
class QtUserInterface : public UserInterface {
public:
    Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons) override;
    Answer messageWithDefault(const QString& text, const QString& title, Icon icon, Buttons buttons,
                              Answer defaultButton) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& initial) override;
    QString openFile(const QString& title, const QString& filter, const QString& initialPath) override;
    QString saveFile(const QString& title, const QString& filter, const QString& initialPath) override;
    // Hands the file to the desktop's opener ("xdg-open" on the PATH) and shows it in the
    // program's own window when the opener cannot start or ends with a failure.
    void showFile(const QString& path) override;
    void beep() override;

private:
    Answer showBox(const QString& text, const QString& title, Icon icon, Buttons buttons,
                   std::optional<Answer> defaultButton);
};

// The real clock and sleep; pending events run through the Qt application.
class QtRuntime : public SystemRuntime {
public:
    void pumpEvents() override;
};

// Texts hold CR LF between their lines; the widgets want LF alone.
QString DisplayText(const QString& text);

// The program's name to the system. No display name: the windows' titles stay exactly as given,
// with nothing appended that would crowd a narrow box's title.
void SetProgramIdentity();

// A read-only window of the program showing a text file (Windows-1252), for when the desktop's
// opener cannot show it; one window, brought up again with the file read afresh. Returns it.
QWidget* ShowTextFileWindow(const QString& path);

} // namespace tlx
