/*
 * Opens an SDL window with an OpenGL ES 3 context and turns what SDL reports into calls on
 * `Input`, `Device` and `Runtime`. `PumpEvents` first brings SDL in line with the text input and
 * screen saver that the game wants, then drains the queue through `Dispatch`. `Measure` records
 * the window's size in points and in pixels along with the letterboxed viewport, and the positions
 * of mouse and fingers are worked out from these. The constructor therefore measures an onscreen
 * window once itself, and `Dispatch` measures again when the size changes.
 */
#include "engine/host/window.h"

#include <SDL.h>

#include "engine/host/device.h"
#include "engine/host/screen.h"
#include "engine/input/input.h"
#include "engine/scene/runtime.h"

#ifdef __SANITIZE_ADDRESS__
// Keeps the graphics driver loaded. What its globals point to would otherwise be reported as leaked.
extern "C" int dlclose(void*) noexcept {
    return 0;
}
#endif

namespace Engine {
namespace {

constexpr float kTallestShareOfDesktop = 0.92f;

std::optional<Key> ToKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_F1:
            return Key::F1;
        default:
            // SDL's code for a printable key is its character, which is also its value in `Key`.
            // Keys such as F2 fall outside the range and give none.
            return code >= ' ' && code <= '~' ? std::optional(static_cast<Key>(code)) : std::nullopt;
    }
}

/// Touch 0 is the mouse's.
int TouchId(const SDL_TouchFingerEvent& finger) {
    // The mask keeps 24 bits, so the sum fits an int and is at least 1, clear of the mouse.
    return 1 + static_cast<int>(finger.fingerId & 0xFFFFFF);
}

// Scales both sides by one factor, which keeps the shape and never enlarges. On a desktop 1000
// high, 540 by 960 shrinks to about 517 by 920. Only the height is compared, and unknown bounds
// leave the size as it is.
glm::ivec2 FitDesktop(glm::ivec2 size) {
    SDL_Rect desktop{};
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return size;
    return Vec2(size) * std::min(1.f, desktop.h * kTallestShareOfDesktop / size.y);
}

}  // namespace

// Owns what SDL handed out and gives it back in reverse order: the context before its window, and
// both before the video subsystem. Either pointer may still be null.
struct Window::Video {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    ~Video() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

Window::Window(const WindowOptions& options) {
    // The override priority beats an SDL_VIDEODRIVER set in the environment, which a plain hint
    // would yield to.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, options.offscreen ? "offscreen" : nullptr,
                            options.offscreen ? SDL_HINT_OVERRIDE : SDL_HINT_DEFAULT);
    // SDL would otherwise turn SIGINT and SIGTERM into quit events, which end nothing unless
    // somebody pumps them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, options.offscreen ? "1" : "0");
    // Without this a finger would also arrive as the mouse, and one tap would count as two
    // touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The click that brings the window into focus also reaches the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw DisplayError(fmt::format("No display could be opened ({}).", SDL_GetError()));
    }
    // Made once the subsystem is up, so that a throw further down releases everything through this
    // member, while a failed start above has nothing to quit.
    video_ = std::make_unique<Video>();

    // With no display SDL falls back on a driver that shows nothing.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // Whoever names a driver in the environment has chosen it, so even one that shows nothing is
    // accepted then.
    if (!options.offscreen && (driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        throw DisplayError("No display could be opened. Start the game from a desktop session.");
    }

    // SDL reads these attributes when it creates the window and the context, so they have to come
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);

    const glm::ivec2 size = options.fitDesktop ? FitDesktop(options.size) : options.size;
    video_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                      size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // With no window the context stays null too, so the one check below covers both failures.
    if (video_->window) video_->context = SDL_GL_CreateContext(video_->window);
    if (!video_->context) {
        throw DisplayError(
            fmt::format("OpenGL ES 3 is needed, and this display does not offer it ({}).", SDL_GetError()));
    }
    // The frame loop keeps the pace itself.
    SDL_GL_SetSwapInterval(0);
    viewport_ = {{0, 0}, size};
    if (options.offscreen) return;

    SDL_SetWindowMinimumSize(video_->window, kSmallest.x, kSmallest.y);
    // SDL may start with text input on. From here on `PumpEvents` switches it to match `Input`.
    SDL_StopTextInput();
    Measure();
}

Window::~Window() = default;

