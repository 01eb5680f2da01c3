#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/scene/component.h"

namespace Engine {

class AudioMixerGroup;

/// Plays its clip, and any number of one-shots on top. It plays nothing while it is disabled or its node is inactive,
/// stops when it becomes so, and holds while the application is paused.
class AudioSource : public Component {
public:
    static void Describe(Fields<AudioSource>& f);

    /// Starts the clip, or resumes it when paused. Does nothing while the clip plays.
    void Play();
    /// Overlaps whatever plays, and follows the source's volume and pitch.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    /// These three act on the one-shots too.
    void Stop();
    void Pause() { SetPaused(true); }
    void UnPause() { SetPaused(false); }

    /// The clip or a one-shot is sounding.
    bool IsPlaying() const;
    /// Seconds into the clip; 0 when it is neither playing nor paused.
    float PlayPosition() const;

    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    /// Another clip stops the present one.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float Volume() const { return volume_; }
    /// Linear, clamped to [0, 1].
    void SetVolume(float volume);
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    AudioMixerGroup* MixerGroup() const { return mixerGroup_; }
    void SetMixerGroup(AudioMixerGroup* group);
    /// Whether it plays whenever it is enabled. Off by default.
    bool AutoPlay() const { return autoPlay_; }
    void SetAutoPlay(bool autoPlay) { autoPlay_ = autoPlay; }

protected:
    void OnEnable() override;
    void OnLateUpdate() override { UpdateVoices(); }
    void OnApplicationPause(bool) override { UpdateVoices(); }
    void OnDisable() override { Stop(); }

private:
    struct Voice {
        VoiceId id = VoiceId::None;
        bool isOneShot = false;
        float volumeScale = 1.0f;
        bool paused = false;
        VoiceSettings sent;
    };

    const Voice* ClipVoice() const;
    void Start(const AudioClip& clip, Voice voice);
    void SetPaused(bool paused);
    VoiceSettings SettingsOf(const Voice& voice) const;
    /// Forgets the voices that have ended and tells the device what changed for the others.
    void UpdateVoices();

    std::shared_ptr<AudioClip> clip_;
    AudioMixerGroup* mixerGroup_ = nullptr;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool autoPlay_ = false;
    std::vector<Voice> voices_;
};

}  // namespace Engine
