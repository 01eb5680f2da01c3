#include "game/content/tools/skin/blackhead_tool.h"

#include "engine/input/input.h"
#include "game/content/diseases/skin/skin_hole.h"
#include "game/levels/hints/hand_tutorials.h"

namespace Sanavel {
namespace {

constexpr float kMostPixelsPerUpdate = 5;
constexpr Seconds kSlowDownTime = 0.2s;
/// The hint's pull, in canvas units, at a pace that counts in full.
constexpr Vec2 kPullHint{0, 200};
constexpr Seconds kPullHintTime = 1.2s;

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
    // Also when the loop rests on a blackhead, as it may from the start.
    if (!lockedDisease_ && canMove_) TakeHold();
}

void BlackheadTool::OnDrag() {
    if (lockedDisease_) return Pull();
    // The loop goes where the finger takes it.
    LockAndPullTool::OnDrag();
}

void BlackheadTool::TakeHold() {
    DiseaseHandler* blackhead = FindLockable(DistanceCalculationPoint(), distanceRange_);
    if (!blackhead) return;
    LockOnto(*blackhead);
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
