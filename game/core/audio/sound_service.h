/*
 * Offers sounds to callers that know only a name, such as buttons. A name leads through the list
 * of registered components to one of them, which then does the playing. The service owns neither
 * the components nor its settings and save service, and the switch it stores is consulted by the
 * components when they play.
 */
#pragma once

#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/time.h"
#include "game/prelude.h"

namespace Engine {
class AudioMixerGroup;
class AudioMixerSnapshot;
template <class T>
class Fields;
}  // namespace Engine

namespace Sanavel {

class SaveService;
class SoundComponent;

/// The names of the interface sounds.
struct SoundType {
    // Each must match the name in a sound's asset, upper and lower case included; only white space
    // at the ends is ignored. A mismatch is silent, since an unknown name plays nothing.
    struct Common {
        static constexpr auto ButtonDown = "ButtonDown";
        static constexpr auto ButtonUp = "ButtonUp";
        static constexpr auto ButtonTap = "ButtonTap";
        static constexpr auto ButtonInactive = "ButtonInactive";
        static constexpr auto ButtonEnabled = "ButtonEnabled";
        static constexpr auto ButtonDisabled = "ButtonDisabled";
        static constexpr auto ButtonTick = "ButtonTick";
        static constexpr auto PopupAppear = "PopupAppear";
        static constexpr auto PopupDisappear = "PopupDisappear";
        static constexpr auto Confetti = "Confetti";
        static constexpr auto Swoosh = "Swoosh";
        static constexpr auto YelnSpawn = "YelnSpawn";
        static constexpr auto YelnReach = "YelnReach";
        static constexpr auto Unlock = "Unlock";
    };
};

/// The game scene's enabled `SoundComponent`s, by name.
class SoundService {
public:
    struct Settings {
        static void Describe(Fields<Settings>& f);

        AudioMixerGroup* soundMixerGroup = nullptr;
    };

    static constexpr std::string_view SaveKeyPrefix = "Yeln.SoundService";
    // Spelled out in full, so changing `SaveKeyPrefix` doesn't change it.
    static constexpr std::string_view kSoundEnabledKey = "Yeln.SoundService.IsSoundEnabled";

    // Both arguments are kept by reference and must outlive the service.
    SoundService(const Settings& settings, SaveService& saveService) : settings_(settings), saveService_(saveService) {}

    bool IsSoundEnabled() const;
    /// Switching off stops every loop; switching on starts nothing.
    void SetSoundEnabled(bool enabled);
    AudioMixerGroup* SoundMixerGroup() const { return settings_.soundMixerGroup; }

    // Adding the same component twice has no effect.
    void Add(SoundComponent& sound);
    void Remove(const SoundComponent& sound);
    /// The first one registered under the name, or none.
    SoundComponent* Get(std::string_view name) const;
    bool Has(std::string_view name) const { return Get(name); }

    /// An unknown name plays nothing.
    void Play(std::string_view name) const;
    void StopAll() const;
    void PauseAll() const;
    // Each sound checks the switch itself, so while sound is off this resumes none.
    void UnPauseAll() const;
    void TransitionToSnapshot(const AudioMixerSnapshot& audioMixerSnapshot, Seconds duration = 0.5s) const;

    Event<bool> OnSoundStatusChanged;

private:
    const Settings& settings_;
    SaveService& saveService_;
    // The order of registration decides which of several equal names `Get` finds.
    std::vector<Handle<SoundComponent>> soundList_;
};

}  // namespace Sanavel
