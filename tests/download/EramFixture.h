#pragma once
// Building memory images for the decoder tests: 4096 byte values, written as the controller sends
// them ("address,value" lines, CR LF).
#include <QByteArray>
#include <QString>
#include <array>
#include <initializer_list>

namespace tlx::test {

struct Image {
    std::array<int, 4096> b{};
    // Puts the values from byte `at` on.
    Image& put(int at, std::initializer_list<int> values) {
        for (int v : values) b.at(static_cast<size_t>(at++)) = v;
        return *this;
    }
    // A word, low byte first.
    Image& word(int at, int value) { return put(at, {value & 0xFF, value >> 8}); }
    // The text as Latin-1 bytes (no terminator).
    Image& text(int at, const char* s) {
        for (; *s; ++s) b.at(static_cast<size_t>(at++)) = static_cast<unsigned char>(*s);
        return *this;
    }
    QByteArray file() const {
        QByteArray out;
        out.reserve(4096 * 10);
        for (int i = 0; i < 4096; ++i) out += QByteArray::number(i) + ',' + QByteArray::number(b[i]) + "\r\n";
        return out;
    }
};

// An image in which every field holds a value of its own.
Image FixtureImage();

} // namespace tlx::test
