#include "engine/assets/fields.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/prelude.h"

namespace Sanavel {

/// Puts the canvas on its node in front of the interface camera.
class CanvasCameraHandler : public Component {
public:
    static void Describe(Fields<CanvasCameraHandler>& f) { f.Inject(&CanvasCameraHandler::uiCamera_, "UICamera"); }

private:
    void OnStart() override { GetNode().Require<Canvas>().SetWorldCamera(uiCamera_.Get()); }

    Handle<Camera> uiCamera_;
};

REGISTER_TYPE(CanvasCameraHandler);

}  // namespace Sanavel
