/*
 * Sizes collider shapes by the node's world scale and gives them poses of position and rotation
 * alone. WorldShape calls the subclass's BuildShape on first use, then serves the cached shape
 * until the scale changes or the shape is invalidated. Enabled colliders stand in the physics
 * scene's list, which casts, steps and triggers walk through.
 */
#include "engine/physics/collider.h"

#include "engine/assets/fields.h"
#include "engine/physics/physics_system.h"

namespace Engine {
namespace {

/// A world scale wobbles in its last digits as the node turns; that is no reason to build the shape again.
constexpr float kScaleTolerance = 1e-4f;

float LargestMagnitude(Vec3 v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

}  // namespace

REGISTER_TYPE(SphereCollider);
REGISTER_TYPE(BoxCollider);
REGISTER_TYPE(CapsuleCollider);

void Collider::Describe(Fields<Collider>& f) {
    f.Optional("center", &Collider::center_);
    f.Optional("isTrigger", &Collider::isTrigger_);
    f.Optional("contactLayers", &Collider::contactLayers_);
}

bool Collider::CanMeet(const Collider& other) const {
    return contactLayers_.Contains(other.GetNode().GetLayer()) && other.contactLayers_.Contains(GetNode().GetLayer());
}

const Shape& Collider::WorldShape() const {
    const Vec3 scale = GetNode().WorldScale();
    // The tolerance is relative: at a largest scale of 2, a change of up to 0.0002 on an axis
    // keeps the cached shape.
    if (!shape_ || LargestMagnitude(scale - shapeScale_) > kScaleTolerance * LargestMagnitude(scale)) {
        shape_ = BuildShape(scale);
        shapeScale_ = scale;
    }
    return *shape_;
}

Pose Collider::WorldPose() const {
    return {GetNode().TransformPoint(center_), GetNode().Rotation() * Orientation()};
}

void Collider::OnEnable() {
    Runtime::Use<PhysicsSystem>().scene.colliders.push_back(this);
}

void Collider::OnDisable() {
    std::erase(Runtime::Use<PhysicsSystem>().scene.colliders, this);
}

void SphereCollider::Describe(Fields<SphereCollider>& f) {
    f.Base<Collider>();
    f.Optional("radius", &SphereCollider::radius_);
}

Shape SphereCollider::BuildShape(Vec3 scale) const {
    // The largest axis decides, since a sphere cannot stretch unevenly: radius 0.5 under (1, 2, 3)
    // gives 1.5.
    return Shape::Sphere(radius_ * LargestMagnitude(scale));
}

void BoxCollider::Describe(Fields<BoxCollider>& f) {
    f.Base<Collider>();
    f.Optional("size", &BoxCollider::size_);
}

void CapsuleCollider::Describe(Fields<CapsuleCollider>& f) {
    f.Base<Collider>();
    f.Optional("radius", &CapsuleCollider::radius_);
    f.Optional("height", &CapsuleCollider::height_);
    f.Optional("axis", &CapsuleCollider::axis_);
}

Shape CapsuleCollider::BuildShape(Vec3 scale) const {
    // Zeroes the scale along the axis, so that only the other two widen the radius: radius 0.5 and
    // height 2 along Y under (1, 3, 2) give radius 1 and height 6.
    const float along = std::exchange(scale[static_cast<int>(axis_)], 0.0f);
    return Shape::Capsule(radius_ * LargestMagnitude(scale), height_ * std::abs(along));
}

Quat CapsuleCollider::Orientation() const {
    Vec3 direction;
    direction[static_cast<int>(axis_)] = 1.0f;
    return FromToRotation(kUp, direction);
}

}  // namespace Engine
