#pragma once

#include <cstdint>
#include <string_view>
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

/// Decodes the bytes of a WAV file of any common sample format. Throws `std::runtime_error` when they are not one.
Wave DecodeWave(std::string_view bytes);

}  // namespace Engine
