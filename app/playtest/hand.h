#pragma once

#include <functional>

#include "engine/base/math.h"
#include "engine/base/time.h"
#include "game/prelude.h"

namespace App {

using namespace Engine;

/// One finger on the screen. Every call runs the game for as long as it takes.
///
/// Points are screen pixels. Distances and speeds are in the pixels of a screen of the default size, 540 by 960, so
/// that a gesture is the same at every size.
class Hand {
public:
    /// An unhurried drag, in pixels a second.
    static constexpr float kSpeed = 300;
    /// As with a mouse: no press drags farther than half the screen's height from where it came down.
    static constexpr float kLongestDrag = 480;

    /// `runFrame` runs one frame that takes `frameTime`.
    Hand(std::function<void()> runFrame, Seconds frameTime) : runFrame_(std::move(runFrame)), frameTime_(frameTime) {}

    static Vec2 Center();
    /// Screen pixels for each pixel of the default size.
    static float Scale();

    bool IsDown() const { return isDown_; }
    Vec2 Position() const { return position_; }
    /// That of the last move, as `Move` takes it, whether or not the finger has lifted since.
    Vec2 LastVelocity() const { return velocity_; }
    Seconds FrameTime() const { return frameTime_; }

    /// Lifts first, if need be.
    void Press(Vec2 point = Center());
    void Lift();
    void Tap(Vec2 point);
    /// With the finger as it is; for at least one frame.
    void Wait(Seconds duration = {});

    /// For one frame. A lifted finger comes down first, one that reaches the screen's edge lifts and comes down again
    /// in the middle, and one that would go beyond `kLongestDrag` lifts and comes down again where it came down last.
    void Move(Vec2 velocity);
    void Drag(Vec2 distance, float speed = kSpeed);
    /// One turn, which ends where it began.
    void Circle(float radius, Seconds duration, bool clockwise = true);
    /// There and back again.
    void Rub(Vec2 stroke, float speed = kSpeed);
    /// With a second finger, around the screen's centre. They end `spread` times as far apart as they began.
    void Pinch(float spread);

    /// On the keyboard.
    void Type(std::string_view text);
    void Backspace();

private:
    std::function<void()> runFrame_;
    Seconds frameTime_;
    Vec2 position_;
    Vec2 pressPoint_;
    Vec2 velocity_;
    bool isDown_ = false;
};

}  // namespace App
