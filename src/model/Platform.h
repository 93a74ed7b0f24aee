#pragma once
// The few things the core asks of its surroundings: the user (message, input and file boxes),
// time (clock, sleep) and letting pending window events run. The application installs the Qt
// implementations at start; tests install scripted ones. The core never includes QtWidgets.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace tlx {

enum class Icon { None, Information, Exclamation, Critical, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

class UserInterface {
public:
    virtual ~UserInterface() = default;
    // A message box; returns the button pressed.
    virtual Answer message(const QString& text, const QString& title, Icon icon,
                           Buttons buttons = Buttons::Ok) = 0;
    // The same box with the button that Enter presses named, for questions whose first button is
    // the risky answer. Implementations without a way to choose it show the plain box.
    virtual Answer messageWithDefault(const QString& text, const QString& title, Icon icon, Buttons buttons,
                                      Answer defaultButton) {
        (void)defaultButton;
        return message(text, title, icon, buttons);
    }
    // An input box; std::nullopt when cancelled.
    virtual std::optional<QString> input(const QString& prompt, const QString& title,
                                         const QString& initial = QString()) = 0;
    // File dialogs; the empty text when nothing was chosen. Filter in Qt form ("Dat files (*.dat)").
    virtual QString openFile(const QString& title, const QString& filter, const QString& initialPath) = 0;
    virtual QString saveFile(const QString& title, const QString& filter, const QString& initialPath) = 0;
    // Shows the validation log in the desktop's standard viewer (the path is passed as one
    // argument), or in a window of the program when the desktop cannot; says so when there is none.
    virtual void showFile(const QString& path) = 0;
    virtual void beep() = 0;
};

class Runtime {
public:
    virtual ~Runtime() = default;
    virtual QDateTime now() = 0;            // local date and time
    virtual qint64 monotonicMs() = 0;       // a steady millisecond counter
    virtual void sleep(int ms) = 0;         // blocking pause (events are not run)
    virtual void pumpEvents() = 0;          // let pending window events run
};

UserInterface& ui();
Runtime& runtime();
// Installs implementations; the previous ones are returned so tests can put them back.
UserInterface* setUi(UserInterface* u);
Runtime* setRuntime(Runtime* r);

// Short forms used throughout the core.
inline Answer MsgBox(const QString& text, const QString& title, Icon icon = Icon::None,
                     Buttons buttons = Buttons::Ok) { return ui().message(text, title, icon, buttons); }
inline void Sleep(int ms) { runtime().sleep(ms); }
inline void DoEvents() { runtime().pumpEvents(); }

// A runtime without a GUI: real clock, real sleep, QCoreApplication event processing.
class SystemRuntime : public Runtime {
public:
    QDateTime now() override;
    qint64 monotonicMs() override;
    void sleep(int ms) override;
    void pumpEvents() override;
};

// The program folder: $TLX_HOME when set, else the per-user application data folder; created on use.
QString ProgramFolder();
QString ProgramFile(const QString& name);  // ProgramFolder() + "/" + name

} // namespace tlx
