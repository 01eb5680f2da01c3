/*
 * Creates, shares and destroys the audio sources behind the players. Singular players are filed by
 * their own address and grouped ones by their clip entry, with a count of who shares it. Automated
 * sounds get a player on the service's own node, which then registers like the others. Each source
 * sits on a child node, so the sound switch reaches them all through the parent.
 */
#include "game/core/audio/audio_service.h"

#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "game/core/audio/audio_data.h"
#include "game/core/save/save_service.h"

namespace Sanavel {

AudioService::AudioService(const SoundService::Settings& settings, SaveService& saveService)
    : settings_(settings), saveService_(saveService) {}

void AudioService::Initialize() {
    // Sets the flag before a source exists, since new sources copy it when they are made.
    ApplySwitch(IsSoundEnabled());
    ParentTransform();
}

void AudioService::Dispose() {
    if (parentTransform_) parentTransform_->DestroyNow();
}

bool AudioService::IsSoundEnabled() const {
    return saveService_.Get(SoundService::kSoundEnabledKey, true);
}

void AudioService::SetSoundEnabled(bool enabled) {
    saveService_.Set(SoundService::kSoundEnabledKey, enabled);
    // The choice is saved either way, but the sources are walked only when it differs from what
    // they have.
    if (enabled != isSoundEnabled_) ApplySwitch(enabled);
}

std::vector<Handle<AudioSource>> AudioService::InitPlayer(const AudioPlayer& player) {
    if (player.GetAudioType() == AudioType::Singular) {
        std::vector<Handle<AudioSource>> sources;
        for (const AudioServiceData* data : player.GetAudioData()) {
            sources.push_back(
                &InstantiateAudioSource(fmt::format("{}_{}_AudioSource", player.GetName(), data->Clip()->Name())));
        }
        // The key is the player's address, so the player must deregister before it is gone.
        return singularPairs_[&player] = sources;
    }

    const AudioServiceData* signature = player.GetSignatureData();
    // A new entry starts with a count of 0, which stands for its first player; each later one adds
    // 1.
    const auto [entry, isFirst] = groupedPairs_.try_emplace(signature);
    AudioSourceData& shared = entry->second;
    if (isFirst) {
        shared.audioSource =
            &InstantiateAudioSource(fmt::format("{}_{}_AudioSourceGroup", player.GetName(), signature->ClipName()));
    } else {
        ++shared.targetCount;
    }
    return {shared.audioSource};
}

void AudioService::DeInitPlayer(const AudioPlayer& player) {
    // Without this test, the lookups with [] below would create empty entries for unknown players.
    if (!Has(player)) return;
    if (player.GetAudioType() == AudioType::Singular) {
        std::ranges::for_each(singularPairs_[&player], DestroyAudioSource);
        singularPairs_.erase(&player);
    } else if (AudioSourceData& shared = groupedPairs_[player.GetSignatureData()]; shared.targetCount-- == 0) {
        // Reached by the last player only: with two sharing, the first to leave finds 1 and lowers
        // it to 0, and the second finds 0 and ends the source.
        DestroyAudioSource(shared.audioSource);
        groupedPairs_.erase(player.GetSignatureData());
    }
}

// For a grouped player this tells whether its entry has a source, not whether this very player
// registered.
bool AudioService::Has(const AudioPlayer& player) const {
    return player.GetAudioType() == AudioType::Singular ? singularPairs_.contains(&player)
                                                        : groupedPairs_.contains(player.GetSignatureData());
}

void AudioService::InitAutomated(AudioServiceData& data) {
    Handle<AutomatedFiringAudioPlayer>& player = automatedPairs_[&data];
    // One player serves all plays of an entry while it lives, so quick repeats overlap on a single
    // source.
    if (!player) player = &ParentTransform().AddComponent<AutomatedFiringAudioPlayer>(*this, data);
    player->PlayOnce();
}

void AudioService::DeInitAutomated(const AutomatedFiringAudioPlayer& player) {
    automatedPairs_.erase(player.GetSignatureData());
}

AudioSource& AudioService::InstantiateAudioSource(std::string name) {
    auto& source = Node::Create(std::move(name), &ParentTransform()).AddComponent<AudioSource>();
    source.SetEnabled(isSoundEnabled_);
    return source;
}

void AudioService::DestroyAudioSource(const Handle<AudioSource>& source) {
    // The handle may be empty already, for instance once Dispose has destroyed the parent with its
    // children.
    if (source) source->GetNode().Destroy();
}

void AudioService::DeInitParentTransform() {
    if (parentTransform_ && parentTransform_->Children().empty()) parentTransform_->DestroyNow();
}

Node& AudioService::ParentTransform() {
    if (!parentTransform_) {
        parentTransform_ = &Node::Create("AudioService");
        // Sources must survive a scene change, and as children of this node they stay with it.
        Scenes::KeepAcrossLoads(*parentTransform_);
    }
    return *parentTransform_;
}

void AudioService::ApplySwitch(bool enabled) {
    isSoundEnabled_ = enabled;
    if (!parentTransform_) return;
    for (AudioSource* source : parentTransform_->GetComponentsInChildren<AudioSource>()) source->SetEnabled(enabled);
}

}  // namespace Sanavel
