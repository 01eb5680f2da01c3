#pragma once

#include "game/levels/diseases/disease_handler.h"

namespace Sanavel {

/// A tuft of hair, on the skin or in the ear. Tools hit it with `Interact(1)`, so it falls at the second hit.
class HairDisease : public DiseaseHandler {
protected:
    void OnProgressComplete() override;
};

}  // namespace Sanavel
