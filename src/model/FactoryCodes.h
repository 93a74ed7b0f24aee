#pragma once
// The controller's factory access codes: what the loader stores when a DAT file holds no valid
// code. Built in, and each one overridable in tlx.ini, section "FactoryCodes", for controllers
// whose factory codes differ.
#include <QString>

namespace tlx {

struct FactoryCodeSet {
    QString PortUnlock[4];  // [1]..[3]
    QString Lock;
    QString Terminator;
    QString CommandPrefix;  // user DTMF regenerate prefix
    QString AnswerCode;     // autopatch answer code
};

// The built-in codes.
FactoryCodeSet BuiltInFactoryCodes();

// The built-in codes with the overrides of section "FactoryCodes" of the given settings file
// (keys "PortUnlock1".."PortUnlock3", "Lock", "Terminator", "CommandPrefix", "AnswerCode").
// An override that is no valid code of its kind is ignored, and so are lock and terminator
// overrides that would make the lock code contain the terminator, or an unlock code contain it.
FactoryCodeSet FactoryCodes(const QString& settingsFile);

} // namespace tlx
