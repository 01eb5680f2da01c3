#pragma once

#include "engine/base/math.h"
#include "game/prelude.h"

namespace Engine {
class Camera;
}

// Angles are in degrees.
namespace Sanavel {

struct Vector2Extensions {
    static Vec3 xy0(Vec2 v) { return {v.x, v.y, 0}; }
    static Vec3 x0y(Vec2 v) { return {v.x, 0, v.y}; }
    static Vec2 Abs(Vec2 v) { return glm::abs(v); }
    /// In (-90, 270]; 180 for the zero vector.
    static float ToAngle(Vec2 v);
    /// Not wrapped.
    static float AngleTo(Vec2 from, Vec2 to) { return ToAngle(to) - ToAngle(from); }
    /// Counter-clockwise.
    static Vec2 Rotate(Vec2 v, float degrees);
    /// Adds centimetres to a position in pixels.
    static Vec2 AddScreenSpaceCm(Vec2 v, Vec2 cm);
    static Vec2 RandomVector2();
};

struct Vector3Extensions {
    static Vec2 xy(Vec3 v) { return {v.x, v.y}; }
    static Vec2 xz(Vec3 v) { return {v.x, v.z}; }
    static Vec2 yz(Vec3 v) { return {v.y, v.z}; }
    static Vec2 zy(Vec3 v) { return {v.z, v.y}; }
    static Vec3 x0z(Vec3 v) { return {v.x, 0, v.z}; }
    static Vec3 WithX(Vec3 self, float x) { return {x, self.y, self.z}; }
    static Vec3 WithY(Vec3 self, float y) { return {self.x, y, self.z}; }
    static Vec3 WithZ(Vec3 self, float z) { return {self.x, self.y, z}; }
    static Vec3 Abs(Vec3 v) { return glm::abs(v); }
    /// Closer together than `threshold`.
    static bool Approximately(Vec3 first, Vec3 second, float threshold);
    /// Rounds down, or to the nearest with halves to the even neighbour.
    static glm::ivec3 ToInt(Vec3 v, bool willRound = false);
    /// Between the x axis and the way from `vec1` to `vec2`; negative when that way leads down.
    static float AngleTo(Vec3 vec1, Vec3 vec2);
    /// A true distance for a `direction` of length 1.
    static float DistanceToLine(Vec3 v, Vec3 origin, Vec3 direction);
    static float DistanceToLine(Vec3 v, const Ray& ray) {
        return DistanceToLine(v, ray.origin, Normalized(ray.direction));
    }
    static Vec3 NearestPointOnLine(Vec3 v, Vec3 origin, Vec3 direction);
    static Vec3 NearestPointOnLine(Vec3 v, const Ray& ray) { return NearestPointOnLine(v, ray.origin, ray.direction); }
    /// In the plane of `center`'s z.
    static Vec3 GetRandomPositionOnCircle(Vec3 center, float radius);
    static bool IsVisibleToCamera(Vec3 pos, const Camera* camera);
    static Vec3 RandomVector3();
};

struct Vector4Extensions {
    static Vec4 Abs(Vec4 v) { return glm::abs(v); }
    static Vec4 RandomVector4();
};

/// A rectangle by its centre.
struct CenteredRect {
    Vec2 center, size;
};

struct RectExtensions {
    /// Touching edges collide.
    static bool CollidesWith(const CenteredRect& r1, const CenteredRect& r2);
};

}  // namespace Sanavel
