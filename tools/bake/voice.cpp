/*
 * Turns one layer of a sound recipe into samples. The constructor reads and checks the layer, and
 * `Play` then makes each sample in turn: an oscillator or noise, up to three filters in series,
 * and the envelope. Phase is counted in cycles and `step` in cycles per sample, so a step of 0.5
 * is half the sample rate. The phase and the filters' memory are locals of `Play`, so notes of one
 * voice share nothing but the random generator that is passed in.
 */
#include "tools/bake/voice.h"

#include <array>
#include <numbers>

namespace Studio {
namespace {

using namespace std::string_view_literals;

// The keys that the constructor reads, apart from "notes", which it only tests for.
constexpr std::array kVoiceKeys{"wave"sv,   "pitch"sv, "partials"sv, "lowpass"sv, "highpass"sv, "bandpass"sv, "q"sv,
                                "attack"sv, "decay"sv, "release"sv,  "vibrato"sv, "tremolo"sv,  "fm"sv};
// In the order of `Voice::Waveform`, because the constructor casts an index in this array to that
// enum.
constexpr std::array kWaveformNames{"sine"sv, "triangle"sv, "square"sv, "saw"sv, "noise"sv};
constexpr float kConcertPitch = 440;
// The filter's tangent grows without bound towards half the sample rate. Here it stops at 19845
// Hz, where it is about 6.3. `Tone` drops partials from the same point.
constexpr float kHighestFrequency = 0.45f;  // of the sample rate
constexpr float kLongestRelease = 10;

float Sine(double cycles) {
    // The whole cycles are removed in double, so a long note loses no precision in the float sine.
    return std::sin(static_cast<float>(cycles - std::floor(cycles)) * 2 * Engine::kPi);
}

float Fade(float time, float decay) {
    return decay > 0 ? std::exp(-time / decay) : 1;
}

/// A falling sawtooth whose jump is rounded over one sample each way, which keeps it from aliasing.
float Sawtooth(double cycles, float step) {
    const auto share = static_cast<float>(cycles - std::floor(cycles));
    // `step` must be above 0. With a step of 0.1, a share of 0.95 gives -0.65, 0 gives 0 and 0.05
    // gives 0.65, so the jump passes through zero instead of falling in one sample.
    const float after = std::max(1 - share / step, 0.0f);
    const float before = std::max(1 - (1 - share) / step, 0.0f);
    return 1 - 2 * share - after * after + before * before;
}

/// A state-variable filter, stable while its frequency moves.
class Filter {
public:
    struct Bands {
        float low, band, high;
    };

