#include "game/content/tools/skin/worm_tool.h"

#include "engine/tween/ease.h"
#include "game/content/diseases/skin/worm_hole.h"

namespace Sanavel {
namespace {

constexpr float kLockReach = 0.4f;
constexpr float kPullPerUnit = 1.85f;
constexpr float kLift = 0.5f;  ///< Towards the camera, at a full pull.
constexpr Seconds kTweezersReturnTime = 0.3s;

}  // namespace

REGISTER_TYPE(WormTool);

void WormTool::Describe(Fields<WormTool>& f) {
    f.Base<LockAndPullTool>();
    f.Required("m_tweezers", &WormTool::tweezers_);
}

void WormTool::OnCreate() {
    tweezersBaseLocalPos_ = tweezers_->LocalPosition();
}

void WormTool::OnDrag() {
    LockAndPullTool::OnDrag();
    if (worm_) return;
    if (lockedDisease_) {
        Pull();
    } else if (DiseaseHandler* hole = FindLockable(DistanceCalculationPoint(), GetNode(), kLockReach)) {
        Tween::KillAll(tweezers_);
        LockOnto(*hole);
        GetNode().SetPosition(hole->GetNode().Position());
    }
}

void WormTool::Pull() {
    const Vec3 hole = lockedDisease_->GetNode().Position();
    const float distance = glm::distance(GetNode().Position(), hole);
    const float pull = EvaluateEase(Ease::InSine, std::min(distance * kPullPerUnit, 1.f));
    const bool isFurther = pull > progress_;
    if (isFurther) progress_ = pull;
    // Also when the hand comes back, or the tips would slide off the worm.
    tweezers_->SetPosition(hole + tweezersBaseLocalPos_ - kForward * kLift * progress_);
    if (!isFurther) return;

    currentSpeed_ = Lerp(slowSpeedMin_, slowSpeedMax_, progress_);
    OnInteracted();
    lockedDisease_->SetProgress(progress_);
    lockedDisease_->SetTweezersPos(tweezersBaseLocalPos_);
    if (progress_ > SkinHole::kClosingProgress) PopWorm();
}

void WormTool::PopWorm() {
    lockedDisease_->SetProgress(1);
    if (const auto* hole = dynamic_cast<WormHole*>(lockedDisease_.Get())) {
        worm_ = &hole->GetWorm();
        worm_->ChangeParent(*tweezers_);
    }
    progress_ = 0;
    ReleaseLock();
    // Back to the hand, but still lifted, so that the worm hangs clear of the skin.
    Tween::LocalMove(tweezers_, tweezersBaseLocalPos_ - kForward * kLift, kTweezersReturnTime);
}

void WormTool::OnTouchUp() {
    LockAndPullTool::OnTouchUp();
    const auto worm = std::exchange(worm_, nullptr);
    if (!worm) return;
    worm->DropWorm();
    Tween::LocalMove(tweezers_, tweezersBaseLocalPos_, kTweezersReturnTime);
}

}  // namespace Sanavel