// Can be called before a window exists or while one is open: SDL counts the starts and stops of a
// subsystem, so this pair leaves a running one up.
std::optional<glm::ivec2> Window::LargestOnDesktop() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::nullopt;
    SDL_Rect desktop{};
    const bool isKnown = SDL_GetDisplayUsableBounds(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0;
    // SDL's stand-ins for a display make up their bounds.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    const bool isReal = driver != "offscreen" && driver != "dummy";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!isKnown || !isReal) return std::nullopt;
    return glm::ivec2(desktop.w, desktop.h);
}

void Window::PumpEvents(std::chrono::milliseconds patience) {
    if (const bool wanted = Input::IsTextInputActive(); wanted != static_cast<bool>(SDL_IsTextInputActive())) {
        (wanted ? SDL_StartTextInput : SDL_StopTextInput)();
    }
    if (const bool maySleep = !Device::KeepsScreenAwake(); maySleep != static_cast<bool>(SDL_IsScreenSaverEnabled())) {
        (maySleep ? SDL_EnableScreenSaver : SDL_DisableScreenSaver)();
    }
    // With no event to fill in, SDL leaves what it waited for in the queue, and the loop below
    // still gets it.
    if (patience.count() > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(patience.count()));
    for (SDL_Event event; SDL_PollEvent(&event);) Dispatch(event);
}

void Window::Present() {
    SDL_GL_SwapWindow(video_->window);
}

void Window::Measure() {
    glm::ivec2 points, pixels;
    SDL_GetWindowSize(video_->window, &points.x, &points.y);
    SDL_GL_GetDrawableSize(video_->window, &pixels.x, &pixels.y);
    // At least 1, because positions are divided by the points and `Letterbox` works from the
    // pixels. On a dense display 540 points may be 1080 pixels.
    points_ = glm::max(points, 1);
    pixels_ = glm::max(pixels, 1);
    viewport_ = Screen::Letterbox(pixels_);
    Screen::SetSize(ToInt(viewport_.Size().x), ToInt(viewport_.Size().y));
}

// Flips y, since the screen counts from the bottom. With 1920 by 1080 pixels and the viewport's
// corner at (555, 0), the share (0.5, 0.25) becomes (405, 810). A position on the letterbox comes
// out negative or beyond the screen's size.
Vec2 Window::ToScreen(Vec2 share) const {
    return Vec2(share.x, 1 - share.y) * pixels_ - viewport_.min;
}

void Window::Dispatch(const SDL_Event& event) {
    // The mouse comes in whole points, and the half aims at the middle of one. Fingers come as
    // shares already.
    const auto mouseAt = [this](const auto& mouse) { return ToScreen((Vec2(mouse.x, mouse.y) + 0.5f) / points_); };
    const auto fingerAt = [&] { return ToScreen({event.tfinger.x, event.tfinger.y}); };

    switch (event.type) {
        case SDL_QUIT:
            return Device::Quit();
        case SDL_APP_LOWMEMORY:
            return Device::LowMemory().Fire();
        case SDL_APP_WILLENTERBACKGROUND:
            return Runtime::Current().SetPaused(true);
        case SDL_APP_DIDENTERFOREGROUND:
            return Runtime::Current().SetPaused(false);
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) Input::InjectDown(0, mouseAt(event.button));
            return;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) Input::InjectUp(0, mouseAt(event.button));
            return;
        case SDL_MOUSEMOTION:
            return Input::InjectMove(0, mouseAt(event.motion));
        case SDL_MOUSEWHEEL:
            return Input::InjectWheel(event.wheel.preciseY);
        case SDL_FINGERDOWN:
            return Input::InjectDown(TouchId(event.tfinger), fingerAt());
        case SDL_FINGERMOTION:
            return Input::InjectMove(TouchId(event.tfinger), fingerAt());
        case SDL_FINGERUP:
            return Input::InjectUp(TouchId(event.tfinger), fingerAt());
        case SDL_TEXTINPUT:
            return Input::InjectText(event.text.text);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (const auto key = ToKey(event.key.keysym.sym)) Input::InjectKey(*key, event.type == SDL_KEYDOWN);
            return;
        case SDL_WINDOWEVENT:
            break;
        default:
            return;
    }

    switch (event.window.event) {
        // Sent for changes made by the program as well as by the user.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return Measure();
        case SDL_WINDOWEVENT_MINIMIZED:
            // The release of a finger or button may not reach a minimised window, which would
            // leave its touch down.
            Input::CancelTouches();
            return Runtime::Current().SetPaused(true);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            return Runtime::Current().SetPaused(false);
    }
}

}  // namespace Engine
