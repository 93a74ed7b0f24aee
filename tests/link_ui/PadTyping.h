#pragma once
// Typing at the DTMF pad faster than a key's tone lasts.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>

namespace tlx::test {

// Every press and release is queued before the first is handled, so the later keys arrive while
// the first key's tone lets window events run.
inline void TypeFast(QObject* target, const QString& text) {
    for (QChar c : text) {
        const int key = int(c.toUpper().unicode());  // Qt's key codes of printable ASCII
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(c)));
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString(c)));
    }
    QCoreApplication::processEvents();
}

} // namespace tlx::test
