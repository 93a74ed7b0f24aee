#pragma once
// The DAT loader's rules. Every key follows one procedure: read, store, replace and normalise,
// check, and when the check fails store the default and log an entry; then normalise again.
// What varies per key is a Rule row; the rows stand in the order the loader reads the keys,
// which is also the order of the log's entries. Hand-written rules (the remote-base frequency,
// the clock correction, the access-code cross checks) are rows with their own action.
#include "model/Model.h"
#include "model/Platform.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <vector>

namespace tlx {
class IniDocument;
struct FactoryCodeSet;
}

namespace tlx::load {

// Where a key sits: i is the array index (the tone of a courtesy key), p the port of a courtesy key.
struct Idx {
    int i = 0;
    int p = 0;
};

class Run;

// A key's value as ReadSetting gives it: missing, empty and "Default" read as empty; blanks trimmed.
QString ReadValue(const IniDocument& doc, const QString& section, const QString& key);

using SlotFn = std::function<QString&(const Idx&)>;
using CheckFn = std::function<bool(const QString& value, const Idx&)>;
using EditFn = std::function<void(QString&)>;
using DefaultFn = std::function<QString(const Run&, const QString& value, const Idx&)>;
using ActionFn = std::function<void(Run&, const Idx&)>;
using HoldsFn = std::function<bool(const Idx&)>;

// The wording of an entry: line 1 label, join, key; line 2 receivedPre, value, receivedPost;
// line 3 defaultPre, default, defaultPost.
struct Form {
    QString join, receivedPre, receivedPost, defaultPre, defaultPost;
};
Form FormA();
Form FormB();

struct Rule {
    QString section, stem;
    SlotFn slot;
    bool courtesyKey = false;    // key "P<port><stem>(<tone>)"
    bool emptyTakesDefault = false;  // an empty value becomes the default, without an entry
    std::vector<EditFn> pre;     // replacements and normalisation before the check
    CheckFn check;               // none: stored as read, never logged
    QString passIf;              // a marker value that passes without the check
    DefaultFn def;
    QString label;               // "{i}", "{p}", "{t}", "{n}" (= i + 40) are filled in
    Form form;
    int kind = 1;                // 1 replaced, 0 completed (a warning)
    bool masked = false;         // an access code: the log never shows the value
    std::vector<EditFn> post;    // normalisation after the check, for a valid value and a default
    ActionFn onFail;             // after the entry: a box, a flag
    ActionFn custom;             // a hand-written rule in place of the procedure
    HoldsFn holds;               // for a hand-written rule: the loaded value passes its check

    Rule() = default;
    template <class T>
    Rule(const char* section_, const char* stem_, T Model::*member) : section(section_), stem(stem_) {
        bind(member);
    }
    template <class T>
    Rule(const char* section_, const char* stem_, T Model::*member, CheckFn check_, const char* default_,
         const char* label_, Form form_)
        : section(section_), stem(stem_), check(std::move(check_)), label(label_), form(std::move(form_)) {
        bind(member);
        const QString d = QString::fromLatin1(default_);
        def = [d](const Run&, const QString&, const Idx&) { return d; };
    }

    // A value listed in `from` (exact text) becomes `to` before the check.
    Rule& blank(std::initializer_list<const char*> from, const char* to);
    Rule& upper();
    Rule& emptyBecomesDefault() { emptyTakesDefault = true; return *this; }
    Rule& normalize(EditFn f) { pre.push_back(std::move(f)); return *this; }
    Rule& passes(const char* marker) { passIf = QString::fromLatin1(marker); return *this; }
    Rule& defaultTo(DefaultFn f) { def = std::move(f); return *this; }
    Rule& line1(const char* join) { form.join = QString::fromLatin1(join); return *this; }
    Rule& received(const char* pre_, const char* post_);
    Rule& defaulted(const char* pre_, const char* post_);
    Rule& warning() { kind = 0; return *this; }
    Rule& mask() { masked = true; return *this; }
    Rule& twoDigits();
    Rule& plainDecimal();
    Rule& after(EditFn f) { post.push_back(std::move(f)); return *this; }
    Rule& onFailure(ActionFn f) { onFail = std::move(f); return *this; }

    // A hand-written rule (no key when stem is empty).
    static Rule Custom(const char* section, const char* stem, ActionFn action, HoldsFn holds);

private:
    template <class T>
    void bind(T Model::*m) {
        if constexpr (std::is_same_v<T, QString>) {
            slot = [m](const Idx&) -> QString& { return M.*m; };
        } else if constexpr (std::is_same_v<T, ToneTexts>) {
            courtesyKey = true;
            slot = [m](const Idx& x) -> QString& { return (M.*m)(x.p, x.i); };
        } else {
            slot = [m](const Idx& x) -> QString& { return (M.*m)[x.i]; };
        }
    }
};

// A run of rows over an index range: for each index every row in turn. first = last = 0 for
// single values; ports > 0 repeats each index for ports 1..ports (the courtesy tones).
struct Step {
    int first = 0, last = 0, ports = 0;
    std::vector<Rule> rules;
};

// Every step of a load, in reading order.
const std::vector<Step>& Steps();

// The groups, one per set of sections, in reading order.
void AddTimerAlarmSchedulerRules(std::vector<Step>& out);
void AddAnalogRemoteRules(std::vector<Step>& out);
void AddIdentifierRules(std::vector<Step>& out);
void AddAccessAndSpecialCodeRules(std::vector<Step>& out);
void AddMacroRules(std::vector<Step>& out);
void AddCourtesyDtmfRules(std::vector<Step>& out);
void AddPortSwitchDvrRules(std::vector<Step>& out);

// Checks as the rows use them.
CheckFn range(int lo, int hi);         // decimal digits, lo..hi
CheckFn longRange(qint32 lo, qint32 hi);
CheckFn flag01();
CheckFn dtmf(int minLen, int maxLen);  // compact DTMF key string
CheckFn portSelect(int mode);

// One load in progress: reads keys from the document, writes entries through `log`.
class Run {
public:
    using LogFn = std::function<void(const QString& text, int kind)>;
    Run(const IniDocument& doc, const FactoryCodeSet& codes, LogFn log);

    QString read(const QString& section, const QString& key) const { return ReadValue(doc_, section, key); }
    void log(const QString& text, int kind) { log_(text, kind); }
    const FactoryCodeSet& codes() const { return codes_; }

    void apply(const Rule& r, const Idx& x);
    void runAll();

private:
    const IniDocument& doc_;
    const FactoryCodeSet& codes_;
    LogFn log_;
};

QString KeyName(const Rule& r, const Idx& x);
QString Label(const Rule& r, const Idx& x);
// An entry of three lines from a rule's wording.
QString Entry(const QString& label, const Form& f, const QString& key, const QString& shownValue,
              const QString& defaultValue);
// A value as the log shows it: control characters in caret form ("^[" for ESC, "^?" for DEL).
QString Visible(const QString& value);
// "007" -> "7", "" stays ""; only for digit texts.
QString PlainDecimal(const QString& digits);

// Every key the loader reads, in reading order.
void ForEachKey(const std::function<void(const QString& section, const QString& key)>& f);
// The keys whose loaded value fails its own check (empty after a sound load).
QStringList SettingsFailingChecks();

} // namespace tlx::load
