#pragma once

#include <vector>

#include "engine/di/scene_context.h"
#include "game/prelude.h"

namespace Sanavel {

/// The containers of the loaded scenes, innermost last, for those who instantiate objects at run time.
class ContextService {
public:
    void AddContainer(Container& container);
    void RemoveContainer(Container& container);
    /// The innermost container, or none.
    Container* GetContainer() const;

private:
    /// Weak, since a scene that fails to load never gets to take its container off.
    std::vector<std::weak_ptr<Container>> containers_;
};

/// An installer whose container is on the `ContextService` stack for as long as its scene is loaded.
class ContextInstaller : public Installer {
protected:
    /// Throws when the scene was loaded without the main scene.
    void PushContainer(Container& container);
    void OnDestroy() override;

private:
    Container* container_ = nullptr;
};

}  // namespace Sanavel
