/*
 * Looks sounds up by name and passes bulk calls on to each registered component, which decides for
 * itself whether the call applies. The on/off choice lives in the save service and is read afresh
 * each time, so no copy here can go stale.
 */
#include "game/core/audio/sound_service.h"

#include "engine/assets/fields.h"
#include "engine/audio/audio_mixer.h"
#include "engine/base/log.h"
#include "game/core/audio/named_list.h"
#include "game/core/audio/sound_component.h"
#include "game/core/save/save_service.h"

namespace Sanavel {

void SoundService::Settings::Describe(Fields<Settings>& f) {
    f.Optional("soundMixerGroup", &Settings::soundMixerGroup);
}

bool SoundService::IsSoundEnabled() const {
    // Sound counts as on until a choice has been stored.
    return saveService_.Get(kSoundEnabledKey, true);
}

void SoundService::SetSoundEnabled(bool enabled) {
    // Stored before the event fires, so a listener that asks `IsSoundEnabled` gets the new value.
    saveService_.Set(kSoundEnabledKey, enabled);
    OnSoundStatusChanged.Fire(enabled);
    if (!enabled) StopAll();
}

void SoundService::Add(SoundComponent& sound) {
    if (Holds(soundList_, sound)) return;
    // A shared name is only logged. Both stay listed, and when the first is removed the name leads
    // to the next.
    if (Has(sound.SoundName())) Log::Info("Multiple sound items added: {}", sound.SoundName());
    soundList_.push_back(&sound);
}

void SoundService::Remove(const SoundComponent& sound) {
    Drop(soundList_, sound);
}

SoundComponent* SoundService::Get(std::string_view name) const {
    return FindNamed(soundList_, &SoundComponent::SoundName, name);
}

void SoundService::Play(std::string_view name) const {
    if (SoundComponent* sound = Get(name)) sound->Play();
}

void SoundService::StopAll() const {
    ForEachLiving(soundList_, std::mem_fn(&SoundComponent::Stop));
}

void SoundService::PauseAll() const {
    ForEachLiving(soundList_, std::mem_fn(&SoundComponent::Pause));
}

void SoundService::UnPauseAll() const {
    ForEachLiving(soundList_, std::mem_fn(&SoundComponent::UnPause));
}

void SoundService::TransitionToSnapshot(const AudioMixerSnapshot& audioMixerSnapshot, Seconds duration) const {
    audioMixerSnapshot.TransitionTo(duration);
}

}  // namespace Sanavel
