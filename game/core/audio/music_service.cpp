/*
 * Keeps the tracks that can be found by name and, apart from them, those that are active.
 * Components add and remove themselves as they are enabled and disabled, and `MusicComponent`
 * itself enters and leaves the active list when it plays or stops. The service's bulk calls walk
 * that list, and the stored switch decides whether its tracks are heard.
 */
#include "game/core/audio/music_service.h"

#include "engine/assets/fields.h"
#include "engine/async/waits.h"
#include "engine/audio/audio_mixer.h"
#include "engine/base/log.h"
#include "game/core/audio/music_component.h"
#include "game/core/audio/named_list.h"
#include "game/core/save/save_service.h"

namespace Sanavel {
namespace {

// Comes out as "Yeln.MusicService.IsMusicEnabled". With another key the stored choice would no
// longer be found, and music would count as on.
const std::string kMusicEnabledKey = fmt::format("{}.IsMusicEnabled", MusicService::SaveKeyPrefix);
constexpr Seconds kCleanUpInterval = 1s;

void ReportMissing(std::string_view name) {
    Log::Info("Can't find music: {}", name);
}

}  // namespace

void MusicService::Settings::Describe(Fields<Settings>& f) {
    f.Optional("musicMixerGroup", &Settings::musicMixerGroup);
}

bool MusicService::IsMusicEnabled() const {
    return saveService_.Get(kMusicEnabledKey, true);
}

void MusicService::SetMusicEnabled(bool enabled) {
    // Must come before `UnPauseAll`, because each track reads the stored switch again and refuses
    // to resume while it is off.
    saveService_.Set(kMusicEnabledKey, enabled);
    OnMusicStatusChanged.Fire(enabled);
    if (enabled) {
        UnPauseAll();
    } else {
        PauseAll();
    }
}

void MusicService::Add(MusicComponent& music) {
    if (Holds(musicList_, music)) return;
    if (!Has(music.MusicName())) {
        musicList_.push_back(&music);
        return;
    }
    Log::Info("Multiple music items added: {}", music.MusicName());
    // A persistent track outlives its scene, so loading that scene again brings a second copy,
    // which goes here. Any other duplicate lives on unlisted, and the name still leads to the
    // first.
    if (music.Persist()) {
        Log::Info("Destroying duplicate: {}", music.MusicName());
        music.GetNode().DestroyNow();
    }
}

void MusicService::Remove(MusicComponent& music) {
    if (!Holds(musicList_, music)) return;
    music.Stop();
    Drop(musicList_, music);
}

MusicComponent* MusicService::Get(std::string_view name) const {
    MusicComponent* music = FindNamed(musicList_, &MusicComponent::MusicName, name);
    if (!music) ReportMissing(name);
    return music;
}

bool MusicService::Has(std::string_view name) const {
    return FindNamed(musicList_, &MusicComponent::MusicName, name);
}

void MusicService::Play(std::string_view name) const {
    if (MusicComponent* music = Get(name)) {
        music->Play();
    } else {
        ReportMissing(name);
    }
}

void MusicService::StopAll() const {
    // `Stop` erases the track from the active list, so the loop has to run over the copy that
    // `ForEachLiving` takes.
    ForEachLiving(activeMusicList_, [](MusicComponent& music) { music.Stop(); });
}

void MusicService::PauseAll() const {
    ForEachLiving(activeMusicList_, [](MusicComponent& music) { music.Pause(); });
}

void MusicService::UnPauseAll() const {
    ForEachLiving(activeMusicList_, [](MusicComponent& music) { music.UnPause(); });
}

void MusicService::TransitionToSnapshot(const AudioMixerSnapshot& audioMixerSnapshot, Seconds duration) const {
    audioMixerSnapshot.TransitionTo(duration);
}

Task<> MusicService::CleanUp() {
    while (!activeMusicList_.empty()) {
        ForEachLiving(activeMusicList_, [](MusicComponent& music) {
            // `Stop` takes the ended track off the list, which lets the outer loop finish. A
            // looping track is passed over, and keeps that loop running until it is stopped
            // elsewhere.
            if (!music.Loop() && !music.IsPlaying()) music.Stop();
        });
        co_await Delay(kCleanUpInterval);
    }
}

}  // namespace Sanavel
