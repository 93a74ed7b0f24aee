/*
 * Starts from the built-in codes, lays valid overrides from the settings file over a copy, and
 * then undoes those that clash with the terminator. A settings file that cannot be read leaves the
 * built-in set.
 */
#include "model/FactoryCodes.h"
#include "model/Ini.h"
#include "tables/Checks.h"

namespace tlx {

FactoryCodeSet BuiltInFactoryCodes() {
    FactoryCodeSet f;
    f.PortUnlock[1] = QStringLiteral("16073");
    f.PortUnlock[2] = QStringLiteral("26073");
    f.PortUnlock[3] = QStringLiteral("36073");
    // Lock and terminator differ, so two defaults never meet the lock-terminator test.
    f.Lock = QStringLiteral("D");
    f.Terminator = QStringLiteral("#");
    f.CommandPrefix = QStringLiteral("12345");
    f.AnswerCode = QStringLiteral("8069");
    return f;
}

FactoryCodeSet FactoryCodes(const QString& settingsFile) {
    FactoryCodeSet f = BuiltInFactoryCodes();
    const auto file = IniFile(settingsFile);
    if (!file) return f;
    const IniDocument& ini = *file;

    // Tidies before validating, so " 12a " is tried as "12A". A missing, empty or invalid entry
    // leaves the code already in place.
    auto take = [&](const char* key, int minLen, int maxLen, QString& into) {
        QString v = ini.value(QStringLiteral("FactoryCodes"), QLatin1String(key)).trimmed().toUpper();
        if (!v.isEmpty() && ValidateDTMFString(v, minLen, maxLen) == 0) into = v;
    };
    FactoryCodeSet o = f;
    take("Terminator", 1, 1, o.Terminator);
    take("Lock", 1, 4, o.Lock);
    take("PortUnlock1", 1, 8, o.PortUnlock[1]);
    take("PortUnlock2", 1, 8, o.PortUnlock[2]);
    take("PortUnlock3", 1, 8, o.PortUnlock[3]);
    take("CommandPrefix", 1, 6, o.CommandPrefix);
    take("AnswerCode", 1, 15, o.AnswerCode);

    // Codes that would hold the terminator cannot be sent: keep the built-in ones instead.
    auto clashes = [&](const FactoryCodeSet& s) {
        if (s.Lock.contains(s.Terminator)) return true;
        for (int p = 1; p <= 3; ++p)
            if (s.PortUnlock[p].contains(s.Terminator)) return true;
        return false;
    };
    // An override can clash with a built-in code: Terminator "7" occurs in "16073", so the
    // terminator goes back to "#". The lock is reset along with it, while an unlock override
    // survives unless it contains "#".
    if (clashes(o)) {
        o.Terminator = f.Terminator;
        o.Lock = f.Lock;
        for (int p = 1; p <= 3; ++p)
            if (o.PortUnlock[p].contains(o.Terminator)) o.PortUnlock[p] = f.PortUnlock[p];
        if (o.Lock.contains(o.Terminator)) o.Lock = f.Lock;
    }
    return o;
}

} // namespace tlx
