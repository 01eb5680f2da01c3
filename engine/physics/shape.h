#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "engine/base/math.h"

class btCollisionShape;

namespace Engine {

struct Pose {
    Vec3 position;
    Quat rotation;
};

struct SurfaceHit {
    Vec3 point;
    Vec3 normal;            ///< Faces the caster.
    float distance = 0.0f;  ///< How far the ray's origin, or the sphere's centre, travelled.
};

/// Collision geometry in world units, centred on its pose. Copies share the geometry.
class Shape {
public:
    static Shape Sphere(float radius);
    static Shape Box(Vec3 size);
    /// Along y; `height` includes both caps.
    static Shape Capsule(float radius, float height);
    static Shape Hull(std::span<const Vec3> points, Vec3 scale);
    /// Builds a search tree, so keep the result and use `Scaled`. Needs at least one triangle.
    static Shape Triangles(std::span<const Vec3> points, std::span<const std::uint32_t> indices);
    /// Only for the result of `Triangles`.
    Shape Scaled(Vec3 scale) const;

    /// The first place where a sphere moving along the ray touches this shape; a radius of 0 casts the bare ray.
    std::optional<SurfaceHit> Cast(const Pose& pose, const Ray& ray, float radius, float maxDistance) const;
    /// Both shapes must be convex.
    bool Overlaps(const Pose& pose, const Shape& other, const Pose& otherPose) const;

    btCollisionShape& Native() const { return *shape_; }

    /// Whether this convex shape touched `other` on its straight way from `pose.position - travel` to `pose`.
    bool SweptThrough(const Pose& pose, Vec3 travel, const Shape& other, const Pose& otherPose) const;

private:
    explicit Shape(std::shared_ptr<btCollisionShape> shape) : shape_(std::move(shape)) {}

    std::shared_ptr<btCollisionShape> shape_;
};

}  // namespace Engine
