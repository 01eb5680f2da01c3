/*
 * Gives a scene its container: picks a parent among the contexts already run, then binds the
 * scene's queued components and lets both kinds of installer add theirs. All of that comes before
 * the build and the scene's injection, because both resolve against the finished bindings. The run
 * flag also marks a context as one that later scenes may choose as parent.
 */
#include "engine/di/scene_context.h"

#include <ranges>

#include "engine/assets/fields.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"

namespace Engine {

REGISTER_TYPE(SceneContext);

void SceneContext::Describe(Fields<SceneContext>& f) {
    f.Optional("contract", &SceneContext::contract_);
    f.Optional("parents", &SceneContext::parents_);
    f.Optional("assetInstallers", &SceneContext::assetInstallers_);
    f.Optional("installers", &SceneContext::installers_);
    f.Optional("runsAutomatically", &SceneContext::runsAutomatically_);
}

std::vector<Handle<Installer>> SceneContext::Installers() const {
    // A list that is set but empty means no installers at all; it does not fall back to the node's
    // own.
    if (installers_) return *installers_;
    const auto own = GetNode().GetComponents<Installer>();
    return {own.begin(), own.end()};
}

void SceneContext::Run() {
    if (hasRun_) return;
    Scene& scene = GetNode().GetScene();
    if (!scene.container_) scene.container_ = std::make_shared<Container>(FindParent().shared_from_this());
    // Set after the parent search, so a failed search can be run again and a context never finds
    // itself.
    hasRun_ = true;

    Container& container = *scene.container_;
    for (const auto& [component, id] : std::exchange(scene.bound_, {})) {
        if (component) container.BindObject(*component, id);
    }
    for (AssetInstaller* installer : assetInstallers_) installer->RegisterServices(container);
    for (const Handle<Installer>& installer : Installers()) {
        container.Inject(*installer);
        installer->RegisterServices(container);
    }
    container.Build();
    scene.Inject(container);
    if (scene.IsLoaded()) container.Start();
}

Container& SceneContext::FindParent() const {
    if (parents_.empty()) return Runtime::Current().RootContainer();
    const auto contexts = Scenes::FindAll<SceneContext>();
    for (const std::string& contract : parents_) {
        // Contract order beats scene order; among contexts with the same contract, the last one
        // found wins.
        for (const SceneContext* context : contexts | std::views::reverse) {
            if (context->hasRun_ && context->contract_ == contract) return context->GetNode().GetScene().GetContainer();
        }
    }
    throw ContentError(GetNode().GetScene().Path(), "parents", "no loaded scene offers \"" + parents_.front() + "\"");
}

}  // namespace Engine
