#pragma once
// Voice and CW texts as the controller stores them: the codes of the words or characters, joined.
#include <QString>

namespace tlx {

// Three-digit vocabulary codes of the words of a blank-separated voice text, in order; words the
// vocabulary does not hold are dropped ("HELLO" gives "124", "NONE STORED" gives "").
QString fVoiceCodes(const QString& text);
// Two-digit codes of the characters of a blank-separated CW text; letter case counts ("a" is no
// character), unknown items are dropped ("A B" gives "2122").
QString fCWCodes(const QString& text);

} // namespace tlx
