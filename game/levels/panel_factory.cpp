/*
 * Picks the node that a new panel hangs under, and resolves the default canvas only when the
 * caller passes none.
 */
#include "game/levels/panel_factory.h"

#include "engine/di/container.h"
#include "engine/ui/canvas.h"

namespace Sanavel {

Canvas& PanelFactory::DefaultCanvas() const {
    return container_.Resolve<Canvas>();
}

Placement PanelFactory::PlacementOn(Canvas* canvas) const {
    return {.parent = &(canvas ? *canvas : DefaultCanvas()).GetNode(), .container = &container_};
}

}  // namespace Sanavel
