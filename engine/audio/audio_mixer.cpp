/*
 * Declares the authored fields of mixer groups and snapshots, and fades groups to the volumes that
 * a snapshot lists.
 */
#include "engine/audio/audio_mixer.h"

#include "engine/assets/fields.h"
#include "engine/tween/tween.h"

namespace Engine {

REGISTER_TYPE(AudioMixerGroup);
REGISTER_TYPE(AudioMixerSnapshot);

void AudioMixerGroup::Describe(Fields<AudioMixerGroup>& f) {
    f.Optional("volume", &AudioMixerGroup::volume_);
}

void AudioMixerSnapshot::Level::Describe(Fields<Level>& f) {
    f.Required("group", &Level::group);
    f.Required("volume", &Level::volume);
}

void AudioMixerSnapshot::Describe(Fields<AudioMixerSnapshot>& f) {
    f.Required("levels", &AudioMixerSnapshot::levels_);
}

void AudioMixerSnapshot::TransitionTo(Seconds duration) const {
    for (const auto& [group, volume] : levels_) {
        // An earlier fade that still runs would keep writing the volume against the new one.
        // Groups that the snapshot does not list are left alone.
        Tween::KillAll(group);
        Tween::Property(group, &AudioMixerGroup::Volume, &AudioMixerGroup::SetVolume, volume, duration)
            .Ease(Ease::Linear);
    }
}

}  // namespace Engine
