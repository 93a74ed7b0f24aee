#pragma once
#include "editors/EditWindow.h"

class QTabWidget;

namespace tlx::editors {

// The courtesy tones of the three ports: each port shows the one of its ten tones chosen in its
// selector; a tone is four segments of a pause and two tones sounded together.
class Courtesy : public EditWindow {
    Q_OBJECT
public:
    explicit Courtesy(QWidget* parent = nullptr);
    int shownPort() const { return shownPort_; }
    int shownTone(int port) const { return shownTone_[port]; }
    // Shows the working values of one port's tone in that port's boxes.
    void SetCourtesyToneDisplay(int port, int tone);
    // Plays the shown tone of the shown port from the working copy.
    void Preview();

protected:
    int recheckIndex(int kind) const override;
    void reveal(const Field& f, int index) override;

private:
    void playShownTone();
    QTabWidget* tabs_;
    QComboBox* selector_[4] = {};
    int shownPort_ = 1;
    int shownTone_[4] = {0, 1, 1, 1};
    std::vector<const Field*> fields_;
};

} // namespace tlx::editors
