#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/event.h"
#include "engine/base/math.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A finger on the screen, or the left mouse button as touch 0. Positions are `Screen` pixels.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 delta;  ///< Since the previous frame.
    Vec2 startPosition;
    bool startedOverInterface = false;

    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
    /// `delta` as it would be on a screen of the default size.
    Vec2 ScaledDelta() const;
};

/// Two fingers spreading or closing, or the mouse wheel turning.
struct Pinch {
    float scale = 1;  ///< This frame's change: above 1 when the fingers spread.
    Vec2 center;
};

/// A printable key is its lower-case character: `Key{'a'}`.
enum class Key { Backspace = 1, Delete, Enter, Escape, Tab, Left, Right, Up, Down, F1, Space = ' ' };

/// This frame's input, for the running `Runtime`. What is injected shows from the next frame on.
class Input {
public:
    /// In the order the fingers came down. A touch is listed for one last frame when it ends.
    static std::span<const Touch> Touches();
    /// Null when that finger is not down.
    static const Touch* FindTouch(int id);
    /// Where the mouse or the first finger was last seen.
    static Vec2 PointerPosition();
    /// Notches turned in this frame; positive is away from the user.
    static float Wheel();
    /// None without a pinch. Fingers that started over the interface do not count.
    static std::optional<Pinch> CurrentPinch();

    /// Raised before the frame hooks. `FingerUpdate` comes every frame of a touch, the first and the last included.
    static Event<const Touch&>& FingerDown();
    static Event<const Touch&>& FingerUpdate();
    static Event<const Touch&>& FingerUp();

    static bool IsOverInterface(Vec2 position);
    /// For the interface, which knows what lies where.
    static void SetInterfaceTest(std::function<bool(Vec2)> test);

    /// While it is active, typing reaches `TypedText` and `EditingKeys`.
    static void SetTextInputActive(bool active);
    static bool IsTextInputActive();
    /// UTF-8 typed in this frame.
    static const std::string& TypedText();
    /// The keys that print nothing and were pressed in this frame, repeats included.
    static std::span<const Key> EditingKeys();

    /// These stay false and zero unless `Device::IsDevelopment`.
    static bool IsKeyHeld(Key key);
    static bool WasKeyPressed(Key key);
    /// The arrow keys and WASD, from -1 to 1; `Axes` eases toward `RawAxes`.
    static Vec2 RawAxes();
    static Vec2 Axes();

    /// For the window, and for whoever plays the game without one. A tap within one frame is spread over two.
    static void InjectDown(int id, Vec2 position);
    static void InjectMove(int id, Vec2 position);
    static void InjectUp(int id, Vec2 position);
    static void CancelTouches();
    static void InjectWheel(float notches);
    static void InjectText(std::string_view text);
    static void InjectKey(Key key, bool down);
};

}  // namespace Engine
