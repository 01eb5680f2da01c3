/*
 * Gives ailments their feedback. One component plays a sound, a camera punch and a haptic when its
 * action is called; two others read an ailment's progress on each update and write it to an
 * animator or a material. Those two look the ailment up once, at creation, and do nothing if there
 * is none.
 */
#include "game/content/diseases/ailment_effects.h"

#include "engine/animation/animator.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/audio/sound_component.h"
#include "game/core/camera/camera_service.h"
#include "game/core/utils/haptics.h"

namespace Sanavel {

REGISTER_TYPE(CureEffect);
REGISTER_TYPE(ProgressAnimator);
REGISTER_TYPE(ProgressFade);

void CureEffect::Describe(Fields<CureEffect>& f) {
    f.Inject(&CureEffect::cameraService_);
    f.Optional("sound", &CureEffect::sound_);
    f.Optional("punch", &CureEffect::punch_);
    f.Action("Celebrate", &CureEffect::Celebrate);
}

void CureEffect::Celebrate() {
    if (sound_) sound_->Play();
    // A punch of zero turns the camera movement off, while the haptic below has no such switch.
    if (punch_ > 0s) cameraService_->Punch(punch_);
    Haptics::PlayMediumHaptic();
}

void ProgressAnimator::OnCreate() {
    animator_ = &GetNode().Require<Animator>();
    disease_ = GetNode().GetComponentInParent<DiseaseHandler>();
}

void ProgressAnimator::OnUpdate() {
    if (disease_) animator_->SetFloat("progress", Clamp01(disease_->CurrentProgress()));
}

void ProgressFade::OnCreate() {
    renderer_ = &GetNode().Require<MeshRenderer>();
    disease_ = GetNode().GetComponentInParent<DiseaseHandler>();
}

void ProgressFade::OnUpdate() {
    // Progress 0.25 leaves a multiplier of 0.75; the clamp keeps it between 0 and 1.
    if (disease_) renderer_->OwnMaterial().SetFloat("_Alpha_Mul", 1 - Clamp01(disease_->CurrentProgress()));
}

}  // namespace Sanavel
