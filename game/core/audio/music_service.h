#pragma once

#include <string_view>
#include <vector>

#include "engine/async/task.h"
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

class MusicComponent;
class SaveService;

/// The names of the tracks.
struct MusicType {
    struct Common {
        static constexpr auto Menu = "Menu";
        static constexpr auto GamePlay = "GamePlay";
    };
};

/// The game scene's music tracks, by name, and the stored music switch.
class MusicService : public Object {
public:
    struct Settings {
        static void Describe(Fields<Settings>& f);

        AudioMixerGroup* musicMixerGroup = nullptr;
    };
    using Tracks = std::vector<Handle<MusicComponent>>;

    static constexpr std::string_view SaveKeyPrefix = "Yeln.MusicService";

    MusicService(const Settings& settings, SaveService& saveService) : settings_(settings), saveService_(saveService) {}

    bool IsMusicEnabled() const;
    /// Pauses or resumes the active tracks, with a fade.
    void SetMusicEnabled(bool enabled);
    AudioMixerGroup* MusicMixerGroup() const { return settings_.musicMixerGroup; }

    /// One track for each name.
    Tracks& MusicList() { return musicList_; }
    /// Those that were asked to play and have not been stopped since, whatever the switch says.
    Tracks& ActiveMusicList() { return activeMusicList_; }

    void Add(MusicComponent& music);
    void Remove(MusicComponent& music);
    MusicComponent* Get(std::string_view name) const;
    bool Has(std::string_view name) const;

    /// Cross-fades from every other active track.
    void Play(std::string_view name) const;
    void StopAll() const;
    void PauseAll() const;
    void UnPauseAll() const;
    void TransitionToSnapshot(const AudioMixerSnapshot& audioMixerSnapshot, Seconds duration = 0.5s) const;
    /// Stops the tracks that have played to their end, once a second, until none is active.
    Task<> CleanUp();

    Event<bool> OnMusicStatusChanged;

private:
    const Settings& settings_;
    SaveService& saveService_;
    Tracks musicList_;
    Tracks activeMusicList_;
};

}  // namespace Sanavel
