/*
 * Passes the ailment's progress on to the foot's animation whenever it changes; on another kind of
 * organ, only the base handling runs.
 */
#include "game/content/diseases/foot/bunion_corrector_disease.h"

#include "game/content/organs/bunion_organ_handler.h"

namespace Sanavel {

REGISTER_TYPE(BunionCorrectorDisease);

void BunionCorrectorDisease::OnProgressUpdated() {
    DiseaseHandler::OnProgressUpdated();
    if (auto* foot = dynamic_cast<BunionOrganHandler*>(organHandler_.Get())) {
        foot->SetAnimationDuration(currentProgress_);
    }
}

}  // namespace Sanavel
