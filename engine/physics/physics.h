#pragma once

#include <optional>

#include "engine/physics/collider.h"

namespace Engine {

struct RaycastHit : SurfaceHit {
    Handle<Collider> collider;
};

/// The physical world of the current runtime.
class Physics {
public:
    static Vec3 Gravity();
    static void SetGravity(Vec3 gravity);

    /// The nearest enabled collider, triggers included, on a node of one of `layers`. Sees the nodes as they are now.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                             LayerMask layers = LayerMask::Everything()) {
        return SphereCast(ray, 0.0f, maxDistance, layers);
    }
    static std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance = kInfinity,
                                                LayerMask layers = LayerMask::Everything());
};

}  // namespace Engine
