/*
 * Stretches a worm out of its hole as the progress grows, and closes the hole once the closing
 * progress is reached. From then on further progress no longer changes the worm or the hole, and
 * the worm's spring bones are free to swing. Dropping the worm or giving it another parent is left
 * to the caller.
 */
#include "game/content/diseases/skin/worm_hole.h"

#include "engine/animation/spring_bone_chain.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"

namespace Sanavel {

REGISTER_TYPE(Worm);
REGISTER_TYPE(WormHole);

void Worm::Describe(Fields<Worm>& f) {
    f.Required("m_rootPosition", &Worm::rootPosition_);
    f.Required("m_rigidBody", &Worm::rigidBody_);
    f.Required("m_springBoneChain", &Worm::springBoneChain_);
    f.Action("Complete", &Worm::ActiveSpringBoneChain);
}

void Worm::OnCreate() {
    springBoneChain_->SetEnabled(false);
}

void Worm::ActiveSpringBoneChain() {
    springBoneChain_->SetEnabled(true);
}

void Worm::ChangeParent(Node& parent) {
    GetNode().SetParent(&parent);
    // Both offsets are cleared, so that the worm's root sits exactly at the new parent's origin.
    GetNode().SetLocalPosition({});
    rootPosition_->SetLocalPosition({});
}

void Worm::DropWorm() {
    LetFall(GetNode(), *rigidBody_);
}

void WormHole::Describe(Fields<WormHole>& f) {
    f.Base<DiseaseHandler>();
    f.Required("Worm", &WormHole::worm_);
    f.Required("m_wormParticle", &WormHole::wormParticle_);
    f.Required("m_wormScaleSize", &WormHole::wormScaleSize_);
    DescribeSkin(f, "m_skinnedMeshRenderer");
}

void WormHole::OnCreate() {
    SkinHole::OnCreate();
    // StretchWorm overwrites the scale, so the scale at rest has to be kept from before the first
    // stretch.
    baseScale_ = worm_->GetNode().LocalScale();
    wormParticle_->SetActive(false);
}

void WormHole::OnProgressUpdated() {
    SkinHole::OnProgressUpdated();
    if (progressCompleted_) return;
    // The last step too, or a jerk would bring the worm out as short as it was before.
    StretchWorm();
    if (currentProgress_ < kClosingProgress) return ShowProgress();

    // Set before the closing starts, so that the closing animation is started only once and
    // ShowProgress can't reopen the hole.
    progressCompleted_ = true;
    worm_->ActiveSpringBoneChain();
    ScaleDown();
}

void WormHole::StretchWorm() {
    Node& worm = worm_->GetNode();
    const Vec3 scale = worm.LocalScale();
    // The sign is turned, so the worm points the other way along z. With a base of 1 and a size of
    // 2, a progress of 0.75 gives -1.5.
    const float length = -baseScale_.z * wormScaleSize_ * Clamp01(currentProgress_);
    worm.SetLocalScale({scale.x, scale.y, length});
    // Going from -1 to -1.5 moves the origin by 0.5, and the far end remains 1 behind the old
    // origin.
    worm.SetLocalPosition(worm.LocalPosition() + kForward * (scale.z - length));  // The far end stays put.
}

void WormHole::ScaleDown() {
    wormParticle_->SetActive(true);
    CloseAndShrinkAway();
}

}  // namespace Sanavel
