// Loader rows: long and short macros, their codes, port restrictions, message macros.
#include "model/LoadRules.h"
#include "tables/Checks.h"
#include "tables/CodeTables.h"

namespace tlx::load {

namespace {
constexpr const char* kMacros = "Macros";

using M_ = Model;

CheckFn macro(const char* kind) {
    const QString k = QString::fromLatin1(kind);
    return [k](const QString& v, const Idx&) { return CheckMacro(v, k) == 0; };
}
void normalizeMacro(QString& v) { v = NormalizeMacro(v); }
// A macro's default code is "1090" and its macro number.
DefaultFn macroCode(int offset) {
    return [offset](const Run&, const QString&, const Idx& x) { return QStringLiteral("1090") + QString::number(x.i + offset); };
}
} // namespace

void AddMacroRules(std::vector<Step>& out) {
    const Form A = FormA();

    // An empty macro, "NONE" and "NONE STORED" in any case become "NONE STORED" without an entry.
    out.push_back({1, 40, 0, {
        Rule(kMacros, "Macro", &M_::Macro, macro("LONG"), "NONE STORED", "Macros: Macro Number {i}: Functions", A)
            .upper().normalize(normalizeMacro).received("Value received is ", ""),
        Rule(kMacros, "MacroCode", &M_::MacroCode, dtmf(1, 8), "", "Macros: Macro Number {i}: Code", A)
            .upper().defaultTo(macroCode(0)).received("Value received is ", ""),
    }});

    out.push_back({1, 50, 0, {
        Rule(kMacros, "ShortMacro", &M_::ShortMacro, macro("SHORT"), "NONE STORED", "Macros: Macro Number {n} (Short Macro {i}): Functions", A)
            .upper().normalize(normalizeMacro),
        Rule(kMacros, "ShortMacroCode", &M_::ShortMacroCode, dtmf(1, 8), "", "Macros: Macro Number {n} (Short Macro {i}): Code", A)
            .upper().defaultTo(macroCode(40)),
    }});

    out.push_back({1, 90, 0, {
        Rule(kMacros, "PortToAllow", &M_::PortToAllow, portSelect(1), "123", "Macros: Port Restrictions: Port {i}", A),
    }});

    out.push_back({1, 40, 0, {
        Rule("MessageMacros", "MessageMacro", &M_::MessageMacro, [](const QString& v, const Idx&) { return CheckMessageMacro(v) == 0; },
             "NONE STORED", "Message: Number {i}", A)
            .upper().normalize([](QString& v) { v = NormalizeWords(v); }),
    }});
}

} // namespace tlx::load
