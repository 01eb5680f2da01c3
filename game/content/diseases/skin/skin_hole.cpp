/*
 * Holds what the skin ailments share: setting both blend shapes on every skin mesh, opening by
 * progress, and the closing animation. CloseHole returns its sequence unfinished, so a kind can
 * append or insert its own tweens; CloseAndShrinkAway ends it with the shrinking of the node.
 */
#include "game/content/diseases/skin/skin_hole.h"

#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shaping.h"

namespace Sanavel {
namespace {

constexpr Seconds kBlendTime = 0.25s;
constexpr Seconds kBlendPause = 0.5s;
constexpr Seconds kBeforeShrinking = 2s;
constexpr Seconds kShrinkTime = 2s;
constexpr Seconds kFallTime = 2s;

}  // namespace

void SkinHole::SetAnimationBlend(float enlargeValue, float shrinkValue) {
    for (const auto& skin : skins_) {
        skin->SetBlendShapeWeight(0, enlargeValue);
        skin->SetBlendShapeWeight(1, shrinkValue);
    }
}

void SkinHole::ShowProgress() {
    SetAnimationBlend(kFullWeight * currentProgress_, 0);
}

Sequence SkinHole::CloseHole(Seconds blendTime, Seconds pause) {
    // Each phase holds the other shape at 0, so that opening and closing never mix on the mesh.
    const auto relax = [this](float weight) { SetAnimationBlend(weight, 0); };
    const auto close = [this](float weight) { SetAnimationBlend(0, weight); };
    return Sequence(this)
        .Append(Tween::Value(this, kFullWeight, 0, blendTime, relax).Ease(Ease::Linear))
        .AppendInterval(pause)
        .Append(Tween::Value(this, 0, kFullWeight, blendTime, close).Ease(Ease::Linear));
}

void SkinHole::CloseAndShrinkAway() {
    AppendShrinkAway(CloseHole(kBlendTime, kBlendPause), GetNode());
}

void AppendShrinkAway(Sequence sequence, Node& node) {
    sequence.AppendInterval(kBeforeShrinking).Append(Tween::Scale(&node, 0.f, kShrinkTime).Ease(Ease::InOutSine));
}

void LetFall(Node& node, Rigidbody& body) {
    // The node is detached first, or it would shrink along with the ailment it came out of.
    node.SetParent(nullptr);
    // While the body is kinematic, gravity doesn't move it.
    body.SetKinematic(false);
    node.Destroy(kFallTime);
}

}  // namespace Sanavel
