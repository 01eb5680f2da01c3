/*
 * Maps the fields of the two sound assets to their data keys; what is left out keeps the default
 * from the class.
 */
#include "game/core/audio/audio_data.h"

#include "engine/assets/fields.h"
#include "engine/audio/audio_clip.h"
#include "game/core/extensions/sequence_extensions.h"

namespace Sanavel {

REGISTER_TYPE(AudioServiceData);
REGISTER_TYPE(AudioData);

void AudioServiceData::Describe(Fields<AudioServiceData>& f) {
    f.Optional("clipName", &AudioServiceData::clipName_);
    f.Required("clip", &AudioServiceData::clip_);
    // AudioService and FiringAudioPlayer use the clip without a null test and rely on this check.
    f.Check(f.Self().clip_ != nullptr, "clip", "every entry needs one");
    f.Optional("volume", &AudioServiceData::volume_);
    f.Optional("pitch", &AudioServiceData::pitch_);
}

void AudioData::Describe(Fields<AudioData>& f) {
    f.Optional("soundName", &AudioData::soundName_);
    f.Optional("clips", &AudioData::clips_);
    f.Optional("volume", &AudioData::volume_);
    f.Optional("pitch", &AudioData::pitch_);
    f.Optional("mode", &AudioData::mode_);
    f.Optional("activationTime", &AudioData::activationTime_);
}

// Draws anew at each call, so a caller that needs the clip twice must keep the result.
std::shared_ptr<AudioClip> AudioData::RandomClip() const {
    return SequenceExtensions::GetRandom(clips_);
}

}  // namespace Sanavel
