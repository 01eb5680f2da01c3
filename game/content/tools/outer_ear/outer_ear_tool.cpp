/*
 * Does the per-frame work that the outer ear's dragged tools share, and moves the swab. Once a
 * tool's own step has begun and its glide has set `started_`, each update dismisses the hint under
 * a touch, silences the loop when no drag is working, and counts idle time until the last hint is
 * shown again.
 */
#include "game/content/tools/outer_ear/outer_ear_tool.h"

#include "engine/host/screen.h"
#include "game/content/organs/ear_handlers.h"
#include "game/core/audio/audio_players.h"
#include "game/core/input/input_manager.h"
#include "game/core/utils/haptics.h"
#include "game/levels/hints/hand_tutorials.h"

namespace Sanavel {
namespace {

constexpr int kLoop = 0;
constexpr float kHapticPeriod = 0.01f;
constexpr float kHapticAmplitude = 0.4f;
/// Without a finger on the screen, before the hint is shown again.
constexpr Seconds kIdleTime = 2.5s;

}  // namespace

REGISTER_TYPE(ToolCleanEar);

void ToolCleanEar::Describe(Fields<ToolCleanEar>& f) {
    f.Base<AdvancedToolHandlerBase>();
    f.Optional("widthSpan", &ToolCleanEar::widthSpan_);
}

void ToolCleanEar::MoveTool() {
    // Both axes are divided by the width, which keeps the drag's direction. With a span of 2, 540
    // pixels on a screen 1080 wide move it 1 unit.
    MoveBy(InputManager::DragDelta() / Screen::Size().x * widthSpan_);
}

void OuterEarTool::OnUpdate() {
    AdvancedToolHandlerBase::OnUpdate();
    const bool isTouching = InputManager::ScreenTouchingRegardless();
    if (isTouching) slideTutorial_.Dismiss();
    if (!started_ || !IsWorkingDrag()) audioPlayer_->Stop(kLoop);
    BringHintBack(isTouching);
}

void OuterEarTool::BringHintBack(bool isTouching) {
    if (isTouching || !started_ || finishing_ || !hint_ || !isShown_) {
        // The wait starts from zero: after 2 idle seconds and a touch, the full 2.5 are needed
        // again.
        idle_ = {};
        return;
    }
    idle_ += Seconds(Time::Delta());
    if (idle_ >= kIdleTime && !slideTutorial_.IsShown()) {
        const Hint hint = *hint_;
        ShowHint(hint.from, hint.slide, hint.look);
    }
}

void OuterEarTool::OnMiniGameStepStarted(const MiniGameStepStarted& signal) {
    if (!IsOwnStep(signal)) return;
    Ear().SetCameraMode(diseaseData_);
    OnOwnStepStarted();
}

EarOutsideHandler& OuterEarTool::Ear() const {
    return OrganAs<EarOutsideHandler>();
}

SlideHandTutorial* OuterEarTool::ShowHint(Vec2 from, Vec2 slide, HintLook look) {
    SlideHandTutorial* hint = slideTutorial_.ShowSlideAcrossScreen(*tutorialService_, from, from + slide);
    if (hint) {
        hint->SetRepeatType(look.repeat);
        if (look.duration > 0s) hint->SetDuration(look.duration);
        if (!look.text.empty()) hint->SetText(look.text);
    }
    // Kept even if no hint could be shown, so that `BringHintBack` can try later. It comes last
    // because `look` is moved from.
    hint_ = {from, slide, std::move(look)};
    return hint;
}

void OuterEarTool::PlayFeedback() {
    Haptics::ContinuousChangeableHaptic(kHapticPeriod, kHapticAmplitude);
    audioPlayer_->Play(kLoop);
}

void OuterEarTool::Finish() {
    // Ends the drags and, at the next update, the loop that the last `PlayFeedback` may still
    // start.
    started_ = false;
    finishing_ = true;
}

}  // namespace Sanavel
