#include "editors/MessageMacros.h"

#include "editors/FormKit.h"
#include "link/Link.h"
#include "link/RadioCodes.h"
#include "model/Platform.h"
#include "tables/Checks.h"
#include "tables/ListFill.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tlx::editors {

namespace {

const char* const kNone = "NONE STORED";
const char* const kAppTitle = "TLX Programmer";
const int kMessages = 40;
const int kTracks = 20;
const int kKeyedSettleMs = 500;  // after keying, and between the recorder's two commands

// Plays a command's keys one by one as one stream: the command's keys, the track's digits, "D".
void playRecorderCommand(const QString& command, const QString& track) {
    DtmfBatch stream;
    for (const QString& keys : {command, track})
        for (QChar key : keys) PlayDTMFDigit(QString(key));
    PlayDTMFDigit("D");
}

} // namespace

MessageMacros::MessageMacros(QWidget* parent) : EditWindow(&Model::MessageMacrosUnapplied, parent) {
    setObjectName("MessageMacros");
    setWindowTitle("Message Macros");
    setBackground(this, QColor(2, 125, 151));

    message_ = &addField({"MessageSet", TLX_REF(MessageMacro), TLX_REF(MessageMacroChanged), kMessages, 1,
        [](const QString& v, const Model&, int) { return int(CheckMessageMacro(v)); }, QString(kNone),
        Fixed("Invalid Message Macro Contents or Message Macro contains 'DVR20' (not allowed in Message Macros) or "
              "Message Macro contains more than 9 words"),
        Numbered("Message Macro "), Upper});

    auto* outer = new QHBoxLayout;
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("SSTab1");
    outer->addWidget(tabs_, 1);
    for (int first = 1; first <= kMessages; first += 10) {
        auto* page = new QWidget;
        auto* grid = new QGridLayout(page);
        for (int i = first; i < first + 10; ++i) {
            auto* box = newBox(page, "MessageSet" + QString::number(i));
            box->setMaximumWidth(QWIDGETSIZE_MAX);
            bindText(box, *message_, i).after = [this, i] {
                counter_->setText(QString::number(CountWords(work.MessageMacro[i])));
            };
            grid->addWidget(newLabel(page, QString::number(i)), i - first, 0);
            grid->addWidget(box, i - first, 1);
        }
        grid->setRowStretch(10, 1);
        tabs_->addTab(page, QString::number(first) + "-" + QString::number(first + 9));
    }
    // Message macros 41 to 70 do not exist in this controller: their pages cannot be brought up.
    for (const char* title : {"41-50", "51-60", "61-70"}) {
        tabs_->addTab(new QWidget, title);
        tabs_->setTabEnabled(tabs_->count() - 1, false);
    }

    auto* side = new QVBoxLayout;
    vocabList_ = new QListWidget(this);
    vocabList_->setObjectName("VocabList");
    vocabList_->setMinimumWidth(160);
    setNoValidation(vocabList_);
    auto* vocabLabel = newLabel(this, "Vocabulary List");
    vocabLabel->setObjectName("VocabListLabel");
    counter_ = new QLineEdit(this);
    counter_->setObjectName("CharCounter");
    counter_->setEnabled(false);
    counter_->setAlignment(Qt::AlignCenter);
    counter_->setMaximumWidth(60);
    side->addWidget(vocabList_, 1);
    side->addWidget(vocabLabel);
    side->addWidget(counter_);
    side->addWidget(newLabel(this, "Word Counter"));
    side->addWidget(newLabel(this, "(9 Max)"));
    outer->addLayout(side);

    auto* right = new QVBoxLayout;
    right->addLayout(applyCancelColumn(this, "All Macros", "&Cancel Changes", {.boldCaptions = true}));
    auto* dvr = new QGroupBox("DVR Wave Record", this);
    dvr->setObjectName("DVRFrame");
    setBackground(dvr, QColor(224, 224, 224));
    auto* dg = new QGridLayout(dvr);
    trackList_ = newList(dvr, "DVRTrackSet");
    for (int t = 1; t <= kTracks; ++t) trackList_->addItem(QString::number(t), t);
    getFile_ = new QPushButton("&Load Wav", dvr);
    getFile_->setObjectName("GetFile");
    send_ = new QPushButton("&Send to VQ450", dvr);
    send_->setObjectName("SendToVQ450");
    addRow(dg, 0, "DVR Track", trackList_);
    dg->addWidget(getFile_, 1, 0, 1, 2);
    dg->addWidget(send_, 2, 0, 1, 2);
    right->addWidget(dvr);
    right->addStretch(1);

    // The labels on the window's own background are white (found before the form's move into the
    // scrolled part, while they are still the window's own children).
    for (QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) setTextColour(label, Qt::white);
    layOutWindow(this, outer, right);
    setApplyButton(findChild<QPushButton*>("Apply"));
    setCancelButton(findChild<QPushButton*>("CancelChanges"),
                    "This will cancel all Message Macro changes made since your last Message Macro 'Apply' or "
                    "Message Macro 'Cancel'",
                    "MESSAGE MACRO CANCEL CHANGES");

    connect(vocabList_, &QListWidget::itemDoubleClicked, this, [this] { insertSelectedWord(); });
    connect(trackList_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) dvrTrack_ = trackList_->itemData(i).toInt();
    });
    // The send runs to its end and the link lets window events run meanwhile: no second send, no
    // other file or track may start inside it.
    for (QWidget* c : std::initializer_list<QWidget*>{getFile_, send_, trackList_}) addLinkControl(c);
    connect(getFile_, &QPushButton::clicked, this, [this] { GetFile(); });
    connect(send_, &QPushButton::clicked, this, [this] { SendToVQ450(); });

    commitAll(*message_);

    FillVocabList(vocabList_);
    load();
    tabs_->setCurrentIndex(0);
    activeMessage_ = 1;
    trackList_->setCurrentIndex(0);
    dvrTrack_ = 1;
    vocabList_->setEnabled(false);
}

