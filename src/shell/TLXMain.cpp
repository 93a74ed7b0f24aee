#include "shell/TLXMain.h"

namespace tlx {

TLXMain::TLXMain(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle("TLX Programmer");
    resize(12372 / 15, 6228 / 15);  // designed size in twips, 15 twips to a pixel
}

} // namespace tlx
