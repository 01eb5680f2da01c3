/*
 * Plays one sound asset, with two paths that part at `Loop()`. A one-shot is fired at the asset's
 * volume and then left alone. A loop moves between starting and stopping, and two flags keep
 * repeated calls from restarting a fade that is already under way. Preparation happens once, from
 * the creation hook or the first `Play`, whichever comes first, and leaves the source silent, so
 * each way of playing sets or fades the volume itself.
 */
#include "game/core/audio/sound_component.h"

#include "engine/assets/fields.h"
#include "engine/base/log.h"
#include "game/core/audio/sound_service.h"

namespace Sanavel {

REGISTER_TYPE(SoundComponent);

void SoundComponent::Describe(Fields<SoundComponent>& f) {
    f.Inject(&SoundComponent::soundService_);
    f.Required("data", &SoundComponent::data_);
    // The accessors for name, volume, clips and the rest dereference `data_` without a check of
    // their own.
    f.Check(f.Self().data_ != nullptr, "data", "a sound needs something to play");
    f.Optional("addToService", &SoundComponent::addToService_);
    f.Optional("clipToShoot", &SoundComponent::clipToShoot_);
    f.Optional("volMul", &SoundComponent::volMul_);
    f.Action("Play", &SoundComponent::Play);
    f.Action("PlayOnce", &SoundComponent::PlayOnce);
    f.Action("Stop", &SoundComponent::Stop);
    f.Action("ShootIt", &SoundComponent::ShootIt);
}

bool SoundComponent::IsSoundEnabled() const {
    return soundService_->IsSoundEnabled();
}

void SoundComponent::PrepareOnce() {
    // `std::exchange` sets the flag and returns its old value, so a second call ends here and the
    // clip chosen first stays.
    if (std::exchange(isPrepared_, true)) return;
    const auto clip = RandomClip();
    if (!clip) {
        Log::Warning("No clips found. Destroying this object");
        Destroy();
    }
    Prepare(soundService_->SoundMixerGroup(), clip, Pitch(), Loop());
}

void SoundComponent::OnEnable() {
    if (addToService_) soundService_->Add(*this);
}

void SoundComponent::OnDisable() {
    // Runs even when `addToService_` is off; removing a sound that isn't listed takes nothing else
    // living off the list.
    soundService_->Remove(*this);
}

void SoundComponent::Play() {
    // A parent that plays as it is enabled does so before this component's hooks have run.
    PrepareOnce();
    AudioSource* source = GetAudioSource();
    // While a fade-in runs, further calls end here, which is what allows a call in every frame.
    if (!source || deactivated_ || (isStarting_ && source->IsPlaying()) || !IsSoundEnabled()) return;
    if (!Loop()) {
        source->SetVolume(Volume());
        source->PlayOneShot(source->Clip());
        return;
    }

    // A loop called back during its fade-out is no longer stopping; the fade below starts from the
    // level reached so far.
    isStopping_ = false;
    if (Fades()) {
        isStarting_ = true;
        FadeAtPace(Volume(), [this] { isStarting_ = false; });
    } else {
        source->SetVolume(Volume());
    }
    source->Play();
}

void SoundComponent::PlayOnce(int index) {
    AudioSource* source = GetAudioSource();
    if (!source || !IsSoundEnabled()) return;
    source->SetVolume(Volume());
    // `at` throws `std::out_of_range` for an index outside the clip list, so also for index 0 of
    // an empty one.
    source->PlayOneShot(Clips().at(index));
}

void SoundComponent::Stop() {
    const AudioSource* source = GetAudioSource();
    // One-shots are never cut short, and a second call during the fade-out doesn't start it again.
    if (!source || !source->IsPlaying() || isStopping_ || !Loop()) return;
    isStarting_ = false;
    isStopping_ = true;
    if (Fades()) FadeAtPace(0, [this] { StopImmediate(); });
    // `FadeAtPace` drops its completion when there is no distance to cover, so a loop that is
    // already silent has to be stopped here.
    if (!Fades() || source->Volume() == 0) StopImmediate();
}

void SoundComponent::StopImmediate() {
    if (AudioSource* source = GetAudioSource()) source->Stop();
    isStopping_ = false;
}

void SoundComponent::Pause() {
    if (AudioSource* source = GetAudioSource()) source->Pause();
}

void SoundComponent::UnPause() {
    if (AudioSource* source = GetAudioSource(); source && !deactivated_ && IsSoundEnabled()) source->UnPause();
}

void SoundComponent::DeactivateAndDestroy() {
    if (std::exchange(deactivated_, true)) return;
    // Comes first, so that the fade-out is no longer bound to what happens to the parent.
    GetNode().SetParent(nullptr);
    Stop();
    // The fade from the asset's volume or below takes at most the activation time, so the node
    // lasts until it is over.
    GetNode().Destroy(Fades() ? ActivationTime() : 0s);
}

void SoundComponent::LerpPitch(float pitch, float t) {
    // From pitch 1 towards 2 with `t` at 0.25 this sets 1.25.
    if (const AudioSource* source = GetAudioSource()) SetPitch(Lerp(source->Pitch(), pitch, t));
}

SoundComponent& SoundComponent::SetRandomClip() {
    if (!SwitchClip(Clips())) Log::Info("You have only one clip in clips list. Can't set random clip!");
    return *this;
}

SoundComponent& SoundComponent::FadeToVolume(float volume, Seconds duration, std::function<void()> onComplete) {
    FadeVolume(volume, duration, std::move(onComplete));
    return *this;
}

SoundComponent& SoundComponent::FadeToPitch(float pitch, Seconds duration, std::function<void()> onComplete) {
    FadePitch(pitch, duration, std::move(onComplete));
    return *this;
}

void SoundComponent::ShootIt() {
    if (AudioSource* source = GetAudioSource()) source->PlayOneShot(clipToShoot_, volMul_);
}

void SoundComponent::FadeAtPace(float volume, std::function<void()> onComplete) {
    // Even with nothing to fade: the opposite fade may have been started in this frame and not have moved yet.
    StopFading();
    const float distance = std::abs(volume - GetAudioSource()->Volume());
    if (distance == 0) return;
    // With volume 0.8 and an activation time of 2 s, a stop at level 0.2 covers 0.2 / 0.8, a
    // quarter, and takes 0.5 s. An asset volume of 0 gives a duration of 0 instead of a division
    // by zero.
    FadeVolume(volume, ActivationTime() * (Volume() > 0 ? distance / Volume() : 0), std::move(onComplete));
}

}  // namespace Sanavel
