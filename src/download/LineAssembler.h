#pragma once
// Collects what the serial port delivers into the controller's lines. A read can hold half a
// line or several; a line ends at CR, LF or CR LF (the LF of a CR LF may come in the next read).
// Empty lines are dropped.
#include <QByteArray>
#include <QString>
#include <deque>
#include <optional>

namespace tlx {

class LineAssembler {
public:
    void add(const QByteArray& bytes);
    // The next complete line (without its line end), oldest first.
    std::optional<QString> next();
    // What has come of the line still open (no line end yet).
    QString partial() const { return QString::fromLatin1(partial_); }
    bool hasPartial() const { return !partial_.isEmpty(); }
    void clear();

private:
    std::deque<QString> lines_;
    QByteArray partial_;
};

} // namespace tlx
