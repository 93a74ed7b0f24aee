/*
 * Guards and runs an upload of the loaded DAT file to the controller. RunUploadCommand makes its
 * checks, then shows a modal UpdateWindow; a click there calls fSendUpdate over link_, the result
 * is reported in a box, and hiding the window ends exec(). A complete upload also restarts the
 * controller and counts down before the link is released. running_ blocks a second start or a
 * close while events are handled during a run, and M.UploadInterrupted carries the wish to stop
 * from the Interrupt button to the upload.
 */
#include "upload/ui/UpdateWindow.h"
#include "model/ErrorBox.h"
#include "model/Ini.h"
#include "model/Model.h"
#include "model/Platform.h"
#include "shell/ShellHooks.h"
#include "shell/WindowGeometry.h"
#include "upload/Sequencer.h"
#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>
#include <exception>

namespace tlx {

namespace {

const QString kSection = QStringLiteral("Update");

const QString kUpdateError = QStringLiteral(
    "An error occurred during the update.\n\nThe controller was not fully updated or was not updated at all.\n\n"
    "Please save your file, after which you might want to try another update or you might want to download "
    "from the controller (if possible) to determine which updates were received.");

QString settingsFile() { return ProgramFile(QStringLiteral("tlx.ini")); }

// Widened to 64 bits before multiplying, so that the product cannot overflow int. restoreGeometry
// turns the value back with TwipsToPixels.
QString twips(int pixels) { return QString::number(qint64(pixels) * kTwipsPerPixel); }

} // namespace

void RunUploadCommand(QWidget* parent, const std::function<int()>& checkUnapplied) {
    if (!M.DatLoaded) {
        MsgBox(QStringLiteral("You do not have a DAT file open to be loaded to the controller"),
               QStringLiteral("Controller Update Error"), Icon::Exclamation);
        return;
    }
    if (checkUnapplied && checkUnapplied() != 0) return;
    const QString family = M.FirmwarePrefix + QStringLiteral("xx");
    // Tested first so that a missing version gets its own question and not the mismatch text. With
    // prefix "52", version "5280" goes on unasked, while "4810" falls into the branch below. No is
    // the default in both boxes, so Enter does not start an upload.
    if (M.FirmwareVersion.isEmpty()) {
        const QString text = QStringLiteral("The Firmware version is not defined\nThis TLX is for Firmware version: ") +
                             family +
                             QStringLiteral("\n\nUploading a DAT file for one version of the firmware with TLX for a "
                                            "different version can create errors in your data\n\nDo you wish to "
                                            "proceed anyway?\nYES to proceed\nNO to cancel upload");
        if (ui().messageWithDefault(text, QStringLiteral("VERSION DIFFERENCE"), Icon::Question, Buttons::YesNo, Answer::No) != Answer::Yes) return;
    } else if (!M.FirmwareVersion.startsWith(M.FirmwarePrefix)) {
        const QString text =
            QStringLiteral("This version of TLX is for use with Firmware version ") + family +
            QStringLiteral("\nThis DAT file is for Firmware version ") + M.FirmwareVersion +
            QStringLiteral("\n\nThis version of the TLX is NOT consistent with the Firmware version of the DAT file\n"
                           "Uploading the DAT file with this version of the TLX could create errors in your "
                           "controller\n\nDo you wish to proceed anyway?\nYES to proceed\nNO to cancel upload");
        if (ui().messageWithDefault(text, QStringLiteral("VERSION DIFFERENCE"), Icon::Critical, Buttons::YesNo, Answer::No) != Answer::Yes) return;
    }
    // A fresh window for every upload.
    UpdateWindow window(parent);
    // exec() returns once a click handler hides the window. The next upload gets a new object,
    // with TotalSteps and step_ at their initial values.
    window.exec();
}

void RegisterUploadCommand() {
    SetCommandHandler(ShellCommand::Upload, [] {
        RunUploadCommand(QApplication::activeWindow(), [] {
            MainServices* main = mainServices();
            return main ? int(main->fCheckUnapplied()) : 0;
        });
    });
}

UpdateWindow::UpdateWindow(QWidget* parent, UploadLink& link) : QDialog(parent), link_(link) {
    setObjectName(QStringLiteral("UpdateWindow"));
    setWindowTitle(QStringLiteral("Send To VQ450"));
    // CustomizeWindowHint drops the default title bar buttons and only the title is asked for
    // again, so the user leaves through the window's own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // Push buttons in a QDialog are auto-default unless told otherwise; Enter could then press
        // one and start an upload.
        b->setAutoDefault(false);
        return b;
    };
    update_ = button("Update", QStringLiteral("&Update Changes Only"));
    complete_ = button("Complete", QStringLiteral("&Send Complete Config"));
    interrupt_ = button("Interrupt", QStringLiteral("&Interrupt Upload"));
    close_ = button("Close", QStringLiteral("&Close"));

