/*
 * Feeds the progress to both the plug's animator and the hole's blend shape until the closing
 * progress is reached; then the plug drops, the hole closes and the ailment completes in the same
 * call.
 */
#include "game/content/diseases/skin/blackhead_hole.h"

#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"

namespace Sanavel {

REGISTER_TYPE(Blackhead);
REGISTER_TYPE(BlackheadHole);

void Blackhead::Describe(Fields<Blackhead>& f) {
    f.Required("m_rigidbody", &Blackhead::rigidbody_);
    f.Required("m_animator", &Blackhead::animator_);
}

void Blackhead::SetProgress(float value) {
    animator_->SetFloat("progress", value);
}

void Blackhead::Drop() {
    // A tween left on the plug would go on moving it against the physics that takes over here.
    Tween::KillAll(&GetNode());
    LetFall(GetNode(), *rigidbody_);
}

void BlackheadHole::Describe(Fields<BlackheadHole>& f) {
    f.Base<DiseaseHandler>();
    f.Required("blackhead", &BlackheadHole::blackhead_);
    DescribeSkin(f, "skinnedMeshRenderer");
}

void BlackheadHole::OnProgressUpdated() {
    blackhead_->SetProgress(currentProgress_);
    if (currentProgress_ < kClosingProgress) return ShowProgress();
    blackhead_->Drop();
    ScaleDown();
}

void BlackheadHole::ScaleDown() {
    CloseAndShrinkAway();
    Complete();
}

}  // namespace Sanavel
