#pragma once

#include "game/core/audio/audio_data.h"
#include "game/core/audio/source_controls.h"

namespace Sanavel {

class SoundService;

/// Plays an `AudioData` through the `AudioSource` on its node: a loop that fades in and out, or a one-shot. `Play` and
/// `Stop` may be called every frame. While enabled it can also be played by name through `SoundService`.
class SoundComponent : public SourceControls<SoundComponent> {
public:
    static void Describe(Fields<SoundComponent>& f);

    const AudioData& Data() const { return *data_; }
    const std::string& SoundName() const { return data_->SoundName(); }
    float Volume() const { return data_->Volume(); }
    float Pitch() const { return data_->Pitch(); }
    AudioDataMode Mode() const { return data_->Mode(); }
    bool Loop() const { return data_->ModeIsLooping(); }
    const ClipList& Clips() const { return data_->Clips(); }
    std::shared_ptr<AudioClip> RandomClip() const { return data_->RandomClip(); }
    Seconds ActivationTime() const { return data_->ActivationTime(); }
    bool IsSoundEnabled() const;

    void Play();
    /// One of the asset's clips, overlapping whatever plays.
    void PlayOnce(int index = 0);
    /// Fades a loop out; one-shots play on.
    void Stop();
    void StopImmediate();
    void Pause();
    void UnPause();
    /// Leaves its parent, fades out and destroys its node.
    void DeactivateAndDestroy();

    /// Goes the share `t` of the way from the present pitch.
    void LerpPitch(float pitch, float t);
    /// Another clip than the present one.
    SoundComponent& SetRandomClip();
    SoundComponent& FadeToVolume(float volume, Seconds duration = 0.5s, std::function<void()> onComplete = {});
    SoundComponent& FadeToPitch(float pitch, Seconds duration = 0.5s, std::function<void()> onComplete = {});
    /// A test shot for authors.
    void ShootIt();

private:
    void OnCreate() override { PrepareOnce(); }
    void OnEnable() override;
    void OnDisable() override;

    void PrepareOnce();
    bool Fades() const { return Loop() && ActivationTime() > 0s; }
    /// At the pace that covers the asset's volume in its activation time.
    void FadeAtPace(float volume, std::function<void()> onComplete);

    AudioData* data_ = nullptr;
    bool addToService_ = true;
    std::shared_ptr<AudioClip> clipToShoot_;
    float volMul_ = 1;
    SoundService* soundService_ = nullptr;
    bool isPrepared_ = false;
    bool isStarting_ = false;
    bool isStopping_ = false;
    bool deactivated_ = false;
};

}  // namespace Sanavel
