#include "game/levels/tools/clamp_slack.h"

namespace Sanavel {

float ClampSlack::Move(int axis, float position, float step, Vec2 range) {
    float& kept = kept_[axis];
    if (kept * step < 0) {
        const float spent = std::abs(step) < std::abs(kept) ? -step : kept;
        kept -= spent;
        step += spent;
    }
    const float wanted = position + step;
    const float reached = Clamp(wanted, range.x, range.y);
    // Only what the limit took from this step; a limit that also pulls the tool back in from outside adds nothing.
    kept += step > 0 ? Clamp(wanted - reached, 0, step) : Clamp(wanted - reached, step, 0);
    return reached;
}

}  // namespace Sanavel