void MessageMacros::ShowWorkingCopy() {
    // The boxes show each macro with single blanks between its words.
    for (int i = 1; i <= kMessages; ++i) work.MessageMacro[i] = NormalizeWords(work.MessageMacro[i]);
    EditWindow::ShowWorkingCopy();
}

int MessageMacros::recheckIndex(int) const { return activeMessage_; }

void MessageMacros::reveal(const Field&, int index) {
    if (index >= 1 && index <= kMessages) tabs_->setCurrentIndex((index - 1) / 10);
}

void MessageMacros::gotFocus(Binding& b) {
    if (b.field != message_) return;
    const int i = b.currentIndex();
    // An empty macro is edited from an empty box.
    const QString value = work.MessageMacro[i];
    setBoxText(b.widget, value == kNone ? QString() : value);
    counter_->setText(QString::number(CountWords(work.MessageMacro[i])));
    activeMessage_ = i;
    vocabList_->setEnabled(true);
}

bool MessageMacros::validate(const Field& f, int i) {
    QLineEdit* box = boxFor(f, i);
    QString& value = work.MessageMacro[i];
    const QString shown = value.isEmpty() ? QString(kNone) : NormalizeWords(value);
    if (box) box->setText(shown);
    value = shown;
    counter_->setText(QString::number(CountWords(value)));
    if (EditWindow::validate(f, i)) {
        vocabList_->setEnabled(false);
        return true;
    }
    // The box has the focus again and is the one the list inserts into.
    activeMessage_ = i;
    vocabList_->setEnabled(true);
    return false;
}

void MessageMacros::insertSelectedWord() {
    QListWidgetItem* item = vocabList_->currentItem();
    if (!item) return;
    if (QLineEdit* box = boxFor(*message_, activeMessage_)) InsertWordAtCaret(box, item->text());
}

void MessageMacros::GetFile() {
    const QString chosen = ui().openFile("Open Wav File", "Wav Files (*.wav)", wavFile_);
    if (!chosen.isEmpty()) wavFile_ = chosen;
}

void MessageMacros::SendToVQ450() {
    runOnLink([this] { sendWavFile(); });
}

void MessageMacros::sendWavFile() {
    // Without a file the recorder would be started and never stopped (or would record the lock
    // code by radio): refuse before anything goes out.
    if (wavFile_.isEmpty()) {
        MsgBox("No Wav File has been chosen.  Use 'Load Wav' to choose the file to send to the VQ450.",
               kAppTitle, Icon::Exclamation);
        return;
    }
    const QString track = QString::number(dvrTrack_);
    if (M.ComPort >= 1 && M.ComPort <= 8) sendBySerialPort(track);
    else sendByDTMF(track);
    M.CommError = false;
}

void MessageMacros::sendBySerialPort(const QString& track) {
    ClearSoundFailure();
    OpenSerialPort();
    if (!M.PortError) {
        SendStr("1*7002" + track + "\r");
        M.LastCommand = "*7002" + track + "\r";
        CheckInput(M.LastCommand);
        if (!M.CommError) {
            SendStr("1*7001" + track + "\r");
            SendStr("G");
            const bool played = PlayWavFile(wavFile_);
            // The recorder is stopped whether or not the file played.
            SendStr("S");
            reportPlayed(played);
        }
    }
    CloseSerialPort();
}

void MessageMacros::sendByDTMF(const QString& track) {
    ClearSoundFailure();
    if (!RadioCodesPlayable({.unlock = {1}})) return;
    KeyTransmitter(-1);
    if (M.PortError) return;
    Sleep(kKeyedSettleMs);
    {
        DtmfBatch stream;
        SendUnlockCodeDTMF("1");
    }
    playRecorderCommand("*7002", track);
    Sleep(kKeyedSettleMs);
    playRecorderCommand("*7001", track);
    // The transmitter stays keyed while the file plays and while the box is open. When the
    // recorder's commands could not be played there is nothing to record.
    if (!SoundFailed()) reportPlayed(PlayWavFile(wavFile_));
    SendLockCodeDTMF();
    KeyTransmitter(0);
}

void MessageMacros::reportPlayed(bool played) {
    if (SoundFailed()) return;  // the sound output's own box has said why
    if (played) {
        MsgBox("Wav File Upload Complete.", kAppTitle);
        return;
    }
    MsgBox("The Wav File could not be played:\r\n" + wavFile_ +
               "\r\n\r\nThe DVR track has not been recorded.  Check the file and send it again.",
           kAppTitle, Icon::Exclamation);
}

} // namespace tlx::editors
