#include "download/LineAssembler.h"

namespace tlx {

void LineAssembler::add(const QByteArray& bytes) {
    for (char c : bytes) {
        if (c == '\r' || c == '\n') {
            // Any run of line-end bytes ends the open line; empty lines carry nothing.
            if (!partial_.isEmpty()) lines_.push_back(QString::fromLatin1(partial_));
            partial_.clear();
        } else {
            partial_ += c;
        }
    }
}

std::optional<QString> LineAssembler::next() {
    if (lines_.empty()) return std::nullopt;
    QString l = std::move(lines_.front());
    lines_.pop_front();
    return l;
}

void LineAssembler::clear() {
    lines_.clear();
    partial_.clear();
}

} // namespace tlx
