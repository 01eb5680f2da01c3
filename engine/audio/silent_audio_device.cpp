/*
 * Simulates playback by bookkeeping: Advance moves each voice's position and erases those that
 * reach their length. From then on Position gives nothing, which tells an audio source that the
 * sound has ended. The counts of starts outlast the voices.
 */
#include "engine/audio/silent_audio_device.h"

#include <cmath>

namespace Engine {

VoiceId SilentAudioDevice::Start(const std::string& name, std::shared_ptr<const Wave> wave,
                                 const VoiceSettings& settings) {
    const VoiceId id{++lastId_};
    voices_[id] = {name, settings, wave->Length()};
    ++played_[name];
    return id;
}

void SilentAudioDevice::Change(VoiceId voice, const VoiceSettings& settings) {
    if (const auto found = voices_.find(voice); found != voices_.end()) found->second.settings = settings;
}

void SilentAudioDevice::Stop(VoiceId voice) {
    voices_.erase(voice);
}

std::optional<float> SilentAudioDevice::Position(VoiceId voice) const {
    const auto found = voices_.find(voice);
    if (found == voices_.end()) return std::nullopt;
    return found->second.position;
}

void SilentAudioDevice::Advance(float seconds) {
    for (auto& [id, voice] : voices_) {
        if (voice.settings.paused) continue;
        voice.position += seconds * voice.settings.pitch;
        // At length 2, position 2.5 wraps to 0.5. An empty wave is left out because fmod by zero
        // gives NaN, which never compares as past the end; it is erased below instead.
        if (voice.settings.loop && voice.length > 0.0f) voice.position = std::fmod(voice.position, voice.length);
    }
    std::erase_if(voices_, [](const auto& entry) { return entry.second.position >= entry.second.length; });
}

std::vector<SilentAudioDevice::Voice> SilentAudioDevice::Voices() const {
    std::vector<Voice> voices;
    // Ids ascend, so the map's order is the order of starting.
    for (const auto& [id, voice] : voices_) voices.push_back(voice);
    return voices;
}

int SilentAudioDevice::TimesPlayed(std::string_view name) const {
    const auto found = played_.find(name);
    return found == played_.end() ? 0 : found->second;
}

}  // namespace Engine
