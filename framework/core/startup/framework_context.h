#pragma once

#include "engine/di/scene_context.h"
#include "framework/prelude.h"

namespace YelnGames::Framework {

/// Holds the framework's container, which must outlast the scene that it comes with. It runs the installers of its own
/// node, so it is that node's first component. When the framework is running already, it does nothing.
class FrameworkContext : public Component {
public:
    /// Disposes the container and installs a new one, so that a restart begins with fresh services.
    Container& Rebuild();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Container> container_;
};

/// Lets a scene that is started without the framework build it in its own context. Put it beside the framework's
/// installers.
class YelnFrameworkInjector : public Component {
public:
    /// The context of its own scene, which no longer runs by itself; or none.
    SceneContext* Context();

protected:
    /// Contexts run before any creation hook, so they are held back from here.
    void OnLoaded() override;
    void OnCreate() override;

private:
    void ValidateScene() const;

    Handle<SceneContext> context_;
};

}  // namespace YelnGames::Framework
