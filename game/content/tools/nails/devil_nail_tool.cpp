#include "game/content/tools/nails/devil_nail_tool.h"

#include "game/content/diseases/nails/nail_diseases.h"
#include "game/core/input/input_manager.h"
#include "game/core/utils/haptics.h"
#include "game/levels/hints/hand_tutorials.h"

namespace Sanavel {
namespace {

constexpr float kLockReach = 0.4f;
constexpr float kSpeedAtCatch = 0.5f;
constexpr float kSpeedAtPop = 0.1f;
/// The pull is measured from this share of the nail's height in the world.
constexpr float kHeightShare = 0.85f;
constexpr float kProgressWithoutHint = 0.15f;
// The jaws' local z angles.
constexpr float kTopJawOpen = -180;
constexpr float kBottomJawOpen = 0;
constexpr float kPinch = -1;
constexpr Seconds kCatchTime = 0.2s;
constexpr Seconds kPunchTime = 0.35s;

}  // namespace

REGISTER_TYPE(DevilNailTool);

void DevilNailTool::Describe(Fields<DevilNailTool>& f) {
    f.Base<LockAndPullTool>();
    f.Required("m_tweezers", &DevilNailTool::tweezers_);
    f.Required("m_tweezerTop", &DevilNailTool::tweezerTop_);
    f.Required("m_tweezerBottom", &DevilNailTool::tweezerBottom_);
    f.Optional("amplitude", &DevilNailTool::amplitude_);
    f.Optional("frequency", &DevilNailTool::frequency_);
}

void DevilNailTool::OnCreate() {
    tweezersBaseLocalPos_ = tweezers_->LocalPosition();
    slowSpeedMax_ = kSpeedAtCatch;
    slowSpeedMin_ = kSpeedAtPop;
}

void DevilNailTool::OnDisable() {
    OnTouchUp();
    LockAndPullTool::OnDisable();
}

void DevilNailTool::OnDrag() {
    if (Tween::IsTweening(tweezers_)) return;
    LockAndPullTool::OnDrag();
    if (lockedDisease_) {
        Pull();
    } else if (!devilNail_) {
        Catch();
    }
}

void DevilNailTool::Catch() {
    devilNail_ = dynamic_cast<DevilNail*>(FindLockable(MovementBase(), kLockReach));
    if (!devilNail_) return;
    LockOnto(*devilNail_);
    if (!std::exchange(shownTutorialBefore_, true)) CreateSlideTutorialHandler();
    TweezersCatch(true);
}

void DevilNailTool::Pull() {
    const float lift = DistanceCalculationPoint().Position().y - kHeightShare * devilNail_->GetNode().Position().y;
    const float progress = Clamp01(lift);
    currentSpeed_ = Lerp(slowSpeedMax_, slowSpeedMin_, progress);
    // The nail bends first, so that the tweezers hold its tip as drawn in this frame rather than in the last.
    devilNail_->SetProgress(progress);
    tweezers_->SetPosition(devilNail_->GetCatchPos());
    if (InputManager::DragDelta() != Vec2()) Haptics::ContinuousChangeableHaptic(0.001f, lift);
    if (progress > kProgressWithoutHint) slideHandTutorial_.Dismiss();
    if (progress >= 1) PopNail();
}

// `OnDrag` waits for these tweens. They leave `canMove_` to the pause, which their end would otherwise undo.
void DevilNailTool::TweezersCatch(bool isCatched) {
    const float pinch = isCatched ? kPinch : 0;
    TurnJaw(*tweezerBottom_, kBottomJawOpen + pinch);
    TurnJaw(*tweezerTop_, kTopJawOpen + pinch);
    const Vec3 place = isCatched ? devilNail_->GetCatchPos() : MovementBase().Position() + tweezersBaseLocalPos_;
    Tween::Move(tweezers_, place, kCatchTime).Ease(Ease::InOutSine);
}

void DevilNailTool::TurnJaw(Node& jaw, float degrees) {
    const Vec3 angles = jaw.LocalEulerAngles();
    Tween::LocalRotate(jaw, {angles.x, angles.y, degrees}, kCatchTime).Ease(Ease::InOutSine).Id(tweezers_);
}

void DevilNailTool::PopNail() {
    PunchCamera(kPunchTime, amplitude_, frequency_);
    OnUnInteracted();
    currentSpeed_ = speedValue_;
    showTime_ = Time::Now();
    SetAsChild();
    PopHapticAfterDelay(100, 0.01f);
    lockedDisease_ = nullptr;
    PlaySound();
}

void DevilNailTool::SetAsChild() {
    devilNail_->GetNode().SetParent(tweezers_.Get());
}

void DevilNailTool::OnTouchUp() {
    LockAndPullTool::OnTouchUp();
    if (!IsCarrying()) return;
    // It would follow the tweezers as it falls. Those that are going away take it with them.
    if (isShown_ && IsActiveAndEnabled()) devilNail_->GetNode().SetParent(nullptr);
    std::exchange(devilNail_, nullptr)->DropFromTweezers();
    TweezersCatch(false);
}

void DevilNailTool::CreateSlideTutorialHandler() {
    // The hold alone moves nothing that the player sees: the curl comes out only after a long pull.
    if (auto* slide = slideHandTutorial_.ShowSlideAcrossScreen(*tutorialService_, {0, -0.1f}, {0, 0})) {
        slide->SetText("Pull up");
    }
}

}  // namespace Sanavel
