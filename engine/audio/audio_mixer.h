#pragma once

#include <vector>

#include "engine/assets/assets.h"
#include "engine/base/time.h"

namespace Engine {

/// One volume for all the sources that output to it.
class AudioMixerGroup : public DataAsset {
public:
    static void Describe(Fields<AudioMixerGroup>& f);

    /// Linear.
    float Volume() const { return volume_; }
    void SetVolume(float volume) { volume_ = volume; }

private:
    float volume_ = 1.0f;
};

/// A state of the mixer: volumes for some of its groups.
class AudioMixerSnapshot : public DataAsset {
public:
    static void Describe(Fields<AudioMixerSnapshot>& f);

    void TransitionTo(Seconds duration) const;

private:
    struct Level {
        static void Describe(Fields<Level>& f);

        AudioMixerGroup* group = nullptr;
        float volume = 1.0f;
    };

    std::vector<Level> levels_;
};

}  // namespace Engine
