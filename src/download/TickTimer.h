#pragma once
// A one-second tick counter as the main window's transfer timers keep it: while enabled, a tick
// adds 1 to its counter (M.SerialTicks or M.SerialTicks2) every full second since it was enabled,
// whatever the counter was set to meanwhile. Counted from the runtime's steady clock, so a test's
// virtual clock drives it and no timer event is needed while a transfer polls the port.
#include <cstdint>
#include <QtGlobal>

namespace tlx {

class TickTimer {
public:
    explicit TickTimer(int16_t& counter) : counter_(counter) {}
    ~TickTimer() { disable(); }
    void enable();
    void disable() { update(); enabled_ = false; }
    // Brings the counter up to date and returns it.
    int16_t value();
    // Sets the counter (the ticks already due are counted first).
    void set(int16_t v) { update(); counter_ = v; }
    // Milliseconds until the next tick; a large number while disabled.
    qint64 msToNextTick() const;

private:
    void update();
    int16_t& counter_;
    bool enabled_ = false;
    qint64 enabledAt_ = 0;
    qint64 ticksCounted_ = 0;
};

} // namespace tlx
