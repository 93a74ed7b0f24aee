#include "upload/Sequencer.h"
#include "link/RadioCodes.h"
#include "model/ErrorBox.h"
#include "model/Ini.h"
#include "model/Model.h"
#include "model/Platform.h"
#include "upload/UploadItems.h"
#include <exception>

namespace tlx {

namespace {

class Run {
public:
    Run(bool complete, const StepProgress& step, UploadLink& link)
        : complete_(complete), step_(step), link_(link), cable_(link.cable()) {}

    int exec() {
        M.PortError = false;
        M.CommError = false;
        // By radio nothing is keyed while a code of the run would be cut short by the terminator.
        if (!cable_ && !RadioCodesPlayable(radioCodes())) {
            M.UploadInterrupted = false;
            return 8;
        }
        link_.clearSoundFailure();
        int result = 8;
        try {
            if (open() && (!complete_ || accessCodes()) && portGroups() && controller()) result = 0;
        } catch (const std::exception& e) {
            ReportError("Update", "fSendUpdate", QString(), QString(), 1, QString::fromLocal8Bit(e.what()));
            result = 8;
        }
        close();
        // Shown once the transmitter is released, not while it sends a dead carrier.
        if (!stopMessage_.isEmpty())
            MsgBox(stopMessage_, QStringLiteral("Upload Stopped"), Icon::Exclamation, Buttons::Ok);
        M.CommError = false;
        M.UploadInterrupted = false;
        return result;
    }

private:
    bool open() {
        if (cable_) {
            if (!link_.isOpen()) link_.openPort();
        } else {
            link_.keyTransmitter(true);
            if (!M.PortError) link_.pause(M.TxTemp);
        }
        unlocked_ = 0;
        return !M.PortError;
    }

    void close() {
        try {
            if (cable_) {
                link_.closePort();
            } else {
                link_.lock();
                link_.keyTransmitter(false);
            }
        } catch (...) {
            // The link is being given up anyway.
        }
    }

    void step() { if (step_) step_(); }

    // Whether the run sends the item (gate and sendable test of the item procedure).
    bool sends(const UploadItem& it) const { return (complete_ || it.gate()) && (!it.sendable || it.sendable()); }

    // The access codes the radio run plays: a complete upload frames its access codes with every
    // port's code, sends them all and then opens every port under them; a changes-only upload
    // opens port 1 for the controller's part and ports 2 and 3 only for an item of theirs.
    RadioCodes radioCodes() const {
        RadioCodes c;
        if (complete_) {
            c.unlock = c.newUnlock = c.unlockAfter = {1, 2, 3};
            c.newLock = c.newTerminator = true;
            return c;
        }
        c.unlock = {1};
        const auto note = [&](const UploadItem& it) {
            if (it.port > 1 && !c.unlock.contains(it.port) && sends(it)) c.unlock << it.port;
        };
        for (int p = 2; p <= 3; ++p)
            for (const UploadItem& it : PortItems(p)) note(it);
        for (const UploadItem& it : ControllerItems()) note(it);
        return c;
    }

    // One cable line and its reply. A port that closed under the run counts as a failure: the
    // reply check would otherwise take the silence for acceptance.
    bool sendLine(const Command& c) {
        if (!link_.isOpen()) return false;
        const QString quoted = c.quoted();
        link_.write(c.line() + QLatin1Char('\r'));
        M.LastCommand = quoted;
        link_.checkReply(quoted);
        return !M.CommError && link_.isOpen();
    }

    // By radio: the unlock code of `port` in force before the next command.
    void unlockFor(int port) {
        if (unlocked_ == port) return;
        if (unlocked_ != 0) link_.lock();
        link_.unlock(port);
        unlocked_ = port;
    }

    // By radio a command went out when the transmitter stayed keyed and every tone was played.
    bool played() { return link_.isOpen() && !link_.soundFailed(); }

    bool play(const Command& c) {
        PlayCommand(c, link_);
        return played();
    }

    // By radio a value holding the terminator would end its command early and have the controller
    // run the keys after it as a command of their own: such an item is not played. (The access
    // codes were checked before the transmitter was keyed.)
    bool refusedByRadio(const UploadItem& it, const QList<Command>& commands) {
        for (const Command& c : commands)
            if (CarriesTerminator(c)) return refuse(ItemName(it, c));
        return false;
    }

    bool refuse(const QString& what) {
        stopMessage_ = what + " holds the terminator key " + M.Terminator +
                       ".\r\n\r\nBy radio the controller takes that key as the end of the command, and the "
                       "keys after it would run as a command of their own. The item was not sent and the "
                       "upload has stopped.\r\n\r\nRemove the key from the entry, or send the "
                       "configuration over the serial port.";
        return true;
    }

