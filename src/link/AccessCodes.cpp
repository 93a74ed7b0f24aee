#include "link/AccessCodes.h"
#include "link/Link.h"
#include "link/RadioCodes.h"
#include "model/Ini.h"
#include "model/Model.h"
#include "model/Platform.h"
#include "tables/Checks.h"

namespace tlx {

namespace {

// Where one code lives in the model and the DAT file, and how long it may be.
struct CodeSlot {
    QString& current;
    QString& pending;       // the new code waiting to be sent
    bool& sendFlag;         // to be sent by "Send to the controller NOW"
    QString currentKey, pendingKey;
    int minKeys, maxKeys;
};

CodeSlot slot(CodeBox box) {
    switch (box) {
    case CodeBox::Lock:
        return {M.Lock, M.NewLock, M.LockPending, "Lock", "NewLock", 1, 4};
    case CodeBox::Terminator:
        return {M.Terminator, M.NewTerminator, M.TerminatorPending, "Terminator", "NewTerminator", 1, 1};
    default: {
        const int i = PortOf(box);
        const QString n = QString::number(i);
        return {M.CurrentPortUnlock[i], M.NewPortUnlock[i], M.PortUnlockPending[i],
                "CurrentPortUnlock(" + n + ")", "NewPortUnlock(" + n + ")", 1, 8};
    }
    }
}

void writeUnlockKey(const QString& key, const QString& value) {
    if (M.CurrentDatFile.isEmpty()) return;  // no DAT file open: the model alone holds the code
    WriteSetting(QStringLiteral("Unlock"), key, value, M.CurrentDatFile);
}

void warn(const QString& text, const QString& title) { MsgBox(text, title, Icon::Exclamation, Buttons::Ok); }

bool isUnlockBox(CodeBox b) { return b == CodeBox::Port1 || b == CodeBox::Port2 || b == CodeBox::Port3; }

} // namespace

void AccessCodeEditor::Load() {
    for (CodeBox b : kCodeBoxes) entered_[size_t(b)] = slot(b).pending;
    unapplied_ = -1;
}

void AccessCodeEditor::Edited(CodeBox box, const QString& text) {
    entered_[size_t(box)] = text.trimmed().toUpper();
    unapplied_ = isUnlockBox(box) ? 1 : box == CodeBox::Lock ? 2 : 3;
}

QString AccessCodeEditor::current(CodeBox box) { return slot(box).current; }

bool AccessCodeEditor::ShowsRed(CodeBox box, const QString& text) {
    // The lock box looks at its text as typed, the others at the entry.
    return box == CodeBox::Lock ? !text.isEmpty() : !text.trimmed().isEmpty();
}

bool AccessCodeEditor::Check(CodeBox box) {
    const QString& e = entered(box);
    if (e.isEmpty()) return true;
    const CodeSlot s = slot(box);
    if (ValidateDTMFString(e, s.minKeys, s.maxKeys) == kValid) return true;
    switch (box) {
    case CodeBox::Lock:
        warn("Lock code invalid.  Must be between 1 and 4 DTMF characters", "Lock Code");
        break;
    case CodeBox::Terminator:
        warn("Terminator Digit invalid.  Must be a single DTMF character", "Terminator Code");
        break;
    default:
        warn("Unlock invalid.  Must be between 1 and 8 DTMF characters",
             "Unlock Code Port " + QString::number(PortOf(box)));
        break;
    }
    return false;
}

QString AccessCodeEditor::effective(CodeBox box) const {
    const QString& e = entered(box);
    const CodeSlot s = slot(box);
    if (!e.isEmpty() && ValidateDTMFString(e, s.minKeys, s.maxKeys) == kValid) return e;
    // A code already stored for the next upload is what the controller will get from it.
    if (!s.pending.isEmpty()) return s.pending.trimmed().toUpper();
    return s.current.trimmed().toUpper();
}

std::optional<CodeBox> AccessCodeEditor::CheckAll() {
    for (CodeBox b : kCodeBoxes)
        if (!Check(b)) return b;
    // The conflicts use the values all boxes hold now, the new terminator included: an unlock or
    // lock code holding the terminator could never be keyed in again.
    const QString terminator = effective(CodeBox::Terminator);
    if (terminator.isEmpty()) return std::nullopt;
    for (CodeBox b : {CodeBox::Port1, CodeBox::Port2, CodeBox::Port3}) {
        if (!effective(b).contains(terminator)) continue;
        warn("Port " + QString::number(PortOf(b)) + " Unlock Code cannot contain the Terminator Digit'" +
                 terminator + "'",
             "Unlock Code and Terminator Conflict");
        return b;
    }
    if (effective(CodeBox::Lock).contains(terminator)) {
        warn("Lock Code cannot contain the Terminator Digit", "Lock Code and Terminator Conflict");
        return CodeBox::Lock;
    }
    return std::nullopt;
}

AccessCodeEditor::Result AccessCodeEditor::Send(const std::function<void(bool)>& busy) {
    if (auto bad = CheckAll()) return {bad, false};
    const QString question = QStringList{
        "Are you connected to the controller (serial mode)/ready to transmit updates (DTMF mode) at this time?",
        QString(),
        "YES, I am connected/ready to transmit and want to update the controller",
        "NO, I am not connected/not ready to transmit",
        "CANCEL, I do not want to update anything at this time",
        QString(),
        "Do not answer yes if you are not connected/not ready to transmit or you risk blocking further "
        "updates to the controller"}.join("\r\n");
    if (ui().messageWithDefault(question, "UPDATE CONTROLLER", Icon::Question, Buttons::YesNoCancel,
                                Answer::Cancel) != Answer::Yes) {
        // Nothing of this Send reaches the model: codes and flags stay as they were.
        MsgBox("The controller was NOT updated", "CONTROLLER NOT UPDATED", Icon::Information, Buttons::Ok);
        return {};
    }
    for (CodeBox b : kCodeBoxes) {
        CodeSlot s = slot(b);
        const QString& e = entered(b);
        s.sendFlag = !e.isEmpty();
        if (!e.isEmpty()) s.pending = e;
    }
    {
        // Told on every way out, an exception's too, so the window never stays locked.
        struct Busy {
            const std::function<void(bool)>& tell;
            explicit Busy(const std::function<void(bool)>& t) : tell(t) { if (tell) tell(true); }
            ~Busy() { if (tell) tell(false); }
        } sending(busy);
        fSendCodes();
    }
    Load();
    return {std::nullopt, true};
}

AccessCodeEditor::Result AccessCodeEditor::Save() {
    if (auto bad = CheckAll()) return {bad, false};
    for (CodeBox b : kCodeBoxes) {
        const QString& e = entered(b);
        if (e.isEmpty()) continue;  // an empty box leaves a stored code as it is
        CodeSlot s = slot(b);
        s.pending = e;
        writeUnlockKey(s.pendingKey, e);
    }
    Load();
    return {std::nullopt, true};
}

AccessCodeEditor::Result AccessCodeEditor::Record() {
    if (auto bad = CheckAll()) return {bad, false};
    for (CodeBox b : kCodeBoxes) {
        const QString& e = entered(b);
        if (e.isEmpty()) continue;
        CodeSlot s = slot(b);
        s.current = e;
        s.pending.clear();
        writeUnlockKey(s.currentKey, s.current);
        writeUnlockKey(s.pendingKey, QString());
    }
    Load();
    return {std::nullopt, true};
}

bool AccessCodeEditor::Cancel() {
    const QString text = "This will cancel all changes that have not yet been sent to the controller\r\n\r\n"
                         "YES to proceed, NO to continue editing the data";
    // Yes drops the entries: Enter keeps them.
    if (ui().messageWithDefault(text, "CANCEL UPDATE", Icon::Question, Buttons::YesNo, Answer::No) != Answer::Yes)
        return false;
    Load();
    return true;
}

bool AccessCodeEditor::Close() {
    if (unapplied_ == -1) return true;
    warn("You have unapplied changes\r\n\r\nEither apply them or cancel them", "Unapplied Changes");
    return false;
}

// ---- Sending ----

namespace {

// The command of a code: serial text (without CR), the text a refusal box quotes, the radio keys.
struct CodeCommand {
    QString line, quoted;
    QString radioCode;     // the keys after "*"
    QString unlockPort;    // whose unlock code opens the radio command
};

CodeCommand commandFor(CodeBox box, const QString& code) {
    switch (box) {
    case CodeBox::Lock:
        return {"1*9010" + code, "1*9010" + code, "9010", "1"};
    case CodeBox::Terminator:
        return {"1*9020" + code, "*9020" + code, "9020", "1"};
    default: {
        const QString n = QString::number(PortOf(box));
        return {n + "*9000" + code, n + "*9000" + code, "9000", n};
    }
    }
}

} // namespace

bool fSendCodes() {
    const bool radio = M.ComPort == 0;
    M.PortError = false;
    if (radio) {
        ClearSoundFailure();
        // Every code the run plays is checked before anything is keyed: the codes that open the
        // commands, the new codes, and the lock code under the old and the new terminator.
        RadioCodes codes;
        for (CodeBox b : kCodeBoxes) {
            if (!slot(b).sendFlag) continue;
            const int opener = isUnlockBox(b) ? PortOf(b) : 1;
            if (!codes.unlock.contains(opener)) codes.unlock << opener;
            if (isUnlockBox(b)) codes.newUnlock << PortOf(b);
        }
        codes.newLock = M.LockPending;
        codes.newTerminator = M.TerminatorPending;
        if (!RadioCodesPlayable(codes)) return false;  // the codes stay pending
        KeyTransmitter(-1);
        if (!M.PortError) Sleep(M.TxTemp);
    } else if (!MSComm2().isOpen()) {
        OpenSerialPort();
    }

    bool allSent = !M.PortError;
    if (!M.PortError) {
        for (CodeBox b : kCodeBoxes) {
            CodeSlot s = slot(b);
            if (!s.sendFlag) continue;
            const CodeCommand c = commandFor(b, s.pending);
            if (radio) {
                // Opened by the port's current code, closed by the lock code, in one stream. A new
                // terminator is ended by the one the controller still knows.
                DtmfBatch frame;
                SendUnlockCodeDTMF(c.unlockPort);
                PlayDTMFDigit(QStringLiteral("11"));
                fDialString(c.radioCode);
                fDialString(s.pending);
                PlayDTMFDigit(M.Terminator);
                SendLockCodeDTMF();
            } else {
                SendStr(c.line + "\r");
                CheckInput(c.quoted);
                if (M.CommError) { allSent = false; break; }  // this code and the later ones stay pending
            }
            // Tones never heard changed nothing: this code and the later ones stay pending.
            if (radio && SoundFailed()) { allSent = false; break; }
            s.sendFlag = false;
            s.current = s.pending;
            s.pending.clear();
            writeUnlockKey(s.currentKey, s.current);
            writeUnlockKey(s.pendingKey, QString());
        }
    }

    if (radio) {
        // The codes now current lock the controller again before the transmitter drops.
        if (!M.PortError) SendLockCodeDTMF();
        KeyTransmitter(0);
    } else {
        CloseSerialPort();
    }
    M.CommError = false;
    M.PortError = false;  // a port that failed has been reported
    return allSent;
}

} // namespace tlx
