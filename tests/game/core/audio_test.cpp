/*
 * Plays sounds, grouped audio players and music in a stepped runtime and judges them by the
 * recorded voices and the state of their audio sources. The fixture binds settings and services,
 * starts the container and defines two assets; tests then build components from JSON templates.
 * Play and Stop reach a sound directly or through a service by name, and fades move on as the
 * tests step time.
 */
#include "engine/audio/audio_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "game/core/audio/audio_service.h"
#include "game/core/audio/music_component.h"
#include "game/core/audio/music_service.h"
#include "game/core/audio/sound_component.h"
#include "game/core/save/save_service.h"
#include "tests/support/fixtures.h"

namespace Sanavel {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

class Audio : public Testing::RuntimeTest {
protected:
    Audio() {
        services.Bind<SoundService::Settings>();
        services.Bind<MusicService::Settings>();
        services.Bind<SaveService>();
        services.Bind<SoundService>();
        services.Bind<MusicService>();
        services.Bind<AudioService>();
        services.Start();
        // The stray space is part of the test: a sound stored as " Drill" must answer to "Drill "
        // below. The assets must exist before a component that refers to them is made.
        Assets::Define("drill", R"({"type": "AudioData", "soundName": " Drill", "clips": ["sounds/fx/drill_loop"],
                                    "volume": 0.8, "activationTime": 0.4})");
        Assets::Define("pop", R"({"type": "AudioServiceData", "clip": "sounds/fx/pop", "volume": 0.5})");
    }

    // Doubled braces are fmt's escape for one brace, so the argument "A": {} yields {"components":
    // {"A": {}}}. The argument's own braces are not parsed as placeholders.
    template <class T>
    static T& Make(std::string_view components) {
        return Instantiate<T>(Template::FromJson(fmt::format(R"({{"components": {{{}}}}})", components)));
    }
    static SoundComponent& MakeDrill() {
        return Make<SoundComponent>(R"("AudioSource": {}, "SoundComponent": {"data": "drill"})");
    }
    static MusicComponent& MakeTrack(std::string_view name, std::string_view clip, bool loop = true) {
        return Make<MusicComponent>(
            fmt::format(R"("AudioSource": {{}}, "MusicComponent": {{"musicName": "{}", "clips": ["{}"], "loop": {}}})",
                        name, clip, loop));
    }
    static auto Voices() { return AudioSystem::Recorder().Voices(); }

    Container& services = runtime.RootContainer();
};

TEST_F(Audio, ALoopFadesInAndOutAtItsPace) {
    SoundComponent& drill = MakeDrill();
    const AudioSource& source = *drill.GetAudioSource();
    // Asking again in each of 30 steps must not restart the loop, hence one recorded play; the
    // steps also give the fade time to reach 0.8.
    for (int frame = 0; frame < 30; ++frame) {
        services.Resolve<SoundService>().Play("Drill ");
        runtime.Step();
    }
    EXPECT_FLOAT_EQ(source.Volume(), 0.8f);
    EXPECT_EQ(AudioSystem::Recorder().TimesPlayed("sounds/fx/drill_loop"), 1);

    // From the halved volume the fade-out is shorter than the 0.4 s activationTime: still playing
    // after 0.1 s, finished by 0.25 s.
    drill.SetVolume(0.4f).Stop();
    runtime.StepFor(0.1s);
    EXPECT_TRUE(source.IsPlaying());
    runtime.StepFor(0.15s);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(Audio, ALoopCanBeStartedByAParentThatIsEnabledBeforeIt) {
    class Motor : public Component {
        void OnEnable() override { GetNode().GetComponentInChildren<SoundComponent>()->Play(); }
    };
    // Inactive until Motor is in place, so that SetActive enables both in one go and Motor's Play
    // reaches the sound before its own OnEnable.
    Node& tool = Instantiate(Template::FromJson(R"({"active": false, "children": [
        {"components": {"AudioSource": {}, "SoundComponent": {"data": "drill"}}}]})"));
    tool.AddComponent<Motor>();
    tool.SetActive(true);
    runtime.StepFor(1s);

    ASSERT_THAT(Voices(), SizeIs(1));
    EXPECT_FLOAT_EQ(Voices().front().settings.gain, 0.8f);
}

TEST_F(Audio, OfPlayAndStopInOneFrameTheLaterWins) {
    SoundComponent& drill = MakeDrill();
    drill.Play();
    drill.Stop();
    runtime.StepFor(1s);
    EXPECT_THAT(Voices(), IsEmpty());

    drill.Play();
    runtime.StepFor(1s);
    // A Stop taken back in the same frame must leave the running voice at full volume, with no
    // second one beside it.
    drill.Stop();
    drill.Play();
    runtime.StepFor(1s);
    EXPECT_THAT(Voices(), SizeIs(1));
    EXPECT_FLOAT_EQ(drill.GetAudioSource()->Volume(), 0.8f);

    drill.GetNode().SetActive(false);
    drill.GetNode().SetActive(true);
    drill.Play();
    EXPECT_THAT(Voices(), SizeIs(1));
}

