#include "engine/base/time.h"

namespace Engine {

Time::State Time::state_;

WallTime Time::UtcNow() {
    if (!state_.stepped) return std::chrono::system_clock::now() + state_.skipped;
    const std::chrono::duration<double> elapsed(state_.unscaledNow);
    return state_.start + std::chrono::duration_cast<WallTime::duration>(elapsed) + state_.skipped;
}

}  // namespace Engine
