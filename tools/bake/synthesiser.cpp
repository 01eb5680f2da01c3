/*
 * Renders a sound recipe to 16-bit samples and packs samples into a wave file. Synthesise lets
 * each layer add its notes to one stereo track of floats, then applies reverb, rumble filter, loop
 * and peak level in that order. Reverb and filter lengthen the track, so the loop has to be folded
 * after them, and the level is measured last. One random generator runs through the layers in
 * turn, so an extra draw in one changes what later ones get.
 */
#include "tools/bake/synthesiser.h"

#include <fmt/core.h>

#include <array>
#include <sstream>

#include "tools/bake/voice.h"

namespace Studio {
namespace {

using namespace std::string_view_literals;
using Track = std::vector<Vec2>;  // left and right

constexpr std::array kSoundKeys{"layers"sv, "loop"sv, "peak"sv, "reverb"sv, "tempo"sv, "seed"sv};
constexpr std::array kLayerKeys{"at"sv,   "length"sv, "gain"sv,   "pan"sv,     "notes"sv,
                                "step"sv, "strum"sv,  "repeat"sv, "scatter"sv, "detune"sv};

constexpr float kLongestSound = 180;
constexpr int kMostRepeats = 2000;
constexpr float kReverbSeconds = 1.6f;
constexpr float kSilence = 0.001f;  // of the peak
// The drift follows the signal by 0.003 of the rest in each frame, so a constant offset fades over
// some 330 frames.
constexpr float kRumbleLeak = 0.997f;
constexpr float kFullScale = 32767;

std::size_t ToFrames(float seconds) {
    // The result is unsigned, so `seconds` must not be negative. ReadNotes refuses notes that
    // start before 0.
    return static_cast<std::size_t>(std::lround(static_cast<double>(seconds) * kSampleRate));
}

struct Note {
    float start = 0;  // seconds
    float length = 0;
    // What NoteFrequency gives for a named note, or 1 for a hit.
    float transpose = 1;
    float gain = 1;
};

/// Reads steps such as "C4 - E4+G4 . x": a note, held on, a chord, a rest, a hit at the layer's own pitch. "o" is a
/// soft hit, and "|" is only there for the eye. Returns the notes and how long the whole pattern lasts.
std::pair<std::vector<Note>, float> ReadPattern(const Entry& entry, float step, float strum) {
    std::string text;
    // The space keeps the last word of one line apart from the first word of the next.
    for (const Entry& line : entry.IsList() ? entry.Items() : std::vector{entry}) text += line.Text() + " ";
    std::vector<Note> notes;
    // Where the notes of the latest step begin, which are the ones that "-" lengthens.
    std::size_t firstHeld = 0;
    int steps = 0;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        if (word == "|") continue;
        float start = static_cast<float>(steps++) * step;
        if (word == "-") {
            for (Note& held : std::span(notes).subspan(firstHeld)) held.length += step;
            continue;
        }
        // Set before the test for a rest, so a "-" after a "." finds no notes to lengthen.
        firstHeld = notes.size();
        if (word == ".") continue;
        std::istringstream chord(word);
        // The notes of a chord start `strum` apart. That is in seconds, unlike the layer's other
        // times, which are in beats.
        for (std::string name; std::getline(chord, name, '+'); start += strum) {
            const auto frequency = name == "x" || name == "o" ? 1.0f : NoteFrequency(name);
            if (!frequency) entry.Fail(fmt::format("\"{}\" is not a note", name));
            notes.push_back({start, step, *frequency, name == "o" ? 0.45f : 1});
        }
    }
    // With a step of 0.5, "C4 - E4+G4 ." gives C4 at 0 for 1 second, E4 and G4 at 1 for 0.5, and a
    // period of 2, which includes the rest.
    return {notes, static_cast<float>(steps) * step};
}

/// `beat` is the unit of the layer's times, in seconds.
std::vector<Note> ReadNotes(const Entry& layer, float beat, Engine::RandomGenerator& random) {
    const float step = layer.Positive("step", 1) * beat;
    // Without notes the layer is a single hit. Its repeats are a step apart, or all at one time if
    // no step is given, when `scatter` can still spread them.
    auto [pattern, period] = layer.Has("notes") ? ReadPattern(layer["notes"], step, layer.Number("strum", 0))
                                                : std::pair(std::vector<Note>(1), layer.Has("step") ? step : 0.0f);
    // Needed when there are no notes. With notes it is optional and, if given, replaces the
    // lengths from the pattern, held ones included.
    const float length = layer.Has("notes") ? layer.Positive("length", 0) : layer["length"].Positive();
    const float scatter = layer.Number("scatter", 0) * beat;
    const float detune = layer.Number("detune", 0);
    const int repeats = layer.Has("repeat") ? layer["repeat"].Count(kMostRepeats) : 1;
    std::vector<Note> notes;
    for (int repeat = 0; repeat < repeats; ++repeat) {
        for (Note note : pattern) {
            note.start += layer.Number("at", 0) * beat + static_cast<float>(repeat) * period;
            if (length > 0) note.length = length * beat;
            if (scatter > 0) {
                note.start += random.Range(0.0f, scatter);
                note.gain *= random.Range(0.5f, 1.0f);
            }
            // `detune` is in semitones, so 12 shifts by up to an octave either way. The number is
            // drawn even when it is 0, so changing it leaves the later draws as they were.
            note.transpose *= std::exp2(random.Range(-1.0f, 1.0f) * detune / 12);
            if (note.start < 0 || note.start + note.length > kLongestSound)
                layer.Fail("starts before 0 or is too long");
            notes.push_back(note);
        }
    }
    return notes;
}

void MixLayer(Track& track, const Entry& layer, float beat, Engine::RandomGenerator& random) {
    layer.Allow({Voice::Keys(), kLayerKeys});
    const Voice voice(layer);
    const float pan = std::clamp(layer.Number("pan", 0), -1.0f, 1.0f);
    // The squares of the two levels add up to the same sum at any pan, which keeps the power even:
    // 1 and 1 in the middle, 0 and 1.41 at the far right.
    const Vec2 level = glm::sqrt(Vec2(1 - pan, 1 + pan)) * layer.Number("gain", 1);
    for (const Note& note : ReadNotes(layer, beat, random)) {
        const auto samples = voice.Play(note.length, note.transpose, random);
        const std::size_t first = ToFrames(note.start);
        track.resize(std::max(track.size(), first + samples.size()));
        for (std::size_t i = 0; i < samples.size(); ++i) track[first + i] += level * (samples[i] * note.gain);
    }
}

/// A small room: four damped delay lines that feed one another.
void AddReverb(Track& track, float amount) {
    // In frames. They are different primes, so the echoes of the lines rarely fall together.
    constexpr std::array<std::size_t, 4> kDelays{1123, 1567, 1949, 2411};
    constexpr float kFeedback = 0.8f;
    constexpr float kBrightness = 0.45f;
    std::array<std::vector<float>, 4> lines;
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i].resize(kDelays[i]);
    // The rows of signs are at right angles and have length 2, so half the matrix spreads the
    // echoes without adding energy. The feedback below 1 then makes them die away.
    const Mat4 mixing = Mat4(1, 1, 1, 1, 1, -1, 1, -1, 1, 1, -1, -1, 1, -1, -1, 1) * (kFeedback / 2);
    // The added frames are silent and give the echoes time to ring out.
    track.resize(track.size() + ToFrames(kReverbSeconds));
    Vec4 echoes(0.0f);
    for (std::size_t frame = 0; frame < track.size(); ++frame) {
        // The slot is read here before the new sound overwrites it below, which is what delays
        // each line by its full length. Mixing with the previous echo dulls the sound a little
        // more on each pass.
        for (int i = 0; i < 4; ++i) echoes[i] = glm::mix(echoes[i], lines[i][frame % kDelays[i]], kBrightness);
        const Vec4 fed = mixing * echoes + (track[frame].x + track[frame].y) / 4;
        for (int i = 0; i < 4; ++i) lines[i][frame % kDelays[i]] = fed[i];
        track[frame] += Vec2(echoes.x + echoes.z, echoes.y + echoes.w) * amount;
    }
}