TEST_F(Audio, ADeactivatedSoundOutlivesItsToolUntilItHasFaded) {
    Node& tool = Node::Create("Tool");
    const Handle<SoundComponent> drill = &MakeDrill();
    drill->GetNode().SetParent(&tool);
    drill->Play();
    runtime.StepFor(1s);

    // Called before the tool goes, so the sound is not destroyed with its parent. Its 0.4 s fade
    // is still heard at 0.2 s and over by 0.5 s.
    drill->DeactivateAndDestroy();
    tool.DestroyNow();
    runtime.StepFor(0.2s);
    EXPECT_THAT(Voices(), SizeIs(1));
    runtime.StepFor(0.3s);
    EXPECT_FALSE(drill);
}

TEST_F(Audio, TheSwitchSilencesSoundsAndPlayersAlike) {
    SoundComponent& drill = MakeDrill();
    auto& layer = Make<ControlledAudioPlayer>(R"("ControlledAudioPlayer": {"audioData": ["pop"]})");
    const auto voicesWhenPlayed = [&](bool isSoundOn) {
        services.Resolve<SoundService>().SetSoundEnabled(isSoundOn);
        services.Resolve<AudioService>().SetSoundEnabled(isSoundOn);
        // Half a second outlasts the 0.4 s fade, so a loop from the round before has gone when the
        // voices are counted.
        runtime.StepFor(0.5s);
        drill.Play();
        layer.Play(0);
        return Voices().size();
    };
    EXPECT_EQ(voicesWhenPlayed(true), 2u);
    EXPECT_EQ(voicesWhenPlayed(false), 0u);
    EXPECT_EQ(voicesWhenPlayed(true), 2u);
}

TEST_F(Audio, GroupedPlayersShareOneSourceUntilTheLastHasGone) {
    const auto sources = [] { return Scenes::FindAll<AudioSource>().size(); };
    auto& placed =
        Make<FiringAudioPlayer>(R"("FiringAudioPlayer": {"audioData": ["pop"], "initializeOnCreate": true})");
    const AutomatedAudioPlayer automated{&Assets::Load<AudioServiceData>("pop")};
    const Seconds length(automated.data->Clip()->Length());

    automated.Play(services.Resolve<AudioService>());
    // With length L the plays end at 1.0 L and 1.6 L. They overlap at 0.6 L on one source, the
    // second still holds it at 1.2 L after the placed player has gone, and by 2.2 L nothing does.
    runtime.StepFor(length * 0.6f);
    automated.Play(services.Resolve<AudioService>());
    EXPECT_THAT(Voices(), SizeIs(2));
    EXPECT_EQ(sources(), 1u);

    placed.GetNode().DestroyNow();
    runtime.StepFor(length * 0.6f);
    EXPECT_EQ(sources(), 1u);
    runtime.StepFor(length);
    EXPECT_EQ(sources(), 0u);
}

TEST_F(Audio, MusicCrossFadesAndResumesWhereTheSwitchPausedIt) {
    auto& music = services.Resolve<MusicService>();
    MusicComponent& menu = MakeTrack("Menu", "sounds/music/clinic");
    MusicComponent& gamePlay = MakeTrack("GamePlay", "sounds/music/treatment");

    music.SetMusicEnabled(false);
    music.Play("Menu");
    EXPECT_FALSE(menu.IsPlaying());
    music.SetMusicEnabled(true);
    runtime.StepFor(1.1s);
    EXPECT_FLOAT_EQ(menu.GetAudioSource()->Volume(), 0.75f);

    music.Play("GamePlay");
    runtime.StepFor(0.5s);
    EXPECT_TRUE(menu.IsPlaying() && gamePlay.IsPlaying());
    music.SetMusicEnabled(false);
    runtime.StepFor(3s);
    EXPECT_FALSE(menu.IsPlaying() || gamePlay.IsPlaying());

    music.SetMusicEnabled(true);
    EXPECT_FALSE(menu.IsPlaying());
    // GamePlay ran 0.5 s before the switch and about 1 s more while fading out, so it resumes near
    // 1.5 s, not at 0 or 3.5 s.
    EXPECT_NEAR(gamePlay.GetAudioSource()->PlayPosition(), 1.5f, 0.1f);
}

TEST_F(Audio, ATrackThatDoesNotLoopIsActiveUntilItHasEnded) {
    auto& music = services.Resolve<MusicService>();
    MakeTrack("Jingle", "sounds/fx/fanfare", false).Play();
    EXPECT_THAT(music.ActiveMusicList(), SizeIs(1));
    EXPECT_TRUE(StepUntil([&] { return music.ActiveMusicList().empty(); }));
}

}  // namespace
}  // namespace Sanavel