    Bands Run(float input, float frequency, float resonance) {
        // The clamp keeps the tangent finite and positive.
        const float gain = std::tan(Engine::kPi * std::min(frequency / kSampleRate, kHighestFrequency));
        const float damping = 1 / resonance;
        // Solves both integrators together for the current input, so the feedback has no delay of
        // a sample. The two members are the integrators' memory and must still hold the last
        // sample's values here.
        const float high = (input - (damping + gain) * first_ - second_) / (1 + gain * (damping + gain));
        const float band = gain * high + first_;
        const float low = gain * band + second_;
        first_ = gain * high + band;
        second_ = gain * band + low;
        return {low, band, high};
    }

private:
    float first_ = 0;
    float second_ = 0;
};

float ReadFrequency(const Entry& entry) {
    if (!entry.IsText()) return entry.Positive();
    const auto frequency = NoteFrequency(entry.Text());
    // The dereference below relies on `Fail` not returning.
    if (!frequency) entry.Fail("must be a note such as \"C#5\"");
    return *frequency;
}

}  // namespace

std::optional<float> NoteFrequency(std::string_view name) {
    // A letter's position is its number of semitones above C, and the blanks stand for the black
    // keys: D is 2, F is 5, A is 9.
    constexpr auto kScale = "C D EF G A B"sv;
    if (name.size() < 2 || name.size() > 3 || !std::isdigit(static_cast<unsigned char>(name.back())))
        return std::nullopt;
    const std::size_t degree = kScale.find(name.front());
    if (degree == std::string_view::npos || (name.size() == 3 && name[1] != '#' && name[1] != 'b')) return std::nullopt;
    const int accidental = name.size() == 2 ? 0 : name[1] == '#' ? 1 : -1;
    // Semitones from A4. "C#5" gives 0 - 9 + 1 + 12 = 4, which is about 554 Hz.
    const int semitones = static_cast<int>(degree) - 9 + accidental + 12 * (name.back() - '4');
    return kConcertPitch * std::exp2(static_cast<float>(semitones) / 12);
}

// A single value becomes a sweep of one frequency, and a missing key an empty sweep, which callers
// must test before `At`.
Voice::Sweep Voice::Sweep::Read(const Entry& layer, std::string_view key) {
    Sweep sweep;
    if (const auto entry = layer.Find(key)) {
        for (const Entry& item : entry->IsList() ? entry->Items() : std::vector{*entry}) {
            sweep.frequencies.push_back(ReadFrequency(item));
        }
    }
    return sweep;
}

// Needs at least one frequency. The glide is by ratio, so equal times cover equal musical
// intervals: {100, 400} at 0.5 gives 200, not 250. Shares beyond 1, which occur during the
// release, hold the last frequency.
float Voice::Sweep::At(float share) const {
    const float place = share * static_cast<float>(frequencies.size() - 1);
    const auto index = static_cast<std::size_t>(place);
    if (index + 1 >= frequencies.size()) return frequencies.back();
    return frequencies[index] * std::pow(frequencies[index + 1] / frequencies[index], glm::fract(place));
}

// The default resonance gives a low or high pass without a peak. Attack and release are edges of a
// smoothstep in `Envelope`, which would divide by zero if they were 0. The cap on the release
// bounds what it adds to the buffer in `Play`.
Voice::Voice(const Entry& layer)
    : pitch_(Sweep::Read(layer, "pitch")),
      lowpass_(Sweep::Read(layer, "lowpass")),
      highpass_(Sweep::Read(layer, "highpass")),
      bandpass_(Sweep::Read(layer, "bandpass")),
      resonance_(layer.Positive("q", std::numbers::sqrt2_v<float> / 2)),
      attack_(layer.Positive("attack", 0.003f)),
      decay_(layer.Number("decay", 0)),
      release_(std::min(layer.Positive("release", 0.02f), kLongestRelease)) {
    if (const auto wave = layer.Find("wave")) {
        const auto found = std::ranges::find(kWaveformNames, wave->Text());
        if (found == kWaveformNames.end()) wave->Fail("must be sine, triangle, square, saw or noise");
        waveform_ = static_cast<Waveform>(found - kWaveformNames.begin());
    }
    // Notes transpose a voice from 1 Hz.
    if (layer.Has("notes") && pitch_.frequencies.empty()) pitch_.frequencies = {1};
    if (pitch_.frequencies.empty() && waveform_ != Waveform::Noise) layer.Fail("needs a \"pitch\" or \"notes\"");
    for (const Entry& item : layer.Items("partials")) {
        const Vec4 numbers = item.Numbers(3);
        partials_.push_back({numbers.x, numbers.y, numbers.z});
    }
    // `Tone` sums over the partials, so an empty list would be silent. The default one plays the
    // bare waveform.
    if (partials_.empty()) partials_.emplace_back();
    if (const auto vibrato = layer.Find("vibrato")) vibrato_ = vibrato->Numbers(2);
    if (const auto tremolo = layer.Find("tremolo")) tremolo_ = tremolo->Numbers(2);
    if (const auto modulation = layer.Find("fm")) modulation_ = modulation->Numbers(2);
}

Entry::Keys Voice::Keys() {
    return kVoiceKeys;
}

float Voice::Oscillate(double phase, float step) const {
    switch (waveform_) {
        case Waveform::Triangle:
            // The offset of 0.75 starts the wave at 0 and rising, as the sine does; it peaks at a
            // phase of 0.25.
            return 4 * std::abs(static_cast<float>(glm::fract(phase + 0.75)) - 0.5f) - 1;
        case Waveform::Square:
            // The ramps of two saws half a cycle apart cancel and leave a level of 1, then -1,
            // with both edges rounded.
            return Sawtooth(phase, step) - Sawtooth(phase + 0.5, step);
        case Waveform::Saw:
            return Sawtooth(phase, step);
        default:
            return Sine(phase);
    }
}

float Voice::Tone(double phase, float step, float time) const {
    // Shifts only the local phase, so the caller's count is unaffected. The depth fades with the
    // layer's decay, so the tone grows plainer as it dies away.
    if (modulation_.y != 0) phase += modulation_.y * Fade(time, decay_) * Sine(phase * modulation_.x);
    float sum = 0;
    for (const auto& [ratio, gain, decay] : partials_) {
        // A partial too high for the sample rate is left out, as it would alias: 5000 Hz at a
        // ratio of 4 is 20000 Hz, above the limit.
        if (step * ratio < kHighestFrequency) sum += Oscillate(phase * ratio, step * ratio) * gain * Fade(time, decay);
    }
    return sum;
}

float Voice::Envelope(float time, float seconds) const {
    const float held = glm::smoothstep(0.0f, attack_, time) * Fade(std::max(time - attack_, 0.0f), decay_);
    // A depth of 0.4 moves the level between 0.6 and 1.
    const float pulse = 1 - tremolo_.y * (0.5f - 0.5f * Sine(time * tremolo_.x));
    // Stays at 1 until `seconds`, then falls smoothly to 0 at the end of the buffer, which avoids
    // a click.
    return held * pulse * glm::smoothstep(0.0f, release_, seconds + release_ - time);
}

std::vector<float> Voice::Play(float seconds, float transpose, Engine::RandomGenerator& random) const {
    const bool isNoise = waveform_ == Waveform::Noise;
    const float filterShift = isNoise ? transpose : 1;
    std::vector<float> samples(static_cast<std::size_t>((seconds + release_) * kSampleRate));
    Filter lowpass, highpass, bandpass;
    double phase = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float time = static_cast<float>(i) / kSampleRate;
        const float share = time / seconds;
        const float wobble = vibrato_.y == 0 ? 1 : 1 + vibrato_.y * Sine(time * vibrato_.x);
        float sample = 0;
        if (isNoise) {
            sample = random.Range(-1.0f, 1.0f);
        } else {
            const float step = pitch_.At(share) * transpose * wobble / kSampleRate;
            sample = Tone(phase, step, time);
            // Adding up steps, rather than multiplying time by the pitch, keeps the wave
            // continuous while the pitch moves.
            phase += step;
        }
        const auto run = [&](Filter& filter, const Sweep& sweep, float Filter::Bands::*band) {
            if (sweep.frequencies.empty()) return;
            // Noise has no pitch, so transposition and vibrato move its filters instead. For other
            // waveforms the filters stay where the recipe puts them.
            const float frequency = std::max(sweep.At(share) * filterShift * (isNoise ? wobble : 1), 1.0f);
            sample = filter.Run(sample, frequency, resonance_).*band;
        };
        run(bandpass, bandpass_, &Filter::Bands::band);
        run(lowpass, lowpass_, &Filter::Bands::low);
        run(highpass, highpass_, &Filter::Bands::high);
        samples[i] = sample * Envelope(time, seconds);
    }
    return samples;
}

}  // namespace Studio
