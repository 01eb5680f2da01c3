/*
 * Takes a brace through three steps: it is brought to the foot, its bandages are unwound with
 * leftward swipes, and upward swipes then close it. Finger events enter at GetTouchEvents, which
 * sends each drag to the current step. CalculateDistance starts the bandages once the tool is near
 * enough, and SetBandageValue starts the closing once every turn is off. SetCurrentStep makes
 * these changes, so that each step's hint, pitch and animation come with it. The steps share one
 * looping sound and one hint.
 */
#include "game/content/tools/foot/bunion_corrector_tool.h"

#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/virtual_camera.h"
#include "game/content/organs/bunion_organ_handler.h"
#include "game/core/audio/sound_component.h"
#include "game/core/utils/haptics.h"
#include "game/levels/hints/hand_tutorials.h"

namespace Sanavel {
namespace {

constexpr Seconds kFlightToFoot = 0.13s;
constexpr Seconds kFlightBack = 0.2s;
constexpr float kSlideGain = 1.25f;
constexpr float kDistanceWithoutHint = 0.5f;
// Smaller than the distance that dismisses the hint, so on a slow approach the hint goes first: at
// 0.45 it is gone, but the tool is not locked yet.
constexpr float kLockReach = 0.43f;
constexpr Seconds kCameraTime = 0.8s;

// The blend shape weight of a turn that is still fully on.
constexpr float kWound = 100;
constexpr float kBandageSensitivity = 15;
constexpr float kWeightWithoutHint = 50;

constexpr float kLockingSensitivity = 0.055f;
constexpr float kClosingWithoutHint = 0.4f;

constexpr Seconds kHintLoop = 0.5s;
/// A frame's drag counts as at 60 frames a second, so that the brace goes as far for one drag at any frame rate.
constexpr float kFrameTime = 1.f / 60;
constexpr Seconds kHintFade = 0.5s;

}  // namespace

REGISTER_TYPE(BunionCorrectorTool);

void BunionCorrectorTool::Describe(Fields<BunionCorrectorTool>& f) {
    using Self = BunionCorrectorTool;
    f.Base<ToolHandlerBase>();
    f.Inject(&Self::footCameraTransform_, "FootCameraTransform");
    f.Inject(&Self::lockedTargetTransform_, "OrganVirtualCamera");
    f.Required("m_bandageMeshRenderers", &Self::bandageMeshRenderers_);
    f.Required("m_animatorController", &Self::animatorController_);
    f.Required("bandageSoundComponent", &Self::bandageSoundComponent_);
    f.Required("otherSoundComponent", &Self::otherSoundComponent_);
    f.Optional("boneBreakSoundComponent", &Self::boneBreakSoundComponent_);
    f.Optional("bandagePitch", &Self::bandagePitch_);
    f.Optional("lockPitch", &Self::lockPitch_);
}

void BunionCorrectorTool::OnEnable() {
    Input::FingerUpdate().Subscribe(this, &BunionCorrectorTool::GetTouchEvents);
}

void BunionCorrectorTool::OnDisable() {
    // Without a subscription no later touch could dismiss the hint, so it goes now.
    Input::FingerUpdate().Unsubscribe(this);
    DismissHint();
}

void BunionCorrectorTool::OnStart() {
    ToolHandlerBase::OnStart();
    canMove_ = false;
    targetPoint_ = OrganAs<BunionOrganHandler>().GetTargetPosition();
    // The way back must be noted before the first flight, which starts below.
    spawnPoint_ = GetNode().Position();
    spawnRotate_ = GetNode().EulerAngles();
    maxBlendShapeCount_ = CalculateBlendShapeCount();
    SetCurrentStep(BunionSteps::Placement);
    // Entering the step has just shown the hint and set off for the foot. This replaces that
    // flight with one to the spawn point, where the tool waits for a finger.
    OnCapsuleState();
}

void BunionCorrectorTool::OnUpdate() {
    // Covers a loop that is still playing after the last finger has left.
    if (Input::Touches().empty()) StopLoops();
}

void BunionCorrectorTool::GetTouchEvents(const Touch& finger) {
    if (!targetPoint_) return;  // Fingers may be reported before the first frame.
    if (finger.phase == TouchPhase::Began) slack_.Reset();
    if (finger.phase == TouchPhase::Began && currentStep_ == BunionSteps::Placement) {
        OnPlacementState();
    } else if (finger.IsOver()) {
        OnTouchUp();
    }

    const Vec2 delta = finger.ScaledDelta();
    switch (currentStep_) {
        case BunionSteps::Placement:
            return MoveTool({delta, 0});
        case BunionSteps::Bandages:
            return BandageStep(delta);
        case BunionSteps::Locking:
            return LockingStep(delta);
    }
}

void BunionCorrectorTool::OnTouchUp() {
    // Letting go sends the tool back only while it is being placed; in the later steps it stays on
    // the foot.
    if (currentStep_ == BunionSteps::Placement) OnCapsuleState();
    StopLoops();
}

void BunionCorrectorTool::SetCurrentStep(BunionSteps step) {
    currentStep_ = step;
    OnStateEnter(step);
    // Silences the loop of the step before, so the new step is quiet until its own first swipe.
    StopLoops();
}

void BunionCorrectorTool::OnStateEnter(BunionSteps step) {
    switch (step) {
        case BunionSteps::Placement:
            OnPlacementState();
            break;
        case BunionSteps::Bandages:
            // Ends the flight to the foot, which would otherwise go on moving the tool after
            // CalculateDistance has put it in place.
            Tween::KillAll(GetNode());
            Tween::Move(lockedTargetTransform_->GetNode(), footCameraTransform_->GetNode().Position(), kCameraTime);
            PlayLockingAnimation();
            otherSoundComponent_->PlayOnce(0);
            // One component plays the loop of both steps, and the pitch tells them apart.
            bandageSoundComponent_->SetPitch(bandagePitch_);
            break;
        case BunionSteps::Locking:
            OnLockingState();
            bandageSoundComponent_->SetPitch(lockPitch_);
            break;
    }
}

void BunionCorrectorTool::OnPlacementState() {
    FlyTo(targetPoint_->Position(), targetPoint_->EulerAngles(), kFlightToFoot);
    // OnStart uses up the single showing, so later touches repeat the flight without the hint.
    if (!std::exchange(isPlacementTutorialPlayed_, true)) PlayHandTutorialAnimation({-0.15f, -0.2f}, {0.15f, -0.2f});
}

void BunionCorrectorTool::OnCapsuleState() {
    FlyTo(spawnPoint_, spawnRotate_, kFlightBack);
}

void BunionCorrectorTool::FlyTo(Vec3 position, Vec3 angles, Seconds duration) {
    // A short tap can end before the 0.13 s flight does, and the flights out and back would then
    // fight over the node.
    Tween::KillAll(GetNode());
    Tween::Move(GetNode(), position, duration).Ease(Ease::OutCubic);
    Tween::Rotate(GetNode(), angles, duration).Ease(Ease::OutCubic);
}

void BunionCorrectorTool::MoveTool(Vec3 scaledDelta) {
    Vec3 position = MovementBase().Position();
    // A sideways drag moves the tool along world z. A scaled delta of 6 at a speed of 1 asks for 6
    // / 60 * 1.25 = 0.125, within the limits of xClamp_.
    position.z = slack_.Move(0, position.z, kFrameTime * scaledDelta.x * currentSpeed_ * kSlideGain, xClamp_);
    MovementBase().SetPosition(position);
    CalculateDistance();
}

void BunionCorrectorTool::CalculateDistance() {
    const Vec3 tip = DistanceCalculationPoint().Position();
    DiseaseHandler* bunion = diseaseService_->GetClosestDisease(diseaseData_, tip);
    if (!bunion) return;
    const Vec3 place = bunion->GetNode().Position();
    const float distance = glm::distance(place, tip);
    if (distance < kDistanceWithoutHint) DismissHint();
    if (distance >= kLockReach) return;
    // The step changes before the tool is set down, because entering it stops the flight. It also
    // moves currentStep_ on, so the next drag goes to the bandages and not back here.
    SetCurrentStep(BunionSteps::Bandages);
    lockedDisease_ = bunion;
    MovementBase().SetPosition(place);
}

void BunionCorrectorTool::PlayLockingAnimation() {
    PlayHandTutorialAnimation({0.2f, -0.2f}, {-0.2f, -0.2f});
    animatorController_->SetTrigger("firstPhase");
}

int BunionCorrectorTool::CalculateBlendShapeCount() const {
    int count = 0;
    for (const auto& bandage : bandageMeshRenderers_) count += bandage->BlendShapeCount();
    return count;
}

void BunionCorrectorTool::BandageStep(Vec2 delta) {
    // Only a swipe to the left unwinds; any other drag pauses the sound and keeps the progress.
    if (delta.x >= 0) return bandageSoundComponent_->Stop();
    // The delta is negative here, so the value falls. A scaled delta of -20 takes off 20 / 60 * 15
    // = 5, and 100 becomes 95.
    bandageLerpValue_ += delta.x * kFrameTime * kBandageSensitivity;
    // Before the bandages, whose last turn brings up the next hint.
    if (bandageLerpValue_ <= kWeightWithoutHint) DismissHint();
    SetBandageValue(bandageLerpValue_);
    // The value starts over for the next turn, and an overshoot such as -3 is dropped. This has to
    // wait until SetBandageValue has seen the value at or below 0, or the turn would not come off.
    if (bandageLerpValue_ <= 0) bandageLerpValue_ = kWound;
    bandageSoundComponent_->Play();
}

// Gives the value to the outermost turn still on in each bandage, counting shapes from the last to
// the first, and counts the turns that are off. With bandages of 3 and 2 turns, the first down to
// its last turn and the second bare, a value of 0 gives 2 + 1 + 2 = 5, which starts the closing.
void BunionCorrectorTool::SetBandageValue(float value) {
    int unwound = 0;
    for (const auto& bandage : bandageMeshRenderers_) {
        int turn = bandage->BlendShapeCount() - 1;
        for (; turn >= 0 && bandage->BlendShapeWeight(turn) <= 0; --turn) ++unwound;
        // This bandage is bare already; its turns have been counted, and the others may still have
        // some.
        if (turn < 0) continue;
        const float weight = Clamp(value, 0, kWound);
        bandage->SetBlendShapeWeight(turn, weight);
        // A turn counts as soon as it is off, so that the last one brings the closing step and its hint at once, and
        // not only with a further swipe that nothing asks for.
        if (weight <= 0) ++unwound;
        Haptics::ContinuousHaptic(0.05f, HapticPreset::LightImpact);
    }
    // The count is made afresh on each call and compared with the total taken at start, so
    // bandages of unequal length finish together as one step.
    if (unwound >= maxBlendShapeCount_) SetCurrentStep(BunionSteps::Locking);
}

void BunionCorrectorTool::OnLockingState() {
    PlayHandTutorialAnimation({0, -0.2f}, {0, 0.2f});
}

void BunionCorrectorTool::LockingStep(Vec2 delta) {
    // Upward drags alone close the brace, so its progress does not fall back.
    if (delta.y <= 0) return StopLoops();
    // A scaled delta of 60 adds 0.055, so 19 such drags close the brace, and the hint goes after
    // the eighth.
    lockingLerpValue_ += delta.y * kFrameTime * kLockingSensitivity;
    SetCorrectorDuration(lockingLerpValue_);
    Haptics::PlayMediumHaptic();
    if (lockingLerpValue_ > kClosingWithoutHint) DismissHint();
    if (lockingLerpValue_ >= 1) Haptics::PlaySuccessHaptic();
    // The bunion receives the same progress as the brace's animator, which keeps the two in step.
    if (lockedDisease_) lockedDisease_->SetProgress(lockingLerpValue_);
    bandageSoundComponent_->Play();
}

void BunionCorrectorTool::SetCorrectorDuration(float value) {
    animatorController_->SetFloat("durationCorrector", value);
}

void BunionCorrectorTool::PlayHandTutorialAnimation(Vec2 from, Vec2 to) {
    // The steps share one hint handle, so the old hint is dismissed before the next takes its
    // place.
    DismissHint();
    // The call may give no slide, and there is then nothing to set up.
    if (auto* slide = slideHandTutorial_.ShowSlideAcrossScreen(*tutorialService_, from, to)) {
        slide->SetHasTapAnimation(true);
        slide->SetDuration(kHintLoop);
    }
}

void BunionCorrectorTool::DismissHint() {
    slideHandTutorial_.Dismiss(kHintFade);
}

void BunionCorrectorTool::StopLoops() {
    bandageSoundComponent_->Stop();
    // This sound is an optional field, unlike the one above, so it is tested first.
    if (boneBreakSoundComponent_) boneBreakSoundComponent_->Stop();
}

}  // namespace Sanavel
