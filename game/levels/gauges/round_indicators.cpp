/*
 * Drives two round dials by tweening a pointer node. On the hold dial MoveUp and MoveDown share
 * one turning tween, and each of its updates maps the pointer's angle to a force and feeds that to
 * the timer, so a pointer at rest earns no time. The swing dial runs an endless back-and-forth
 * tween that is paused and resumed. In both, a new round stops the running tween before it resets
 * the pointer.
 */
#include "game/levels/gauges/round_indicators.h"

#include "engine/assets/fields.h"
#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/core/camera/camera_service.h"

namespace Sanavel {
namespace {

// The hold gauge. Angles are degrees about z.
constexpr float kHoldEndAngle = -115;
constexpr float kHoldSpeed = 100;
constexpr float kHoldTolerance = 10;
constexpr float kShortestHold = 1.5f;
constexpr float kLongestHold = 2.5f;
constexpr float kYellowForce = 0.5f;
constexpr Seconds kShrinkTime = 0.25s;

// The timing gauge.
constexpr float kSwingEndAngle = -97;
constexpr float kSwingTolerance = 11;
constexpr Seconds kSwingTime = 1s;

}  // namespace

REGISTER_TYPE(IndicatorRoundFillHandler);
REGISTER_TYPE(IndicatorRoundHandler);

void IndicatorRoundFillHandler::Describe(Fields<IndicatorRoundFillHandler>& f) {
    using Self = IndicatorRoundFillHandler;
    f.Base<IndicatorBase>();
    f.Inject(&Self::cameraService_);
    f.Required("bg", &Self::background_);
    f.Required("rect", &Self::rect_);
    f.Optional("offset", &Self::offset_);
    f.Optional("limit", &Self::limit_);
    f.Optional("topLimit", &Self::topLimit_);
    f.Required("yellow", &Self::yellow_);
    f.Required("green", &Self::green_);
    f.Required("red", &Self::red_);
}

void IndicatorRoundFillHandler::OnCreate() {
    OnHideBegin.Subscribe(this, &IndicatorRoundFillHandler::MoveDown);
    pointer_->SetLocalRotation({});
}

void IndicatorRoundFillHandler::SetRandomTarget() {
    SetCompleteTime(Random::Range(kShortestHold, kLongestHold));
}

// The tween stops first, or its next update would turn the pointer away from rest again. The force
// is cleared here because UpdateTiming runs only during a turn, and CurrentForce would otherwise
// keep the last zone's value.
void IndicatorRoundFillHandler::SetCompleteTime(float value) {
    StopPointer();
    pointer_->SetLocalRotation({});
    timer_.Reset(value);
    force_ = 0;
}

void IndicatorRoundFillHandler::StopPointer() {
    Tween::KillAll(pointer_);
}

bool IndicatorRoundFillHandler::IsPointerOnTarget() const {
    return AngleOffTarget() < kHoldTolerance;
}

void IndicatorRoundFillHandler::ShowByWorldPosition(Vec3 position) {
    // Anchored at the canvas's bottom left, where the screen's pixels begin too.
    const Vec2 screenPoint = cameraService_->GetMainCamera()->WorldToScreenPoint(position);
    // Pixels become canvas units before the offset is added: 540 pixels at a scale factor of 1.5
    // give 360 units.
    const Vec2 anchored = screenPoint / Canvas::ScaleFactor() + offset_;
    // Below the level's top bar, or its advice is drawn under the step icons.
    const float highest = Canvas::ScreenArea().Size().y - topLimit_;
    rect_->SetAnchoredPosition({Clamp(anchored.x, limit_, Canvas::kWidth - limit_), std::min(anchored.y, highest)});
    Show();
}

void IndicatorRoundFillHandler::MoveUp() {
    TurnPointer(kHoldEndAngle, Ease::OutSine);
}

void IndicatorRoundFillHandler::MoveDown() {
    TurnPointer(0, Ease::InSine);
}

void IndicatorRoundFillHandler::TurnPointer(float angle, Ease ease) {
    StopPointer();
    // The empty duration leaves the time to the speed: the full 115 degrees at 100 a second take
    // 1.15 s, and a turn begun part way takes less.
    Tween::LocalRotate(pointer_, {0, 0, angle}, {}).Speed(kHoldSpeed).Ease(ease).Owner(this).OnUpdate([this] {
        UpdateTiming();
    });
}

// The angle falls from 360 as the pointer climbs, so it meets yellow_, then green_, then red_.
// With bounds of 320, 280 and 250, an angle of 300 gives 0.5, 270 gives 1, and 248 or the rest
// angle 0 gives 0. The way down counts too.
void IndicatorRoundFillHandler::UpdateTiming() {
    const float angle = PointerAngle();
    if (angle < red_ || angle > yellow_) {
        force_ = 0;
    } else if (angle < green_) {
        force_ = 1;
    } else if (angle < yellow_) {
        force_ = kYellowForce;
    }
    timer_.Advance(force_);
}

void IndicatorRoundFillHandler::Hide() {
    OnHideBegin.Fire();
    Tween::KillAll(this);
    // The shrink has this object as its id, so a repeated Hide ends the earlier shrink before it
    // starts another.
    Tween::Scale(&GetNode(), 0.f, kShrinkTime).Ease(Ease::InExpo).Id(this).OnComplete([this] {
        uiGroup_->SetAlpha(0);
        OnHideEnd.Fire();
    });
}

void IndicatorRoundHandler::Describe(Fields<IndicatorRoundHandler>& f) {
    f.Base<IndicatorBase>();
    f.Required("backgroundImage", &IndicatorRoundHandler::background_);
    f.Optional("targetImage", &IndicatorRoundHandler::targetImage_);
}

void IndicatorRoundHandler::SetRandomTarget() {
    target_->SetLocalEulerAngles({0, 0, Random::Range(kSwingEndAngle, 0.f)});
    // This also removes a swing left paused by PausePointer, which a later resume would play
    // beside the new one.
    Tween::KillAll(pointer_);
    pointer_->SetLocalRotation({});
    Tween::LocalRotate(pointer_, {0, 0, kSwingEndAngle}, kSwingTime, Turn::Unwrapped)
        .Ease(Ease::InOutSine)
        .Loops(Tween::kForever, LoopType::Yoyo);
}

bool IndicatorRoundHandler::IsPointerOnTarget() const {
    return AngleOffTarget() < kSwingTolerance;
}

void IndicatorRoundHandler::PausePointer(bool stop) {
    if (stop) {
        // Pausing keeps the pointer's angle for the hit test and lets the swing go on from there.
        Tween::PauseAll(pointer_);
    } else {
        Tween::PlayAll(pointer_);
    }
}

}  // namespace Sanavel
