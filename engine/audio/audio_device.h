#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/wave.h"

namespace Engine {

/// One playback of a sound. Never reused; stands for nothing once the sound has ended or was stopped.
enum class VoiceId : std::uint64_t { None = 0 };

struct VoiceSettings {
    float gain = 1.0f;  ///< Linear.
    float pitch = 1.0f;
    bool loop = false;
    bool paused = false;

    bool operator==(const VoiceSettings&) const = default;
};

/// What mixes voices and makes them heard. Calls on a voice that has ended do nothing.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    /// Gives `VoiceId::None` when no voice is free.
    virtual VoiceId Start(const std::string& name, std::shared_ptr<const Wave> wave, const VoiceSettings& settings) = 0;
    virtual void Change(VoiceId voice, const VoiceSettings& settings) = 0;
    virtual void Stop(VoiceId voice) = 0;

    /// Seconds into the sound, or none once the voice has ended.
    virtual std::optional<float> Position(VoiceId voice) const = 0;

    /// Called once a frame with the real seconds that passed.
    virtual void Advance(float seconds) = 0;

    /// Opens the output again as it is configured now. Voices play on.
    virtual void Reset() {}
};

}  // namespace Engine
