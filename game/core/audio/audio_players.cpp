/*
 * Plays sounds through sources borrowed from AudioService. Initialize registers the player and
 * passes each source with its entry to OnInitialize; SourceAt does this on demand, so playing
 * needs no earlier setup. Controlled players fade loops a step per call, while firing players
 * overlap one-shots and can destroy themselves afterwards.
 */
#include "game/core/audio/audio_players.h"

#include "engine/assets/fields.h"
#include "engine/audio/audio_source.h"
#include "game/core/audio/audio_data.h"
#include "game/core/audio/audio_service.h"

namespace Sanavel {

REGISTER_TYPE(ControlledAudioPlayer);
REGISTER_TYPE(FiringAudioPlayer);

void AudioPlayer::Describe(Fields<AudioPlayer>& f) {
    f.Inject(&AudioPlayer::audioService_);
    f.Optional("initializeOnCreate", &AudioPlayer::initializeOnCreate_);
    f.Required("audioData", &AudioPlayer::audioData_);
    f.Check(std::ranges::count(f.Self().audioData_, nullptr) == 0, "audioData", "an entry is missing");
}

AudioPlayer::AudioPlayer(AudioService& audioService, AudioServiceData& data)
    : audioService_(&audioService), audioData_{&data} {}

void AudioPlayer::Initialize() {
    // The flag makes repeats harmless. A second registration would raise the count of a shared
    // source, and one DeInitialize could not balance it.
    if (std::exchange(initialized_, true)) return;
    audioSources_ = audioService_->InitPlayer(*this);
    // Sources and entries pair up by index, so the service must return them in the order of
    // audioData_.
    for (std::size_t i = 0; i < audioSources_.size(); ++i) OnInitialize(*audioSources_[i], *audioData_[i]);
}

void AudioPlayer::DeInitialize() {
    if (!std::exchange(initialized_, false)) return;
    audioService_->DeInitPlayer(*this);
    audioSources_.clear();
}

const std::string& AudioPlayer::GetName() const {
    return GetNode().Name();
}

void AudioPlayer::OnCreate() {
    if (initializeOnCreate_) Initialize();
}

// An index out of range throws from `at`. After DeInitialize, a call registers the player again.
AudioSource& AudioPlayer::SourceAt(int index) {
    Initialize();
    return *audioSources_.at(index);
}

void ControlledAudioPlayer::Describe(Fields<ControlledAudioPlayer>& f) {
    f.Base<AudioPlayer>();
    f.Optional("volumeChangeDelta", &ControlledAudioPlayer::volumeChangeDelta_);
}

// Has to be called every frame to fade in. The first call starts the loop silently and later ones
// raise it: with a delta of 1 and a volume of 0.5, that takes about half a second.
void ControlledAudioPlayer::Play(int index) {
    AudioSource& source = SourceAt(index);
    if (source.IsPlaying()) {
        StepVolume(source, GetAudioData()[index]->Volume());
    } else {
        source.Play();
    }
}

void ControlledAudioPlayer::Stop(int index) {
    AudioSource& source = SourceAt(index);
    if (!source.IsPlaying()) return;
    StepVolume(source, 0);
    // Stops only once silent, so a loop is not cut off while it can still be heard.
    if (source.Volume() <= 0) source.Stop();
}

void ControlledAudioPlayer::UpdateVolume(int index, float volume, float t) {
    AudioSource& source = SourceAt(index);
    // From 0.2 towards 1 with a `t` of 0.5 this gives 0.6; a `t` of 1 sets the volume outright.
    source.SetVolume(Lerp(source.Volume(), volume, t));
}

void ControlledAudioPlayer::UpdatePitch(int index, float pitch, float t) {
    AudioSource& source = SourceAt(index);
    source.SetPitch(Lerp(source.Pitch(), pitch, t));
}

void ControlledAudioPlayer::OnInitialize(AudioSource& source, const AudioServiceData& data) {
    source.SetClip(data.Clip());
    source.SetLoop(true);
    source.SetVolume(0);
    source.SetPitch(data.Pitch());
}

void ControlledAudioPlayer::StepVolume(AudioSource& source, float target) const {
    source.SetVolume(MoveTowards(source.Volume(), target, volumeChangeDelta_ * Time::Delta()));
}

void FiringAudioPlayer::Describe(Fields<FiringAudioPlayer>& f) {
    f.Base<AudioPlayer>();
    // A grouped player gets one source, found by its first entry, so further entries would have
    // none.
    f.Check(f.Self().GetAudioData().size() == 1, "audioData", "a firing player has exactly one entry");
    f.Optional("playAtStart", &FiringAudioPlayer::playAtStart_);
    f.Optional("destroyOnFinish", &FiringAudioPlayer::destroyOnFinish_);
    f.Action("PlayOnce", &FiringAudioPlayer::PlayOnce);
}

FiringAudioPlayer::FiringAudioPlayer(AudioService& audioService, AudioServiceData& data)
    : AudioPlayer(audioService, data), destroyOnFinish_(true) {}

void FiringAudioPlayer::PlayOnce() {
    const AudioServiceData& data = *GetSignatureData();
    SourceAt(0).PlayOneShot(data.Clip(), data.Volume());
    willDestroyOnFinish_ = destroyOnFinish_;
    // Each shot moves the end back. With a clip of 2 seconds played at 0 and at 1, the player goes
    // at 3, after the last shot.
    destroyTime_ = Time::Now() + data.Clip()->Length();
}

void FiringAudioPlayer::OnInitialize(AudioSource& source, const AudioServiceData& data) {
    source.SetPitch(data.Pitch());
}

void FiringAudioPlayer::OnStart() {
    if (playAtStart_) PlayOnce();
}

void FiringAudioPlayer::OnUpdate() {
    // At once, so that a play later in this frame gets a new player instead of being cut off.
    if (willDestroyOnFinish_ && Time::Now() >= destroyTime_) DestroyNow();
}

// The base gives the source back first; then the service forgets the player, and the next play of
// this entry makes a new one.
void AutomatedFiringAudioPlayer::OnDestroy() {
    FiringAudioPlayer::OnDestroy();
    Service().DeInitAutomated(*this);
}

void AutomatedAudioPlayer::Play(AudioService& audioService) const {
    if (data) audioService.InitAutomated(*data);
}

// Takes either an object with a "data" member or the entry's value by itself.
void ReadValue(const Source& source, AutomatedAudioPlayer& value) {
    ReadValue(source.IsObject() ? source.Get("data") : source, value.data);
}

}  // namespace Sanavel