    progressLabel_ = new QLabel(QStringLiteral("Upload Progress"), this);
    progressLabel_->setObjectName(QStringLiteral("ProgressLabel"));
    percentProgress_ = new QLabel(this);
    percentProgress_->setObjectName(QStringLiteral("PercentProgress"));
    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar_->setTextVisible(false);
    QFont bold = font();
    bold.setBold(true);
    lblReset1_ = new QLabel(QStringLiteral("Controller Resetting"), this);
    lblReset1_->setObjectName(QStringLiteral("lblReset1"));
    lblReset2_ = new QLabel(QStringLiteral("Please Wait"), this);
    lblReset2_->setObjectName(QStringLiteral("lblReset2"));
    for (QLabel* l : {lblReset1_, lblReset2_}) {
        l->setFont(bold);
        l->setAlignment(Qt::AlignCenter);
    }

    auto* layout = new QVBoxLayout(this);
    for (QPushButton* b : {update_, complete_, interrupt_, close_}) layout->addWidget(b);
    auto* grid = new QGridLayout;
    grid->addWidget(progressLabel_, 0, 0);
    grid->addWidget(percentProgress_, 0, 1);
    grid->addWidget(progressBar_, 1, 0, 1, 2);  // the reset label takes the bar's place
    grid->addWidget(lblReset1_, 1, 0, 1, 2);
    grid->addWidget(lblReset2_, 2, 0, 1, 2);
    layout->addLayout(grid);
    resize(300, 240);

    connect(update_, &QPushButton::clicked, this, &UpdateWindow::Update_Click);
    connect(complete_, &QPushButton::clicked, this, &UpdateWindow::Complete_Click);
    connect(interrupt_, &QPushButton::clicked, this, &UpdateWindow::Interrupt_Click);
    connect(close_, &QPushButton::clicked, this, &UpdateWindow::Close_Click);

    // Window Load
    for (QWidget* w : {static_cast<QWidget*>(progressBar_), static_cast<QWidget*>(progressLabel_),
                       static_cast<QWidget*>(percentProgress_), static_cast<QWidget*>(lblReset1_),
                       static_cast<QWidget*>(lblReset2_)})
        w->hide();
    restoreGeometry();
}

// Defined here and not in the header: deleting busy_ needs the full LinkBusy type, which the
// header only forward-declares.
UpdateWindow::~UpdateWindow() = default;

void UpdateWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    KeepOnScreen(this);  // the frame is known now, and the system may have placed the window
}

void UpdateWindow::restoreGeometry() {
    const QString file = settingsFile();
    double v[4];
    const char* keys[] = {"Window Width", "Window Height", "Window Top", "Window Left"};
    for (int i = 0; i < 4; ++i) {
        auto twips = ReadWindowTwips(kSection, QLatin1String(keys[i]));
        if (!twips) return;  // first use, or a value that is no number
        v[i] = *twips;
    }
    // v holds width, height, top, left in the order of keys, while QRect wants left, top, width,
    // height; hence the indexes 3, 2, 0, 1.
    QRect r(TwipsToPixels(v[3]), TwipsToPixels(v[2]), TwipsToPixels(v[0]), TwipsToPixels(v[1]));
    if (r.width() < 50 || r.height() < 50) return;
    // Keep the window reachable: at least a corner of it must lie on a screen.
    bool onScreen = false;
    // A piece of 40 by 20 pixels on one screen is enough, because FitFrameOnScreen moves the rest
    // in afterwards.
    for (QScreen* s : QGuiApplication::screens())
        if (s->availableGeometry().intersected(r).width() >= 40 && s->availableGeometry().intersected(r).height() >= 20)
            onScreen = true;
    if (!onScreen) return;
    r = FitFrameOnScreen(r);  // no larger than the screen, and wholly on it
    resize(r.size());
    move(r.topLeft());
    bool ok = false;
    const int state = ReadSetting(kSection, QStringLiteral("Window State"), file).toInt(&ok);
    if (ok && state == 2) setWindowState(Qt::WindowMaximized);  // a minimised modal window is no use
}

