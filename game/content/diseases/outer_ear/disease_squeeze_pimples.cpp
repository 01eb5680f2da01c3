/*
 * Drives a pimple's two blend shapes and its cure from calls made on it: UpdateProgress adds
 * progress and squeezes by it, while GetSmaller plays the shrinking over several frames. Both go
 * through Squeeze, which shapes the value by the curve. Complete holds back the base class's
 * completion for a moment.
 */
#include "game/content/diseases/outer_ear/disease_squeeze_pimples.h"

#include "engine/async/waits.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shaping.h"

namespace Sanavel {
namespace {

constexpr int kSqueezeShape = 0;
constexpr int kShrinkShape = 1;
constexpr Seconds kShrinkTime = 0.5s;
constexpr Seconds kCompletionDelay = 2s;

}  // namespace

REGISTER_TYPE(DiseaseSqueezePimples);
REGISTER_TYPE(DiseaseCleanEar);

void DiseaseSqueezePimples::Describe(Fields<DiseaseSqueezePimples>& f) {
    f.Base<DiseaseHandler>();
    f.Required("toolMoveTarget", &DiseaseSqueezePimples::toolMoveTarget_);
    f.Required("squeezeSystemSpawnTarget", &DiseaseSqueezePimples::squeezeSystemSpawnTarget_);
    f.Required("pimpleRenderer", &DiseaseSqueezePimples::pimpleRenderer_);
    f.Optional("pimpleCurve", &DiseaseSqueezePimples::pimpleCurve_);
}

MeshRenderer& DiseaseSqueezePimples::PimpleRenderer() const {
    return *pimpleRenderer_;
}

float DiseaseSqueezePimples::UpdateProgress(float rate) {
    IncreaseProgress(Time::Delta() * rate);
    Squeeze(kSqueezeShape, currentProgress_);
    if (currentProgress_ >= 1) Tween::Scale(GetNode(), 0.f, kShrinkTime);
    return currentProgress_;
}

void DiseaseSqueezePimples::Squeeze(int index, float t) {
    pimpleRenderer_->SetBlendShapeWeight(index, pimpleCurve_.Evaluate(Clamp01(t)) * kFullWeight);
}

void DiseaseSqueezePimples::Complete() {
    // The flag lets only the first call start the delay; a second call would otherwise complete
    // the ailment twice.
    if (std::exchange(startedComplete_, true)) return;
    After(this, Delay(kCompletionDelay), [this] { DiseaseHandler::Complete(); });
}

Task<> DiseaseSqueezePimples::GetSmaller() {
    for (float t = 0; t < 1;) {
        co_await NextFrame();
        t += Time::Delta() / kShrinkTime.count();
        // With frames of 0.02 s, t grows by 0.04, so this takes about 25 frames. Squeeze clamps
        // the last step, which may overshoot 1.
        Squeeze(kShrinkShape, t);
    }
    pimpleRenderer_->SetEnabled(false);
}

}  // namespace Sanavel
