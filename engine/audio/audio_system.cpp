/*
 * Installs a system around a real device when one opens, and otherwise leaves the runtime's output
 * as it was.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/openal_device.h"
#include "engine/base/log.h"

namespace Engine {

void AudioSystem::UseLoudspeakers() {
    if (auto device = OpenDefaultAudioDevice()) {
        Runtime::Install(std::make_unique<AudioSystem>(std::move(device)));
    } else {
        Log::Warning("No sound device was found; the game runs without sound.");
    }
}

SilentAudioDevice& AudioSystem::Recorder() {
    return dynamic_cast<SilentAudioDevice&>(Runtime::Use<AudioSystem>().Output());
}

void AudioSystem::Run(Phase phase) {
    // Unscaled time, so that scaling the game's time does not alter how long voices last.
    if (phase == Phase::Input) device_->Advance(Time::UnscaledDelta());
}

}  // namespace Engine
