/*
 * Fixed-size containers that take the 1-based numbers of the DAT keys and store them in plain
 * 0-based arrays. Iteration and comparison work on the underlying storage, and elements start
 * value-initialised: false for flags, null for strings.
 */
#pragma once
// Settings arrays indexed from 1, as the DAT keys number them: HangTime(2) is HangTime[2].
#include <QString>
#include <array>
#include <cassert>

namespace tlx {

template <typename T, int N>
class Indexed {
public:
    static constexpr int size() { return N; }
    // Index 2 reads v_[1]. The range is checked by assert alone, so a build with NDEBUG relies on
    // the caller to stay within 1..N.
    T& operator[](int i) { assert(i >= 1 && i <= N); return v_[i - 1]; }
    const T& operator[](int i) const { assert(i >= 1 && i <= N); return v_[i - 1]; }
    T* begin() { return v_.data(); }
    T* end() { return v_.data() + N; }
    const T* begin() const { return v_.data(); }
    const T* end() const { return v_.data() + N; }
    void fill(const T& x) { v_.fill(x); }
    bool operator==(const Indexed&) const = default;
private:
    std::array<T, N> v_{};
};

// Courtesy-tone settings: port 1..3 by tone 1..10, key "P<port>Name(<tone>)".
template <typename T>
class PortTone {
public:
    static constexpr int ports() { return 3; }
    static constexpr int tones() { return 10; }
    // Tones of one port lie together: port 2, tone 3 is element 12, and port 3, tone 10 is the
    // last, 29. begin() to end() runs in that order.
    T& operator()(int port, int tone) { assert(port >= 1 && port <= 3 && tone >= 1 && tone <= 10); return v_[(port - 1) * 10 + tone - 1]; }
    const T& operator()(int port, int tone) const { assert(port >= 1 && port <= 3 && tone >= 1 && tone <= 10); return v_[(port - 1) * 10 + tone - 1]; }
    T* begin() { return v_.data(); }
    T* end() { return v_.data() + 30; }
    const T* begin() const { return v_.data(); }
    const T* end() const { return v_.data() + 30; }
    void fill(const T& x) { v_.fill(x); }
    bool operator==(const PortTone&) const = default;
private:
    std::array<T, 30> v_{};
};

using Text = QString;
template <int N> using Texts = Indexed<QString, N>;
template <int N> using Flags = Indexed<bool, N>;
using PortTexts = Texts<3>;
using PortFlags = Flags<3>;
using ToneTexts = PortTone<QString>;
using ToneFlags = PortTone<bool>;

} // namespace tlx
