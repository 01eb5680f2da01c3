#include "game/content/tools/skin/blackhead_tool.h"

#include "engine/host/screen.h"
#include "engine/input/input.h"
#include "game/content/diseases/skin/skin_hole.h"
#include "game/core/input/input_manager.h"
#include "game/levels/hints/hand_tutorials.h"

namespace Sanavel {
namespace {

constexpr float kMostPixelsPerUpdate = 5;
constexpr Seconds kSlowDownTime = 0.2s;
/// The hint's pull, in canvas units, at a pace that counts in full.
constexpr Vec2 kPullHint{0, 200};
constexpr Seconds kPullHintTime = 1.2s;
/// A drag down or across, as a share of the screen's height, that takes the loop off the blackhead that it holds.
constexpr float kLetGoDrag = 0.15f;

}  // namespace

REGISTER_TYPE(BlackheadTool);
REGISTER_TYPE(BlisterTool);

void BlackheadTool::Describe(Fields<BlackheadTool>& f) {
    f.Base<LockAndPullTool>();
    f.Optional("_sensivityValue", &BlackheadTool::sensivityValue_);
}

void BlackheadTool::OnEnable() {
    LockAndPullTool::OnEnable();
    Input::FingerUpdate().Subscribe(this, &BlackheadTool::OnFingerUpdate);
}

void BlackheadTool::OnDisable() {
    LockAndPullTool::OnDisable();
    Input::FingerUpdate().Unsubscribe(this);
}

void BlackheadTool::OnFingerUpdate(const Touch& finger) {
    if (lockedDisease_ && canMove_) dragDelta_ += Clamp(finger.delta.y, 0, kMostPixelsPerUpdate) / sensivityValue_;
}

void BlackheadTool::OnUpdate() {
    LockAndPullTool::OnUpdate();
    const Vec3 tip = DistanceCalculationPoint().Position();
    if (letGo_ && glm::distance(letGo_->GetNode().Position(), tip) > distanceRange_) letGo_ = nullptr;
    // Also when the loop rests on a blackhead, as it may from the start.
    if (!lockedDisease_ && canMove_) TakeHold();
}

void BlackheadTool::OnDrag() {
    if (lockedDisease_) return IsDraggedAway() ? LetGo() : Pull();
    // The loop goes where the finger takes it.
    LockAndPullTool::OnDrag();
}

bool BlackheadTool::IsDraggedAway() {
    const Vec2 drag = InputManager::DragDelta();
    // A pull upward may wander to the side a little.
    awayDrag_ += std::max(-drag.y, 0.f) + std::max(std::abs(drag.x) - std::abs(drag.y), 0.f);
    return awayDrag_ > kLetGoDrag * static_cast<float>(Screen::Height());
}

void BlackheadTool::LetGo() {
    letGo_ = lockedDisease_;
    dragDelta_ = 0;
    isRaycastAutoPositionActive_ = true;
    // The loop follows the finger again at once, not as the slowing of the pull wears off.
    Tween::KillAll(&GetNode());
    currentSpeed_ = speedValue_;
    ReleaseLock();
    slideHandTutorial_.Dismiss();
}

void BlackheadTool::TakeHold() {
    DiseaseHandler* blackhead = FindLockable(DistanceCalculationPoint(), distanceRange_);
    if (!blackhead || blackhead == letGo_.Get()) return;
    LockOnto(*blackhead);
    awayDrag_ = 0;
    dragDelta_ = blackhead->CurrentProgress();  // A pull that was let go of goes on from where it was.
    GetNode().SetPosition(blackhead->GetNode().Position());
    const Vec2 from = WorldToCanvas(blackhead->GetNode().Position());
    if (auto* pull = slideHandTutorial_.ShowSlide(*tutorialService_, from, from + kPullHint)) {
        pull->SetDuration(kPullHintTime);
    }
}

void BlackheadTool::Pull() {
    const float progress = Clamp01(dragDelta_);
    isRaycastAutoPositionActive_ = false;
    GetNode().SetPosition(Lerp(GetNode().Position(), lockedDisease_->GetNode().Position(), progress));
    LerpSpeedValue(0, kSlowDownTime);
    OnInteracted();
    lockedDisease_->SetProgress(progress);
    if (progress < SkinHole::kClosingProgress) return;

    dragDelta_ = 0;
    isRaycastAutoPositionActive_ = true;
    ReleaseLock();
    slideHandTutorial_.Dismiss();
}

}  // namespace Sanavel
