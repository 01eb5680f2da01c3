/*
 * Answers the two clock queries from the frame time when the game is stepped, and from the
 * system's clocks otherwise.
 */
#include "engine/base/time.h"

namespace Engine {

Time::State Time::state_;

double Time::Realtime() {
    // The first call sets the zero point, so unstepped results count from then.
    static const auto start = std::chrono::steady_clock::now();
    if (state_.stepped) return state_.unscaledNow;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

WallTime Time::UtcNow() {
    if (!state_.stepped) return std::chrono::system_clock::now() + state_.skipped;
    const std::chrono::duration<double> elapsed(state_.unscaledNow);
    // The calendar follows the unscaled time, so Scale does not affect it.
    return state_.start + std::chrono::duration_cast<WallTime::duration>(elapsed) + state_.skipped;
}

}  // namespace Engine
