/*
 * Turns a path into nodes that can stand on a stage: a scene yields its roots, a template or model
 * a single root. Scripts are stripped while the nodes are still apart from the holder, and only
 * then are the roots attached to it.
 */
#include "tools/studio/stage.h"

#include "engine/base/json.h"
#include "engine/di/scene_context.h"
#include "engine/scene/node_builder.h"
#include "engine/scene/world.h"
#include "tools/aids/scene_aids.h"

namespace Studio {
namespace {

/// Its nodes are built and read, and no hook has run.
std::vector<Node*> BuildDormant(const std::string& path) {
    if (path.starts_with("scenes/")) return Scenes::Inspect(path);
    NodeBuilder builder(TemplateShowing(path).Path());
    Node& root = builder.BuildTemplate(nullptr, World::Current().dormant);
    builder.RunLoadedHooks();
    return {&root};
}

/// Only the engine's own components, and the bender, can run without the game's services.
void RemoveScripts(const Node& root) {
    for (Component* component : root.GetComponentsInChildren<Component>(Inactive::Include)) {
        // GCC and Clang give mangled names here: Engine::Foo reads "N6Engine3FooE", so the prefix
        // picks out that namespace. SceneContext is turned away below although it may carry the
        // prefix.
        const bool isEngines = std::string_view(typeid(*component).name()).starts_with("N6Engine");
        const bool canRun = isEngines ? !dynamic_cast<SceneContext*>(component) : !!dynamic_cast<Bender*>(component);
        if (!canRun) component->DestroyNow();
    }
}

}  // namespace

std::string ContentPath(std::string_view name) {
    if (name.starts_with("assets/")) name.remove_prefix(name.find('/') + 1);
    // Cuts whatever follows the last dot of the final part, so "scenes/a.b" gives "scenes/a".
    return std::filesystem::path(name).replace_extension();
}

Template TemplateShowing(const std::string& path) {
    if (!path.starts_with("models/")) return Template(path);
    return Template::FromJson(DumpJson({{"components", {{"MeshRenderer", {{"model", path}}}}}}));
}

void PutOnStage(const std::string& path, Node& holder) {
    for (Node* root : BuildDormant(path)) {
        RemoveScripts(*root);
        root->SetParent(&holder, KeepPose::Local);
    }
}

}  // namespace Studio
