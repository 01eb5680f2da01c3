#pragma once

#include <LinearMath/btTransform.h>

#include "engine/physics/shape.h"

// For the sources of this folder only.
namespace Engine {

/// Bullet's margins and tolerances suit things about one unit across, and a crumb of tartar is a fiftieth of that,
/// so Bullet sees the world enlarged.
inline constexpr float kBulletScale = 100.0f;

inline btVector3 ToBulletDirection(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBulletDirection(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btVector3 ToBullet(Vec3 v) {
    return ToBulletDirection(v * kBulletScale);
}
inline Vec3 FromBullet(const btVector3& v) {
    return FromBulletDirection(v) / kBulletScale;
}
inline btTransform ToBullet(const Pose& pose) {
    const Quat& q = pose.rotation;
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBullet(pose.position));
}
inline Pose FromBullet(const btTransform& transform) {
    const btQuaternion q = transform.getRotation();
    return {FromBullet(transform.getOrigin()), Quat(q.w(), q.x(), q.y(), q.z())};
}

}  // namespace Engine
