/*
 * Moves a pointer along an upright track between two marker nodes and tests its distance from a
 * target. The base class holds the track's geometry and the delayed sink to the bottom. One gauge
 * sweeps until it is stopped and mirrors the pointer's height in a fill image, while the other
 * climbs or sinks on command and feeds a hold timer from its tween's updates.
 */
#include "game/levels/gauges/vertical_indicators.h"

#include "engine/assets/fields.h"
#include "engine/base/random.h"
#include "engine/ui/image.h"

namespace Sanavel {
namespace {

constexpr Seconds kReturnDelay = 0.15s;
constexpr Seconds kReturnTime = 0.25s;
constexpr Seconds kWarnShake = 0.2s;
constexpr float kZoneJitter = 0.2f;

// The hold gauge, in canvas units.
constexpr float kClimbSpeed = 200;
constexpr float kSinkSpeed = 285;
constexpr float kHoldTolerance = 45;
constexpr float kLowestTargetShare = 0.2f;

void SetLocalY(Node& node, float y) {
    const Vec3 position = node.LocalPosition();
    node.SetLocalPosition({position.x, y, position.z});
}

}  // namespace

REGISTER_TYPE(IndicatorVerticalHandler);
REGISTER_TYPE(IndicatorVerticalFillHandler);

void VerticalIndicatorBase::Describe(Fields<VerticalIndicatorBase>& f) {
    f.Base<IndicatorBase>();
    f.Required("bg", &VerticalIndicatorBase::background_);
    f.Required("top", &VerticalIndicatorBase::top_);
    f.Required("bottom", &VerticalIndicatorBase::bottom_);
}

void VerticalIndicatorBase::ResetPointer() {
    Tween::KillAll(pointer_);
    SetLocalY(*pointer_, BottomY());
}

void VerticalIndicatorBase::PlaceTarget(float y) {
    SetLocalY(*target_, y);
}

// The tween is handed back so that a caller can attach its own update. During the 0.15 s delay the
// pointer stays where it was stopped, and the hit test still answers for that spot.
Tween VerticalIndicatorBase::ReturnPointer(bool missed) {
    Tween::KillAll(pointer_);
    if (missed) SetFailWarn();
    return Tween::LocalMoveY(pointer_, BottomY(), kReturnTime).Delay(kReturnDelay).Ease(Ease::InOutSine).Owner(this);
}

void IndicatorVerticalHandler::Describe(Fields<IndicatorVerticalHandler>& f) {
    f.Base<VerticalIndicatorBase>();
    f.Required("fillImage", &IndicatorVerticalHandler::fillImage_);
    f.Required("greenImage", &IndicatorVerticalHandler::greenImage_);
    f.Optional("offsetScale", &IndicatorVerticalHandler::offsetScale_);
    f.Optional("movementDuration", &IndicatorVerticalHandler::movementDuration_);
}

void IndicatorVerticalHandler::SetRandomTarget() {
    ResetPointer();
    RectTransform& zone = greenImage_->GetRect();
    zone.SetHeight(zone.Size().y * Random::Range(1 - kZoneJitter, 1 + kZoneJitter));
    // The zone's new height must be set by now, since half of it is kept clear below the top: with
    // the top at 200 and a height of 60, the target lies between 0 and 170.
    PlaceTarget(Random::Range(0.f, TopY() - zone.Size().y / 2));
    fillImage_->SetFillAmount(fillRate_);
}

void IndicatorVerticalHandler::MovePointer() {
    isMoving_ = true;
    ResetPointer();
    Tween::LocalMoveY(pointer_, TopY(), movementDuration_)
        .Ease(Ease::InOutSine)
        .Loops(Tween::kForever, LoopType::Yoyo)
        .Owner(this)
        .OnUpdate([this] { RefreshFill(); });
}

// The flag is cleared as it is read, so a second stop, made while the pointer is already sinking,
// warns of no miss.
void IndicatorVerticalHandler::StopPointer() {
    const bool wasMoving = std::exchange(isMoving_, false);
    ReturnPointer(wasMoving && !IsPointerOnTarget()).OnUpdate([this] { RefreshFill(); });
}

bool IndicatorVerticalHandler::IsPointerOnTarget() const {
    // The scale widens the hit range beyond the drawn zone: at 1.25, a zone 80 high accepts 50
    // either way instead of 40.
    return DistanceOffTarget() < offsetScale_ * greenImage_->GetRect().Size().y / 2;
}

void IndicatorVerticalHandler::SetFailWarn() {
    Tween::ShakePosition(&GetNode(), kWarnShake, {.strength = {15, 15, 0}, .vibrato = 50});
    IndicatorBase::SetFailWarn();
}

void IndicatorVerticalHandler::RefreshFill() {
    // With the track from -100 to 100, a pointer at 50 fills 0.75 of the image.
    fillRate_ = InverseLerp(BottomY(), TopY(), PointerY());
    fillImage_->SetFillAmount(fillRate_);
}

void IndicatorVerticalFillHandler::Describe(Fields<IndicatorVerticalFillHandler>& f) {
    f.Base<VerticalIndicatorBase>();
    // The goal lies inside timer_, where a member pointer of this class cannot reach, so it is
    // read by hand. Without the field the default of 2 stays.
    if (const auto source = f.Take("completeTime")) ReadValue(*source, f.Self().timer_.completeTime);
}

void IndicatorVerticalFillHandler::SetRandomTarget() {
    timer_.Reset(timer_.completeTime);
    ResetPointer();
    // The lowest fifth of the track is left out. On a track of 400 units the target is at least 80
    // above the bottom, so a resting pointer is outside the tolerance of 45.
    PlaceTarget(Random::Range(Lerp(BottomY(), TopY(), kLowestTargetShare), TopY()));
}

bool IndicatorVerticalFillHandler::IsPointerOnTarget() const {
    return DistanceOffTarget() < kHoldTolerance;
}

void IndicatorVerticalFillHandler::MoveUp() {
    MovePointer(TopY(), kClimbSpeed, Ease::OutSine);
}

void IndicatorVerticalFillHandler::MoveDown() {
    MovePointer(BottomY(), kSinkSpeed, Ease::InSine);
}

// Ending the old tween lets a press or a lift take over from wherever the pointer is. The timer is
// fed only here, so the sink that StopPointer starts earns no time.
void IndicatorVerticalFillHandler::MovePointer(float y, float speed, Ease ease) {
    Tween::KillAll(pointer_);
    Tween::LocalMoveY(pointer_, y, {}).Speed(speed).Ease(ease).Owner(this).OnUpdate([this] {
        if (IsPointerOnTarget()) {
            timer_.Advance(1);
        } else {
            timer_.Stop();
        }
    });
}

}  // namespace Sanavel
