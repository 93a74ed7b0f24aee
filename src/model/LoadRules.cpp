/*
 * Loads settings from an INI document by running a table of rules: each ordinary rule reads one
 * key into its settings slot, normalises the text, checks it, and on failure stores a default and
 * logs what was replaced. Steps() builds the table once, and loading, listing the keys and
 * re-checking the stored settings all walk it through forEachIndex, so they see the same keys in
 * the same order. The small builder methods append closures to a rule's pre and post lists, which
 * Run::apply runs before and after the check.
 */
#include "model/LoadRules.h"
#include "model/FactoryCodes.h"
#include "model/Ini.h"
#include "tables/Checks.h"
#include "tables/CodeTables.h"

namespace tlx::load {

Form FormA() {
    return {QStringLiteral(" not valid -- DAT item: "), QStringLiteral("Value received is '"), QStringLiteral("'"),
            QStringLiteral("Value has been defaulted to "), QString()};
}

Form FormB() {
    return {QStringLiteral(" not valid -- DAT item: "), QStringLiteral("Value received was '"), QStringLiteral("'"),
            QStringLiteral("Defaulted to "), QString()};
}

// Matches the whole text, case-sensitively. Edits run in the order they were added, so an upper()
// placed before this one changes what the list has to contain.
Rule& Rule::blank(std::initializer_list<const char*> from, const char* to) {
    QStringList list;
    for (const char* f : from) list << QString::fromLatin1(f);
    const QString target = QString::fromLatin1(to);
    pre.push_back([list, target](QString& v) {
        if (list.contains(v)) v = target;
    });
    return *this;
}

Rule& Rule::upper() {
    pre.push_back([](QString& v) { v = v.toUpper(); });
    return *this;
}

Rule& Rule::received(const char* pre_, const char* post_) {
    form.receivedPre = QString::fromLatin1(pre_);
    form.receivedPost = QString::fromLatin1(post_);
    return *this;
}

Rule& Rule::defaulted(const char* pre_, const char* post_) {
    form.defaultPre = QString::fromLatin1(pre_);
    form.defaultPost = QString::fromLatin1(post_);
    return *this;
}

namespace {
// Only ASCII 0-9 count, and empty text is not a number.
bool allDigits(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}
} // namespace

// Stops before the last digit, so "007" gives "7", "000" gives "0" and empty text stays empty.
QString PlainDecimal(const QString& digits) {
    qsizetype k = 0;
    while (k + 1 < digits.size() && digits[k] == u'0') ++k;
    return digits.mid(k);
}

// Strips zeros first and then pads: "007" becomes "07", "0" becomes "00", and "123" keeps its
// three digits.
Rule& Rule::twoDigits() {
    // Markers such as "NONE" are left alone: only a number is reformatted.
    post.push_back([](QString& v) {
        if (!allDigits(v)) return;
        v = PlainDecimal(v);
        if (v.size() < 2) v.prepend(u'0');
    });
    return *this;
}

Rule& Rule::plainDecimal() {
    post.push_back([](QString& v) {
        if (allDigits(v)) v = PlainDecimal(v);
    });
    return *this;
}

// Run::apply hands such a rule entirely to the action, so pre, check and post edits have no effect
// on it. The holds function stands in for the check in SettingsFailingChecks.
Rule Rule::Custom(const char* section_, const char* stem_, ActionFn action, HoldsFn holds_) {
    Rule r;
    r.section = QString::fromLatin1(section_);
    r.stem = QString::fromLatin1(stem_);
    r.custom = std::move(action);
    r.holds = std::move(holds_);
    return r;
}

CheckFn range(int lo, int hi) {
    return [lo, hi](const QString& v, const Idx&) { return ValidateIntRange(v, lo, hi) == 0; };
}
CheckFn longRange(qint32 lo, qint32 hi) {
    return [lo, hi](const QString& v, const Idx&) { return ValidateLongRange(v, lo, hi) == 0; };
}
CheckFn flag01() {
    return [](const QString& v, const Idx&) { return ValidateFlag01(v) == 0; };
}
CheckFn dtmf(int minLen, int maxLen) {
    return [minLen, maxLen](const QString& v, const Idx&) { return ValidateDTMFString(v, minLen, maxLen) == 0; };
}
CheckFn portSelect(int mode) {
    return [mode](const QString& v, const Idx&) { return FindPortSelect(v, mode) != -1; };
}

// Index 0 means a key without an index. With stem "Abc", i = 5 and p = 2, a courtesy key reads
// "P2Abc(5)" and any other key "Abc(5)".
QString KeyName(const Rule& r, const Idx& x) {
    if (r.courtesyKey)
        return QLatin1Char('P') + QString::number(x.p) + r.stem + QLatin1Char('(') + QString::number(x.i) + QLatin1Char(')');
    if (x.i == 0) return r.stem;
    return r.stem + QLatin1Char('(') + QString::number(x.i) + QLatin1Char(')');
}

// {i} and {t} both give the index, while {n} gives the index plus 40, so i = 3 shows as 43.
QString Label(const Rule& r, const Idx& x) {
    QString s = r.label;
    if (!s.contains(u'{')) return s;
    s.replace(QLatin1String("{i}"), QString::number(x.i));
    s.replace(QLatin1String("{t}"), QString::number(x.i));
    s.replace(QLatin1String("{p}"), QString::number(x.p));
    s.replace(QLatin1String("{n}"), QString::number(x.i + 40));
    return s;
}

QString Entry(const QString& label, const Form& f, const QString& key, const QString& shownValue,
              const QString& defaultValue) {
    return label + f.join + key + QLatin1String("\r\n") + f.receivedPre + shownValue + f.receivedPost +
           QLatin1String("\r\n") + f.defaultPre + defaultValue + f.defaultPost;
}

// Control characters take caret form: a tab (9) becomes "^I", since 9 + 64 is the code of "I". 127
// is tested first because adding 64 would not give "?".
QString Visible(const QString& value) {
    if (!HasControlChars(value)) return value;
    QString out;
    for (QChar c : value) {
        const char16_t u = c.unicode();
        if (u == 127) out += QLatin1String("^?");
        else if (IsControlChar(u)) { out += QLatin1Char('^'); out += QChar(char16_t(u + 64)); }
        else out += c;
    }
    return out;
}

Run::Run(const IniDocument& doc, const FactoryCodeSet& codes, LogFn log)
    : doc_(doc), codes_(codes), log_(std::move(log)) {}

QString ReadValue(const IniDocument& doc, const QString& section, const QString& key) {
    return ReadSetting(doc, section, key);
}

void Run::apply(const Rule& r, const Idx& x) {
    if (r.custom) {
        r.custom(*this, x);
        return;
    }
    const QString key = KeyName(r, x);
    // A reference into the settings, so every later edit changes the stored value directly.
    QString& v = r.slot(x);
    v = read(r.section, key);
    // A default taken here is not logged, but still passes through the pre edits and the check.
    if (r.emptyTakesDefault && v.isEmpty()) v = r.def(*this, v, x);
    for (const auto& e : r.pre) e(v);
    // A null passIf means there is no exempt value; an empty but non-null one lets empty text skip
    // the check.
    if (r.check && !(!r.passIf.isNull() && v == r.passIf) && !r.check(v, x)) {
        // Must be taken before the default overwrites v, or the log would show the default as the
        // received value.
        const QString shown = r.masked ? QStringLiteral("****") : Visible(v);
        v = r.def(*this, v, x);
        log_(Entry(Label(r, x), r.form, key, shown, v), r.kind);
        if (r.onFail) r.onFail(*this, x);
    }
    // Runs on defaults too, after logging: with twoDigits() a default of "5" is logged as "5" but
    // stored as "05". The result is not checked again here.
    for (const auto& e : r.post) e(v);
}

namespace {
// The index is the outer loop and the port the inner one. A step without ports calls f once per
// index with p = 0, and a step whose last is below its first does nothing.
template <class F>
void forEachIndex(const Step& s, F&& f) {
    for (int i = s.first; i <= s.last; ++i) {
        if (s.ports > 0) {
            for (int p = 1; p <= s.ports; ++p) f(Idx{i, p});
        } else {
            f(Idx{i, 0});
        }
    }
}
} // namespace

void Run::runAll() {
    for (const Step& s : Steps())
        forEachIndex(s, [&](const Idx& x) {
            // All rules of a step run for one index and port before the next pair, so log entries
            // come grouped by index, not by rule.
            for (const Rule& r : s.rules) apply(r, x);
        });
}

// Built on the first call and then shared. The order of the Add calls is the order in which
// settings load and log entries appear.
const std::vector<Step>& Steps() {
    static const std::vector<Step> steps = [] {
        std::vector<Step> out;
        AddTimerAlarmSchedulerRules(out);
        AddAnalogRemoteRules(out);
        AddIdentifierRules(out);
        AddAccessAndSpecialCodeRules(out);
        AddMacroRules(out);
        AddCourtesyDtmfRules(out);
        AddPortSwitchDvrRules(out);
        return out;
    }();
    return steps;
}

// Rules with an empty stem have no key of their own and are skipped. A key named by several rules
// is reported once for each.
void ForEachKey(const std::function<void(const QString&, const QString&)>& f) {
    f(QStringLiteral("Version"), QStringLiteral("FirmwareVersion"));  // read by the version test
    for (const Step& s : Steps())
        forEachIndex(s, [&](const Idx& x) {
            for (const Rule& r : s.rules)
                if (!r.stem.isEmpty()) f(r.section, KeyName(r, x));
        });
}

// Tests the stored values without changing them. They have already been through the post edits, so
// a rule's final format must itself satisfy its check. A holds function takes precedence over the
// check, and a rule with neither counts as passing.
QStringList SettingsFailingChecks() {
    QStringList bad;
    for (const Step& s : Steps())
        forEachIndex(s, [&](const Idx& x) {
            for (const Rule& r : s.rules) {
                bool ok = true;
                if (r.holds) {
                    ok = r.holds(x);
                } else if (r.check && r.slot) {
                    const QString& v = r.slot(x);
                    ok = (!r.passIf.isNull() && v == r.passIf) || r.check(v, x);
                }
                if (!ok) bad << (r.stem.isEmpty() ? Label(r, x) : KeyName(r, x));
            }
        });
    return bad;
}

} // namespace tlx::load
