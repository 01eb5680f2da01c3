#pragma once

#include <memory>

#include "engine/audio/silent_audio_device.h"
#include "engine/scene/runtime.h"

namespace Engine {

/// Owns the audio device. A runtime is silent unless it is given another before the first sound is played.
class AudioSystem final : public System {
public:
    explicit AudioSystem(std::unique_ptr<AudioDevice> device = std::make_unique<SilentAudioDevice>())
        : device_(std::move(device)) {}

    /// Plays through the system's default output; where there is none it warns and stays silent.
    static void UseLoudspeakers();
    /// What a silent runtime has played. Throws std::bad_cast in one that can be heard.
    static SilentAudioDevice& Recorder();

    AudioDevice& Output() { return *device_; }
    void Run(Phase phase) override;

private:
    std::unique_ptr<AudioDevice> device_;
};

}  // namespace Engine
