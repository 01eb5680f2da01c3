/*
 * Keeps a blister flat until it is completed, and then plays its swelling and shrinking as one
 * sequence, which runs on after the completion itself.
 */
#include "game/content/diseases/skin/blister_disease_handler.h"

#include "engine/render/mesh_renderer.h"
#include "game/content/diseases/skin/skin_hole.h"

namespace Sanavel {
namespace {

constexpr Seconds kSwellTime = 1.25s;

}  // namespace

REGISTER_TYPE(BlisterDiseaseHandler);

void BlisterDiseaseHandler::Describe(Fields<BlisterDiseaseHandler>& f) {
    f.Base<DiseaseHandler>();
    f.Required("skinnedMeshRenderer", &BlisterDiseaseHandler::skinnedMeshRenderer_);
}

void BlisterDiseaseHandler::Init(int setupIndex, Node& root) {
    DiseaseHandler::Init(setupIndex, root);
    SetAnimationBlend(0);
}

void BlisterDiseaseHandler::SetAnimationBlend(float enlargeValue) {
    skinnedMeshRenderer_->SetBlendShapeWeight(0, enlargeValue);
}

void BlisterDiseaseHandler::ScaleDown() {
    const Tween swell =
        Tween::Value(this, 0, 100, kSwellTime, [this](float weight) { SetAnimationBlend(weight); }).Ease(Ease::InCubic);
    // The swelling gathers speed over 1.25 s; the appended part waits 2 s and shrinks for 2 s, so
    // the blister is gone after 5.25 s.
    AppendShrinkAway(Sequence(this).Append(swell), GetNode());
}

void BlisterDiseaseHandler::Complete() {
    ScaleDown();
    DiseaseHandler::Complete();
}

}  // namespace Sanavel
