/*
 * Moves its own node over a point of the world, then plays the particles and the sound there. The
 * point passes from the main camera's view to the screen, and from the screen into the interface
 * camera's space.
 */
#include "game/levels/steps/step_complete_particle_handler.h"

#include "engine/assets/fields.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "game/core/audio/audio_service.h"
#include "game/core/camera/camera_service.h"

namespace Sanavel {

REGISTER_TYPE(StepCompleteParticleHandler);

void StepCompleteParticleHandler::Describe(Fields<StepCompleteParticleHandler>& f) {
    f.Inject(&StepCompleteParticleHandler::cameraService_);
    f.Inject(&StepCompleteParticleHandler::audioService_);
    f.Required("soundPlayer", &StepCompleteParticleHandler::soundPlayer_);
}

void StepCompleteParticleHandler::OnCreate() {
    particles_ = &GetNode().Require<ParticleSystem>();
}

void StepCompleteParticleHandler::ShowParticlesAt(Vec3 pos) {
    const Vec3 screenPoint = cameraService_->GetMainCamera()->WorldToScreenPoint(pos);
    Node& node = GetNode();
    node.SetPosition(cameraService_->UICamera()->ScreenToWorldPoint(screenPoint));
    // The converted point still carries a depth taken from the main camera, so z is flattened to
    // the parent's plane while x and y stay.
    node.SetLocalPosition({Vec2(node.LocalPosition()), 0});
    particles_->Play();
    soundPlayer_.Play(*audioService_);
}

}  // namespace Sanavel
