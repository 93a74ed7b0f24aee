#pragma once
#include "editors/EditWindow.h"

class QLabel;
class QListWidget;
class QTabWidget;

namespace tlx::editors {

// How each port identifies itself: three voice IDs with their extras, two CW IDs, the CW speed
// and tones, and whether speech IDs are given. The vocabulary and CW lists insert at the caret of
// the ID box focused last on the page shown.
class ID : public EditWindow {
    Q_OBJECT
public:
    explicit ID(QWidget* parent = nullptr);
    QTabWidget* pages() const { return tabs_; }
    QListWidget* vocabList() const { return vocabList_; }
    QListWidget* cwList() const { return cwList_; }
    QLineEdit* charCounter() const { return counter_; }
    QLabel* wordCharLabel() const { return wordCharLabel_; }
    QLabel* cwCharLabel() const { return cwCharLabel_; }
    int shownPort() const { return shownPort_; }
    int listTarget() const { return listTarget_; }
    // The lists' double-click: the selected entry goes in at the caret of the target box.
    void insertSelectedWord();
    void insertSelectedCWCharacter();

protected:
    int recheckIndex(int kind) const override;
    void reveal(const Field& f, int index) override;
    bool validate(const Field& f, int index) override;
    void gotFocus(Binding& b) override;

private:
    void showWordList(bool words);
    void countOf(const Field& f, int port);

    QTabWidget* tabs_;
    QListWidget* vocabList_;
    QListWidget* cwList_;
    QLabel* vocabLabel_;
    QLabel* cwLabel_;
    QLineEdit* counter_;
    QLabel* wordCharLabel_;
    QLabel* cwCharLabel_;
    const Field* voiceID_[4] = {};  // voice IDs 1 to 3
    const Field* cwID_[3] = {};     // CW IDs 1 and 2
    int shownPort_ = 1;
    int listTarget_ = 0;
};

} // namespace tlx::editors
