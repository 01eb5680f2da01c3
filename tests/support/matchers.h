/*
 * Matches 3D points by their distance, bounds included, and adds the actual coordinates to the
 * explanation of a result.
 */
#pragma once

#include <gmock/gmock.h>

#include "engine/base/math.h"

namespace Testing {

MATCHER_P2(IsWithinDistance, expected, tolerance, "") {
    *result_listener << "(" << arg.x << ", " << arg.y << ", " << arg.z << ")";
    return glm::distance(arg, expected) <= tolerance;
}

inline auto IsNear(Engine::Vec3 expected, float tolerance = 1e-3f) {
    return IsWithinDistance(expected, tolerance);
}

}  // namespace Testing