    // One access code, sent framed on its own; `takeEffect` records it as the controller's code.
    // By radio the code is in force once its command was heard, whatever becomes of the lock
    // after it; it is recorded after the lock, which still goes out with the codes it replaces.
    // False when the run stops here.
    bool accessCode(int unlockPort, const Command& c, const std::function<void()>& takeEffect) {
        if (cable_) {
            if (!sendLine(c)) return false;
            takeEffect();
            return true;
        }
        link_.unlock(unlockPort);
        const bool heard = play(c);
        link_.lock();
        if (heard) takeEffect();
        return heard && played();
    }

    static void promote(QString& current, QString& pending, bool& pendingFlag, const QString& currentKey,
                        const QString& pendingKey) {
        pendingFlag = false;
        if (!pending.isEmpty()) {
            current = pending;
            pending.clear();
        }
        if (!M.CurrentDatFile.isEmpty()) {
            WriteSetting(QStringLiteral("Unlock"), currentKey, current, M.CurrentDatFile);
            WriteSetting(QStringLiteral("Unlock"), pendingKey, pending, M.CurrentDatFile);
        }
    }

    bool accessCodes() {
        for (int p = 1; p <= 3; ++p) {
            const QString& code = M.NewPortUnlock[p].isEmpty() ? M.CurrentPortUnlock[p] : M.NewPortUnlock[p];
            const QString digit = QString::number(p);
            if (!accessCode(p, Command{digit, {fixed("*9000"), keys(code)}, 0}, [p] {
                    promote(M.CurrentPortUnlock[p], M.NewPortUnlock[p], M.PortUnlockPending[p],
                            QStringLiteral("CurrentPortUnlock(%1)").arg(p), QStringLiteral("NewPortUnlock(%1)").arg(p));
                }))
                return false;
        }
        const QString& lock = M.NewLock.isEmpty() ? M.Lock : M.NewLock;
        if (!accessCode(1, Command{QStringLiteral("1"), {fixed("*9010"), keys(lock)}, 0}, [] {
                promote(M.Lock, M.NewLock, M.LockPending, QStringLiteral("Lock"), QStringLiteral("NewLock"));
            }))
            return false;
        // The terminator command itself still ends with the terminator in force before the change.
        const QString& term = M.NewTerminator.isEmpty() ? M.Terminator : M.NewTerminator;
        return accessCode(1, Command{QStringLiteral("1"), {fixed("*9020"), keys(term)}, 1}, [] {
            promote(M.Terminator, M.NewTerminator, M.TerminatorPending, QStringLiteral("Terminator"),
                    QStringLiteral("NewTerminator"));
        });
    }

    // The item procedure: gate, lines or tones, flag rule, stop test, progress step.
    bool item(const UploadItem& it) {
        if (!sends(it)) {
            step();
            return true;
        }
        const QList<Command> commands = it.commands();
        if (!cable_ && refusedByRadio(it, commands)) return false;  // the flag stays up
        if (!cable_) unlockFor(it.port ? it.port : 1);
        for (int i = 0; i < commands.size(); ++i) {
            // The second line of a general timer or meter alarm waits for a pending interrupt.
            if (i > 0 && it.stopBetween && M.UploadInterrupted) return false;
            bool ok;
            if (cable_) {
                ok = sendLine(commands[i]);
                if (it.pauseAfterReplyMs > 0) link_.pause(it.pauseAfterReplyMs);
            } else {
                ok = play(commands[i]);
            }
            if (!ok) {
                // Tones that were never heard reached nothing: the item is still to be sent.
                if (!cable_ && link_.soundFailed()) return false;
                if (it.clearsFlag && i >= it.keptThrough) it.clear();
                return false;
            }
        }
        if (it.clearsFlag) it.clear();
        if (M.CommError || M.UploadInterrupted) return false;
        step();
        return true;
    }

    bool portGroups() {
        for (int p = 1; p <= 3; ++p) {
            unlocked_ = 0;
            for (const UploadItem& it : PortItems(p))
                if (!item(it)) return false;
            if (!cable_) link_.lock();
            unlocked_ = 0;
        }
        return true;
    }

    bool controller() {
        if (!cable_) {
            link_.unlock(1);
            unlocked_ = 1;
        }
        for (const UploadItem& it : ControllerItems())
            if (!item(it)) return false;
        return true;
    }

    const bool complete_;
    const StepProgress& step_;
    UploadLink& link_;
    const bool cable_;
    int unlocked_ = 0;  // radio: the port whose unlock code was keyed last and not locked since
    QString stopMessage_;  // why the run stopped, when no link routine has said so
};

} // namespace

int fSendUpdate(bool complete, const StepProgress& step, UploadLink& link) {
    return Run(complete, step, link).exec();
}

} // namespace tlx
