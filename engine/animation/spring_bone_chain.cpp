/*
 * Simulates a chain of bones with one swinging point per link. Enabling records the links from the
 * root down with their rest rotations, a late update advances the points in steps of 1/60 s, and
 * disabling turns the bones back to rest. Within a step the order matters: a link's bone returns
 * to rest, Swing moves its tip, and Aim turns the bone towards it.
 */
#include "engine/animation/spring_bone_chain.h"

#include "engine/assets/fields.h"
#include "engine/render/mesh_renderer.h"

namespace Engine {
namespace {

constexpr float kStep = 1.0f / 60.0f;

}  // namespace

REGISTER_TYPE(SpringBoneChain);

void SpringBoneChain::Describe(Fields<SpringBoneChain>& f) {
    f.Optional("root", &SpringBoneChain::root_);
    f.Optional("stiffness", &SpringBoneChain::stiffness_);
    f.Optional("damping", &SpringBoneChain::damping_);
    f.Optional("gravity", &SpringBoneChain::gravity_);
}

void SpringBoneChain::OnEnable() {
    for (Node* bone = &Root(); !bone->Children().empty(); bone = bone->Children().front()) {
        Node* child = bone->Children().front();
        links_.push_back({bone, child, bone->LocalRotation(), child->Position(), child->Position()});
    }
}

void SpringBoneChain::OnLateUpdate() {
    std::erase_if(links_, [](const Link& link) { return !link.bone || !link.child; });
    // Rounding to the nearest step gives exactly one a frame at 60 frames a second, however the frame times jitter.
    for (unsimulated_ += Time::Delta(); unsimulated_ > kStep / 2.0f; unsimulated_ -= kStep) {
        // Root first, because a joint's position follows from the bones above it, which must
        // already be aimed.
        for (Link& link : links_) {
            // Swing takes the child's present position as its rest target, so the last step's turn
            // must be undone first.
            link.bone->SetLocalRotation(link.restRotation);
            Swing(link);
            Aim(link);
        }
    }
}

void SpringBoneChain::OnDisable() {
    // Empties the list, since OnEnable appends to it.
    for (const Link& link : std::exchange(links_, {})) {
        if (link.bone) link.bone->SetLocalRotation(link.restRotation);
    }
}

Node& SpringBoneChain::Root() const {
    if (root_) return *root_;
    const auto* renderer = GetNode().GetComponentInChildren<MeshRenderer>();
    return renderer && !renderer->Bones().empty() ? *renderer->Bones().front() : GetNode();
}

void SpringBoneChain::Swing(Link& link) const {
    const Vec3 joint = link.bone->Position();
    const Vec3 rest = link.child->Position();
    // The speed is the movement of the last step: with damping 0.08, a tip that moved by 1 goes on
    // by 0.92.
    const Vec3 carried = link.tip + (link.tip - link.lastTip) * (1.0f - damping_) + gravity_ * (kStep * kStep);
    link.lastTip = link.tip;
    // Puts the tip back at the bone's length from the joint.
    link.tip = joint + Normalized(Lerp(carried, rest, stiffness_) - joint) * glm::distance(joint, rest);
}

void SpringBoneChain::Aim(const Link& link) {
    // In the parent's space, which stays right under mirrored and unevenly scaled parents.
    Node& bone = *link.bone;
    const Vec3 tip = bone.Parent() ? bone.Parent()->InverseTransformPoint(link.tip) : link.tip;
    const Vec3 atRest = link.restRotation * (bone.LocalScale() * link.child->LocalPosition());
    bone.SetLocalRotation(FromToRotation(atRest, tip - bone.LocalPosition()) * link.restRotation);
}

}  // namespace Engine
