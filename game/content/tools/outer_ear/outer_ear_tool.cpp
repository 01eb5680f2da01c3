#include "game/content/tools/outer_ear/outer_ear_tool.h"

#include "engine/host/screen.h"
#include "game/content/organs/ear_handlers.h"
#include "game/core/audio/audio_players.h"
#include "game/core/input/input_manager.h"
#include "game/core/utils/haptics.h"

namespace Sanavel {
namespace {

constexpr int kLoop = 0;
constexpr float kHapticPeriod = 0.01f;
constexpr float kHapticAmplitude = 0.4f;

}  // namespace

REGISTER_TYPE(ToolCleanEar);

void ToolCleanEar::Describe(Fields<ToolCleanEar>& f) {
    f.Base<AdvancedToolHandlerBase>();
    f.Optional("widthSpan", &ToolCleanEar::widthSpan_);
}

void ToolCleanEar::MoveTool() {
    MoveBy(InputManager::DragDelta() / Screen::Size().x * widthSpan_);
}

void OuterEarTool::OnUpdate() {
    AdvancedToolHandlerBase::OnUpdate();
    if (InputManager::ScreenTouchingRegardless()) slideTutorial_.Dismiss();
    if (!started_ || !IsWorkingDrag()) audioPlayer_->Stop(kLoop);
}

void OuterEarTool::OnMiniGameStepStarted(const MiniGameStepStarted& signal) {
    if (!IsOwnStep(signal)) return;
    Ear().SetCameraMode(diseaseData_);
    OnOwnStepStarted();
}

EarOutsideHandler& OuterEarTool::Ear() const {
    return OrganAs<EarOutsideHandler>();
}

SlideHandTutorial* OuterEarTool::ShowHint(Vec2 from, Vec2 slide) {
    return slideTutorial_.ShowSlideAcrossScreen(*tutorialService_, from, from + slide);
}

void OuterEarTool::PlayFeedback() {
    Haptics::ContinuousChangeableHaptic(kHapticPeriod, kHapticAmplitude);
    audioPlayer_->Play(kLoop);
}

void OuterEarTool::Finish() {
    started_ = false;
    finishing_ = true;
}

}  // namespace Sanavel
