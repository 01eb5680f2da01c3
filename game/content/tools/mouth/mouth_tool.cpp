/*
 * Turns the mouth's camera to the ailment that a tool treats, scales the tool's drag and opens it
 * with a figure eight. The start runs in a fixed order: the base's start, the camera, then
 * `Begin`, which derived tools may replace. A mini game step that starts later turns the camera
 * again, to that step's own ailment.
 */
#include "game/content/tools/mouth/mouth_tool.h"

#include "game/content/organs/mouth_organ_handler.h"
#include "game/content/tools/opening_hint.h"
#include "game/core/audio/sound_component.h"
#include "game/core/signals.h"
#include "game/core/utils/haptics.h"
#include "game/levels/hints/hand_tutorials.h"
#include "game/levels/steps/mini_game_step.h"

namespace Sanavel {
namespace {

constexpr float kHapticPeriod = 0.01f;

}  // namespace

void MouthTool::Describe(Fields<MouthTool>& f) {
    f.Base<AdvancedToolHandlerBase>();
    f.Optional("upDragShare", &MouthTool::upDragShare_);
    f.Optional("hintText", &MouthTool::hintText_);
}

void MouthTool::OnStart() {
    AdvancedToolHandlerBase::OnStart();
    Mouth().SetCameraMode(diseaseData_);
    Begin();
}

void MouthTool::OnDisable() {
    AdvancedToolHandlerBase::OnDisable();
    eightSlideHandTutorial_.Dismiss();
}

void MouthTool::OnMiniGameStepStarted(const MiniGameStepStarted& signal) {
    Mouth().SetCameraMode(signal.Step->Disease());
}

void MouthTool::MoveTool() {
    // A share of 1 keeps the base's own movement. With 1.5, a drag of (2, 2) counts as (2, 3):
    // only the vertical part is stretched.
    if (upDragShare_ == 1) return AdvancedToolHandlerBase::MoveTool();
    MoveBy(ReferenceDrag() * Vec2(1, upDragShare_) * movementSpeed_ * kReferenceFrameTime);
}

MouthOrganHandler& MouthTool::Mouth() const {
    return OrganAs<MouthOrganHandler>();
}

void MouthTool::ShowEightHint() {
    if (GetNode().GetComponent<OpeningHint>()) return;  // It shows the gesture over the ailment instead.
    auto* eight = eightSlideHandTutorial_.ShowEightBelowCenter(*tutorialService_, kHintDrop);
    if (eight && !hintText_.empty()) eight->SetText(hintText_);
}

void MouthTool::PlayHaptic(float amplitude) {
    Haptics::ContinuousChangeableHaptic(kHapticPeriod, amplitude);
}

void LoopingMouthTool::Describe(Fields<LoopingMouthTool>& f) {
    f.Base<MouthTool>();
    f.Required("soundComponent", &LoopingMouthTool::soundComponent_);
}

void LoopingMouthTool::Hide(std::function<void()> callback) {
    MouthTool::Hide(std::move(callback));
    // Hiding and disabling both release the loop, since either may come first; the check covers
    // the call that finds the component already gone.
    if (soundComponent_) soundComponent_->DeactivateAndDestroy();
}

void LoopingMouthTool::OnDisable() {
    MouthTool::OnDisable();
    if (soundComponent_) soundComponent_->DeactivateAndDestroy();
}

}  // namespace Sanavel
