/*
 * Forwards one number to the foot's animator, which SetAnimationDuration uses as a playback
 * position rather than a length of time: a caller that passes 0.5 asks for the pose halfway
 * through.
 */
#include "game/content/organs/bunion_organ_handler.h"

#include "engine/animation/animator.h"
#include "engine/render/mesh_renderer.h"

namespace Sanavel {

REGISTER_TYPE(BunionOrganHandler);

void BunionOrganHandler::Describe(Fields<BunionOrganHandler>& f) {
    f.Base<OrganHandler>();
    f.Optional("m_targetPosition", &BunionOrganHandler::targetPosition_);
    f.Required("m_animatorController", &BunionOrganHandler::animatorController_);
    f.Optional("m_meshRendererFoot", &BunionOrganHandler::meshRendererFoot_);
}

void BunionOrganHandler::SetAnimationDuration(float duration) {
    animatorController_->SetFloat("corrector", duration);
}

}  // namespace Sanavel
