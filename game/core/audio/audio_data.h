#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/base/time.h"
#include "game/prelude.h"

namespace Engine {
class AudioClip;
}

namespace Sanavel {

/// One clip entry of an `AudioPlayer`. Grouped players share a source when they share this asset.
class AudioServiceData : public DataAsset {
public:
    static void Describe(Fields<AudioServiceData>& f);

    const std::string& ClipName() const { return clipName_; }
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    /// A one-shot's volume scale, or the volume that a controlled source rises to.
    float Volume() const { return volume_; }
    float Pitch() const { return pitch_; }

private:
    std::string clipName_;
    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
};

enum class AudioDataMode { Looping, Firing };

/// What a `SoundComponent` plays.
class AudioData : public DataAsset {
public:
    static void Describe(Fields<AudioData>& f);

    const std::string& SoundName() const { return soundName_; }
    /// Alternatives.
    const std::vector<std::shared_ptr<AudioClip>>& Clips() const { return clips_; }
    /// None without clips.
    std::shared_ptr<AudioClip> RandomClip() const;
    float Volume() const { return volume_; }
    float Pitch() const { return pitch_; }
    AudioDataMode Mode() const { return mode_; }
    bool ModeIsLooping() const { return mode_ == AudioDataMode::Looping; }
    /// How long a loop takes to fade in or out.
    Seconds ActivationTime() const { return activationTime_; }

private:
    std::string soundName_;
    std::vector<std::shared_ptr<AudioClip>> clips_;
    float volume_ = 1;
    float pitch_ = 1;
    AudioDataMode mode_ = AudioDataMode::Looping;
    Seconds activationTime_{};
};

}  // namespace Sanavel
