/*
 * Draws the program icon and builds three small dialogs, one of which starts the program. The
 * splash runs a timer whose tick creates the main window and only then closes the splash, so the
 * two overlap. The other two dialogs are static text laid out from the same label helper and
 * version strings. Child widgets belong to their dialog, so the public label pointers are valid
 * only while it lives.
 */
#include "shell/InfoWindows.h"
#include "shell/Startup.h"
#include "shell/TLXMain.h"
#include <QFrame>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tlx {

namespace {

// The parent owns the label. The object name lets findChild locate it, so changing a name can
// break such lookups even though the visible text stays the same.
QLabel* makeLabel(const QString& text, QWidget* parent, const char* name, double pointSize, bool bold,
                  Qt::Alignment align = Qt::AlignCenter) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    l->setFont(f);
    l->setAlignment(align);
    return l;
}

} // namespace

// Redraws the picture at four sizes on every call. All coordinates are fractions of the size, so
// the shapes keep their proportions and the small versions are drawn directly rather than scaled
// down.
QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0, 70, 140));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
        // A mast with two waves: the repeater.
        p.setPen(QPen(Qt::white, std::max(1.0, size / 16.0)));
        p.drawLine(QPointF(size * 0.5, size * 0.3), QPointF(size * 0.5, size * 0.85));
        p.drawLine(QPointF(size * 0.5, size * 0.55), QPointF(size * 0.35, size * 0.85));
        p.drawLine(QPointF(size * 0.5, size * 0.55), QPointF(size * 0.65, size * 0.85));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. This
        // arc runs from 30 to 150 degrees and the next from 40 to 140, so both are centred over
        // the mast.
        p.drawArc(QRectF(size * 0.3, size * 0.1, size * 0.4, size * 0.4), 30 * 16, 120 * 16);
        p.drawArc(QRectF(size * 0.18, 0, size * 0.64, size * 0.6), 40 * 16, 100 * 16);
        icon.addPixmap(pm);
    }
    return icon;
}

Splash::Splash(QWidget* parent) : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Splash"));
    setWindowIcon(ProgramIcon());
    // Integer division drops the fraction: 496 x 306 pixels.
    setFixedSize(7452 / 15, 4596 / 15);

    auto* outer = new QVBoxLayout(this);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("fraMainFrame"));
    frame->setFrameShape(QFrame::Box);
    outer->addWidget(frame);

    auto* layout = new QVBoxLayout(frame);
    auto* top = new QHBoxLayout;
    auto* picLogo = new QLabel(frame);
    picLogo->setObjectName(QStringLiteral("picLogo"));
    picLogo->setPixmap(ProgramIcon().pixmap(64, 64));
    top->addWidget(picLogo);
    auto* names = new QVBoxLayout;
    lblProductName = makeLabel(ProgramTitle(), frame, "lblProductName", 29.4, true);
    names->addWidget(lblProductName);
    names->addWidget(makeLabel(QStringLiteral("VQ450 Programmer"), frame, "lblCompanyProduct", 18, true));
    // The stretch factor gives the text column the width left over by the logo.
    top->addLayout(names, 1);
    layout->addLayout(top);
    lblVersion = makeLabel(VersionLabel(), frame, "lblVersion", 12, true);
    layout->addWidget(lblVersion);
    layout->addWidget(makeLabel(QStringLiteral("for Linux"), frame, "lblPlatform", 14.4, true));
    layout->addStretch();
    layout->addWidget(makeLabel(QStringLiteral("Configuration programmer for the VQ450 repeater controller"),
                                frame, "lblWarning", 9, false));

    timer_ = new QTimer(this);
    timer_->setInterval(2000);
    // The timer repeats, so it has to be stopped explicitly in onTimer.
    timer_->setSingleShot(false);
    connect(timer_, &QTimer::timeout, this, &Splash::onTimer);
    timer_->start();
}

// Runs on the timer's tick. The main window must be shown before the splash closes: by default Qt
// ends the application when its last visible window closes.
void Splash::onTimer() {
    // The main window lives on after the splash: it is not the splash's child.
    if (!main_) {
        // main_ is set before showStored runs. Should another tick arrive while that call handles
        // events, it finds main_ set and does not create a second window.
        main_ = new TLXMain;
        // Without a parent nobody else deletes the main window, so it deletes itself when closed.
        main_->setAttribute(Qt::WA_DeleteOnClose);
        main_->showStored();
    }
    timer_->stop();
    close();
}

void Splash::keyPressEvent(QKeyEvent* event) {
    // The key is swallowed only until the main window exists; from then on QDialog handles Escape
    // as usual and closes the splash.
    if (event->key() == Qt::Key_Escape && !main_) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Built on the stack or the heap alike, the dialog ends through accept() from the OK button, or
// through QDialog's own Escape handling, which rejects.
About::About(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("About VQ Programmer"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* pic = new QLabel(this);
    pic->setPixmap(ProgramIcon().pixmap(48, 48));
    top->addWidget(pic);
    lblProductName = makeLabel(ProgramTitle() + QStringLiteral(" VQ450 Programmer"), this, "lblProductName", 18, true);
    top->addWidget(lblProductName, 1);
    layout->addLayout(top);
    lblVersion = makeLabel(VersionLabel(), this, "lblVersion", 10, false);
    layout->addWidget(lblVersion);
    layout->addWidget(makeLabel(QStringLiteral("Prepares, uploads and downloads the configuration of the VQ450 "
                                               "repeater controller."), this, "lblDescription", 9, false));
    layout->addWidget(makeLabel(QStringLiteral("Built with Qt %1").arg(QString::fromLatin1(qVersion())), this,
                                "lblDisclaimer", 9, false));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OK"));
    // As the default button, OK also answers the Enter key.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    layout->addLayout(buttons);
}

// Has no button of its own; it is closed from the title bar or with Escape.
Company::Company(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Company"));
    setWindowTitle(QStringLiteral("Company Information"));
    auto* layout = new QHBoxLayout(this);
    auto* pic = new QLabel(this);
    pic->setPixmap(ProgramIcon().pixmap(64, 64));
    layout->addWidget(pic, 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    const QStringList text = {
        QStringLiteral("TLX Programmer"),
        VersionLabel(),
        QStringLiteral("Configuration programmer for the VQ450 repeater controller"),
        QStringLiteral("Serial cable and DTMF radio links"),
        QStringLiteral("Settings are kept in tlx.ini in the program folder"),
    };
    // The labels all share the name "lblInfo", so findChildren returns the whole set while
    // findChild returns just one of them.
    for (const QString& t : text) lines->addWidget(makeLabel(t, this, "lblInfo", 10, false, Qt::AlignLeft));
    layout->addLayout(lines, 1);
}

} // namespace tlx
