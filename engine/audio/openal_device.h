#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_device.h"

namespace Engine {

/// An audio device that mixes into memory instead of a loudspeaker.
class LoopbackAudioDevice : public AudioDevice {
public:
    static constexpr int kSampleRate = 44100;

    /// Mixes the next `seconds` and gives them as interleaved stereo samples.
    virtual std::vector<float> Listen(float seconds) = 0;
};

/// The system's default output, or none when it has no sound. At most one OpenAL device may exist at a time.
std::unique_ptr<AudioDevice> OpenDefaultAudioDevice();
std::unique_ptr<LoopbackAudioDevice> OpenLoopbackAudioDevice();

}  // namespace Engine
