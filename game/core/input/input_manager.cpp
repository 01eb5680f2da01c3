/*
 * Reads the axes and touches each frame into one `readings_` record, then derives a flick from it;
 * the static accessors read that record through `Now`. The order in `OnUpdate` matters, since
 * `ReadFlick` uses the touch flags and the drag that `ReadTouches` has just written. `gesture_`
 * and `flickReading_` carry a drag from one frame to the next.
 */
#include "game/core/input/input_manager.h"

#include "engine/async/waits.h"
#include "engine/host/screen.h"
#include "engine/input/input.h"

namespace Sanavel {
namespace {

constexpr float kFlickThreshold = 100;

}  // namespace

const InputManager::Readings& InputManager::Now() {
    static const Readings clear;
    return instance_ ? instance_->readings_ : clear;
}

Vec2 InputManager::TouchPosRate() {
    return TouchPos() / Screen::Size();
}

void InputManager::OnStart() {
    InputReset();
}

Task<> InputManager::InputReset() {
    co_await EndOfFrame();
    for (Half* half : {&readings_.left, &readings_.right}) half->plain.down = half->regardless.down = false;
}

void InputManager::OnUpdate() {
    ReadAxes();
    ReadTouches();
    ReadFlick();
}

void InputManager::ReadAxes() {
    const glm::bvec2 isActive(IsHorizontalActive, IsVerticalActive);
    // With a bool vector, `mix` picks per component: the new value where the axis is active, the
    // old one elsewhere.
    readings_.axes = glm::mix(readings_.axes, Input::Axes(), isActive);
    readings_.rawAxes = glm::mix(readings_.rawAxes, Input::RawAxes(), isActive);
}

void InputManager::ReadTouches() {
    readings_.dragDelta = readings_.touchPos = {};
    const auto touches = Input::Touches();
    if (touches.empty()) {
        readings_.left = readings_.right = {};
        return;
    }

    for (const Touch& touch : touches) {
        // The exact middle belongs to the left: on a screen 1080 wide, x = 540 is left and 541 is
        // right.
        Half& half = touch.position.x > Screen::Size().x / 2 ? readings_.right : readings_.left;
        half.regardless = {.touching = !touch.IsOver(), .down = touch.phase == TouchPhase::Began, .up = touch.IsOver()};
        if (!Input::IsOverInterface(touch.position)) half.plain = half.regardless;
    }

    const Touch& first = touches.front();
    if (first.phase == TouchPhase::Moved || first.IsOver()) readings_.dragDelta = first.delta;
    readings_.touchPos = first.position;
}

void InputManager::ReadFlick() {
    readings_.flick = Flick::None;
    const bool touching = readings_.left.plain.touching || readings_.right.plain.touching;
    if (gesture_ == Gesture::Ended && !touching) gesture_ = Gesture::Idle;
    if (gesture_ == Gesture::Idle && (readings_.left.plain.down || readings_.right.plain.down)) {
        gesture_ = Gesture::Accumulating;
        flickReading_ = {};
    }
    if (gesture_ != Gesture::Accumulating) return;
    if (!touching) {
        gesture_ = Gesture::Ended;
        return;
    }

    flickReading_ += readings_.dragDelta;
    // Drags add up over frames: 60 and then 50 upwards make 110, past 100, so `Up`. Vertical is
    // tested first, so a drag of (150, 120) is `Up` as well.
    if (std::abs(flickReading_.y) > kFlickThreshold) {
        readings_.flick = flickReading_.y > 0 ? Flick::Up : Flick::Down;
    } else if (std::abs(flickReading_.x) > kFlickThreshold) {
        readings_.flick = flickReading_.x > 0 ? Flick::Right : Flick::Left;
    }
    // One gesture gives at most one flick: `Ended` lasts until a frame without a plain touch.
    if (readings_.flick != Flick::None) gesture_ = Gesture::Ended;
}

}  // namespace Sanavel
