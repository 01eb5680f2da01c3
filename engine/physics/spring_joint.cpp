/*
 * Loads the settings of a spring between two bodies and has it join the physics scene's `joints`
 * while enabled. No force is computed here: `Dynamics`, a friend, has access to the private state.
 */
#include "engine/physics/spring_joint.h"

#include "engine/assets/fields.h"
#include "engine/physics/physics_system.h"

namespace Engine {

REGISTER_TYPE(SpringJoint);

void SpringJoint::Describe(Fields<SpringJoint>& f) {
    f.Optional("connectedBody", &SpringJoint::connectedBody_);
    f.Optional("spring", &SpringJoint::spring);
    f.Optional("damper", &SpringJoint::damper);
    f.Optional("minDistance", &SpringJoint::minDistance);
    f.Optional("maxDistance", &SpringJoint::maxDistance);
    f.Optional("anchor", &SpringJoint::anchor);
    f.Optional("connectedAnchor", &SpringJoint::connectedAnchor);
    f.Optional("autoConfigureConnectedAnchor", &SpringJoint::autoConfigureConnectedAnchor);
    f.Optional("enableCollision", &SpringJoint::enableCollision);
}

void SpringJoint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    // The old anchor was placed for the previous body, so clearing this lets the anchor be
    // configured afresh for the new one.
    isAnchored_ = false;
}

void SpringJoint::OnEnable() {
    Runtime::Use<PhysicsSystem>().scene.joints.push_back(this);
}

void SpringJoint::OnDisable() {
    std::erase(Runtime::Use<PhysicsSystem>().scene.joints, this);
}

}  // namespace Engine
