#include "game/content/tools/skin/pimple_tool.h"

#include "game/core/input/input_manager.h"
#include "game/core/utils/haptics.h"
#include "game/levels/game_service.h"

namespace Sanavel {
namespace {

constexpr float kLockReach = 0.8f;
constexpr Seconds kWaitDurationOnLock = 0.25s;
constexpr float kClosedGap = 0.08f;
constexpr float kOpennessAtPop = 0.03f;
constexpr float kClosedSpeedShare = 0.5f;
constexpr float kOpenSpeedShare = 0.7f;
constexpr float kThumbShare = 0.2f;
constexpr float kSqueezeHapticInterval = 0.05f;
constexpr Seconds kThumbScaleTime = 0.4s;
constexpr float kIndexReturnSpeed = 15;
constexpr Seconds kPunchTime = 0.25s;
constexpr float kPopHapticDelay = 0.05f;
/// How far the hint's push goes, in lengths of the way from the fingertip to the pimple.
constexpr float kHintReach = 2.5f;

/// Moves a finger towards the pimple, or away from it but no further out than where it rests.
void Advance(Node& finger, Vec3 pimple, float step, Vec3 rest) {
    // A quick drag must not carry the finger past the pimple and out again on the far side.
    finger.SetPosition(MoveTowards(finger.Position(), pimple, step));
    finger.SetLocalPosition(ClampLength(finger.LocalPosition(), glm::length(rest)));
}

}  // namespace

REGISTER_TYPE(PimpleTool);

void PimpleTool::Describe(Fields<PimpleTool>& f) {
    f.Base<LockAndPullTool>();
    f.Required("indexHand", &PimpleTool::indexHand_);
    f.Required("thumbHand", &PimpleTool::thumbHand_);
    f.Required("rotationBase", &PimpleTool::rotationBase_);
    f.Optional("_lockedSpeed", &PimpleTool::lockedSpeed_);
}

void PimpleTool::OnCreate() {
    thumbHandInitialScale_ = thumbHand_->LocalScale();
    thumbHandInitialPosition_ = thumbHand_->LocalPosition();
    indexHandInitialPosition_ = indexHand_->LocalPosition();
}

void PimpleTool::OnEnable() {
    LockAndPullTool::OnEnable();
    thumbHand_->SetLocalScale({});
    thumbHand_->SetActive(false);
}

void PimpleTool::MoveTool(Vec3 positionMovement) {
    if (!lockedDisease_) {
        // The hands keep their pose while they move: turned by the drag, they would swing the glove that the player
        // holds around the movement base, away from the finger, and change the way that squeezes from one pimple
        // to the next.
        LockAndPullTool::MoveTool(positionMovement);
        const Node& tip = DistanceCalculationPoint();
        if (DiseaseHandler* pimple = FindLockable(tip, kLockReach)) LockPimple(*pimple);
    } else if (Time::Now() > lockTime_ + kWaitDurationOnLock.count() && InputManager::DragDelta() != Vec2()) {
        Squeeze(InputManager::DragDelta());
    }
}

void PimpleTool::LockPimple(DiseaseHandler& pimple) {
    const Vec3 position = pimple.GetNode().Position();
    lockTime_ = Time::Now();
    LockOnto(pimple);
    CreateTutorialHand(position);
    ShowThumbHand();
    canMove_ = false;
    Tween::Move(&MovementBase(), position, kWaitDurationOnLock).Owner(this).OnComplete([this] {
        canMove_ = !gameService_->IsGamePaused();
    });
    lockDistance_ = FingerGap();
}

void PimpleTool::Squeeze(Vec2 dragDelta) {
    const Vec3 pimple = lockedDisease_->GetNode().Position();
    const float amplitude = FingerGap();
    const float openness = InverseLerp(kClosedGap, lockDistance_, amplitude);
    lockedDisease_->SetProgress(1 - openness);
    OnInteracted();

    currentSpeed_ = Lerp(slowSpeedMin_ * kClosedSpeedShare, slowSpeedMax_ * kOpenSpeedShare, openness);
    const float step = lockedSpeed_ * Time::Delta() * currentSpeed_ * glm::dot(SqueezeDirection(), dragDelta);
    Advance(*indexHand_, pimple, step, indexHandInitialPosition_);
    Advance(*thumbHand_, pimple, step * kThumbShare, thumbHandInitialPosition_);
    Haptics::ContinuousChangeableHaptic(kSqueezeHapticInterval, amplitude);

    if (openness <= kOpennessAtPop) {
        OnUnInteracted();
        PopPimple();
    }
}

void PimpleTool::PopPimple() {
    PunchCamera(kPunchTime);
    lockedDisease_ = nullptr;
    currentSpeed_ = 1;
    ResetIndexPos();
    HideThumbHand();
    PopHapticAfterDelay(kPopHapticDelay);
    showTime_ = Time::Now();
    PlaySound();
    slideHandTutorial_.Dismiss();
}

float PimpleTool::FingerGap() const {
    return glm::length(Vec2(indexHand_->Position() - MovementBase().Position()));
}

void PimpleTool::CreateTutorialHand(Vec3 pimple) {
    const Vec3 finger = pimple + indexHand_->Position() - MovementBase().Position();
    // From the fingertip on past the pimple: a hand that only went from the one to the other, a short way, looked like
    // a tap on the pimple.
    const Vec2 from = WorldToCanvas(finger);
    const Vec2 to = from + kHintReach * (WorldToCanvas(pimple) - from);
    slideHandTutorial_.ShowSlide(*tutorialService_, from, to, rotationBase_->EulerAngles().z);
}

void PimpleTool::ShowThumbHand() {
    Tween::KillAll(thumbHand_);
    Tween::Scale(thumbHand_, thumbHandInitialScale_, kThumbScaleTime).Ease(Ease::OutBack);
    thumbHand_->SetActive(true);
}

void PimpleTool::HideThumbHand() {
    Tween::KillAll(thumbHand_);
    Tween::Scale(thumbHand_, 0.f, kThumbScaleTime).Ease(Ease::InBack).Owner(this).OnComplete([this] {
        thumbHand_->SetActive(false);
        thumbHand_->SetLocalPosition(thumbHandInitialPosition_);
    });
}

void PimpleTool::ResetIndexPos() {
    Tween::KillAll(&MovementBase());
    Tween::LocalMove(indexHand_, indexHandInitialPosition_, {}).Speed(kIndexReturnSpeed).Ease(Ease::InOutSine);
}

}  // namespace Sanavel
