#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "game/core/audio/audio_players.h"

namespace Engine {
class ParticleSystem;
}

namespace Sanavel {

class AudioService;
class CameraService;

/// Celebrates the end of a step with the interface particles of its own node.
class StepCompleteParticleHandler : public Component {
public:
    static void Describe(Fields<StepCompleteParticleHandler>& f);

    /// Over that point of the world.
    void ShowParticlesAt(Vec3 pos);

protected:
    void OnCreate() override;

private:
    CameraService* cameraService_ = nullptr;
    AudioService* audioService_ = nullptr;
    Handle<ParticleSystem> particles_;
    AutomatedAudioPlayer soundPlayer_;
};

}  // namespace Sanavel
