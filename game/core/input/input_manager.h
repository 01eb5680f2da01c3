#pragma once

#include "engine/async/task.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace Sanavel {

/// The game scene's touch reader. Once a frame it turns the touches into flags for each half of the screen.
///
/// The plain flags leave out touches over the interface; those named `Regardless` count every touch. A half's flags
/// keep what its last finger wrote until no finger is left at all. Positions are screen pixels.
class InputManager : public Component {
public:
    InputManager() { SetInstance(this); }

    static InputManager* Instance() { return instance_.Get(); }
    static void SetInstance(InputManager* instance) { instance_ = instance; }

    static float Horizontal() { return Now().axes.x; }
    static float Vertical() { return Now().axes.y; }
    static float HorizontalRaw() { return Now().rawAxes.x; }
    static float VerticalRaw() { return Now().rawAxes.y; }
    static Vec2 Direction() { return Now().axes; }
    static Vec2 DirectionRaw() { return Now().rawAxes; }

    static bool LeftSideTouching() { return Now().left.plain.touching; }
    static bool LeftSideTouchDown() { return Now().left.plain.down; }
    static bool LeftSideTouchUp() { return Now().left.plain.up; }
    static bool RightSideTouching() { return Now().right.plain.touching; }
    static bool RightSideTouchDown() { return Now().right.plain.down; }
    static bool RightSideTouchUp() { return Now().right.plain.up; }
    static bool ScreenTouching() { return LeftSideTouching() || RightSideTouching(); }
    static bool ScreenTouchDown() { return LeftSideTouchDown() || RightSideTouchDown(); }
    static bool ScreenTouchUp() { return LeftSideTouchUp() || RightSideTouchUp(); }

    static bool LeftSideTouchingRegardless() { return Now().left.regardless.touching; }
    static bool LeftSideTouchDownRegardless() { return Now().left.regardless.down; }
    static bool LeftSideTouchUpRegardless() { return Now().left.regardless.up; }
    static bool RightSideTouchingRegardless() { return Now().right.regardless.touching; }
    static bool RightSideTouchDownRegardless() { return Now().right.regardless.down; }
    static bool RightSideTouchUpRegardless() { return Now().right.regardless.up; }
    static bool ScreenTouchingRegardless() { return LeftSideTouchingRegardless() || RightSideTouchingRegardless(); }
    static bool ScreenTouchDownRegardless() { return LeftSideTouchDownRegardless() || RightSideTouchDownRegardless(); }
    static bool ScreenTouchUpRegardless() { return LeftSideTouchUpRegardless() || RightSideTouchUpRegardless(); }

    /// How far the first touch has moved since the previous frame.
    static Vec2 DragDelta() { return Now().dragDelta; }
    /// Of the first touch; zero without one.
    static Vec2 TouchPos() { return Now().touchPos; }
    /// From 0 to 1 across the screen.
    static Vec2 TouchPosRate();

    /// Each is true for one frame of a gesture.
    static bool UpFlick() { return Now().flick == Flick::Up; }
    static bool DownFlick() { return Now().flick == Flick::Down; }
    static bool LeftFlick() { return Now().flick == Flick::Left; }
    static bool RightFlick() { return Now().flick == Flick::Right; }

    /// An inactive axis keeps its last values.
    bool IsHorizontalActive = true;
    bool IsVerticalActive = true;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    enum class Flick { None, Up, Down, Left, Right };
    enum class Gesture { Idle, Accumulating, Ended };

    struct Flags {
        bool touching = false, down = false, up = false;
    };
    struct Half {
        Flags plain, regardless;
    };
    struct Readings {
        Vec2 axes, rawAxes;
        Half left, right;
        Vec2 dragDelta, touchPos;
        Flick flick = Flick::None;
    };

    /// All clear when there is no reader.
    static const Readings& Now();

    Task<> InputReset();
    void ReadAxes();
    void ReadTouches();
    void ReadFlick();

    static inline Handle<InputManager> instance_;

    Readings readings_;
    Gesture gesture_ = Gesture::Idle;
    Vec2 flickReading_;
};

}  // namespace Sanavel