void UpdateWindow::saveGeometry() {
    const QString file = settingsFile();
    // Size without the frame from geometry(), position with the frame from pos(): the same
    // measures that resize() and move() take when restoring.
    const QRect g = geometry();
    WriteSetting(kSection, QStringLiteral("Window Width"), twips(g.width()), file);
    WriteSetting(kSection, QStringLiteral("Window Height"), twips(g.height()), file);
    WriteSetting(kSection, QStringLiteral("Window Top"), twips(pos().y()), file);
    WriteSetting(kSection, QStringLiteral("Window Left"), twips(pos().x()), file);
    const int state = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    WriteSetting(kSection, QStringLiteral("Window State"), QString::number(state), file);
}

// Switches between idle and running. Interrupt is left enabled, as the way to stop a run.
// Switching off when nothing runs is harmless, so the click handlers can end with it on each path.
void UpdateWindow::setRunning(bool on) {
    running_ = on;
    // The main window stays disabled and cannot be closed while the link is in use.
    if (on && !busy_) busy_ = std::make_unique<LinkBusy>();
    if (!on) busy_.reset();
    update_->setEnabled(!on);
    complete_->setEnabled(!on);
    close_->setEnabled(!on);
}

void UpdateWindow::showProgress(bool on) {
    progressLabel_->setVisible(on);
    progressBar_->setVisible(on);
    percentProgress_->setVisible(on);
}

// Moves the bar one step, not past its maximum, and derives the percentage from it. With 200
// steps, value 25 gives 25 / 2.0 = 12.5, shown as 12, and value 27 gives 13.5, shown as 14.
void UpdateWindow::fStepProgress() {
    // TotalSteps is still 0 in a window where Complete_Click has not run, so a selective update
    // counts no progress there; the test also prevents a division by zero below.
    if (TotalSteps == 0) return;
    if (progressBar_->maximum() > progressBar_->value()) progressBar_->setValue(progressBar_->value() + 1);
    // Rounded to the nearest, a half to the even neighbour.
    PercentDone = static_cast<int>(std::nearbyint(progressBar_->value() / (TotalSteps / 100.0)));
    percentProgress_->setText(QString::number(PercentDone) + QStringLiteral("% Complete"));
}

// Sends the whole configuration after a confirmation, then restarts the controller. Answering No
// sends nothing but closes the window as well.
void UpdateWindow::Complete_Click() {
    if (running_) return;
    try {
        step_.clear();
        M.UploadInterrupted = false;
        TotalSteps = kCompleteUploadSteps;
        showProgress(true);
        lblReset1_->hide();
        lblReset2_->hide();
        PercentDone = 0;
        percentProgress_->setText(QStringLiteral("0% Complete"));
        progressBar_->setMinimum(0);
        // One more than the steps: after TotalSteps steps the text says 100% while the bar still
        // has one step to go.
        progressBar_->setMaximum(TotalSteps + 1);
        progressBar_->setValue(progressBar_->minimum());
        // Yes overwrites every setting in the controller and resets it: Enter sends nothing.
        if (ui().messageWithDefault(
                QStringLiteral("Are you sure you want to update your complete configuration? It could take some time"),
                QStringLiteral("Send Complete Configuration"), Icon::Question, Buttons::YesNo,
                Answer::No) == Answer::Yes) {
            setRunning(true);
            const int result = fSendUpdate(true, [this] { fStepProgress(); }, link_);
            if (result != 0) {
                MsgBox(kUpdateError, QStringLiteral("Update Error"), Icon::Exclamation);
            } else {
                MsgBox(QStringLiteral("Complete Upload Is Done. The VQ450 will now reset."),
                       QStringLiteral("Complete Upload"), Icon::Information);
                // Reached only after a result of 0, so a failed upload is not followed by a reset
                // from here.
                resetAndCountDown();
            }
        }
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("Update"), QStringLiteral("Complete_Click"), step_, QString(), 1,
                    QString::fromLocal8Bit(e.what()));
    }
    setRunning(false);
    hide();
}

