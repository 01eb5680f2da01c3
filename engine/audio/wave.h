#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

/// Decoded sound: interleaved 16-bit samples, mono or stereo.
struct Wave {
    std::vector<std::int16_t> samples;
    int channels = 1;
    int sampleRate = 44100;  ///< Frames per second.

    /// In seconds, at pitch 1.
    float Length() const { return static_cast<float>(samples.size()) / static_cast<float>(channels * sampleRate); }
};

}  // namespace Engine
