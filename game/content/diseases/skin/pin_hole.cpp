/*
 * Holds a pin at the tweezers with its forward axis towards the hole, and closes the hole when
 * ScaleDown is called.
 */
#include "game/content/diseases/skin/pin_hole.h"

#include "engine/render/mesh_renderer.h"

namespace Sanavel {

REGISTER_TYPE(PinHole);

void PinHole::Describe(Fields<PinHole>& f) {
    f.Base<DiseaseHandler>();
    f.Required("m_pinObject", &PinHole::pinObject_);
    DescribeSkin(f, "m_skinnedMeshRenderer");
    f.Action("ScaleDown", &PinHole::ScaleDown);
}

void PinHole::SetTweezersPos(Vec3 tweezersPos) {
    // The position comes first, because LookAt aims from where the pin stands.
    pinObject_->SetPosition(tweezersPos);
    pinObject_->LookAt(GetNode().Position());
}

void PinHole::ScaleDown() {
    CloseAndShrinkAway();
    Complete();
}

}  // namespace Sanavel
