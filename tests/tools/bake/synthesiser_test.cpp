/*
 * Synthesises short recipes, passes them through a WAV file and the game's own loader, and
 * measures the samples that come back. Pitch is found by counting cycles in a stretch of the wave,
 * loudness by its highest sample. Bad recipes must fail with a message that leads to the field at
 * fault.
 */
#include "tools/bake/synthesiser.h"

#include "engine/assets/assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/errors.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "tests/support/fixtures.h"

namespace Studio {
namespace {

using namespace Engine;

class SynthesiserTest : public Testing::RuntimeTest {
protected:
    SynthesiserTest() { Assets::AddFolder(folder.Path()); }

    /// As the game hears it, through a file.
    Wave Play(std::string_view text) const {
        const Json recipe = ParseJson(text).value();
        // Synthesise throws before anything is written, so a bad recipe leaves no file and its
        // error goes straight up to the test.
        EXPECT_TRUE(WriteFile(folder.Path() / "tune.wav", EncodeWave(Synthesise(Entry(recipe, "tune.json")))));
        return *AudioClip::Load("tune")->Samples();
    }

    TemporaryFolder folder;
};

std::span<const std::int16_t> Excerpt(const Wave& wave, float from, float to) {
    // Times are in seconds and must lie within the wave, since subspan does not check its range.
    // The result is a view, so the wave has to outlive it.
    const auto rate = static_cast<float>(wave.sampleRate);
    return std::span(wave.samples).subspan(ToInt(from * rate), ToInt((to - from) * rate));
}

float Pitch(const Wave& wave, float from, float to) {
    const auto samples = Excerpt(wave, from, to);
    int cycles = 0;
    // Counts upward zero crossings, one for each cycle. The count may be off by about one, which
    // is 1 Hz over a second but 2 Hz over half a second.
    for (std::size_t i = 1; i < samples.size(); ++i) cycles += samples[i - 1] < 0 && samples[i] >= 0;
    return static_cast<float>(cycles) / (to - from);
}

TEST_F(SynthesiserTest, NotesSoundAtTheirPitchAndOnTheirBeat) {
    // At 120 beats a minute a beat lasts 0.5 s: A4 is held for two beats, the dot is a rest from 1
    // s to 1.5 s, and C#6 fills the last beat. The bar line takes no time.
    const Wave wave = Play(R"({"tempo": 120, "peak": 0.5, "layers": [{"notes": "A4 - | . C#6"}]})");
    ASSERT_NEAR(wave.Length(), 2.03f, 0.03f);
    EXPECT_NEAR(Pitch(wave, 0, 1), 440, 2);
    // Starts 0.2 s into the rest so that the fading end of A4 is not counted.
    EXPECT_EQ(std::ranges::max(Excerpt(wave, 1.2f, 1.49f)), 0);
    EXPECT_NEAR(Pitch(wave, 1.5f, 2), 1108.7f, 4);
    EXPECT_NEAR(std::ranges::max(wave.samples), 16384, 300);
    EXPECT_EQ(wave.samples.front(), 0);
    EXPECT_NEAR(wave.samples.back(), 0, 50);
}

TEST_F(SynthesiserTest, ALoopHasItsExactLengthAndNoStepAtTheSeam) {
    // The note runs from 0.5 s to 1.3 s in a loop of 1 s, so its last 0.3 s must wrap round to the
    // start. That is why the first samples are loud and carry on from the last ones.
    const Wave wave = Play(R"({"loop": 1, "reverb": 0.3, "layers": [{"pitch": 100.5, "at": 0.5, "length": 0.8}]})");
    ASSERT_EQ(std::ssize(wave.samples), wave.sampleRate);
    EXPECT_GT(std::ranges::max(Excerpt(wave, 0, 0.02f)), 10000);
    EXPECT_NEAR(wave.samples.front(), wave.samples.back(), 400);
}

TEST_F(SynthesiserTest, ABadRecipeNamesItsField) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"({"layers": [{"notes": "C4 H4"}]})", "layers[0].notes"},
        {R"({"layers": [{"pitch": 440, "length": 1, "wave": "cosine"}]})", "layers[0].wave"},
        {R"({"layers": [{"pitch": 440, "length": 1, "at": -1}]})", "layers[0]"},
        {R"({"layers": []})", "make no sound"},
    };
    for (const auto& item : cases) {
        EXPECT_THAT([&] { Play(item.first); },
                    ::testing::ThrowsMessage<ContentError>(::testing::HasSubstr(item.second)));
    }
}

}  // namespace
}  // namespace Studio
