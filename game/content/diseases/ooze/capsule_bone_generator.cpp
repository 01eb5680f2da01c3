/*
 * Feeds a `CapsuleGenerator` with a growing chain of bodies. While enabled, it spawns at most one
 * body per frame until the limit is reached, and ties each by a spring to the last child of the
 * target node. The joints hold copies of the spring settings, so a later change reaches existing
 * joints only through `UpdateAllJoints`.
 */
#include "game/content/diseases/ooze/capsule_bone_generator.h"

#include "engine/assets/fields.h"
#include "engine/physics/spring_joint.h"
#include "game/content/diseases/ooze/capsule_generator.h"

namespace Sanavel {

REGISTER_TYPE(CapsuleBoneGenerator);

void CapsuleBoneGenerator::Describe(Fields<CapsuleBoneGenerator>& f) {
    using Self = CapsuleBoneGenerator;
    f.Required("capsuleGenerator", &Self::capsuleGenerator_);
    f.Required("bodyTemplate", &Self::bodyTemplate_);
    f.Optional("interval", &Self::interval_);
    f.Required("targetTransform", &Self::targetTransform_);
    f.Optional("startVelocity", &Self::startVelocity_);
    f.Optional("spring", &Self::spring_);
    f.Optional("damper", &Self::damper_);
    f.Optional("minDistance", &Self::minDistance_);
    f.Optional("maxDistance", &Self::maxDistance_);
    f.Optional("updateEnabled", &Self::updateEnabled_);
    f.Optional("bodyLimit", &Self::bodyLimit_);
    f.Action("UpdateAllJoints", &Self::UpdateAllJoints);
}

void CapsuleBoneGenerator::OnUpdate() {
    // The limit counts the generator's whole list, including bodies that it held before the first
    // spawn.
    if (!updateEnabled_ || std::ssize(capsuleGenerator_->AllBodies()) >= bodyLimit_) return;
    if (Time::Now() >= lastSpawnTime_ + interval_.count()) SpawnBody();
}

void CapsuleBoneGenerator::SpawnBody() {
    lastSpawnTime_ = Time::Now();
    // Read before the new body is created under the same parent, or the body would find itself as
    // its predecessor.
    const Node* previous = targetTransform_->Children().empty() ? nullptr : targetTransform_->Children().back();
    const Placement placement{
        .parent = targetTransform_.Get(), .position = GetNode().Position(), .rotation = GetNode().Rotation()};
    auto& body = Instantiate<Rigidbody>(bodyTemplate_, placement);
    capsuleGenerator_->AddBody(body);
    body.AddForce(GetNode().Forward() * startVelocity_, ForceMode::VelocityChange);

    auto& joint = body.GetNode().Require<SpringJoint>();
    // The first body under an empty target has nothing to hang on, so the joint from its template
    // goes.
    if (!previous) return joint.Destroy();
    joints_.emplace_back(&joint);
    joint.SetConnectedBody(previous->GetComponent<Rigidbody>());
    UpdateJoint(joint);
}

void CapsuleBoneGenerator::UpdateAllJoints() {
    for (const auto& joint : joints_) {
        // A joint may have been destroyed since it was stored.
        if (joint) UpdateJoint(*joint);
    }
}

void CapsuleBoneGenerator::UpdateJoint(SpringJoint& joint) const {
    joint.spring = spring_;
    joint.damper = damper_;
    joint.minDistance = minDistance_;
    joint.maxDistance = maxDistance_;
}

}  // namespace Sanavel
