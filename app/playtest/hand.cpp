/*
 * Turns a finger's movements into injected touch input and runs the game's frames in between.
 * `Press`, `Lift` and `Move` inject an event and then run a frame; the longer gestures are built
 * on them. The position is kept in screen pixels and clamped to the window, while velocities and
 * distances are in default-size pixels and are scaled when applied.
 */
#include "app/playtest/hand.h"

#include "engine/host/screen.h"
#include "engine/input/input.h"

namespace App {
namespace {

constexpr int kFingerId = 0;
constexpr int kSecondFingerId = 1;
constexpr Seconds kPinchTime = 0.5s;
constexpr float kPinchReach = 60;
constexpr Seconds kTapTime = 0.08s;

}  // namespace

Vec2 Hand::Center() {
    return Screen::Size() / 2.f;
}

float Hand::Scale() {
    return static_cast<float>(Screen::Width()) / Screen::kDefaultWidth;
}

Vec2 Hand::InWindow(Vec2 point) {
    return glm::clamp(point, Vec2(1), Vec2(Screen::Size()) - 1.f);
}

bool Hand::IsAtEdge(Vec2 velocity) const {
    // Or so near it that less than half of the frame's move is left.
    const Vec2 wanted = velocity * frameTime_.count() * Scale();
    const Vec2 step = InWindow(position_ + wanted) - position_;
    // Compares the progress left along the move with the progress wanted. For a step of 5 pixels
    // straight at the edge, 2 pixels of room count as at the edge and 3 do not. A slanting move
    // that mostly slides along the edge may go on.
    return isDown_ && wanted != Vec2() && glm::dot(step, wanted) < 0.5f * glm::dot(wanted, wanted);
}

Vec2 Hand::GripPoint() const {
    // The grip is asked for at each call, so it can follow a moving tool.
    return InWindow(grip_ ? grip_() : Center());
}

void Hand::Press(Vec2 point) {
    Lift();
    // No finger is back within a frame, and the touch flags are only cleared by a frame without any.
    if (!Input::Touches().empty()) runFrame_();
    position_ = InWindow(point);
    isDown_ = true;
    Input::InjectDown(kFingerId, position_);
    runFrame_();
}

void Hand::Lift() {
    // The flag is cleared before the frame runs, so it is right even if that frame throws, and a
    // second `Lift` does nothing.
    if (!std::exchange(isDown_, false)) return;
    Input::InjectUp(kFingerId, position_);
    runFrame_();
}

void Hand::Tap(Vec2 point) {
    Press(point);
    Wait(kTapTime);
    Lift();
}

void Hand::Wait(Seconds duration) {
    for (int frames = std::max(RoundToInt(duration / frameTime_), 1); frames > 0; --frames) runFrame_();
}

void Hand::Move(Vec2 velocity) {
    if (glm::length(velocity) > kFastest) velocity = glm::normalize(velocity) * kFastest;
    // `Press` runs a frame of its own, so a move with a lifted finger takes at least two.
    if (!isDown_) Press();
    // The pointer stops at the edge, and the rest of the move is lost.
    position_ = InWindow(position_ + velocity * frameTime_.count() * Scale());
    velocity_ = velocity;
    Input::InjectMove(kFingerId, position_);
    runFrame_();
}

void Hand::Drag(Vec2 distance, float speed) {
    speed = std::min(speed, kFastest);
    // Whole frames, none of them faster than the speed.
    const int frames =
        std::max(static_cast<int>(std::ceil(glm::length(distance) / speed / frameTime_.count() - 1e-3f)), 1);
    // The small subtraction above keeps rounding noise from adding a frame: 150 pixels at 300 a
    // second and 60 frames a second take 30 frames, not 31. A zero distance still runs one.
    for (int frame = 0; frame < frames; ++frame) Move(distance / (frames * frameTime_.count()));
}

void Hand::Circle(float radius, Seconds duration, bool clockwise) {
    // Fewer than three steps would not go around anything: two are only a line there and back.
    const int frames = std::max(RoundToInt(duration / frameTime_), 3);
    const auto at = [&](int frame) {
        const float angle = (clockwise ? 2 : -2) * kPi * frame / frames;
        return radius * Vec2(std::sin(angle), std::cos(angle));
    };
    for (int frame = 0; frame < frames; ++frame) Move((at(frame + 1) - at(frame)) / frameTime_.count());
}

void Hand::Rub(Vec2 stroke, float speed) {
    Drag(stroke, speed);
    // The way back is always the full stroke, so if the edge cut the way out short, the finger
    // ends beyond its start.
    Drag(-stroke, speed);
}

void Hand::Pinch(float spread) {
    const Vec2 reach{kPinchReach * Scale(), 0};
    Press(Center() - reach);
    // The second finger lands one frame after the first, since `Press` has already run a frame.
    Input::InjectDown(kSecondFingerId, Center() + reach);
    const int frames = std::max(RoundToInt(kPinchTime / frameTime_), 1);
    for (int frame = 0; frame <= frames; ++frame) {
        // The fingers begin 120 default pixels apart; a spread of 2 ends with them 240 apart.
        const Vec2 offset = reach * Lerp(1, spread, static_cast<float>(frame) / static_cast<float>(frames));
        position_ = InWindow(Center() - offset);
        Input::InjectMove(kFingerId, position_);
        Input::InjectMove(kSecondFingerId, InWindow(Center() + offset));
        runFrame_();
    }
    // No frame is run here: the one in `Lift` sees both fingers rise together.
    Input::InjectUp(kSecondFingerId, InWindow(Center() + reach * spread));
    Lift();
}

void Hand::Type(std::string_view text) {
    Input::InjectText(text);
    runFrame_();
}

void Hand::Backspace() {
    Input::InjectKey(Key::Backspace, true);
    Input::InjectKey(Key::Backspace, false);
    runFrame_();
}

}  // namespace App
