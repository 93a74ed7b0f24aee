/*
 * Routes the core's questions to the user, and its use of time, through two process-wide pointers.
 * Both start at built-in objects, so ui() and runtime() work before anything is installed. The
 * setters swap a pointer and hand back the old one for later restoring. Separately, the program
 * folder is worked out afresh, and created, on each request.
 */
#include "model/Platform.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>
#include <cstdio>

namespace tlx {

namespace {
// Until something is installed the core answers every question with its default button and
// prints what it would have shown, so command-line tools and early start-up never hang.
class ConsoleUi : public UserInterface {
public:
    Answer message(const QString& text, const QString& title, Icon, Buttons buttons) override {
        std::fprintf(stderr, "[%s] %s\n", qPrintable(title), qPrintable(text));
        switch (buttons) {
        case Buttons::YesNo: case Buttons::YesNoCancel: return Answer::Yes;
        case Buttons::RetryCancel: return Answer::Cancel;
        case Buttons::AbortRetryIgnore: return Answer::Abort;
        // Buttons::Ok and Buttons::OkCancel both end here.
        default: return Answer::Ok;
        }
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    void showFile(const QString&) override {}
    void beep() override {}
};

ConsoleUi consoleUi;
SystemRuntime systemRuntime;
UserInterface* currentUi = &consoleUi;
Runtime* currentRuntime = &systemRuntime;
} // namespace

UserInterface& ui() { return *currentUi; }
Runtime& runtime() { return *currentRuntime; }
// Null selects the built-in console object again. Only the pointer is stored, so an installed
// object must outlive its use here.
UserInterface* setUi(UserInterface* u) { auto* old = currentUi; currentUi = u ? u : &consoleUi; return old; }
Runtime* setRuntime(Runtime* r) { auto* old = currentRuntime; currentRuntime = r ? r : &systemRuntime; return old; }

QDateTime SystemRuntime::now() { return QDateTime::currentDateTime(); }
qint64 SystemRuntime::monotonicMs() {
    // The timer starts on the first call, which therefore returns about 0; only differences
    // between readings mean anything.
    static QElapsedTimer t = [] { QElapsedTimer e; e.start(); return e; }();
    return t.elapsed();
}
// Without the test a negative ms would turn into a huge unsigned pause.
void SystemRuntime::sleep(int ms) { if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms)); }
void SystemRuntime::pumpEvents() { if (QCoreApplication::instance()) QCoreApplication::processEvents(); }

QString ProgramFolder() {
    QString dir = qEnvironmentVariable("TLX_HOME");
    if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dir.isEmpty()) dir = QDir::homePath() + "/.local/share/tlx";
    QDir().mkpath(dir);
    return dir;
}

QString ProgramFile(const QString& name) { return ProgramFolder() + "/" + name; }

} // namespace tlx
