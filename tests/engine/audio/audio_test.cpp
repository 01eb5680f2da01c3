/*
 * Plays a generated one-second tone through a source and checks what comes out at two depths. Most
 * cases step the runtime and read the recorder, which lists voices, gains and play counts without
 * any sound. One case installs a loopback device instead and measures the mixed samples. The rest
 * load clips from WAV bytes written to a temporary folder and record haptic calls.
 */
#include "engine/assets/assets.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/haptic_device.h"
#include "engine/audio/openal_device.h"
#include "engine/base/files.h"
#include "engine/scene/node.h"
#include "tests/support/fixtures.h"

namespace Engine {
namespace {

using namespace std::string_literals;

/// One second of 200 Hz.
std::shared_ptr<AudioClip> Tone() {
    Wave wave;
    for (int i = 0; i < wave.sampleRate; ++i) {
        // The peak of 16000 is just under half of the 16-bit range, which leaves headroom in the
        // mix.
        wave.samples.push_back(static_cast<std::int16_t>(16000 * std::sin(2 * kPi * 200 * i / wave.sampleRate)));
    }
    return std::make_shared<AudioClip>("tone", std::move(wave));
}

class AudioTest : public Testing::RuntimeTest {
protected:
    AudioTest() { source.SetClip(Tone()); }

    AudioSource& source = Node::Create("Speaker").AddComponent<AudioSource>();
};

TEST_F(AudioTest, PlayIsIdempotentWhileOneShotsOverlap) {
    source.Play();
    runtime.StepFor(0.5s);
    source.Play();
    source.PlayOneShot(source.Clip());
    source.PlayOneShot(source.Clip());
    // One Play and two one-shots make three. The second Play neither counts nor restarts the clip,
    // so the position stays at 0.5 s.
    EXPECT_EQ(AudioSystem::Recorder().TimesPlayed("tone"), 3);
    EXPECT_NEAR(source.PlayPosition(), 0.5f, 1e-3f);

    runtime.StepFor(0.75s);
    // At 1.25 s the main voice has ended, but the one-shots begun at 0.5 s run until 1.5 s and
    // keep the source playing. At 1.75 s nothing is left.
    EXPECT_TRUE(source.IsPlaying());
    runtime.StepFor(0.5s);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, HoldsWhileItOrTheApplicationIsPaused) {
    source.Play();
    source.Pause();
    // Two seconds are twice the clip's length, so a voice that ran on during either pause would be
    // over before the final quarter second.
    runtime.StepFor(2s);
    EXPECT_FALSE(source.IsPlaying());
    source.UnPause();
    runtime.SetPaused(true);
    runtime.StepFor(2s);
    runtime.SetPaused(false);
    runtime.StepFor(0.25s);
    EXPECT_NEAR(source.PlayPosition(), 0.25f, 1e-3f);
}

TEST_F(AudioTest, ADisabledSourceIsSilent) {
    source.SetLoop(true);
    source.Play();
    source.SetEnabled(false);
    source.PlayOneShot(source.Clip());
    EXPECT_TRUE(AudioSystem::Recorder().Voices().empty());
}

TEST_F(AudioTest, ASnapshotFadesTheSourcesOfItsGroups) {
    Assets::Define("group", R"({"type": "AudioMixerGroup"})");
    Assets::Define("quiet", R"({"type": "AudioMixerSnapshot", "levels": [{"group": "group", "volume": 0}]})");
    source.SetMixerGroup(&Assets::Load<AudioMixerGroup>("group"));
    source.SetVolume(0.8f);
    source.Play();
    Assets::Load<AudioMixerSnapshot>("quiet").TransitionTo(1s);
    runtime.StepFor(0.5s);
    // Halfway through the fade the group stands at 0.5, which multiplies the source's own 0.8 to
    // 0.4.
    EXPECT_NEAR(AudioSystem::Recorder().Voices().at(0).settings.gain, 0.4f, 1e-3f);
}

TEST_F(AudioTest, VolumePitchAndPauseReachTheRealMix) {
    auto device = OpenLoopbackAudioDevice();
    ASSERT_TRUE(device);
    // The device is moved into the audio system below, which then owns it. This reference stays
    // usable as long as that system is installed.
    LoopbackAudioDevice& mix = *device;
    Runtime::Install(std::make_unique<AudioSystem>(std::move(device)));
    const auto listen = [&mix] {
        mix.Listen(0.05f);  // Changes are ramped in.
        const auto samples = mix.Listen(0.1f);
        int cycles = 0;
        // The samples of two channels alternate, so a step of two compares neighbours of one
        // channel. Each rise through zero is one cycle: 200 Hz gives 20 in 0.1 s, and double pitch
        // gives 40.
        for (std::size_t i = 2; i < samples.size(); i += 2) cycles += samples[i - 2] < 0 && samples[i] >= 0;
        return std::pair(std::ranges::max(samples), cycles);
    };

    source.Play();
    const auto [loud, slow] = listen();
    source.SetVolume(0.5f);
    source.SetPitch(2);
    const auto [quiet, fast] = listen();
    // Shows that there is sound at all before the ratio below divides by it.
    EXPECT_GT(loud, 0.1f);
    EXPECT_NEAR(quiet / loud, 0.5f, 0.02f);
    EXPECT_NEAR(slow, 20, 1);
    EXPECT_NEAR(fast, 40, 1);

    source.Pause();
    EXPECT_LT(listen().first, 1e-3f);
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    // Here the clip advances by listening, not by stepping the runtime. One second is more than
    // the rest of the tone needs at double pitch.
    mix.Listen(1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, ClipsComeFromWavFilesAndABadOneIsNamed) {
    const TemporaryFolder folder;
    Assets::AddFolder(folder.Path());
    // 8-bit mono at 8 kHz: silence, then the lowest sample.
    const auto bytes = "RIFF\x26\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1f\0\0\x40\x1f\0\0\1\0\x08\0data\2\0\0\0\x80\0"s;
    ASSERT_TRUE(WriteFile(folder.Path() / "good.wav", bytes));

    const Wave wave = *AudioClip::Load("good")->Samples();
    EXPECT_EQ(wave.sampleRate, 8000);
    // Either -32768 or -32767 will do as the lowest sample, depending on how 8 bits are scaled to
    // 16.
    EXPECT_THAT(wave.samples, ::testing::ElementsAre(0, ::testing::Le(-32767)));

    std::string claimsTwoGigabytes = bytes;
    // Offset 40 holds the size of the data chunk, so the header now promises far more than the two
    // bytes that follow.
    claimsTwoGigabytes.replace(40, 4, "\x00\x94\x35\x77"s);
    // The first cut falls inside the format chunk and the second drops one of the two sample
    // bytes.
    for (const std::string& damaged : {bytes.substr(0, 22), bytes.substr(0, 45), claimsTwoGigabytes}) {
        ASSERT_TRUE(WriteFile(folder.Path() / "bad.wav", damaged));
        EXPECT_THAT([] { AudioClip::Load("bad"); },
                    ::testing::ThrowsMessage<ContentError>(::testing::HasSubstr("bad.wav")))
            << damaged.size();
    }
}

TEST_F(AudioTest, DisabledHapticsPlayNothing) {
    HapticDevice::StartRecording();
    HapticDevice::Play(HapticPreset::Success);
    HapticDevice::SetEnabled(false);
    HapticDevice::PlayEmphasis(1, 1);
    ASSERT_EQ(HapticDevice::Recorded().size(), 1u);
    EXPECT_EQ(HapticDevice::Recorded()[0].preset, HapticPreset::Success);
}

}  // namespace
}  // namespace Engine
