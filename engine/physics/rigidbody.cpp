/*
 * Keeps a body's motion state and has it join the physics scene's `bodies` while enabled. Forces
 * change the velocity at once, while torque adds up in `torque_`, which `Dynamics` can reach as a
 * friend.
 */
#include "engine/physics/rigidbody.h"

#include "engine/assets/fields.h"
#include "engine/physics/physics_system.h"

namespace Engine {

REGISTER_TYPE(Rigidbody);

void Rigidbody::Describe(Fields<Rigidbody>& f) {
    f.Optional("isKinematic", &Rigidbody::isKinematic_);
    f.Optional("useGravity", &Rigidbody::useGravity_);
    f.Optional("mass", &Rigidbody::mass_);
    f.Check(f.Self().mass_ > 0.0f, "mass", "must be above 0");
    f.Optional("drag", &Rigidbody::drag_);
    f.Optional("angularDrag", &Rigidbody::angularDrag_);
}

void Rigidbody::SetKinematic(bool isKinematic) {
    isKinematic_ = isKinematic;
    // Without this, speed or torque gathered while dynamic would return when the body stops being
    // kinematic.
    if (isKinematic) velocity_ = angularVelocity_ = torque_ = {};
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (isKinematic_) return;
    // Becomes the impulse of one fixed step, so the division by mass below serves `Force` and
    // `Impulse` alike.
    if (mode == ForceMode::Force) force *= Time::kFixedDelta;
    velocity_ += mode == ForceMode::VelocityChange ? force : force / mass_;
}

void Rigidbody::AddTorque(Vec3 torque) {
    if (!isKinematic_) torque_ += torque;
}

void Rigidbody::OnEnable() {
    Runtime::Use<PhysicsSystem>().scene.bodies.push_back(this);
}

void Rigidbody::OnDisable() {
    std::erase(Runtime::Use<PhysicsSystem>().scene.bodies, this);
}

}  // namespace Engine
