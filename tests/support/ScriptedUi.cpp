/*
 * Stands in for the user in tests: each dialog call first appends a record to the shared list of
 * what was shown, then returns the oldest scripted answer of its kind without waiting. Messages,
 * input boxes and file dialogs draw on separate queues, so a test must queue answers of one kind
 * in the order the program will ask. An empty queue gives a fixed fallback. The runtime fake
 * counts event pumps and runs real events only on request.
 */
#include "ScriptedUi.h"
#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace tlx::test {

QList<Shown> ScriptedUi::messages() const {
    QList<Shown> out;
    for (const auto& s : shown) if (s.kind == "message") out << s;
    return out;
}

Answer ScriptedUi::message(const QString& text, const QString& title, Icon icon, Buttons buttons) {
    shown << Shown{"message", text, title, icon, buttons};
    if (!answers_.empty()) { Answer a = answers_.front(); answers_.pop_front(); return a; }
    // Unscripted, a retry prompt gets Cancel or Abort, so a caller's retry loop is not fed another
    // Retry.
    switch (buttons) {
    case Buttons::YesNo: case Buttons::YesNoCancel: return Answer::Yes;
    case Buttons::RetryCancel: case Buttons::OkCancel: return Answer::Cancel;
    case Buttons::AbortRetryIgnore: return Answer::Abort;
    default: return Answer::Ok;
    }
}

Answer ScriptedUi::messageWithDefault(const QString& text, const QString& title, Icon icon, Buttons buttons,
                                      Answer defaultButton) {
    // Without a queued answer the user presses Enter.
    if (answers_.empty()) answers_.push_back(defaultButton);
    // Takes the default queued above at once, so it cannot leak into a later message.
    const Answer a = message(text, title, icon, buttons);
    shown.last().defaultButton = defaultButton;
    return a;
}

std::optional<QString> ScriptedUi::input(const QString& prompt, const QString& title, const QString& initial) {
    shown << Shown{"input", prompt, title, Icon::None, Buttons::OkCancel, {}, {}, initial};
    // The record just added counts too, as do earlier answered requests with the same prompt.
    if (inputs_.empty()) {
        // A program that keeps asking what no one scripted would loop here for ever: end the test.
        const auto same = std::count_if(shown.cbegin(), shown.cend(),
                                        [&](const Shown& s) { return s.kind == "input" && s.text == prompt; });
        if (same > kUnscriptedRepeats) {
            std::fprintf(stderr, "ScriptedUi: the input box \"%s\" was asked %d times without an answer\n",
                         qPrintable(title), int(same));
            std::abort();
        }
        return std::nullopt;
    }
    auto s = inputs_.front(); inputs_.pop_front(); return s;
}

QString ScriptedUi::openFile(const QString& title, const QString& filter, const QString& initialPath) {
    shown << Shown{"open", {}, title, Icon::None, Buttons::Ok, filter, initialPath};
    if (files_.empty()) return {};
    QString f = files_.front(); files_.pop_front(); return f;
}

QString ScriptedUi::saveFile(const QString& title, const QString& filter, const QString& initialPath) {
    shown << Shown{"save", {}, title, Icon::None, Buttons::Ok, filter, initialPath};
    // Shares its queue with openFile, so mixed open and save answers are used in call order.
    if (files_.empty()) return {};
    QString f = files_.front(); files_.pop_front(); return f;
}

void ScriptedUi::showFile(const QString& path) { shown << Shown{"show", path, {}}; }
void ScriptedUi::beep() { shown << Shown{"beep", {}, {}}; }

void FakeRuntime::pumpEvents() {
    ++pumps;
    if (realPump && QCoreApplication::instance()) QCoreApplication::processEvents();
}

} // namespace tlx::test
