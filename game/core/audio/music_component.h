#pragma once

#include "game/core/audio/source_controls.h"

namespace Sanavel {

class MusicService;

/// A named track that plays through the `AudioSource` on its node. `MusicService` knows it while it is enabled.
class MusicComponent : public SourceControls<MusicComponent> {
public:
    using Completion = std::function<void(MusicComponent&)>;

    static void Describe(Fields<MusicComponent>& f);

    const std::string& MusicName() const { return musicName_; }
    float Volume() const { return volume_; }
    float Pitch() const { return pitch_; }
    bool Loop() const { return loop_; }
    bool Persist() const { return persist_; }
    const ClipList& Clips() const { return clips_; }
    bool IsMusicEnabled() const;
    bool IsPlaying();

    /// With music off the track only becomes active, and starts when music is switched on.
    void Play(bool stopAll = true, Seconds crossFadeDuration = 1s);
    void Pause(Seconds fadeOutDuration = 1s);
    void UnPause(Seconds fadeInDuration = 1s);
    /// Leaves the active list at once, then fades out.
    void Stop(Seconds fadeOutDuration = 1s);

    /// This and `FadeToVolume` also set the volume that playing and resuming fade to.
    MusicComponent& SetVolume(float volume);
    MusicComponent& FadeToVolume(float volume, Seconds duration = 0.5s, Completion onComplete = {});
    MusicComponent& FadeToPitch(float pitch, Seconds duration = 0.5s, Completion onComplete = {});
    /// Another clip than the present one.
    MusicComponent& SetRandomClip();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    std::function<void()> WithSelf(Completion onComplete);

    std::string musicName_;
    float volume_ = 0.75f;
    float pitch_ = 1;
    bool loop_ = true;
    bool persist_ = false;
    ClipList clips_;
    float previousVolume_ = 0;
    MusicService* musicService_ = nullptr;
};

}  // namespace Sanavel
