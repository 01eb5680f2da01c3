#pragma once

#include "game/levels/organ_handler.h"

namespace Engine {
class Animator;
}

namespace Sanavel {

/// The foot whose big toe the corrector straightens.
class BunionOrganHandler : public OrganHandler {
public:
    static void Describe(Fields<BunionOrganHandler>& f);

    /// Scrubs the animator's "corrector", from 0 to 1.
    void SetAnimationDuration(float duration);
    Node* GetTargetPosition() const { return targetPosition_.Get(); }

private:
    Handle<Node> targetPosition_;
    Handle<Animator> animatorController_;
    Handle<MeshRenderer> meshRendererFoot_;
};

}  // namespace Sanavel
