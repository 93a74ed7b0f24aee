#include "shell/QtPlatform.h"
#include "model/Ini.h"
#include "model/Platform.h"
#include "shell/WindowGeometry.h"
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontDatabase>
#include <QInputDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>

namespace tlx {

namespace {

QWidget* dialogParent() { return QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                                   : QApplication::activeWindow(); }

QMessageBox::Icon toQt(Icon icon) {
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons toQt(Buttons buttons) {
    switch (buttons) {
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case Buttons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    default: return QMessageBox::Ok;
    }
}

// What closing the box with Escape or the close button answers.
Answer escapeAnswer(Buttons buttons) {
    switch (buttons) {
    case Buttons::YesNo: return Answer::No;
    case Buttons::OkCancel: case Buttons::YesNoCancel: case Buttons::RetryCancel: return Answer::Cancel;
    case Buttons::AbortRetryIgnore: return Answer::Abort;
    default: return Answer::Ok;
    }
}

// "VQ450 Database Files (*.dat)" -> "dat": a name typed without an extension gets the filter's.
QString defaultSuffix(const QString& filter) {
    static const QRegularExpression re(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    auto m = re.match(filter);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Where a file dialog starts: the proposed file in its folder; with no file proposed, or one whose
// folder is gone, the program folder, where the program keeps its own files and downloads.
QString startPath(const QString& initialPath) {
    if (initialPath.isEmpty()) return ProgramFolder();
    const QFileInfo proposed(initialPath);
    if (proposed.absoluteDir().exists()) return initialPath;
    return QDir(ProgramFolder()).filePath(proposed.fileName());
}

// Hands a file to the desktop's opener and watches how it ends, without holding up the program.
// When it cannot start, or ends with a failure (a plain desktop's opener ends with 4 when the only
// viewer it finds needs a terminal), the program's own window shows the file. An opener still
// running runs the viewer itself (generic desktops do): it goes on, and a failure at its end brings
// the window up then. Nothing kills it, the program's end included: the viewer stays open.
void OpenOnDesktop(const QString& path) {
    auto* opener = new QProcess;  // no parent: a parent's end would kill it
    opener->setObjectName(QStringLiteral("DesktopOpener"));
    opener->setProgram(QStringLiteral("xdg-open"));
    // The path travels as one URL: nothing in it can become a command or an option.
    opener->setArguments({QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded())});
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    auto ended = [opener, path](bool failed) {
        if (failed) ShowTextFileWindow(path);
        opener->deleteLater();
    };
    QObject::connect(opener, &QProcess::finished, opener, [ended](int code, QProcess::ExitStatus status) {
        ended(status != QProcess::NormalExit || code != 0);
    });
    QObject::connect(opener, &QProcess::errorOccurred, opener, [ended](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) ended(true);
    });
    // While the program ends, no window comes up any more.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, opener, [opener] { opener->disconnect(); });
    opener->start();
}

} // namespace

QString DisplayText(const QString& text) {
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

Answer QtUserInterface::message(const QString& text, const QString& title, Icon icon, Buttons buttons) {
    return showBox(text, title, icon, buttons, std::nullopt);
}

Answer QtUserInterface::messageWithDefault(const QString& text, const QString& title, Icon icon, Buttons buttons,
                                           Answer defaultButton) {
    return showBox(text, title, icon, buttons, defaultButton);
}

Answer QtUserInterface::showBox(const QString& text, const QString& title, Icon icon, Buttons buttons,
                                std::optional<Answer> defaultButton) {
    QMessageBox box(toQt(icon), title, DisplayText(text), toQt(buttons), dialogParent());
    if (defaultButton) {
        static const std::pair<Answer, QMessageBox::StandardButton> kButtons[] = {
            {Answer::Ok, QMessageBox::Ok},       {Answer::Cancel, QMessageBox::Cancel},
            {Answer::Yes, QMessageBox::Yes},     {Answer::No, QMessageBox::No},
            {Answer::Retry, QMessageBox::Retry}, {Answer::Abort, QMessageBox::Abort},
            {Answer::Ignore, QMessageBox::Ignore}};
        for (const auto& [a, b] : kButtons)
            if (a == *defaultButton && box.button(b)) box.setDefaultButton(b);
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::Abort: return Answer::Abort;
    case QMessageBox::Ignore: return Answer::Ignore;
    default: return escapeAnswer(buttons);
    }
}

std::optional<QString> QtUserInterface::input(const QString& prompt, const QString& title, const QString& initial) {
    bool ok = false;
    QString s = QInputDialog::getText(dialogParent(), title, DisplayText(prompt), QLineEdit::Normal, initial, &ok);
    if (!ok) return std::nullopt;
    return s;
}

QString QtUserInterface::openFile(const QString& title, const QString& filter, const QString& initialPath) {
    const QString start = startPath(initialPath);
    QFileDialog dlg(dialogParent(), title, start, filter);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    if (!initialPath.isEmpty()) dlg.selectFile(start);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return dlg.selectedFiles().constFirst();
}

QString QtUserInterface::saveFile(const QString& title, const QString& filter, const QString& initialPath) {
    const QString start = startPath(initialPath);
    QFileDialog dlg(dialogParent(), title, start, filter);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    // The caller asks before overwriting, in its own words.
    dlg.setOption(QFileDialog::DontConfirmOverwrite);
    dlg.setDefaultSuffix(defaultSuffix(filter));
    if (!initialPath.isEmpty()) dlg.selectFile(start);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return dlg.selectedFiles().constFirst();
}

void SetProgramIdentity() {
    QCoreApplication::setApplicationName(QStringLiteral("tlx"));
}

QWidget* ShowTextFileWindow(const QString& path) {
    static QPointer<QWidget> window;
    static QPointer<QPlainTextEdit> text;
    if (!window) {
        window = new QWidget(nullptr, Qt::Window);
        window->setObjectName(QStringLiteral("TextFileWindow"));
        window->setAttribute(Qt::WA_DeleteOnClose);
        text = new QPlainTextEdit(window);
        text->setObjectName(QStringLiteral("Text"));
        text->setReadOnly(true);
        text->setLineWrapMode(QPlainTextEdit::NoWrap);
        text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, window);
        QObject::connect(buttons, &QDialogButtonBox::rejected, window, &QWidget::close);
        auto* layout = new QVBoxLayout(window);
        layout->addWidget(text);
        layout->addWidget(buttons);
        window->resize(720, 480);
        window->move(FitFrameOnScreen(QRect(QPoint(-100000, -100000), window->size())).topLeft());  // centred
    }
    QFile f(path);
    const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    text->setPlainText(DisplayText(FromWindows1252(bytes)));
    window->setWindowTitle(QDir::toNativeSeparators(path));
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void QtUserInterface::showFile(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        const QString text = path.isEmpty()
            ? QStringLiteral("There is no error log yet: it is written each time a DAT file is loaded.")
            : QStringLiteral("The error log does not exist:\r\n\r\n") + QDir::toNativeSeparators(path);
        message(text, QStringLiteral("View Error Log"), Icon::Information, Buttons::Ok);
        return;
    }
    OpenOnDesktop(path);
}

void QtUserInterface::beep() { QApplication::beep(); }

void QtRuntime::pumpEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace tlx