// Restarts the controller by cable or radio, waits with a visible countdown, then releases the
// link. The caller has set running_, so clicks handled by DoEvents cannot start another upload or
// close the window.
void UpdateWindow::resetAndCountDown() {
    progressBar_->setValue(0);
    showProgress(false);
    percentProgress_->setText(QStringLiteral("0% Complete"));
    step_ = QStringLiteral("Controller Reset");
    lblReset1_->show();
    lblReset2_->setText(QStringLiteral("Please Wait ") + QString::number(30));
    lblReset2_->show();
    if (link_.cable()) {
        if (!link_.isOpen()) link_.openPort();
        link_.write(QStringLiteral("1*21999\r"));  // the controller restarts: no reply to wait for
    } else {
        // By radio the order counts: the transmitter is keyed first and given TxTemp milliseconds
        // before the first tone, and the unlock code goes out ahead of the reset keys.
        link_.keyTransmitter(true);
        link_.pause(M.TxTemp);
        link_.unlock(1);
        fDialReset(link_);
        if (link_.soundFailed()) {
            // The reset was never heard: there is no restart to wait for.
            lblReset1_->hide();
            lblReset2_->hide();
            // This early return bypasses the release at the end of the method, so the transmitter
            // is switched off here.
            link_.keyTransmitter(false);
            return;
        }
    }
    // The label already shows 30, so the loop counts from 29 to 0: 30 passes of 20 slices of 50 ms
    // make 30 seconds, plus the time the events take.
    for (int left = 29; left >= 0; --left) {
        // One second, with the window kept alive in between.
        for (int slice = 0; slice < 20; ++slice) {
            Sleep(50);
            DoEvents();
        }
        lblReset2_->setText(QStringLiteral("Please Wait ") + QString::number(left));
        DoEvents();
    }
    lblReset1_->hide();
    lblReset2_->hide();
    step_ = QStringLiteral("Port Close");
    if (link_.cable())
        link_.closePort();
    else
        link_.keyTransmitter(false);
}

// Sends with false for a selective update: no confirmation, no progress display and no controller
// reset afterwards.
void UpdateWindow::Update_Click() {
    if (running_) return;
    try {
        step_.clear();
        M.UploadInterrupted = false;
        showProgress(false);
        progressBar_->setValue(progressBar_->minimum());
        setRunning(true);
        const int result = fSendUpdate(false, [this] { fStepProgress(); }, link_);
        if (result != 0)
            MsgBox(kUpdateError, QStringLiteral("Update Error"), Icon::Exclamation);
        else
            MsgBox(QStringLiteral("Update Complete"), QStringLiteral("Selective Update"), Icon::Information);
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("Update"), QStringLiteral("Update_Click"), QString(), QString(), 1,
                    QString::fromLocal8Bit(e.what()));
    }
    setRunning(false);
    hide();
}

// Asks a running upload to stop and does not break it off: nothing here touches the link, and the
// flag is set after both boxes are answered.
void UpdateWindow::Interrupt_Click() {
    if (MsgBox(QStringLiteral("Are you sure you want to interrupt the update?"), QStringLiteral("Interrupt Update"),
               Icon::None, Buttons::YesNo) != Answer::Yes)
        return;
    MsgBox(QStringLiteral("Please wait while I finish the current operation"), QStringLiteral("Wait"), Icon::None,
           Buttons::Ok);
    M.UploadInterrupted = true;
    // A running upload notices the flag and ends; its click handler closes the window afterwards.
    if (running_) return;
    // With no run to stop, Interrupt just closes the window. The flag stays set here; the next
    // Complete_Click or Update_Click clears it.
    hide();
    progressBar_->setValue(progressBar_->minimum());
    percentProgress_->setText(QStringLiteral("0% Complete"));
}

// The one handler that stores the window's placement, and not after a port error; leaving by an
// upload or by Interrupt keeps the values saved earlier.
void UpdateWindow::Close_Click() {
    if (running_) return;
    hide();
    M.UploadInterrupted = false;
    if (!M.PortError) saveGeometry();
    link_.closePort();
}

// QDialog routes Escape here, and its closeEvent too, which ignores the request if the dialog is
// still visible afterwards. With this empty body the window goes away through the hide() calls in
// the click handlers.
void UpdateWindow::reject() {}

void UpdateWindow::closeEvent(QCloseEvent* e) {
    if (running_) e->ignore();
    else QDialog::closeEvent(e);
}

} // namespace tlx
