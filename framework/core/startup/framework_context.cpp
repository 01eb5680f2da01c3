/*
 * Decides which container the framework's services live in. Normally FrameworkContext keeps its
 * node across scene loads and fills a container of its own from the installers on that node. In a
 * scene started without the framework, YelnFrameworkInjector adds the installers beside it to the
 * scene's context and runs that. Both look at YelnFramework::frameworkHandler to see whether the
 * framework is already running.
 */
#include "framework/core/startup/framework_context.h"

#include <algorithm>

#include "engine/assets/fields.h"
#include "engine/base/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "framework/core/yeln_framework.h"

namespace YelnGames::Framework {

REGISTER_TYPE(FrameworkContext);
REGISTER_TYPE(YelnFrameworkInjector);

void FrameworkContext::OnCreate() {
    if (YelnFramework::frameworkHandler) return;
    Scenes::KeepAcrossLoads(GetNode());
    Rebuild();
}

// The returned reference, and services taken from the container, are good only until the next
// Rebuild or the node's destruction.
Container& FrameworkContext::Rebuild() {
    if (container_) container_->Dispose();
    container_ = std::make_shared<Container>(Runtime::Current().RootContainer().shared_from_this());
    container_->BindInstance(*this);
    for (Installer* installer : GetNode().GetComponents<Installer>()) installer->RegisterServices(*container_);
    try {
        container_->Start();
    } catch (...) {
        // Damaged settings, say. What asks for a service of a half-made container would only fail again, and the
        // first scene makes another framework when it is loaded again.
        std::exchange(container_, nullptr)->Dispose();
        // container_ is null by now, so OnDestroy does not dispose the container a second time.
        GetNode().Destroy();
        throw;
    }
    return *container_;
}

void FrameworkContext::OnDestroy() {
    if (container_) container_->Dispose();
}

// Checks a remembered context or searches for one, never both in a call: when the remembered
// context's scene has another name, this call returns none and the next one searches.
SceneContext* YelnFrameworkInjector::Context() {
    const Scene& scene = GetNode().GetScene();
    if (context_) {
        if (context_->GetNode().GetScene().Name() != scene.Name()) context_ = nullptr;
    } else if (const auto contexts = scene.GetComponents<SceneContext>(Inactive::Include); !contexts.empty()) {
        context_ = contexts.front();
        context_->SetRunsAutomatically(false);
    }
    return context_.Get();
}

void YelnFrameworkInjector::ValidateScene() const {
    const Scene& scene = GetNode().GetScene();
    const auto contexts = scene.GetComponents<SceneContext>(Inactive::Include);
    if (contexts.size() < 2) return;
    Log::Warning("There are more than one scene context in active scene ({}). Disabling Injector's context.",
                 scene.Name());
    for (SceneContext* context : contexts) context->SetRunsAutomatically(false);
}

void YelnFrameworkInjector::OnLoaded() {
    ValidateScene();
    Context();
}

void YelnFrameworkInjector::OnCreate() {
    SceneContext* context = Context();
    if (YelnFramework::frameworkHandler) {
        // A context on the injector's own node is left alone here, since the framework is already
        // running.
        if (context && &context->GetNode() != &GetNode()) context->Run();
        return;
    }
    Log::Warning("Scene does not have a YelnFramework.");
    Log::Warning("Adding additional installers");
    if (!context) context = &GetNode().AddComponent<SceneContext>();

    // Own installers come first, and the context's follow unless already present: own A, B with
    // context B, C gives A, B, C.
    const auto own = GetNode().GetComponents<Installer>();
    std::vector<Handle<Installer>> installers(own.begin(), own.end());
    for (const Handle<Installer>& installer : context->Installers()) {
        if (std::ranges::count(own, installer.Get()) == 0) installers.push_back(installer);
    }
    context->SetInstallers(std::move(installers));
    context->Run();
}

}  // namespace YelnGames::Framework
