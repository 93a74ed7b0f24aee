#pragma once
// A window's size, position and state in a section of tlx.ini: "Window Width", "Window Height",
// "Window Top", "Window Left" in twips (15 to a logical pixel, as decimal text) and "Window State"
// (0 normal, 1 minimised, 2 maximised). Shared by every window that keeps its geometry there, and
// the one place that keeps such a window on a screen whatever the file holds.
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

class QWidget;

namespace tlx {

constexpr int kTwipsPerPixel = 15;

// A stored value read strictly: the whole text must be a finite number, else nothing.
std::optional<double> ReadWindowTwips(const QString& section, const QString& key);
// Twips to logical pixels, rounded; far beyond any screen the result is held at a bound, so
// arithmetic on it cannot overflow (fitting onto a screen comes later).
int TwipsToPixels(double twips);

// Where a window frame belongs: on the screen it mostly lies on, no larger than that screen's
// available area and moved inside it; a frame on no screen at all is centred on the primary one.
QRect FitFrameOnScreen(const QRect& frame);
// Shrinks and moves a window in the normal state so that its frame, title bar included once the
// window system has reported it, lies inside the available area of its screen.
void KeepOnScreen(QWidget* window);

// Applies the stored geometry before the window is first shown. A missing or unusable value (the
// first start, a hand-edited file) gives the designed size, centred on the screen, and the normal
// state; a stored position off every screen is centred as well, and a size larger than the screen
// is cut to it.
void RestoreWindowGeometry(QWidget* window, const QString& section, QSize designedSize);
// Writes the five keys, in the order width, height, top, left, state.
void SaveWindowGeometry(QWidget* window, const QString& section);

} // namespace tlx
