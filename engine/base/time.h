#pragma once

#include <chrono>
#include <cstdint>

namespace Engine {

using namespace std::chrono_literals;

/// `250ms`, `0.35s` and `2s` all convert to it.
using Seconds = std::chrono::duration<float>;
using WallTime = std::chrono::system_clock::time_point;

/// The running game's clocks. Plain numbers are seconds. Only `Runtime::Step` moves them.
class Time {
public:
    static constexpr float kFixedDelta = 0.02f;
    static constexpr float kLongestFrame = 1.f / 3;

    /// Scaled length of this frame; the fixed step while one runs.
    static float Delta() { return state_.inFixedStep ? kFixedDelta : state_.delta; }
    static float UnscaledDelta() { return state_.unscaledDelta; }
    /// Scaled time since the start.
    static float Now() { return static_cast<float>(state_.now); }
    static float UnscaledNow() { return static_cast<float>(state_.unscaledNow); }
    static std::int64_t Frame() { return state_.frame; }
    static float Scale() { return state_.scale; }
    static void SetScale(float scale) { state_.scale = scale > 0 ? scale : 0; }

    /// Seconds that have really passed, long frames and pauses included, whatever the calendar clock does. Under a
    /// stepped clock it follows the frames.
    static double Realtime();
    static bool IsStepped() { return state_.stepped; }

    /// The calendar clock: the system's, or one that follows the frames when the runtime's clock is stepped.
    static WallTime UtcNow();
    /// Moves the calendar clock alone, as if the application had been away for that long.
    static void Skip(std::chrono::milliseconds away) { state_.skipped += away; }

private:
    friend class Runtime;
    friend class Scheduler;

    struct State {
        double now = 0, unscaledNow = 0;
        float delta = 0, unscaledDelta = 0, scale = 1;
        std::int64_t frame = 0;
        bool inFixedStep = false;
        bool stepped = false;
        WallTime start;
        std::chrono::milliseconds skipped{};
    };
    static State state_;
};

}  // namespace Engine
