#include "shell/WindowGeometry.h"
#include "model/Ini.h"
#include "shell/LinkSettings.h"
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <optional>

namespace tlx {

namespace {

// The window keys are read strictly: the whole value must be a finite number.
std::optional<double> ReadTwips(const QString& section, const QString& key) {
    const QString s = ReadSetting(section, key, TlxIniPath());
    bool ok = false;
    double v = s.toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > 1e9) return std::nullopt;
    return v;
}

int ToPixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

bool OnSomeScreen(const QRect& frame) {
    // The top-left corner, where the title bar starts, must be reachable.
    const QRect grip(frame.topLeft(), QSize(std::min(frame.width(), 60), 20));
    for (QScreen* s : QGuiApplication::screens())
        if (s->availableGeometry().intersects(grip)) return true;
    return false;
}

QPoint Centred(QSize size) {
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return {0, 0};
    const QRect avail = s->availableGeometry();
    return {avail.x() + std::max(0, (avail.width() - size.width()) / 2),
            avail.y() + std::max(0, (avail.height() - size.height()) / 2)};
}

} // namespace

void RestoreWindowGeometry(QWidget* window, const QString& section, QSize designedSize) {
    auto w = ReadTwips(section, QStringLiteral("Window Width"));
    auto h = ReadTwips(section, QStringLiteral("Window Height"));
    auto top = ReadTwips(section, QStringLiteral("Window Top"));
    auto left = ReadTwips(section, QStringLiteral("Window Left"));

    QSize size = designedSize;
    if (w && h && ToPixels(*w) >= 100 && ToPixels(*h) >= 50) size = QSize(ToPixels(*w), ToPixels(*h));
    window->resize(size);

    QPoint pos = Centred(window->size());
    if (top && left) {
        const QPoint stored(ToPixels(*left), ToPixels(*top));
        if (OnSomeScreen(QRect(stored, window->size()))) pos = stored;
    }
    window->move(pos);

    const QString state = ReadSetting(section, QStringLiteral("Window State"), TlxIniPath());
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
    const QString ini = TlxIniPath();
    auto twips = [](int px) { return QString::number(static_cast<qint64>(px) * kTwipsPerPixel); };
    WriteSetting(section, QStringLiteral("Window Width"), twips(frame.width()), ini);
    WriteSetting(section, QStringLiteral("Window Height"), twips(frame.height()), ini);
    WriteSetting(section, QStringLiteral("Window Top"), twips(frame.y()), ini);
    WriteSetting(section, QStringLiteral("Window Left"), twips(frame.x()), ini);
    WriteSetting(section, QStringLiteral("Window State"), QString::number(state), ini);
}

} // namespace tlx