/// Takes out what is too low to hear, which would only use up headroom and click at the ends.
void RemoveRumble(Track& track) {
    // Extra room in which the filter can settle instead of being cut off.
    track.resize(track.size() + ToFrames(0.05f));
    Vec2 drift(0.0f);
    for (Vec2& frame : track) {
        frame -= drift;
        drift += frame * (1 - kRumbleLeak);
    }
}

/// What rings on past the end of a loop is heard at its start, so that it has no seam.
void WrapAround(Track& track, std::size_t length) {
    // A tail longer than the loop goes round several times: with a length of 100, frame 250 lands
    // on 50. The length must not be 0.
    for (std::size_t frame = length; frame < track.size(); ++frame) track[frame % length] += track[frame];
    track.resize(length);
}

float Loudness(Vec2 frame) {
    return std::max(std::abs(frame.x), std::abs(frame.y));
}

void AppendNumber(std::string& bytes, std::size_t value, int size) {
    // Lowest byte first, as the wave format wants it: 300 in two bytes is 44, 1.
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(value >> 8 * i));
}

}  // namespace

Engine::Wave Synthesise(const Entry& recipe) {
    recipe.Allow({kSoundKeys});
    // A tempo of 120 makes a beat 0.5 seconds. By default a beat is one second, so times read as
    // seconds.
    const float beat = 60 / recipe.Positive("tempo", 60);
    Engine::RandomGenerator random(static_cast<std::uint64_t>(recipe.Positive("seed", 1)));
    Track track;
    bool stereo = false;
    for (const Entry& layer : recipe["layers"].Items()) {
        MixLayer(track, layer, beat, random);
        stereo |= layer.Has("pan");
    }
    if (const float reverb = recipe.Number("reverb", 0); reverb > 0) AddReverb(track, reverb);
    RemoveRumble(track);
    const float loop = recipe.Positive("loop", 0) * beat;
    if (loop > kLongestSound) recipe["loop"].Fail("is too long");
    if (loop > 0) WrapAround(track, std::max<std::size_t>(ToFrames(loop), 1));

    float peak = 0;
    for (Vec2& frame : track) {
        // Without any pan both channels become their sum, and the first one is written. The peak
        // is taken after this, as the sum is louder than either.
        if (!stereo) frame = Vec2(frame.x + frame.y);
        peak = std::max(peak, Loudness(frame));
    }
    // This also protects the trimming below: some frame reaches the peak, so the track cannot run
    // empty. Loops are not trimmed, as that would change their length.
    if (!(peak > 0) || std::isinf(peak)) recipe["layers"].Fail("make no sound");
    while (loop == 0 && Loudness(track.back()) < peak * kSilence) track.pop_back();

    // With the peak held to 1 at most, the loudest sample is 32767 and fits into 16 bits. The
    // default of 0.7 gives 22937.
    const float scale = Engine::Clamp01(recipe.Positive("peak", 0.7f)) * kFullScale / peak;
    Engine::Wave wave{{}, stereo ? 2 : 1, kSampleRate};
    for (const Vec2& frame : track) {
        for (int channel = 0; channel < wave.channels; ++channel) {
            wave.samples.push_back(static_cast<std::int16_t>(std::lround(frame[channel] * scale)));
        }
    }
    return wave;
}

