/*
 * Turns finger drags into clamped moves of the tool's movement base and runs the timer that
 * notices an idle player. `Init` places the base and derives its limits, `Show` sets the drag
 * scale, and from then on `OnUpdate` passes touches to the hooks, where a drag ends in `MoveTool`.
 * The limits and the slack work on local positions, while the surface raycast works in world
 * space. Interaction hooks stop or restart the timer, which fires a signal if no ailment is locked
 * when it runs out.
 */
#include "game/levels/tools/tool_handler_base.h"

#include "engine/async/waits.h"
#include "engine/host/screen.h"
#include "engine/physics/physics.h"
#include "game/core/input/input_manager.h"
#include "game/core/signals.h"

namespace Sanavel {
namespace {

constexpr float kSecondsBeforeLock = 0.3f;
constexpr Seconds kIdleTime = 3s;
constexpr float kRayStart = 5;
// Counted from the ray's start, so it reaches 45 units beyond the tip.
constexpr float kRayLength = 50;

}  // namespace

void ToolHandlerBase::Describe(Fields<ToolHandlerBase>& f) {
    f.Base<ToolHandler>();
    f.Optional("DistanceRange", &ToolHandlerBase::distanceRange_);
    f.Optional("SlowSpeedMax", &ToolHandlerBase::slowSpeedMax_);
    f.Optional("SlowSpeedMin", &ToolHandlerBase::slowSpeedMin_);
    f.Optional("SpeedValue", &ToolHandlerBase::speedValue_);
    f.Optional("m_isXClamp", &ToolHandlerBase::isXClamp_);
    f.Optional("m_isZClamp", &ToolHandlerBase::isZClamp_);
    f.Optional("m_clampRangeX", &ToolHandlerBase::clampRangeX_);
    f.Optional("m_clampRangeY", &ToolHandlerBase::clampRangeY_);
    f.Optional("m_isRaycastAutoPositionActive", &ToolHandlerBase::isRaycastAutoPositionActive_);
    f.Optional("m_organLayer", &ToolHandlerBase::organLayer_);
    f.Optional("_rayOffset", &ToolHandlerBase::rayOffset_);
    f.Optional("distanceCalculationPoint", &ToolHandlerBase::distanceCalculationPoint_);
    f.Optional("movementBase", &ToolHandlerBase::movementBase_);
    f.Optional("m_scaleTransform", &ToolHandlerBase::scaleTransform_);
}

void ToolHandlerBase::Init(DiseaseData* diseaseData) {
    ToolHandler::Init(diseaseData);
    currentSpeed_ = speedValue_;

    Node& base = MovementBase();
    const Node& spawnPoint = *organHandler_->GetToolSpawnPoint(diseaseData);
    base.SetPosition(spawnPoint.Position());
    base.SetRotation(spawnPoint.Rotation());
    // Read after the base has been placed and before `RepositionZ` can move it, so the limits lie
    // around the spawn point. A start of 0.2 with the range -0.8 to 0.8 gives -0.6 to 1.
    const Vec3 start = base.LocalPosition();
    xClamp_ = clampRangeX_ + (isXClamp_ ? start.x : start.z);
    yClamp_ = clampRangeY_ + start.y;
    if (isRaycastAutoPositionActive_) RepositionZ();
}

void ToolHandlerBase::Show() {
    // The base class has the same guard, but without this one a repeated call would renew
    // `showTime_` and hold back locking again.
    if (isShown_) return;
    SetBounds();
    ToolHandler::Show();
    showTime_ = Time::Now();
}

void ToolHandlerBase::SetBounds() {
    // The default range is 1.6 wide, so with a tool travel of 1 a drag across half the screen is
    // worth 1.6 units. Without an organ the factor is 1.
    unitsPerHalfScreen_ = std::abs(clampRangeX_.y - clampRangeX_.x) * (organHandler_ ? organHandler_->ToolTravel() : 1);
}

bool ToolHandlerBase::CanLock() const {
    return Time::Now() > showTime_ + kSecondsBeforeLock;
}

void ToolHandlerBase::LerpSpeedValue(float targetSpeed, Seconds duration) {
    // Its target is the node, so that it is not among the tweens that a tool kills by its own id.
    Tween::Value(&GetNode(), currentSpeed_, targetSpeed, duration, [this](float speed) {
        currentSpeed_ = speed;
    }).Owner(this);
}

void ToolHandlerBase::OnStart() {
    // Started before a waiting finger is forwarded, so that a touch-down hook which interacts
    // finds a running timer to stop.
    StartTimer();
    ToolHandler::OnStart();
}

void ToolHandlerBase::OnUpdate() {
    // A half's touch-down flag may stay up while a finger that crossed the middle is down, so a press is known by
    // its fingers.
    if (!InputManager::ScreenTouchingRegardless()) slack_.Reset();
    // Comes after the reset, so that lifting the finger during a pause still ends the press for
    // the slack.
    if (!canMove_) return;
    if (InputManager::ScreenTouchDownRegardless()) OnTouchDown();
    if (InputManager::ScreenTouchingRegardless()) OnDrag();
    if (InputManager::ScreenTouchUpRegardless()) OnTouchUp();
}

void ToolHandlerBase::OnDrag() {
    const float halfScreen = 0.5f * static_cast<float>(Screen::Width());
    // With a screen 1000 pixels wide and 1.6 units per half, a drag of 250 pixels gives 0.5 * 1.6
    // = 0.8 units, before `currentSpeed_` is applied.
    MoveTool({InputManager::DragDelta() / halfScreen * unitsPerHalfScreen_, 0});
}

void ToolHandlerBase::MoveTool(Vec3 positionMovement) {
    if (isRaycastAutoPositionActive_) RepositionZ();
    // With neither flag set the finger does not move the tool; at most the surface does.
    if (!isZClamp_ && !isXClamp_) return;

    Node& base = MovementBase();
    const Vec3 step = currentSpeed_ * (positionMovement.x * base.Right() + positionMovement.y * base.Up());
    // Read after `RepositionZ`, which may just have moved the base.
    const Vec3 from = base.LocalPosition();
    Vec3 position = from + step;
    const int horizontal = isZClamp_ ? 2 : 0;
    // With the limit at 0.8, a step of 0.3 from 0.7 stops at 0.8 and keeps 0.2. A step of -0.25
    // then spends that 0.2 first and moves the tool by 0.05, to 0.75. The remaining axis takes its
    // step unclamped.
    position[horizontal] = slack_.Move(0, from[horizontal], step[horizontal], xClamp_);
    position.y = slack_.Move(1, from.y, step.y, yClamp_);
    base.SetLocalPosition(position);
}

std::optional<Vec3> ToolHandlerBase::PositionOverSurface() const {
    const Node& tip = DistanceCalculationPoint();
    const Vec3 forward = tip.Forward();
    // Starts 5 units behind the tip, so a surface that the tip has sunk into by less than that
    // still lies ahead of the ray.
    const auto hit = Physics::Raycast({tip.Position() - kRayStart * forward, forward}, kRayLength, organLayer_);
    if (!hit) return std::nullopt;
    return hit->point - forward * rayOffset_;
}

void ToolHandlerBase::RepositionZ() {
    // When the ray hits nothing, the base stays where it is.
    if (const auto position = PositionOverSurface()) MovementBase().SetPosition(*position);
}

void ToolHandlerBase::RepositionLocalZ() {
    if (const auto position = PositionOverSurface()) MovementBase().SetLocalPosition(*position);
}

void ToolHandlerBase::OnInteracted() {
    ResetTimer();
}

void ToolHandlerBase::OnUnInteracted() {
    // With no `OnInteracted` in between, calls alternate: the timer begun in `OnStart` is stopped
    // by the first, started anew by the second, and so on.
    if (isTimerWorking_) {
        ResetTimer();
    } else {
        StartTimer();
    }
}

Task<> ToolHandlerBase::StartTimer() {
    isTimerWorking_ = true;  // And it stays so after firing.
    // A stop source stays stopped once asked, so each wait needs a fresh one after `ResetTimer`.
    const Task<> idle = Delay(kIdleTime, Renew(timerCancellation_));
    co_await idle;
    // Checked after the wait, so an ailment locked in the meantime keeps the signal from being
    // fired.
    if (!lockedDisease_) signalBus_->Fire(DiseaseScaleTimeCome{diseaseData_});
}

void ToolHandlerBase::ResetTimer() {
    isTimerWorking_ = false;
    timerCancellation_.request_stop();
}

}  // namespace Sanavel
