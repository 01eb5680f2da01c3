#pragma once

#include "game/levels/diseases/disease_handler.h"

namespace Sanavel {

/// A bunion. Its progress straightens the toe of the foot that it is on.
class BunionCorrectorDisease : public DiseaseHandler {
protected:
    void OnProgressUpdated() override;
};

}  // namespace Sanavel
