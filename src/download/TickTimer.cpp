/*
 * Turns elapsed steady-clock time into whole-second ticks that are added to an outside counter
 * whenever update() runs, on reading, setting or disabling.
 */
#include "download/TickTimer.h"
#include "model/Platform.h"
#include <algorithm>

namespace tlx {

void TickTimer::enable() {
    if (enabled_) return;
    enabled_ = true;
    enabledAt_ = runtime().monotonicMs();
    ticksCounted_ = 0;
}

void TickTimer::update() {
    if (!enabled_) return;
    const qint64 due = (runtime().monotonicMs() - enabledAt_) / 1000;
    if (due > ticksCounted_) {
        // Late calls catch up: at 3.5 s with 1 tick counted, 2 are added, capped at 32767.
        const qint64 add = due - ticksCounted_;
        ticksCounted_ = due;
        counter_ = static_cast<int16_t>(std::min<qint64>(counter_ + add, INT16_MAX));
    }
}

int16_t TickTimer::value() {
    update();
    return counter_;
}

qint64 TickTimer::msToNextTick() const {
    if (!enabled_) return 1 << 30;
    const qint64 elapsed = runtime().monotonicMs() - enabledAt_;
    return 1000 - elapsed % 1000;
}

} // namespace tlx
