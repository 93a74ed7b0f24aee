#pragma once
// The Qt implementations of the user interface and the runtime that the application installs.
#include "model/Platform.h"
#include <optional>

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

} // namespace tlx
