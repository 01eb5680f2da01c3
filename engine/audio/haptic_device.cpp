/*
 * Turns presets and emphases into pulses of an amplitude and a duration and hands them to the
 * runtime's HapticSystem. That system drops a pulse while disabled, passes it to the motor if
 * there is one, and appends it to the record if recording is on. Motor and record do not depend on
 * each other, so pulses can be recorded where nothing can rumble.
 */
#include "engine/audio/haptic_device.h"

#include <SDL.h>

#include <array>

#include "engine/base/math.h"
#include "engine/scene/runtime.h"

namespace Engine {
namespace {

struct Feel {
    float amplitude;
    Seconds duration;
};

/// In the order of `HapticPreset`.
constexpr std::array<Feel, 9> kPresets{{{0.4f, 20ms},
                                        {0.7f, 160ms},
                                        {0.8f, 220ms},
                                        {1.0f, 400ms},
                                        {0.25f, 40ms},
                                        {0.5f, 80ms},
                                        {1.0f, 160ms},
                                        {1.0f, 40ms},
                                        {0.25f, 160ms}}};
constexpr Seconds kDullEmphasis = 50ms;
constexpr Seconds kSharpEmphasis = 20ms;

class Motor {
public:
    Motor() : isInitialized_(SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
        // Settles on the first device that both opens and accepts rumble. One that opens but
        // cannot rumble is closed again before the next index is tried.
        for (int i = 0; isInitialized_ && !device_ && i < SDL_NumHaptics(); ++i) {
            device_.reset(SDL_HapticOpen(i));
            if (device_ && SDL_HapticRumbleInit(device_.get()) != 0) device_.reset();
        }
    }
    Motor(const Motor&) = delete;
    ~Motor() {
        // Closed by hand because members are destroyed after this body, which would be after the
        // subsystem has quit.
        device_.reset();
        if (isInitialized_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }

    void Play(const HapticPulse& pulse) {
        const auto length = std::chrono::round<std::chrono::milliseconds>(pulse.duration);
        if (device_) SDL_HapticRumblePlay(device_.get(), pulse.amplitude, static_cast<Uint32>(length.count()));
    }
    void Stop() {
        if (device_) SDL_HapticRumbleStop(device_.get());
    }

private:
    bool isInitialized_;
    std::unique_ptr<SDL_Haptic, decltype(&SDL_HapticClose)> device_{nullptr, &SDL_HapticClose};
};

struct HapticSystem : System {
    void Play(const HapticPulse& pulse) {
        if (!isEnabled) return;
        if (motor) motor->Play(pulse);
        if (isRecording) recorded.push_back(pulse);
    }

    std::optional<Motor> motor;
    bool isEnabled = true;
    bool isRecording = false;
    std::vector<HapticPulse> recorded;
};

HapticSystem& State() {
    return Runtime::Use<HapticSystem>();
}

}  // namespace

void HapticDevice::UseMotor() {
    State().motor.emplace();
}

bool HapticDevice::IsEnabled() {
    return State().isEnabled;
}

void HapticDevice::SetEnabled(bool enabled) {
    State().isEnabled = enabled;
}

void HapticDevice::Play(HapticPreset preset) {
    // The value is an index into the table; one outside it makes `at` throw std::out_of_range.
    const Feel& feel = kPresets.at(static_cast<std::size_t>(preset));
    State().Play({preset, feel.amplitude, feel.duration});
}

void HapticDevice::PlayEmphasis(float amplitude, float frequency) {
    // A higher frequency shortens the tap: 0 gives 50 ms, 0.5 gives 35 ms and 1 gives 20 ms.
    const Seconds duration(Lerp(kDullEmphasis.count(), kSharpEmphasis.count(), frequency));
    State().Play({std::nullopt, Clamp01(amplitude), duration});
}

void HapticDevice::Stop() {
    if (auto& motor = State().motor) motor->Stop();
}

void HapticDevice::StartRecording() {
    State().isRecording = true;
}

const std::vector<HapticPulse>& HapticDevice::Recorded() {
    return State().recorded;
}

}  // namespace Engine
