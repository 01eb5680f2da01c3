/*
 * Wraps Bullet collision shapes and answers ray, sphere, overlap and sweep queries on them without
 * a Bullet world. Lengths are multiplied by `kBulletScale` on the way in and results are converted
 * back, so callers see world units only. The factories build the geometry and the queries take the
 * pose separately, which lets one shape serve many places. Each query first trims or rejects work
 * by bounding spheres or a zero direction, then runs Bullet's exact test.
 */
#include "engine/physics/shape.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "engine/physics/bullet_units.h"

namespace Engine {
namespace {

/// Things are scaled to nothing as they vanish, and Bullet divides by their size.
constexpr float kSmallestSize = 1e-3f;

Vec3 NonZero(Vec3 scale) {
    for (int axis = 0; axis < 3; ++axis) {
        scale[axis] = Sign(scale[axis]) * std::max(std::abs(scale[axis]), kSmallestSize);
    }
    return scale;
}

float BulletLength(float length) {
    return std::max(length, kSmallestSize) * kBulletScale;
}

// Bullet's tree shape keeps a bare pointer to the triangles, so they live together. The shape is
// declared last and is thus destroyed first.
struct TriangleTree {
    btTriangleMesh triangles;
    std::optional<btBvhTriangleMeshShape> shape;
};

// Bullet's scaled shape only points to the tree it scales; the shared pointer keeps that tree
// alive after the original `Shape` is gone.
struct ScaledTree {
    std::shared_ptr<btCollisionShape> tree;
    std::optional<btScaledBvhTriangleMeshShape> shape;
};

struct Ball {
    Vec3 center;
    float radius = 0.0f;
};

Ball BoundingSphere(const btCollisionShape& shape, const Pose& pose) {
    btVector3 center;
    btScalar radius = 0;
    shape.getBoundingSphere(center, radius);
    return {FromBullet(ToBullet(pose) * center), radius / kBulletScale};
}

// Moves a convex shape past a still one and keeps the first contact. Use only the point, normal
// and fraction of the result: its object pointer refers to the local `object`, which is gone on
// return.
btCollisionWorld::ClosestConvexResultCallback Sweep(const btConvexShape& moving, const Pose& from, const Pose& to,
                                                    btCollisionShape& still, const Pose& stillPose) {
    btCollisionObject object;
    object.setCollisionShape(&still);
    btCollisionWorld::ClosestConvexResultCallback result(ToBullet(from.position), ToBullet(to.position));
    btCollisionWorld::objectQuerySingle(&moving, ToBullet(from), ToBullet(to), &object, &still, ToBullet(stillPose),
                                        result, 0);
    return result;
}

}  // namespace

Shape Shape::Sphere(float radius) {
    return Shape(std::make_shared<btSphereShape>(BulletLength(radius)));
}

Shape Shape::Box(Vec3 size) {
    // Bullet takes half extents, so a side of 2 is passed as 1, and they must be positive even for
    // a mirrored size.
    return Shape(std::make_shared<btBoxShape>(ToBullet(glm::abs(NonZero(size)) / 2.0f)));
}

Shape Shape::Capsule(float radius, float height) {
    // Bullet's capsule height runs between the cap centres: radius 0.5 and height 2 give 1. A
    // height below two radii is clamped, which leaves almost a ball.
    return Shape(std::make_shared<btCapsuleShape>(BulletLength(radius), BulletLength(height - 2.0f * radius)));
}

Shape Shape::Hull(std::span<const Vec3> points, Vec3 scale) {
    auto hull = std::make_shared<btConvexHullShape>();
    // `false` puts off the bounds, which are computed once after the loop instead of for each
    // point.
    for (const Vec3& point : points) hull->addPoint(ToBullet(point * NonZero(scale)), false);
    hull->recalcLocalAabb();
    return Shape(std::move(hull));
}

Shape Shape::Triangles(std::span<const Vec3> points, std::span<const std::uint32_t> indices) {
    const auto tree = std::make_shared<TriangleTree>();
    // Indices left over after the last full triple are ignored: 7 of them make two triangles.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        tree->triangles.addTriangle(ToBullet(points[indices[i]]), ToBullet(points[indices[i + 1]]),
                                    ToBullet(points[indices[i + 2]]));
    }
    // The shared pointer owns the whole `TriangleTree` but points at the shape inside it. The
    // shape is built only now because its constructor builds the tree from the finished triangles.
    return Shape({tree, &tree->shape.emplace(&tree->triangles, true)});
}

