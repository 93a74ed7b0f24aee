#pragma once
// The splash window that starts the program, the About window and the information window.
#include <QDialog>
#include <functional>

class QLabel;
class QTimer;

namespace tlx {

class TLXMain;

// The program's icon, drawn rather than loaded so the binary carries no image files.
QIcon ProgramIcon();

// Shown first; after two seconds its timer creates and shows the main window (whose load runs to
// its end first), stops itself and closes the splash.
class Splash : public QDialog {
    Q_OBJECT
public:
    explicit Splash(QWidget* parent = nullptr);
    QTimer* Timer1() const { return timer_; }
    TLXMain* mainWindow() const { return main_; }
    QLabel* lblVersion = nullptr;
    QLabel* lblProductName = nullptr;
protected:
    // Escape before the timer ran would end the program with no window at all.
    void keyPressEvent(QKeyEvent* event) override;
private:
    void onTimer();
    QTimer* timer_;
    TLXMain* main_ = nullptr;
};

// "About VQ Programmer": the version label and the product name, with an OK button.
class About : public QDialog {
    Q_OBJECT
public:
    explicit About(QWidget* parent = nullptr);
    QLabel* lblVersion = nullptr;
    QLabel* lblProductName = nullptr;
};

// "Company Information": a picture and five lines of text.
class Company : public QDialog {
    Q_OBJECT
public:
    explicit Company(QWidget* parent = nullptr);
};

} // namespace tlx
