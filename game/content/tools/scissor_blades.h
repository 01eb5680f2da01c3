#pragma once

#include "engine/tween/tween.h"
#include "game/prelude.h"

namespace Sanavel {

/// Two blades that are authored open. They are shut when the left one's local z angle is 180 and the right one's is 0.
class ScissorBlades {
public:
    ScissorBlades() = default;
    /// Takes the blades' present angles for their rest.
    ScissorBlades(Node& left, Node& right)
        : left_(&left), right_(&right), restLeft_(left.LocalEulerAngles()), restRight_(right.LocalEulerAngles()) {}

    /// Shuts and opens them. False, and nothing happens, while the last snip still runs.
    bool Snip() {
        if (snip_.IsActive() || !left_) return false;
        snip_ = Sequence(left_)
                    .Append(Tween::LocalRotate(left_, {0, 0, 180}, kShutTime))
                    .Join(Tween::LocalRotate(right_, {0, 0, 0}, kShutTime))
                    .Append(Tween::LocalRotate(left_, restLeft_, kOpenTime))
                    .Join(Tween::LocalRotate(right_, restRight_, kOpenTime));
        return true;
    }

private:
    static constexpr Seconds kShutTime = 0.1s;
    static constexpr Seconds kOpenTime = 0.2s;

    Handle<Node> left_, right_;
    Vec3 restLeft_{}, restRight_{};
    Tween snip_;
};

}  // namespace Sanavel
