/*
 * Runs one track's volume and playback while sharing the service's active list with the other
 * tracks. Enabling registers the track and disabling removes it. Playing enters it in the active
 * list, moves the others out and then goes through the same path as resuming: a fade to the
 * remembered volume. Pausing keeps the track in the list, while stopping takes it out.
 */
#include "game/core/audio/music_component.h"

#include "engine/assets/fields.h"
#include "engine/scene/scene.h"
#include "game/core/audio/music_service.h"
#include "game/core/audio/named_list.h"

namespace Sanavel {

REGISTER_TYPE(MusicComponent);

void MusicComponent::Describe(Fields<MusicComponent>& f) {
    f.Inject(&MusicComponent::musicService_);
    f.Optional("musicName", &MusicComponent::musicName_);
    f.Optional("volume", &MusicComponent::volume_);
    f.Optional("pitch", &MusicComponent::pitch_);
    f.Optional("loop", &MusicComponent::loop_);
    f.Optional("persist", &MusicComponent::persist_);
    f.Optional("clips", &MusicComponent::clips_);
}

bool MusicComponent::IsMusicEnabled() const {
    return musicService_->IsMusicEnabled();
}

bool MusicComponent::IsPlaying() {
    return GetAudioSource() && GetAudioSource()->IsPlaying();
}

void MusicComponent::OnCreate() {
    if (persist_) Scenes::KeepAcrossLoads(GetNode());
    Prepare(musicService_->MusicMixerGroup(), clips_.empty() ? nullptr : clips_.front(), pitch_, loop_);
    // Playing fades to this value and not to `volume_`, so without this line the first play would
    // stay at 0.
    previousVolume_ = volume_;
}

void MusicComponent::OnEnable() {
    musicService_->Add(*this);
}

void MusicComponent::OnDisable() {
    musicService_->Remove(*this);
}

void MusicComponent::Play(bool stopAll, Seconds crossFadeDuration) {
    MusicService::Tracks& active = musicService_->ActiveMusicList();
    // Comes before the check of the music switch, so that a track asked for while music is off is
    // in the list when `UnPauseAll` runs.
    if (!Holds(active, *this)) active.push_back(this);
    if (stopAll) {
        ForEachLiving(active, [&](MusicComponent& other) {
            if (Trim(other.MusicName()) == Trim(musicName_)) return;
            if (IsMusicEnabled()) {
                other.Stop(crossFadeDuration);
            } else {
                Drop(active, other);
            }
        });
    }
    if (!IsMusicEnabled()) return;

    // The qualified call leaves `previousVolume_` alone; this class's own `SetVolume` would make 0
    // the target of the fade below. A track that already plays keeps its level and fades from
    // there.
    if (!IsPlaying()) SourceControls::SetVolume(0);
    UnPause(crossFadeDuration);
    if (!loop_) musicService_->CleanUp();
}

void MusicComponent::Pause(Seconds fadeOutDuration) {
    FadeVolume(0, fadeOutDuration, [this] { GetAudioSource()->Pause(); });
}

void MusicComponent::UnPause(Seconds fadeInDuration) {
    if (!IsMusicEnabled() || !GetAudioSource()) return;
    // Replaces a fade-out still under way, whose completion would otherwise pause or stop the
    // source after it has resumed.
    FadeVolume(previousVolume_, fadeInDuration);
    GetAudioSource()->Play();
}

void MusicComponent::Stop(Seconds fadeOutDuration) {
    // Leaves the list before the fade ends, so that `UnPauseAll` can't bring back a track that is
    // on its way out.
    Drop(musicService_->ActiveMusicList(), *this);
    FadeVolume(0, fadeOutDuration, [this] { GetAudioSource()->Stop(); });
}

MusicComponent& MusicComponent::SetVolume(float volume) {
    previousVolume_ = volume;
    return SourceControls::SetVolume(volume);
}

MusicComponent& MusicComponent::FadeToVolume(float volume, Seconds duration, Completion onComplete) {
    previousVolume_ = volume;
    FadeVolume(volume, duration, WithSelf(std::move(onComplete)));
    return *this;
}

MusicComponent& MusicComponent::FadeToPitch(float pitch, Seconds duration, Completion onComplete) {
    FadePitch(pitch, duration, WithSelf(std::move(onComplete)));
    return *this;
}

MusicComponent& MusicComponent::SetRandomClip() {
    SwitchClip(clips_);
    return *this;
}

std::function<void()> MusicComponent::WithSelf(Completion onComplete) {
    // An empty completion stays empty, since a wrapper around it would throw
    // `std::bad_function_call` when the fade ends.
    if (!onComplete) return {};
    return [this, onComplete = std::move(onComplete)] { onComplete(*this); };
}

}  // namespace Sanavel
