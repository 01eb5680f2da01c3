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
    DiseaseHandler& hole = *lockedDisease_;
    const Vec3 opening = hole.GetNode().Position();
    const float distance = glm::distance(GetNode().Position(), opening);
    const float pull = EvaluateEase(Ease::InSine, std::min(distance * kPullPerUnit, 1.f));
    const bool isFurther = pull > progress_;
    // Over a worm that this pull holds also when the hand comes back, or the tips would slide off it.
    const bool holdsWorm = hole.CurrentProgress() >= progress_ && progress_ <= SkinHole::kClosingProgress;
    if (isFurther) progress_ = pull;
    if (isFurther || holdsWorm) tweezers_->SetPosition(opening + tweezersBaseLocalPos_ - kForward * kLift * progress_);
    if (!isFurther) return;

    currentSpeed_ = Lerp(slowSpeedMin_, slowSpeedMax_, progress_);
    OnInteracted();
    hole.SetProgress(progress_);
    hole.SetTweezersPos(tweezersBaseLocalPos_);
    // Short of 1 the hole is left closing but not cured, until a later pull reaches 1 on it.
    if (progress_ > SkinHole::kClosingProgress) PopWorm();
}

void WormTool::PopWorm() {
    if (const auto* hole = dynamic_cast<WormHole*>(lockedDisease_.Get()); hole && hole->HoldsWorm()) {
        worm_ = &hole->GetWorm();
        worm_->ChangeParent(*tweezers_);
    }
    ReleaseLock();
    // Back to the hand, but with a worm still lifted, so that it hangs clear of the skin.
    Tween::LocalMove(tweezers_, tweezersBaseLocalPos_ - kForward * (worm_ ? kLift : 0), kTweezersReturnTime);
}

void WormTool::OnTouchUp() {
    LockAndPullTool::OnTouchUp();
    const auto worm = std::exchange(worm_, nullptr);
    if (!worm) return;
    worm->DropWorm();
    Tween::LocalMove(tweezers_, tweezersBaseLocalPos_, kTweezersReturnTime);
}

}  // namespace Sanavel
