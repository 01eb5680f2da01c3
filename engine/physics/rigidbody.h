#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace Engine {

enum class ForceMode {
    Force,  ///< Acts for the next physics step.
    Impulse,
    VelocityChange,  ///< An impulse that ignores the mass.
};

/// Lets gravity, forces, springs and contacts move its node, about the node's origin. Without a solid collider it falls
/// through everything. Moving the node or a parent by hand carries the body along. All vectors are in world space.
class Rigidbody : public Component {
public:
    static void Describe(Fields<Rigidbody>& f);

    /// A kinematic body moves only with its node, and ignores forces.
    bool IsKinematic() const { return isKinematic_; }
    void SetKinematic(bool isKinematic);
    void SetUseGravity(bool useGravity) { useGravity_ = useGravity; }
    float Mass() const { return mass_; }
    /// The share of its speed that it loses per second.
    float Drag() const { return drag_; }
    void SetDrag(float drag) { drag_ = drag; }

    Vec3 Velocity() const { return velocity_; }
    void SetVelocity(Vec3 velocity) { velocity_ = velocity; }
    /// Radians per second.
    Vec3 AngularVelocity() const { return angularVelocity_; }

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// Acts for the next physics step.
    void AddTorque(Vec3 torque);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Dynamics;

    bool isKinematic_ = false;
    bool useGravity_ = true;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    Vec3 velocity_;
    Vec3 angularVelocity_;
    Vec3 torque_;
};

}  // namespace Engine
