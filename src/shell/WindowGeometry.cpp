#include "shell/WindowGeometry.h"
#include "model/Ini.h"
#include "model/Platform.h"
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace tlx {

namespace {

QString IniFile() { return ProgramFile(QStringLiteral("tlx.ini")); }

// The screen whose available area holds the most of the frame; nullptr when none holds any.
QScreen* ScreenHolding(const QRect& frame) {
    QScreen* best = nullptr;
    qint64 bestArea = 0;
    for (QScreen* s : QGuiApplication::screens()) {
        const QRect common = s->availableGeometry().intersected(frame);
        const qint64 area = qint64(common.width()) * common.height();
        if (area > bestArea) { best = s; bestArea = area; }
    }
    return best;
}

// One coordinate of a span kept inside [lo, lo + room): a span longer than the room starts at lo.
int Inside(int start, int length, int lo, int room) {
    return std::max(lo, std::min(start, lo + room - length));
}

// A frame of this size in the middle of the primary screen's available area, cut to that area.
QRect Centred(QSize size) {
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return QRect(QPoint(), size);
    const QRect avail = s->availableGeometry();
    size = size.boundedTo(avail.size());
    return QRect(QPoint(avail.x() + (avail.width() - size.width()) / 2, avail.y() + (avail.height() - size.height()) / 2),
                 size);
}

} // namespace

std::optional<double> ReadWindowTwips(const QString& section, const QString& key) {
    bool ok = false;
    const double v = ReadSetting(section, key, IniFile()).toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

int TwipsToPixels(double twips) {
    constexpr double kBound = 1e7;  // pixels; larger than any screen, far from the int limit
    return static_cast<int>(std::lround(std::clamp(twips / kTwipsPerPixel, -kBound, kBound)));
}

QRect FitFrameOnScreen(const QRect& frame) {
    QScreen* screen = ScreenHolding(frame);
    if (!screen) return Centred(frame.size());
    const QRect avail = screen->availableGeometry();
    const QSize size = frame.size().boundedTo(avail.size());
    return QRect(QPoint(Inside(frame.x(), size.width(), avail.x(), avail.width()),
                        Inside(frame.y(), size.height(), avail.y(), avail.height())), size);
}

void KeepOnScreen(QWidget* window) {
    if (!window || (window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    // The frame strut is zero until the window system reports it.
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    const QSize strut = frame.size() - inner.size();
    const QRect fit = FitFrameOnScreen(frame);
    if (fit == frame) return;
    if (fit.size() != frame.size()) window->resize((fit.size() - strut).expandedTo(QSize(1, 1)));
    // The window's minimum size may have won over the screen: place what it really is.
    const QRect placed = FitFrameOnScreen(QRect(fit.topLeft(), window->frameGeometry().size()));
    window->move(placed.topLeft());
}

void RestoreWindowGeometry(QWidget* window, const QString& section, QSize designedSize) {
    auto w = ReadWindowTwips(section, QStringLiteral("Window Width"));
    auto h = ReadWindowTwips(section, QStringLiteral("Window Height"));
    auto top = ReadWindowTwips(section, QStringLiteral("Window Top"));
    auto left = ReadWindowTwips(section, QStringLiteral("Window Left"));

    QSize size = designedSize;
    if (w && h && TwipsToPixels(*w) >= 100 && TwipsToPixels(*h) >= 50) size = QSize(TwipsToPixels(*w), TwipsToPixels(*h));
    const QRect frame = top && left ? FitFrameOnScreen(QRect(QPoint(TwipsToPixels(*left), TwipsToPixels(*top)), size))
                                    : Centred(size);
    window->resize(frame.size());
    window->move(frame.topLeft());

    const QString state = ReadSetting(section, QStringLiteral("Window State"), IniFile());
    Qt::WindowStates ws = Qt::WindowNoState;
    if (state == QLatin1String("1")) ws = Qt::WindowMinimized;
    else if (state == QLatin1String("2")) ws = Qt::WindowMaximized;
    window->setWindowState(ws);
}

void SaveWindowGeometry(QWidget* window, const QString& section) {
    const Qt::WindowStates ws = window->windowState();
    const int state = (ws & Qt::WindowMinimized) ? 1 : (ws & Qt::WindowMaximized) ? 2 : 0;
    QRect frame(window->pos(), window->size());
    if (state != 0 && window->normalGeometry().isValid()) {
        // Keep the size the window returns to, not the screen's.
        const QPoint frameOffset = window->geometry().topLeft() - window->pos();
        frame = QRect(window->normalGeometry().topLeft() - frameOffset, window->normalGeometry().size());
    }
    const QString ini = IniFile();
    auto twips = [](int px) { return QString::number(static_cast<qint64>(px) * kTwipsPerPixel); };
    WriteSetting(section, QStringLiteral("Window Width"), twips(frame.width()), ini);
    WriteSetting(section, QStringLiteral("Window Height"), twips(frame.height()), ini);
    WriteSetting(section, QStringLiteral("Window Top"), twips(frame.y()), ini);
    WriteSetting(section, QStringLiteral("Window Left"), twips(frame.x()), ini);
    WriteSetting(section, QStringLiteral("Window State"), QString::number(state), ini);
}

} // namespace tlx