Shape Shape::Scaled(Vec3 scale) const {
    const auto scaled = std::make_shared<ScaledTree>();
    scaled->tree = shape_;
    auto* tree = static_cast<btBvhTriangleMeshShape*>(shape_.get());
    return Shape({scaled, &scaled->shape.emplace(tree, ToBulletDirection(NonZero(scale)))});
}

std::optional<SurfaceHit> Shape::Cast(const Pose& pose, const Ray& ray, float radius, float maxDistance) const {
    // Bullet casts segments, and is exact only for short ones: keep the stretch of the ray that passes the shape.
    const Ray unit{ray.origin, Normalized(ray.direction)};
    const auto bounds = BoundingSphere(*shape_, pose);
    // With the centre 50 ahead, a bounding radius of 1 and a cast radius of 0.5, reach is 1.501
    // and the cast runs from 48.499 to 51.501.
    const float reach = bounds.radius + radius + kSmallestSize;
    const float nearest = glm::dot(bounds.center - unit.origin, unit.direction);
    const float start = std::max(nearest - reach, 0.0f);
    const float end = std::min(nearest + reach, maxDistance);
    // No hit without a direction, when the stretch lies behind the origin or past `maxDistance`,
    // or when the ray passes too wide of the bounding sphere.
    if (unit.direction == Vec3() || end <= start || glm::distance(unit.At(nearest), bounds.center) > reach) return {};
    const Pose from{unit.At(start)};
    const Pose to{unit.At(end)};

    // Serves both kinds of Bullet result. The hit fraction counts along the trimmed stretch, so it
    // is mapped back to a distance from the ray's origin: 0.5 between 48.499 and 51.501 gives 50.
    const auto hitOf = [&](const auto& result) -> std::optional<SurfaceHit> {
        if (!result.hasHit()) return std::nullopt;
        return SurfaceHit{FromBullet(result.m_hitPointWorld), Normalized(FromBulletDirection(result.m_hitNormalWorld)),
                          Lerp(start, end, result.m_closestHitFraction)};
    };
    if (radius > 0.0f) return hitOf(Sweep(btSphereShape(radius * kBulletScale), from, to, *shape_, pose));

    btCollisionObject object;
    object.setCollisionShape(shape_.get());
    object.setWorldTransform(ToBullet(pose));
    btCollisionWorld::ClosestRayResultCallback result(ToBullet(from.position), ToBullet(to.position));
    btCollisionWorld::rayTestSingle(ToBullet(from), ToBullet(to), &object, shape_.get(), ToBullet(pose), result);
    return hitOf(result);
}

bool Shape::Overlaps(const Pose& pose, const Shape& other, const Pose& otherPose) const {
    const auto a = BoundingSphere(*shape_, pose);
    const auto b = BoundingSphere(*other.shape_, otherPose);
    if (glm::distance(a.center, b.center) > a.radius + b.radius) return false;

    // The distance is that of the shapes' cores, without the margins that round them.
    btGjkEpaSolver2::sResults result;
    // False means that no gap was found between the cores, which counts as overlap. A ball's core
    // is its centre and its margin its radius: two balls of radius 1 with centres 1.5 apart touch,
    // as 1.5 <= 1 + 1. The vector is just the first search direction.
    const bool apart = btGjkEpaSolver2::Distance(static_cast<const btConvexShape*>(shape_.get()), ToBullet(pose),
                                                 static_cast<const btConvexShape*>(other.shape_.get()),
                                                 ToBullet(otherPose), btVector3(1, 0, 0), result);
    return !apart || result.distance <= shape_->getMargin() + other.shape_->getMargin();
}

bool Shape::SweptThrough(const Pose& pose, Vec3 travel, const Shape& other, const Pose& otherPose) const {
    if (Normalized(travel) == Vec3()) return false;
    // The whole way is swept with the final rotation, so turning during the step is not accounted
    // for. Only this shape is cast to convex; `other` may be a triangle tree.
    const Pose from{pose.position - travel, pose.rotation};
    return Sweep(static_cast<const btConvexShape&>(*shape_), from, pose, *other.shape_, otherPose).hasHit();
}

}  // namespace Engine
