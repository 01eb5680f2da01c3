#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace Engine {
class AudioSource;
class Source;
}  // namespace Engine

namespace Sanavel {

class AudioService;
class AudioServiceData;

enum class AudioType {
    Singular,  ///< Owns one source for each clip entry.
    Grouped,   ///< Shares one source with the players that have the same clip entry.
};

/// Plays through sources that `AudioService` keeps. It registers on creation, or else at its first play.
class AudioPlayer : public Component {
public:
    static void Describe(Fields<AudioPlayer>& f);

    void Initialize();
    void DeInitialize();
    bool CheckAudioService() const { return true; }

    const std::vector<AudioServiceData*>& GetAudioData() const { return audioData_; }
    const AudioServiceData* GetSignatureData() const { return audioData_.front(); }
    const std::string& GetName() const;
    virtual AudioType GetAudioType() const = 0;

protected:
    AudioPlayer() = default;
    AudioPlayer(AudioService& audioService, AudioServiceData& data);

    void OnCreate() override;
    void OnDestroy() override { DeInitialize(); }
    /// Prepares one source for its entry.
    virtual void OnInitialize(AudioSource& source, const AudioServiceData& data) = 0;

    AudioService& Service() const { return *audioService_; }
    /// Registers the player if need be.
    AudioSource& SourceAt(int index);

private:
    AudioService* audioService_ = nullptr;
    bool initializeOnCreate_ = false;
    std::vector<AudioServiceData*> audioData_;
    std::vector<Handle<AudioSource>> audioSources_;
    bool initialized_ = false;
};

/// Looping layers that the caller drives: each call of `Play` or `Stop` takes a layer's volume one frame further.
class ControlledAudioPlayer : public AudioPlayer {
public:
    static void Describe(Fields<ControlledAudioPlayer>& f);

    AudioType GetAudioType() const override { return AudioType::Singular; }

    void Play(int index);
    void Stop(int index);
    /// Both go the share `t` of the way from the present value.
    void UpdateVolume(int index, float volume, float t = 1);
    void UpdatePitch(int index, float pitch, float t = 1);

private:
    void OnInitialize(AudioSource& source, const AudioServiceData& data) override;
    void StepVolume(AudioSource& source, float target) const;

    float volumeChangeDelta_ = 1;  ///< Per second.
};

/// Overlapping one-shots of one clip entry.
class FiringAudioPlayer : public AudioPlayer {
public:
    static void Describe(Fields<FiringAudioPlayer>& f);

    FiringAudioPlayer() = default;

    AudioType GetAudioType() const override { return AudioType::Grouped; }
    void PlayOnce();

protected:
    /// One that removes itself when it has finished.
    FiringAudioPlayer(AudioService& audioService, AudioServiceData& data);

private:
    void OnInitialize(AudioSource& source, const AudioServiceData& data) override;
    void OnStart() override;
    void OnUpdate() override;

    bool playAtStart_ = false;
    bool destroyOnFinish_ = false;
    bool willDestroyOnFinish_ = false;
    float destroyTime_ = 0;
};

/// The player that `AudioService` makes for an `AutomatedAudioPlayer`'s sound, for as long as that lasts.
class AutomatedFiringAudioPlayer : public FiringAudioPlayer {
public:
    AutomatedFiringAudioPlayer(AudioService& audioService, AudioServiceData& data)
        : FiringAudioPlayer(audioService, data) {}

private:
    void OnDestroy() override;
};

/// A one-shot that needs no component and outlives whoever plays it. In JSON it is its clip entry's path.
struct AutomatedAudioPlayer {
    /// Does nothing without `data`.
    void Play(AudioService& audioService) const;

    AudioServiceData* data = nullptr;
};

void ReadValue(const Source& source, AutomatedAudioPlayer& value);

class IAutomatedAudioPlayer {
public:
    virtual ~IAutomatedAudioPlayer() = default;
    virtual const AutomatedAudioPlayer& automatedAudioPlayer() const = 0;
};

}  // namespace Sanavel