std::string EncodeWave(const Engine::Wave& wave) {
    // The bytes between the first size field and the samples: 4 for "WAVE", 24 for the format
    // chunk and 8 for the head of the data chunk.
    constexpr std::size_t kHeaderSize = 36;
    constexpr std::size_t kFormatSize = 16;
    constexpr std::size_t kLinearPcm = 1;
    const std::size_t frameSize = wave.channels * sizeof(std::int16_t);
    const std::size_t dataSize = wave.samples.size() * sizeof(std::int16_t);
    std::string bytes = "RIFF";
    AppendNumber(bytes, kHeaderSize + dataSize, 4);
    bytes += "WAVEfmt ";
    AppendNumber(bytes, kFormatSize, 4);
    AppendNumber(bytes, kLinearPcm, 2);
    AppendNumber(bytes, wave.channels, 2);
    AppendNumber(bytes, wave.sampleRate, 4);
    AppendNumber(bytes, wave.sampleRate * frameSize, 4);
    AppendNumber(bytes, frameSize, 2);
    AppendNumber(bytes, 8 * sizeof(std::int16_t), 2);
    bytes += "data";
    AppendNumber(bytes, dataSize, 4);
    for (const std::int16_t sample : wave.samples) AppendNumber(bytes, static_cast<std::uint16_t>(sample), 2);
    return bytes;
}

}  // namespace Studio
