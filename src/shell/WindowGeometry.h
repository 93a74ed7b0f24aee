#pragma once
// A window's size, position and state in a section of tlx.ini: "Window Width", "Window Height",
// "Window Top", "Window Left" in twips (15 to a logical pixel, as decimal text) and "Window State"
// (0 normal, 1 minimised, 2 maximised). Shared by every window that keeps its geometry there.
#include <QSize>
#include <QString>

class QWidget;

namespace tlx {

constexpr int kTwipsPerPixel = 15;

// Applies the stored geometry before the window is first shown. A missing or unusable value (the
// first start, a hand-edited file) gives the designed size, centred on the screen, and the normal
// state; a stored position off every screen is centred as well.
void RestoreWindowGeometry(QWidget* window, const QString& section, QSize designedSize);
// Writes the five keys, in the order width, height, top, left, state.
void SaveWindowGeometry(QWidget* window, const QString& section);

} // namespace tlx
