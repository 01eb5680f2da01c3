#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "game/core/audio/audio_players.h"
#include "game/core/audio/sound_service.h"

namespace Sanavel {

/// Owns the sources of all `AudioPlayer`s, under one node that outlives the scenes, and switches them with the sound
/// setting.
class AudioService : public IInitializable, public IDisposable {
public:
    AudioService(const SoundService::Settings& settings, SaveService& saveService);

    void Initialize() override;
    /// Takes its node along, so that a restart leaves none behind.
    void Dispose() override;

    /// The same stored switch as `SoundService`'s.
    bool IsSoundEnabled() const;
    void SetSoundEnabled(bool enabled);
    AudioMixerGroup* SoundMixerGroup() const { return settings_.soundMixerGroup; }

    /// The player's sources, one for each clip entry.
    std::vector<Handle<AudioSource>> InitPlayer(const AudioPlayer& player);
    void DeInitPlayer(const AudioPlayer& player);
    bool Has(const AudioPlayer& player) const;

    /// Plays the entry once.
    void InitAutomated(AudioServiceData& data);
    void DeInitAutomated(const AutomatedFiringAudioPlayer& player);

    AudioSource& InstantiateAudioSource(std::string name = "Audio Source");
    static void DestroyAudioSource(const Handle<AudioSource>& source);
    /// Destroys the "AudioService" node if no source is left under it.
    void DeInitParentTransform();

private:
    struct AudioSourceData {
        Handle<AudioSource> audioSource;
        int targetCount = 0;  ///< Registrations beyond the first.
    };

    Node& ParentTransform();
    void ApplySwitch(bool enabled);

    const SoundService::Settings& settings_;
    SaveService& saveService_;
    Handle<Node> parentTransform_;
    std::map<const AudioPlayer*, std::vector<Handle<AudioSource>>> singularPairs_;
    std::map<const AudioServiceData*, AudioSourceData> groupedPairs_;
    std::map<const AudioServiceData*, Handle<AutomatedFiringAudioPlayer>> automatedPairs_;
    bool isSoundEnabled_ = true;  ///< As last applied to the sources.
};

}  // namespace Sanavel
