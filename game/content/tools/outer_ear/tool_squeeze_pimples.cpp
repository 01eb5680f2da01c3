/*
 * Moves the hands to the closest pimple and turns drags into squeezing, which poses the hand and
 * draws ooze. The end of the glide sets `started_`; `OnDrag` then feeds the disease until it
 * reports `StartedComplete`, and `FinishMove` clears the ooze away after a delay.
 * `ProgressChangeUpdated` adds a generator for each burst to `allGenerators_`, whose bodies
 * `FinishMove` hangs on the second hand. The world's gravity is swapped in `OnStart` and handed
 * back in `OnDestroy`, through a list that all these tools share.
 */
#include "game/content/tools/outer_ear/tool_squeeze_pimples.h"

#include "engine/async/waits.h"
#include "engine/host/screen.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shaping.h"
#include "game/content/diseases/ooze/capsule_bone_generator.h"
#include "game/content/diseases/ooze/capsule_generator.h"
#include "game/content/diseases/outer_ear/disease_squeeze_pimples.h"
#include "game/core/audio/audio_players.h"
#include "game/core/camera/camera_service.h"
#include "game/core/input/input_manager.h"

namespace Sanavel {
namespace {

constexpr int kClosedShape = 0;
constexpr int kRelaxedShape = 1;
constexpr Seconds kSecondHandTime = 0.7s;
constexpr Seconds kFinishDelay = 1.5s;
constexpr Seconds kShrinkTime = 0.35s;
// Outlasts the finish delay and the second hand's way out, 1.5 + 0.7 = 2.2 seconds, when the
// hiding is asked for as the squeeze ends.
constexpr Seconds kHideDelay = 2.5s;
const Vec2 kHintStart{0, -0.15f};
// Also the direction that `OnDrag` accepts from anywhere on the screen, so a change here changes
// which drags count.
const Vec2 kHintSlide{0.04f, 0.05f};
/// Of the hint's short slide: slow enough to be seen as a push, and not as a tap.
constexpr Seconds kHintTime = 1.2s;

}  // namespace

REGISTER_TYPE(ToolSqueezePimples);

void ToolSqueezePimples::Describe(Fields<ToolSqueezePimples>& f) {
    using Self = ToolSqueezePimples;
    f.Base<AdvancedToolHandlerBase>();
    f.Required("handRenderer", &Self::handRenderer_);
    f.Required("movementParent", &Self::movementParent_);
    f.Optional("sensitivity", &Self::sensitivity_);
    f.Required("capsuleGeneratorSystemTemplate", &Self::capsuleGeneratorSystemTemplate_);
    f.Required("gravity", &Self::gravity_);
    f.Optional("handMoveCurve", &Self::handMoveCurve_);
    f.Required("audioPlayer", &Self::audioPlayer_);
    f.Required("secondHandTransform", &Self::secondHandTransform_);
    f.Optional("secondHandStart", &Self::secondHandStart_);
    f.Optional("secondHandEnd", &Self::secondHandEnd_);
    f.Optional("maxSqueeze", &Self::maxSqueeze_);
    f.Action("SetSecondHandStart", &Self::SetSecondHandStart);
    f.Action("SetSecondHandEnd", &Self::SetSecondHandEnd);
    f.Action("ShowSecondHandStart", &Self::ShowSecondHandStart);
    f.Action("ShowSecondHandEnd", &Self::ShowSecondHandEnd);
}

DiseaseSqueezePimples* ToolSqueezePimples::TargetedDisease() const {
    return dynamic_cast<DiseaseSqueezePimples*>(targetedDisease_.Get());
}

void ToolSqueezePimples::OnStart() {
    OuterEarTool::OnStart();
    // Read before it is replaced. If another of these tools is alive, this is that tool's gravity
    // and not the world's own.
    gravitySave_ = Physics::Gravity();
    Physics::SetGravity(gravity_);
    gravityHolders_.push_back(this);

    Squeeze(0, &handMoveCurve_);
    ShowSecondHandStart();
    GetNode().SetLocalScale(Vec3(1));
}

void ToolSqueezePimples::OnDestroy() {
    const auto own = std::ranges::find(gravityHolders_, this);
    // A tool that never started has changed no gravity, and has none to put back.
    if (own == gravityHolders_.end()) return;
    // A later tool has saved this one's gravity, and must put back what this one found instead.
    if (const auto later = gravityHolders_.erase(own); later != gravityHolders_.end()) {
        (*later)->gravitySave_ = gravitySave_;
    } else {
        // The newest holder's gravity is the one in force, so only its end changes the world. If
        // the first tool found g0 and the second found g1, ending the second restores g1; ending
        // the first instead leaves the second with g0 to restore.
        Physics::SetGravity(gravitySave_);
    }
}

void ToolSqueezePimples::OnOwnStepStarted() {
    targetedDisease_ = GetClosestDiseaseToPosition(movementParent_->Position());
    DiseaseSqueezePimples* pimple = TargetedDisease();
    // Without a pimple there is no glide, so `started_` stays false and drags do nothing.
    if (!pimple) return;
    pimple->SetPimpleCurve(handMoveCurve_);
    Tween::Move(movementParent_, pimple->ToolMoveTarget().Position(), kGlideTime).Owner(this).OnComplete([this] {
        OnToolMoveComplete();
    });
    // Runs beside the glide and takes 0.7 of its 1 second, so the second hand is in place before
    // drags count.
    Tween::LocalMove(secondHandTransform_, secondHandEnd_, kSecondHandTime);
}

void ToolSqueezePimples::OnToolMoveComplete() {
    started_ = true;
    ShowHint(kHintStart, kHintSlide, {.duration = kHintTime, .text = "Push towards the pimple"});
}

bool ToolSqueezePimples::IsWorkingDrag() const {
    // Movement in any direction keeps a playing loop going; which directions squeeze is decided in
    // `OnDrag`.
    return InputManager::DragDelta() != Vec2();
}

void ToolSqueezePimples::OnDrag() {
    OuterEarTool::OnDrag();
    DiseaseSqueezePimples* pimple = TargetedDisease();
    if (!started_ || !pimple) return;

    const Vec2 drag = InputManager::DragDelta();
    const Vec2 seenAt =
        cameraService_->GetMainCamera()->WorldToScreenPoint(pimple->PimpleRenderer().GetNode().Position());
    // Towards the pimple, or the way that the hint slides, wherever it starts: a player who takes hold of the hands
    // between their fingers is on the pimple already.
    const bool isTowardsPimple = glm::dot(seenAt - InputManager::TouchPos(), Normalized(drag)) > 0;
    // The slide is scaled to the screen's size to compare it with the drag. At 1000 by 2000 it is
    // (40, 100), and any drag within less than 90 degrees of that counts.
    const bool isAlongHint = glm::dot(kHintSlide * Screen::Size(), drag) > 0;
    if (!isTowardsPimple && !isAlongHint) return;

    // One divisor for both axes makes a drag count the same in every direction. At 1000 by 2000 it
    // is 1500, so 15 pixels at a sensitivity of 10 add up to 0.1.
    const float meanSide = (Screen::Size().x + Screen::Size().y) / 2;
    Squeeze(pimple->UpdateProgress(glm::length(drag) / meanSide * sensitivity_), &handMoveCurve_);
    if (pimple->StartedComplete()) {
        // Clears `started_`, so later drags return early and `FinishMove` is started once.
        Finish();
        FinishMove();
    }
    PlayFeedback();
}

void ToolSqueezePimples::Squeeze(float t, const AnimationCurve* curve) {
    // The input is clamped before the curve, but the curve's result is not, so a curve that
    // overshoots also overshoots the weights. With a linear curve, 0.25 and a `maxSqueeze_` of 40,
    // the relaxed shape gets 0.75 * 40 = 30.
    t = curve ? curve->Evaluate(Clamp01(t)) : Clamp01(t);
    handRenderer_->SetBlendShapeWeight(kClosedShape, t * kFullWeight);
    handRenderer_->SetBlendShapeWeight(kRelaxedShape, (1 - t) * maxSqueeze_);
}

void ToolSqueezePimples::ProgressChangeUpdated(bool changedToTrue) {
    // Every change ends the last burst's tube, also when squeezing stops. Its capsule generator
    // stays in `allGenerators_`, for `FinishMove` needs the bodies.
    if (capsuleBoneGenerator_) capsuleBoneGenerator_->Destroy();
    // The tool lingers into the next step, whose progress must draw no ooze from the healed skin.
    const DiseaseSqueezePimples* pimple = TargetedDisease();
    if (!changedToTrue || !pimple || pimple->IsCompleted()) return;

    const Node& system = Instantiate(capsuleGeneratorSystemTemplate_);
    allGenerators_.emplace_back(system.GetComponentInChildren<CapsuleGenerator>());
    capsuleBoneGenerator_ = system.GetComponentInChildren<CapsuleBoneGenerator>();
    capsuleBoneGenerator_->GetNode().SetPosition(pimple->SqueezeSystemSpawnTarget().Position());
    capsuleBoneGenerator_->GetNode().SetRotation(pimple->SqueezeSystemSpawnTarget().Rotation());
    // Switched on last, when the generator already stands at the pimple and faces the right way.
    capsuleBoneGenerator_->SetUpdateEnabled(true);
}

Task<> ToolSqueezePimples::FinishMove() {
    co_await Delay(kFinishDelay);
    Tween::LocalMove(secondHandTransform_, secondHandStart_, kSecondHandTime);
    Tween::Scale(PivotTransform(), 0.f, kShrinkTime).Ease(Ease::InBack);
    for (const auto& generator : allGenerators_) {
        for (const auto& body : generator->AllBodies()) {
            // The bodies join the hand in the same call that starts its way out. Kinematic, they
            // follow it instead of falling under the tool's gravity.
            body->GetNode().SetParent(secondHandTransform_.Get());
            body->SetKinematic(true);
        }
    }
}

void ToolSqueezePimples::Hide(std::function<void()> callback) {
    After(this, Delay(kHideDelay), [this, callback = std::move(callback)] {
        OuterEarTool::Hide(callback);
        // A glide that ends during the wait still shows its hint, so the dismissal has to come
        // after it.
        slideTutorial_.Dismiss();
    });
}

}  // namespace Sanavel
