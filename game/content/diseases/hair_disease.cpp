#include "game/content/diseases/hair_disease.h"

namespace Sanavel {

REGISTER_TYPE(HairDisease);

void HairDisease::OnProgressComplete() {
    DiseaseHandler::OnProgressComplete();
    Drop();  // A second push: clippings fly further than other ailments.
}

}  // namespace Sanavel
