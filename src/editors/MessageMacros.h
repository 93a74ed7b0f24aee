#pragma once
#include "editors/EditWindow.h"

class QComboBox;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace tlx::editors {

// The forty message macros, and the recording of a sound file into a track of the controller's
// voice recorder (DVR), sent at once over the link in use.
class MessageMacros : public EditWindow {
    Q_OBJECT
public:
    explicit MessageMacros(QWidget* parent = nullptr);
    QTabWidget* pages() const { return tabs_; }
    QListWidget* vocabList() const { return vocabList_; }
    QLineEdit* charCounter() const { return counter_; }
    QComboBox* trackList() const { return trackList_; }
    int activeMessage() const { return activeMessage_; }
    int dvrTrack() const { return dvrTrack_; }
    const QString& wavFile() const { return wavFile_; }

    // The vocabulary list's double-click: the selected word goes in at the active box's caret.
    void insertSelectedWord();
    // Load Wav: chooses the sound file (a cancelled choice keeps the one before).
    void GetFile();
    // Send to VQ450: records the chosen file into the chosen track.
    void SendToVQ450();

    void ShowWorkingCopy() override;

protected:
    int recheckIndex(int kind) const override;
    void reveal(const Field& f, int index) override;
    bool validate(const Field& f, int index) override;
    void gotFocus(Binding& b) override;

private:
    void sendWavFile();
    void sendBySerialPort(const QString& track);
    void sendByDTMF(const QString& track);
    void reportPlayed(bool played);

    QTabWidget* tabs_;
    QListWidget* vocabList_;
    QLineEdit* counter_;
    QComboBox* trackList_;
    QPushButton* getFile_;
    QPushButton* send_;
    const Field* message_ = nullptr;
    int activeMessage_ = 1;
    int dvrTrack_ = 1;
    QString wavFile_;
};

} // namespace tlx::editors
