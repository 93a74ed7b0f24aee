// The Qt user interface the application installs: boxes, answers and the save dialog's suffix.
#include "shell/QtPlatform.h"
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace tlx;

namespace {
// Runs `act` on the modal window once it is up (the box's own event loop runs it).
void whenModal(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(w);
        }
    });
    timer->start();
}
} // namespace

class QtPlatformTest : public QObject {
    Q_OBJECT
private slots:
    void messageBoxShowsTextAndReturnsButton();
    void escapeAnswers();
    void enterPressesTheNamedDefault();
    void inputBox();
    void saveDialogAddsSuffixAndAsksNothing();
};

void QtPlatformTest::messageBoxShowsTextAndReturnsButton() {
    QtUserInterface ui;
    QString shownText, shownTitle;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        shownText = box->text();
        shownTitle = box->windowTitle();
        icon = box->icon();
        box->button(QMessageBox::No)->click();
    });
    Answer a = ui.message("line one\r\n\r\nline two", "Title", Icon::Exclamation, Buttons::YesNoCancel);
    QCOMPARE(a, Answer::No);
    QCOMPARE(shownText, QString("line one\n\nline two"));
    QCOMPARE(shownTitle, QString("Title"));
    QCOMPARE(icon, QMessageBox::Warning);
}

void QtPlatformTest::escapeAnswers() {
    QtUserInterface ui;
    const struct { Buttons buttons; Answer expected; } rows[] = {
        {Buttons::YesNo, Answer::No},
        {Buttons::YesNoCancel, Answer::Cancel},
        {Buttons::Ok, Answer::Ok},
        {Buttons::RetryCancel, Answer::Cancel},
    };
    for (const auto& r : rows) {
        whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
        QCOMPARE(ui.message("text", "title", Icon::Question, r.buttons), r.expected);
    }
}

void QtPlatformTest::enterPressesTheNamedDefault() {
    QtUserInterface ui;
    whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    QCOMPARE(ui.messageWithDefault("text", "title", Icon::Question, Buttons::YesNoCancel, Answer::Cancel),
             Answer::Cancel);
    whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    QCOMPARE(ui.messageWithDefault("text", "title", Icon::Question, Buttons::YesNo, Answer::No), Answer::No);
}

void QtPlatformTest::inputBox() {
    QtUserInterface ui;
    QString proposed;
    whenModal([&](QWidget* w) {
        auto* dlg = qobject_cast<QInputDialog*>(w);
        QVERIFY(dlg);
        proposed = dlg->textValue();
        dlg->setTextValue("250");
        dlg->accept();
    });
    QCOMPARE(ui.input("Enter", "Delay", "70"), std::optional<QString>("250"));
    QCOMPARE(proposed, QString("70"));
    whenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    QCOMPARE(ui.input("Enter", "Delay", "70"), std::nullopt);
}

void QtPlatformTest::saveDialogAddsSuffixAndAsksNothing() {
    QtUserInterface ui;
    QTemporaryDir dir;
    QFile existing(dir.filePath("old.dat"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    auto typeAndAccept = [](const QString& name) {
        return [name](QWidget* w) {
            auto* dlg = qobject_cast<QFileDialog*>(w);
            QVERIFY(dlg);
            auto* edit = dlg->findChild<QLineEdit*>("fileNameEdit");
            QVERIFY(edit);
            edit->setText(name);
            QTest::keyClick(edit, Qt::Key_Return);
        };
    };
    whenModal(typeAndAccept("fresh"));
    QCOMPARE(ui.saveFile("Save Controller Database File", "VQ450 Database Files (*.dat)", dir.filePath("old.dat")),
             dir.filePath("fresh.dat"));
    // An existing file comes back without a question of the dialog's own (the caller asks).
    whenModal(typeAndAccept("old.dat"));
    QCOMPARE(ui.saveFile("Save", "VQ450 Database Files (*.dat)", QString()), dir.filePath("old.dat"));
}

QTEST_MAIN(QtPlatformTest)
#include "tst_qtplatform.moc"
