#pragma once
// A user interface for tests: answers in the order given and records every box it was shown.
#include "model/Platform.h"
#include <QList>
#include <deque>
#include <optional>

namespace tlx::test {

struct Shown {
    QString kind;   // "message", "input", "open", "save", "show", "beep"
    QString text;   // message or prompt text, or the path shown
    QString title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    QString filter{};     // file dialogs: the filter asked for
    QString initialPath{}; // file dialogs: where they opened
    QString initial{};     // input boxes: the proposed answer
    std::optional<Answer> defaultButton = std::nullopt;  // when the box named the button Enter presses
};

class ScriptedUi : public UserInterface {
public:
    ScriptedUi() : previous_(setUi(this)) {}
    ~ScriptedUi() override { setUi(previous_); }

    // Queue answers; a message without a queued answer gets Ok / Yes / Cancel by its buttons, a
    // box with a named default button that button.
    void answer(Answer a) { answers_.push_back(a); }
    void answerInput(std::optional<QString> s) { inputs_.push_back(std::move(s)); }
    void answerFile(const QString& path) { files_.push_back(path); }

    // The same unscripted input box this often in one test is a loop, not a dialogue.
    static constexpr int kUnscriptedRepeats = 100;
    QList<Shown> shown;
    QList<Shown> messages() const;  // only the message boxes
    void clear() { shown.clear(); }

    Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons) override;
    Answer messageWithDefault(const QString& text, const QString& title, Icon icon, Buttons buttons,
                              Answer defaultButton) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& initial) override;
    QString openFile(const QString& title, const QString& filter, const QString& initialPath) override;
    QString saveFile(const QString& title, const QString& filter, const QString& initialPath) override;
    void showFile(const QString& path) override;
    void beep() override;

private:
    UserInterface* previous_;
    std::deque<Answer> answers_;
    std::deque<std::optional<QString>> inputs_;
    std::deque<QString> files_;
};

// Goes on through every question of a load without anyone there: a differing firmware version is
// accepted, a missing one is left out, and nothing is remembered (fuzz targets run it millions of
// times).
class GoOnUi : public ScriptedUi {
public:
    Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons) override {
        ScriptedUi::message(text, title, icon, buttons);
        shown.clear();
        if (text.startsWith(QLatin1String("This DAT file does not have a Firmware version"))) return Answer::No;
        return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    }
    void showFile(const QString&) override {}
};

// A runtime whose clock and sleeps are virtual: sleep(ms) advances the clock at once.
class FakeRuntime : public Runtime {
public:
    FakeRuntime() : previous_(setRuntime(this)) {}
    ~FakeRuntime() override { setRuntime(previous_); }
    QDateTime clock = QDateTime(QDate(2026, 12, 27), QTime(14, 5, 9));
    qint64 ms = 0;
    qint64 slept = 0;        // total of every sleep asked for
    int pumps = 0;
    bool realPump = true;    // also run Qt's pending events
    QDateTime now() override { return clock.addMSecs(ms); }
    qint64 monotonicMs() override { return ms; }
    void sleep(int n) override { if (n > 0) { ms += n; slept += n; } }
    void pumpEvents() override;
private:
    Runtime* previous_;
};

} // namespace tlx::test
