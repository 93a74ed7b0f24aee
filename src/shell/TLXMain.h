#pragma once
#include <QMainWindow>

namespace tlx {

// The main window: menus, toolbar and the tab strip of the eleven feature windows.
class TLXMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TLXMain(QWidget* parent = nullptr);
};

} // namespace tlx
