#pragma once

#include <functional>

#include "engine/base/math.h"
#include "engine/base/time.h"
#include "game/prelude.h"

namespace App {

using namespace Engine;

/// One finger on the screen, which can do no more than a mouse in a person's hand. Every call runs the game for as long
/// as it takes.
///
/// It never moves faster than `kFastest`, so that no frame's step is longer than a person's hand makes in one; it
/// stays in the window, stopping a pixel within an edge that a move would cross, as a mouse pointer stops at the
/// screen's border; and it comes down only inside the window. It never lifts and comes down again by itself.
///
/// Points are screen pixels. Distances and speeds are in the pixels of a screen of the default size, 540 by 960, so
/// that a gesture is the same at every size.
class Hand {
public:
    /// An unhurried drag, in pixels a second.
    static constexpr float kSpeed = 300;
    /// The fastest a person drags a mouse while working, in pixels a second: 40 pixels a frame at 30 frames a second.
    /// A faster move goes at this speed.
    static constexpr float kFastest = 1200;

    /// `runFrame` runs one frame that takes `frameTime`.
    Hand(std::function<void()> runFrame, Seconds frameTime) : runFrame_(std::move(runFrame)), frameTime_(frameTime) {}

    static Vec2 Center();
    /// Screen pixels for each pixel of the default size.
    static float Scale();

    bool IsDown() const { return isDown_; }
    /// The finger is down at an edge of the window that a move at this velocity, as `Move` takes it, would cross.
    bool IsAtEdge(Vec2 velocity) const;
    Vec2 Position() const { return position_; }
    /// That of the last move, as `Move` takes it, whether or not the finger has lifted since.
    Vec2 LastVelocity() const { return velocity_; }
    Seconds FrameTime() const { return frameTime_; }

    /// Where a finger that is moved while lifted comes down, as a person takes hold of what they mean to move. The
    /// middle of the screen when none is given.
    void SetGrip(std::function<Vec2()> grip) { grip_ = std::move(grip); }
    /// That point, within the window.
    Vec2 GripPoint() const;
    /// The nearest point to `point` that the pointer can be at: a pixel or more within the window's edges.
    static Vec2 InWindow(Vec2 point);

    /// Lifts first, if need be. A point outside the window comes down at its edge.
    void Press(Vec2 point);
    /// At the grip.
    void Press() { Press(GripPoint()); }
    void Lift();
    void Tap(Vec2 point);
    /// With the finger as it is; for at least one frame.
    void Wait(Seconds duration = {});

    /// For one frame, at most at `kFastest`. A lifted finger comes down at the grip first; one that would cross the
    /// window's edge stops at it.
    void Move(Vec2 velocity);
    /// At most at `kFastest`.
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
    std::function<Vec2()> grip_;
    Vec2 position_;
    Vec2 velocity_;
    bool isDown_ = false;
};

}  // namespace App
