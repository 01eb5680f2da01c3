#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/base/math.h"

struct SDL_Window;
union SDL_Event;

namespace Engine {

/// There is no display, or it cannot do OpenGL ES 3. The message is for the player.
class DisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowOptions {
    std::string title;
    glm::ivec2 size{1, 1};
    /// Gives a GL context without a display. Such a window has no events and leaves `Screen` alone.
    bool offscreen = false;
    /// Shrinks a window that would be taller than the desktop.
    bool fitDesktop = false;
};

/// The one window, with its GL context. It keeps `Screen` up to date and passes events on to `Input` and `Device`.
class Window {
public:
    /// In points: the window cannot be made smaller.
    static constexpr glm::ivec2 kSmallest{180, 320};

    /// Throws `DisplayError`.
    explicit Window(const WindowOptions& options);
    ~Window();

    /// The largest window that the desktop shows whole, in points: its bounds less the bars of the system. None
    /// without a display.
    static std::optional<glm::ivec2> LargestOnDesktop();

    /// Handles what has happened since the last call, waiting up to `patience` when nothing has.
    void PumpEvents(std::chrono::milliseconds patience = {});
    void Present();

    /// Where the screen lies in the window's pixels; the rest is letterbox.
    const Rect& Viewport() const { return viewport_; }

private:
    struct Video;

    void Dispatch(const SDL_Event& event);
    void Measure();
    /// From shares of the window, counted from its top left corner.
    Vec2 ToScreen(Vec2 share) const;

    std::unique_ptr<Video> video_;
    Vec2 points_, pixels_;
    Rect viewport_;
};

}  // namespace Engine
