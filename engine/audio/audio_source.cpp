/*
 * A source keeps one voice per sound it has started: a device id plus the settings last sent for
 * it. Changes to volume, pitch, looping, muting or group are stored and then pushed by
 * UpdateVoices, which drops voices the device no longer knows and sends the others their new
 * settings. The same refresh runs at every late update, and that is how a change of a group's
 * volume reaches sounds already playing. The clip has at most one live voice, while one-shots pile
 * up beside it.
 */
#include "engine/audio/audio_source.h"

#include "engine/assets/fields.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"

namespace Engine {
namespace {

AudioDevice& Output() {
    return Runtime::Use<AudioSystem>().Output();
}

}  // namespace

REGISTER_TYPE(AudioSource);

void AudioSource::Describe(Fields<AudioSource>& f) {
    f.Optional("clip", &AudioSource::clip_);
    f.Optional("mixerGroup", &AudioSource::mixerGroup_);
    f.Optional("volume", &AudioSource::volume_);
    f.Optional("pitch", &AudioSource::pitch_);
    f.Optional("loop", &AudioSource::loop_);
    f.Optional("autoPlay", &AudioSource::autoPlay_);
    f.Action("Play", &AudioSource::Play);
    f.Action("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
    // A live clip voice may be playing or paused. UnPause suits both, since it sends nothing for a
    // voice whose settings stay the same; it resumes paused one-shots as well.
    if (ClipVoice()) {
        UnPause();
    } else if (clip_) {
        Start(*clip_, {});
    }
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (clip) Start(*clip, {.isOneShot = true, .volumeScale = volumeScale});
}

void AudioSource::Stop() {
    for (const Voice& voice : voices_) Output().Stop(voice.id);
    voices_.clear();
}

bool AudioSource::IsPlaying() const {
    return std::ranges::any_of(voices_,
                               [](const Voice& voice) { return !voice.paused && Output().Position(voice.id); });
}

float AudioSource::PlayPosition() const {
    const Voice* voice = ClipVoice();
    return voice ? Output().Position(voice->id).value_or(0.0f) : 0.0f;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // The stopped voice stays listed until the next UpdateVoices; ClipVoice passes over it because
    // the device has no position for it.
    if (const Voice* voice = ClipVoice(); voice && clip != clip_) Output().Stop(voice->id);
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = Clamp01(volume);
    UpdateVoices();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = pitch;
    UpdateVoices();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    UpdateVoices();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    UpdateVoices();
}

void AudioSource::SetMixerGroup(AudioMixerGroup* group) {
    mixerGroup_ = group;
    UpdateVoices();
}

void AudioSource::OnEnable() {
    if (autoPlay_) Play();
}

const AudioSource::Voice* AudioSource::ClipVoice() const {
    const auto found = std::ranges::find_if(
        voices_, [](const Voice& voice) { return !voice.isOneShot && Output().Position(voice.id); });
    return found == voices_.end() ? nullptr : &*found;
}

void AudioSource::Start(const AudioClip& clip, Voice voice) {
    // Not IsActiveAndEnabled: a sibling's creation hook may play before this component's own hooks have run.
    if (!IsEnabled() || !GetNode().IsActiveInHierarchy()) return;
    // Remembered here so that the next UpdateVoices stays quiet unless something has changed
    // since.
    voice.sent = SettingsOf(voice);
    voice.id = Output().Start(clip.Name(), clip.Samples(), voice.sent);
    voices_.push_back(voice);
}

void AudioSource::SetPaused(bool paused) {
    for (Voice& voice : voices_) voice.paused = paused;
    UpdateVoices();
}

VoiceSettings AudioSource::SettingsOf(const Voice& voice) const {
    // Volume 0.5, scale 0.8 and a group at 0.5 give a gain of 0.2. Muting sends gain 0 instead of
    // stopping, so the voice keeps moving and is further along when unmuted. The voice's own pause
    // is kept apart from the application's, so the end of one does not lift the other.
    return {.gain = mute_ ? 0.0f : volume_ * voice.volumeScale * (mixerGroup_ ? mixerGroup_->Volume() : 1.0f),
            .pitch = pitch_,
            .loop = loop_ && !voice.isOneShot,
            .paused = voice.paused || Runtime::Current().IsPaused()};
}

void AudioSource::UpdateVoices() {
    std::erase_if(voices_, [](const Voice& voice) { return !Output().Position(voice.id); });
    for (Voice& voice : voices_) {
        const VoiceSettings settings = SettingsOf(voice);
        if (std::exchange(voice.sent, settings) != settings) Output().Change(voice.id, settings);
    }
}

}  // namespace Engine
