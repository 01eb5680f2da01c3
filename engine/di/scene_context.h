#pragma once

#include "engine/assets/assets.h"
#include "engine/di/container.h"
#include "engine/scene/component.h"

namespace Engine {

/// A component that adds bindings to its scene's container. It is injected just before it is asked to, so it can only
/// be given what a parent or an earlier installer binds.
class Installer : public Component {
public:
    virtual void RegisterServices(Container& container) = 0;
};

/// The same as a data asset.
class AssetInstaller : public DataAsset {
public:
    virtual void RegisterServices(Container& container) = 0;
};

/// Gives its scene a container. Running it binds the components that have a "bind" key, runs the asset installers and
/// the installers, creates the eager services and injects the scene. The initialise steps follow the creation hooks.
class SceneContext : public Component {
public:
    static void Describe(Fields<SceneContext>& f);

    /// To stop an automatic run, switch it off in `OnLoaded`.
    bool RunsAutomatically() const { return runsAutomatically_; }
    void SetRunsAutomatically(bool runs) { runsAutomatically_ = runs; }
    /// Unless authored or set, those on its own node.
    std::vector<Handle<Installer>> Installers() const;
    void SetInstallers(std::vector<Handle<Installer>> installers) { installers_ = std::move(installers); }

    /// Does nothing the second time.
    void Run();

private:
    Container& FindParent() const;

    std::string contract_;  ///< The name by which later scenes choose it as their parent.
    /// The first of these contracts that a loaded scene offers is the parent. None: the root container.
    std::vector<std::string> parents_;
    std::vector<AssetInstaller*> assetInstallers_;
    std::optional<std::vector<Handle<Installer>>> installers_;
    bool runsAutomatically_ = true;
    bool hasRun_ = false;
};

}  // namespace Engine
