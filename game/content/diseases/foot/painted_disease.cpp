/*
 * Cures an ailment by counting what is left of a painted mask. Init picks one mask and gives it to
 * the material, the counter and the paintable texture, so that what is shown, counted and painted
 * agree. SetProgress turns the count into progress and fades the material out at the cure. Because
 * that material is shared, Init sets its opacity again and OnDestroy puts its exposure back.
 */
#include "game/content/diseases/foot/painted_disease.h"

#include "engine/base/random.h"
#include "engine/paint/paintable_texture.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "game/core/signals.h"
#include "game/levels/steps/mini_game_step.h"

namespace Sanavel {
namespace {

constexpr std::string_view kAlphaTexture = "_AlphaTexture";
constexpr std::string_view kAlphaMultiply = "_Alpha_Mul";
constexpr std::string_view kMultiply = "_Multiply";
constexpr Seconds kFadeTime = 0.5s;
constexpr float kFlashGain = 1.15f;
constexpr Seconds kFlashSwing = 0.2s;
constexpr int kFlashes = 3;

template <class Part>
Part& RequireUnder(const Node& node) {
    if (Part* part = node.GetComponentInChildren<Part>()) return *part;
    return node.Require<Part>();
}

// Relies on Range leaving out its upper bound for integers: four masks give 0, 1 or 2.
int AnyButTheLast(int count) {
    return Random::Range(0, count - 1);
}

}  // namespace

REGISTER_TYPE(CallusDisease);
REGISTER_TYPE(CallusCrack);
REGISTER_TYPE(Ice);

void PaintedDisease::Describe(Fields<PaintedDisease>& f) {
    f.Base<DiseaseHandler>();
    f.Required("footMaps", &PaintedDisease::footMaps_);
    f.Check(!f.Self().footMaps_.empty(), "footMaps", "needs a mask");
    f.Optional("lerpValue", &PaintedDisease::lerpValue_);
}

void PaintedDisease::Init(int setupIndex, Node& root) {
    DiseaseHandler::Init(setupIndex, root);
    meshRenderer_ = &RequireUnder<MeshRenderer>(GetNode());
    material_ = meshRenderer_->SharedMaterial();
    // Read before this ailment starts a flash, so that OnDestroy has the resting value to put
    // back.
    restExposure_ = GetMeshExposureValue();
    SetLerpValueOfShader(lerpValue_);  // The material outlives levels, and the last cure has faded it out.

    const std::shared_ptr<Texture>& mask = footMaps_[ChooseMap(static_cast<int>(footMaps_.size()))];
    material_->SetTexture(kAlphaTexture, mask);
    channelCounter_ = &RequireUnder<ChannelCounter>(GetNode());
    channelCounter_->SetMaskTexture(mask);
    auto& paintable = RequireUnder<PaintableTexture>(GetNode());
    paintable.SetTexture(mask);
    // Switched off and on only after SetTexture, so that activation runs with the new mask in
    // place.
    paintable.Deactivate();
    paintable.Activate();

    // This moves the root that was passed in, not the ailment's own node.
    root.SetLocalPosition({});
    root.SetLocalEulerAngles({});
}

int PaintedDisease::ChooseMap(int count) const {
    const auto now = Time::UtcNow();
    // The time since the last whole minute, in seconds, is the seed: 56 at 12:34:56. Later draws
    // from the shared generator follow from it too.
    Random::Seed((now - std::chrono::floor<std::chrono::minutes>(now)) / 1s);
    return AnyButTheLast(count);
}

int Ice::ChooseMap(int count) const {
    return AnyButTheLast(count);
}

void PaintedDisease::OnDestroy() {
    DiseaseHandler::OnDestroy();
    if (material_) SetMeshExposure(restExposure_);  // A level may be left in the middle of a flash.
}

void PaintedDisease::SetProgress(float /*progress*/) {
    // Painting on after the cure must not start the fade again.
    if (isCompleted_) return;
    const auto count = static_cast<float>(channelCounter_->CountR());
    // The first count above 0 stands for the whole ailment: 2000 then and 500 now give progress
    // 0.75. As long as the counter reads 0 there is nothing to divide by, so the method returns.
    if (progressStart_ == 0) progressStart_ = count;
    if (progressStart_ == 0) return;

    DiseaseHandler::SetProgress(Clamp01(1 - count / progressStart_));
    // The base call may have just completed the ailment, so only the call that cures it gets past
    // this test.
    if (!isCompleted_) return;
    Tween::Value(this, GetLerpValue(), 0, kFadeTime, [this](float alpha) {
        SetLerpValueOfShader(alpha);
    }).OnComplete([this] { meshRenderer_->SetEnabled(false); });
}

void PaintedDisease::OnStepChanged(const StepChanged& signal) {
    if (signal.MiniGameStep->Disease() == Data()) LightAnimation();
}

// Each flash takes 0.4 s, half of it rising to 1.15 times the current exposure and half returning:
// an exposure of 2 peaks at 2.3.
void PaintedDisease::LightAnimation() {
    const float rest = GetMeshExposureValue();
    const auto expose = [this](float value) { SetMeshExposure(value); };
    Sequence(this)
        .Append(Tween::Value(this, rest, kFlashGain * rest, kFlashSwing, expose))
        .Append(Tween::Value(this, kFlashGain * rest, rest, kFlashSwing, expose))
        .Loops(kFlashes);
}

void PaintedDisease::SetMeshExposure(float value) {
    material_->SetFloat(kMultiply, value);
}

float PaintedDisease::GetMeshExposureValue() const {
    return material_->GetFloat(kMultiply);
}

void PaintedDisease::SetLerpValueOfShader(float value) {
    material_->SetFloat(kAlphaMultiply, value);
}

}  // namespace Sanavel
