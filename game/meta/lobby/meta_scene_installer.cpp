/*
 * Sets up the lobby scene's container: first the signals, then the services that fire or hear
 * them.
 */
#include "engine/assets/fields.h"
#include "game/core/composition/context_service.h"
#include "game/core/save/save_service.h"
#include "game/levels/order/level_service.h"
#include "game/meta/lobby/meta_handler.h"
#include "game/meta/lobby/meta_scene_input_service.h"
#include "game/meta/lobby/player_name.h"
#include "game/meta/titles/title_service.h"

namespace Sanavel {

struct MetaSignalInstaller {
    static void Install(Container& container) {
        container.Signals().Declare<MetaLoadedSignal, PlayerNameChangedSignal, TitleUnlockedSignal>();
    }
};

/// The services of the lobby scene.
class MetaSceneInstaller : public ContextInstaller {
public:
    void RegisterServices(Container& container) override {
        // PushContainer is called only if a ContextService is registered, so the installer also
        // runs in a container without one.
        if (container.Has<ContextService>()) PushContainer(container);
        MetaSignalInstaller::Install(container);
        // This service is a component and needs a node to live on, so it is created here and bound
        // as a finished instance, unlike the two below.
        container.BindInstance(Node::Create("MetaSceneInputService", &GetNode()).AddComponent<MetaSceneInputService>());
        container.Bind<PlayerNameService>();
        container.Bind<TitleService>();
    }
};

REGISTER_TYPE(MetaSceneInstaller);

}  // namespace Sanavel
