/*
 * Gives sounds and music one way to reach an `AudioSource`. Setters go through `Apply`, which
 * finds the source and returns the derived type, so that chains go on with the derived class's own
 * methods. Fades go through `Fade`, which ends what is running on the source before it starts a
 * tween. A derived class calls `Prepare` before it plays and then brings the volume up from 0.
 */
#pragma once

#include <functional>

#include "engine/audio/audio_source.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "game/core/extensions/sequence_extensions.h"

namespace Sanavel {

/// What sounds and music tracks share: the audio source on their node, and chainable setters for it, which do nothing
/// while there is none.
template <class Self>
class SourceControls : public Component {
public:
    using ClipList = std::vector<std::shared_ptr<AudioClip>>;

    AudioSource* GetAudioSource() {
        // Looked up at the first use and again whenever the handle is empty, so a source that was
        // missing or has been destroyed can be replaced later.
        if (!audioSource_) audioSource_ = GetNode().template GetComponent<AudioSource>();
        return audioSource_.Get();
    }

    Self& SetClip(std::shared_ptr<AudioClip> clip) { return Apply(&AudioSource::SetClip, std::move(clip)); }
    Self& SetVolume(float volume) { return Apply(&AudioSource::SetVolume, volume); }
    Self& SetPitch(float pitch) { return Apply(&AudioSource::SetPitch, pitch); }
    Self& SetLoop(bool loopStatus) { return Apply(&AudioSource::SetLoop, loopStatus); }
    Self& SetMute(bool muteStatus) { return Apply(&AudioSource::SetMute, muteStatus); }
    Self& SetRandomPitch(float minPitch, float maxPitch) { return SetPitch(Random::Range(minPitch, maxPitch)); }
    Self& SetRandomVolume(float minVolume, float maxVolume) {
        // The cast picks the derived class's `SetVolume` where it has one. `MusicComponent` needs
        // this, as its version also remembers the volume to resume at.
        return static_cast<Self&>(*this).SetVolume(Random::Range(minVolume, maxVolume));
    }

protected:
    /// Silent, and ready to play `clip`.
    void Prepare(AudioMixerGroup* group, std::shared_ptr<AudioClip> clip, float pitch, bool loop) {
        Apply(&AudioSource::SetMixerGroup, group);
        Apply(&AudioSource::SetAutoPlay, false);
        // Inside this class `SetVolume` is the plain setter, so the silence isn't remembered as a
        // track's volume.
        SetVolume(0).SetClip(std::move(clip)).SetPitch(pitch).SetLoop(loop).SetMute(false);
    }

    /// False when there is nothing to choose from.
    bool SwitchClip(const ClipList& clips) {
        if (clips.size() < 2 || !GetAudioSource()) return false;
        // `audioSource_` can be used directly, because the call to `GetAudioSource` above has
        // filled it.
        const auto isOther = [this](const auto& clip) { return clip != audioSource_->Clip(); };
        if (auto other = SequenceExtensions::GetRandom(clips, isOther)) SetClip(std::move(other));
        return true;
    }

    /// Each fade replaces the one that is running.
    void FadeVolume(float volume, Seconds duration, std::function<void()> onComplete = {}) {
        Fade(&AudioSource::Volume, &AudioSource::SetVolume, volume, duration, std::move(onComplete));
    }
    void FadePitch(float pitch, Seconds duration, std::function<void()> onComplete = {}) {
        Fade(&AudioSource::Pitch, &AudioSource::SetPitch, pitch, duration, std::move(onComplete));
    }
    // Works on the source and not on one property, so a pitch fade also ends a volume fade, and
    // the other way round.
    void StopFading() { Tween::KillAll(GetAudioSource()); }

private:
    // `Value` is deduced from the setter and from the argument, and the two must agree exactly.
    // The public setters see to that: `SetVolume(0)` turns the int into a float before it gets
    // here.
    template <class Value>
    Self& Apply(void (AudioSource::*set)(Value), Value value) {
        if (AudioSource* source = GetAudioSource()) (source->*set)(std::move(value));
        return static_cast<Self&>(*this);
    }

    void Fade(auto get, auto set, float to, Seconds duration, std::function<void()> onComplete) {
        StopFading();
        Tween::Property(GetAudioSource(), get, set, to, duration).Owner(this).OnComplete(std::move(onComplete));
    }

    Handle<AudioSource> audioSource_;
};

}  // namespace Sanavel
