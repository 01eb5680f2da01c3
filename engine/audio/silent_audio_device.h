#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_device.h"

namespace Engine {

/// Plays nothing, but its voices last as long as real ones would and it remembers what was started.
class SilentAudioDevice final : public AudioDevice {
public:
    struct Voice {
        std::string name;
        VoiceSettings settings;
        float length = 0.0f;
        float position = 0.0f;
    };

    VoiceId Start(const std::string& name, std::shared_ptr<const Wave> wave, const VoiceSettings& settings) override;
    void Change(VoiceId voice, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    std::optional<float> Position(VoiceId voice) const override;
    void Advance(float seconds) override;

    /// The voices that have not ended, oldest first.
    std::vector<Voice> Voices() const;
    /// How many times each clip was started, by name.
    const std::map<std::string, int, std::less<>>& Played() const { return played_; }
    int TimesPlayed(std::string_view name) const;

private:
    std::map<VoiceId, Voice> voices_;
    std::map<std::string, int, std::less<>> played_;
    std::uint64_t lastId_ = 0;
};

}  // namespace Engine
