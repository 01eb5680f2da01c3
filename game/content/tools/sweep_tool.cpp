#include "game/content/tools/sweep_tool.h"

#include "game/core/input/input_manager.h"

namespace Sanavel {
namespace {

constexpr Seconds kSpeedChangeTime = 0.5s;

}  // namespace

SweepTool::Band SweepTool::Bands::Of(float distance) const {
    if (distance > slowAbove && distance < slowBelow) return Band::Slow;
    return distance < cutBelow ? Band::Cut : Band::Free;
}

void SweepTool::OnUpdate() {
    if (wasTouching_ && !canMove_) OnTouchUp();
    wasTouching_ = canMove_ && InputManager::ScreenTouchingRegardless() && !InputManager::ScreenTouchUpRegardless();
    // A finger still down from the step before has not taken this tool yet; the hint is for it when it comes back.
    if (canMove_ && InputManager::ScreenTouchDownRegardless()) isPressOwn_ = true;
    if (!wasTouching_) isPressOwn_ = false;
    // The player has taken the tool, and the hand would only cover it.
    if (isPressOwn_) eightSlideHandTutorial_.Dismiss();
    ReachingTool::OnUpdate();
}

void SweepTool::OnDisable() {
    ReachingTool::OnDisable();
    eightSlideHandTutorial_.Dismiss();
}

SweepTool::Target SweepTool::FindTarget(const Node& from, const Bands& bands) const {
    DiseaseHandler* disease = diseaseService_->GetClosestDisease(diseaseData_, from.Position());
    if (!disease || !CanLock()) return {};
    return {disease, bands.Of(glm::distance(disease->GetNode().Position(), from.Position()))};
}

bool SweepTool::HasAilmentsLeft() const {
    return !diseaseService_->GetDiseases(diseaseData_).empty();
}

void SweepTool::EaseSpeed(float share) {
    LerpSpeedValue(speedValue_ * share, kSpeedChangeTime);
}

void SweepTool::CreateTutorialHandler(float drop) {
    eightSlideHandTutorial_.ShowEightBelowCenter(*tutorialService_, drop);
}

}  // namespace Sanavel
