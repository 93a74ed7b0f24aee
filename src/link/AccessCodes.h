#pragma once
// The access codes of the controller as the access-code window edits them: the working copy of
// the five new codes, their checks and the terminator conflict rules, and the three ways a new
// code goes (sent now, stored for the next complete upload, recorded as already made). Widget-free;
// the window binds its boxes to it and gives the focus where a refused check names.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace tlx {

// The five entry boxes, in the window's order.
enum class CodeBox { Port1, Port2, Port3, Lock, Terminator };
inline constexpr std::array<CodeBox, 5> kCodeBoxes{CodeBox::Port1, CodeBox::Port2, CodeBox::Port3,
                                                   CodeBox::Lock, CodeBox::Terminator};
inline int PortOf(CodeBox b) { return int(b) + 1; }  // 1..3 for the unlock boxes

class AccessCodeEditor {
public:
    AccessCodeEditor() { Load(); }

    // LoadWorkingCopy: each entry starts as the pending new code of the model; clean state.
    void Load();

    // A box's text changed: the entry is the text trimmed and upper-cased (the box keeps its text).
    void Edited(CodeBox box, const QString& text);
    const QString& entered(CodeBox box) const { return entered_[size_t(box)]; }
    // The code the model records as the controller's current one.
    static QString current(CodeBox box);
    // Whether a box showing `text` is drawn red (it holds a new code).
    static bool ShowsRed(CodeBox box, const QString& text);

    // UnlockUnapplied: -1 clean; 1 an unlock box, 2 the lock box, 3 the terminator box edited last.
    int16_t unapplied() const { return unapplied_; }

    // The check of one box (the one being left): true when it passes; otherwise its warning was
    // shown and the focus belongs in the box.
    bool Check(CodeBox box);

    // What a button did. `focus`: the box a refused check or conflict names (nothing changed);
    // `reloaded`: the working copy was loaded again from the model (show it).
    struct Result {
        std::optional<CodeBox> focus;
        bool reloaded = false;
    };
    // "Send to the controller NOW": every check, the question, the sending. `busy` (when given) is
    // called with true before the codes go out and with false once they went.
    Result Send(const std::function<void(bool)>& busy = {});
    // "Save to send to the controller LATER": every check, then the new codes into the model and
    // the DAT file as pending codes.
    Result Save();
    // "Record changes already made": every check, then the new codes as the current ones.
    Result Record();
    // "Cancel Changes": true when the user confirmed and the working copy was reloaded.
    bool Cancel();
    // "Close": true when nothing is unapplied; otherwise the warning was shown.
    bool Close();

private:
    // The code a box stands for after this window's work: a valid entry, else a code already
    // stored for the next upload, else the current one.
    QString effective(CodeBox box) const;
    // Every box check, then the terminator conflicts on the values of all boxes.
    std::optional<CodeBox> CheckAll();

    std::array<QString, 5> entered_;
    int16_t unapplied_ = -1;
};

// Sends the pending codes (PortUnlockPending, LockPending, TerminatorPending and the new codes of
// the model) over the current link; each accepted code becomes the current one in the model and
// the DAT file. Stops at the first refusal or time-out, leaving that code and the later ones
// pending. By radio a code the run would play that holds the terminator it would be played with
// (link/RadioCodes.h) is refused before anything is keyed: every code stays pending. Closes the
// link and clears M.CommError. True when every pending code went out.
bool fSendCodes();

} // namespace tlx
