#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/random.h"
#include "tools/bake/entry.h"

namespace Studio {

inline constexpr int kSampleRate = 44100;

/// The frequency of a note such as "A4", "F#3" or "Bb5", in hertz.
std::optional<float> NoteFrequency(std::string_view name);

/// An instrument or a noise: an oscillator, filters and an envelope.
class Voice {
public:
    explicit Voice(const Entry& layer);

    static Entry::Keys Keys();

    /// One note held for `seconds`, with its release. `transpose` multiplies the pitch; for noise, the filters.
    std::vector<float> Play(float seconds, float transpose, Engine::RandomGenerator& random) const;

private:
    enum class Waveform { Sine, Triangle, Square, Saw, Noise };

    /// Frequencies spread evenly over a note, glided between. Empty when not used.
    struct Sweep {
        std::vector<float> frequencies;

        static Sweep Read(const Entry& layer, std::string_view key);
        float At(float share) const;
    };
    struct Partial {
        float ratio = 1;
        float gain = 1;
        float decay = 0;  ///< Seconds to fall to 1/e, or 0 to hold.
    };

    float Oscillate(double phase, float step) const;
    float Tone(double phase, float step, float time) const;
    float Envelope(float time, float seconds) const;

    Waveform waveform_ = Waveform::Sine;
    Sweep pitch_, lowpass_, highpass_, bandpass_;
    std::vector<Partial> partials_;
    float resonance_;
    float attack_, decay_, release_;
    Vec2 vibrato_{0.0f};     ///< Hertz, and the share of the pitch.
    Vec2 tremolo_{0.0f};     ///< Hertz, and the share of the level.
    Vec2 modulation_{0.0f};  ///< The modulator's frequency as a ratio, and its depth in cycles.
};

}  // namespace Studio
