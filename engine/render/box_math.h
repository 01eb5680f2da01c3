#pragma once

#include "engine/base/math.h"

namespace Engine {

inline Bounds Union(const Bounds& a, const Bounds& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

/// The upright box around a transformed one.
inline Bounds Transformed(const Bounds& box, const Mat4& matrix) {
    const Vec3 center = matrix * Vec4(box.Center(), 1);
    Vec3 reach(0);
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(Vec3(matrix[axis])) * box.Size()[axis] * 0.5f;
    return {center - reach, center + reach};
}

/// False only when the box lies wholly beyond one side of the view that `toClip` leads to.
inline bool IsInFrustum(const Bounds& box, const Mat4& toClip) {
    const Mat4 rows = glm::transpose(toClip);
    for (int side = 0; side < 6; ++side) {
        const Vec4 plane = rows[3] + rows[side / 2] * (side % 2 ? -1.f : 1.f);
        const float reach = glm::dot(glm::abs(Vec3(plane)), box.Size()) * 0.5f;
        if (glm::dot(plane, Vec4(box.Center(), 1)) + reach < 0) return false;
    }
    return true;
}

}  // namespace Engine
