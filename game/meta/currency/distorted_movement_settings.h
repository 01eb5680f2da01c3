#pragma once

#include "engine/base/math.h"
#include "game/prelude.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Sanavel {

/// How the pieces of a gem flight move. Times are seconds.
struct DistortedMovementSettings {
    static void Describe(Fields<DistortedMovementSettings>& f);

    float minXA = 0, maxXA = 0;  ///< The range of the first horizontal drift.
    float minYA = 0, maxYA = 0;  ///< The range of the first vertical drift.
    float timeToGenerate = 1;    ///< Over which all pieces are released.
    float maxTimeStep = 0.25f;   ///< The longest gap between two releases.
    float scale = 1.5f;          ///< What a flying piece grows to.
    float speedFactor = 1;       ///< Of the homing speed.
    bool hasRotationAnimation = true;
    float separateSpeedXA = 600, separateSpeedYA = 600;  ///< How fast the drift dies away.
    float minFlowDelay = 0, maxFlowDelay = 0;            ///< The range of the time spent only drifting.
    Vec3 fadeOutScale{};                                 ///< What an arrived piece shrinks to.
    Vec3 initialScale{};
    bool shouldBounce = false;  ///< Arrived pieces hop aside instead of shrinking in place.
};

}  // namespace Sanavel
