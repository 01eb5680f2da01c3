/*
 * Loads, finds and unloads scenes, and holds the steps that turn a scene's file into running
 * nodes. Load waits for a frame and then goes through LoadNow, which makes the scene, registers it
 * with the world and has Fill build, inject and activate it. UnloadNow is the counterpart, and
 * also cleans up after a failed load. The list of scenes, the active scene and the stop source for
 * waiting loads are kept in the World. Document paths carry no extension, while Scene::Path does,
 * so the helpers convert between the two.
 */
#include "engine/scene/scene.h"

#include "engine/assets/assets.h"
#include "engine/async/waits.h"
#include "engine/di/scene_context.h"
#include "engine/scene/expanded_document.h"
#include "engine/scene/node_builder.h"
#include "engine/scene/runtime.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

constexpr std::string_view kExtension = ".json";

std::string WithoutExtension(std::string_view path) {
    if (path.ends_with(kExtension)) path.remove_suffix(kExtension.size());
    return std::string(path);
}

// Without a slash, rfind gives npos and adding 1 wraps to 0, so the whole text is kept.
// "scenes/Lobby.json" gives "Lobby".
std::string NameOf(std::string_view path) {
    return WithoutExtension(path.substr(path.rfind('/') + 1));
}

// An existing path wins over a name. "Lobby" is no document itself, so the list is searched and
// gives "scenes/Lobby"; of several scenes with one name, the first listed is taken.
std::string DocumentOf(std::string_view nameOrPath) {
    std::string path = WithoutExtension(nameOrPath);
    if (Assets::HasDocument(path)) return path;
    for (const std::string& listed : Assets::List("scenes")) {
        if (NameOf(listed) == nameOrPath) return listed;
    }
    throw ContentError(std::string(nameOrPath), "", "there is no such scene");
}

}  // namespace

Scene::Scene(std::string path) : path_(std::move(path)), name_(NameOf(path_)) {}

Container& Scene::GetContainer() const {
    return container_ ? *container_ : Runtime::Current().RootContainer();
}

std::vector<Component*> Scene::Collect(Inactive inactive) const {
    std::vector<Component*> all;
    for (const Node* root : roots_) {
        // Tests the root's own flag instead of its effective state, because Fill collects contexts
        // while the scene is not loaded and nothing in it is active yet.
        if (root->IsActiveSelf() || inactive == Inactive::Include) root->CollectDeep(all, inactive);
    }
    return all;
}

void Scene::Inject(Container& container) {
    // Works on a copy, since injected code may add or remove roots. Roots added meanwhile are not
    // visited.
    for (Node* root : std::vector(roots_)) root->Inject(container);
}

void Scene::DestroyRoots() {
    // All are disabled before any is destroyed, so a disable hook can still reach its neighbours.
    const bool wasLoaded = std::exchange(isLoaded_, false);
    // Nothing is active in a scene that is not loaded, so this refresh turns every root off.
    for (Node* root : std::vector(roots_)) root->RefreshActivity();
    while (!roots_.empty()) roots_.front()->DestroySubtree();
    // The persistent scene comes through here too and is emptied more than once at shutdown. It
    // must count as loaded in between, or nodes kept there could not be active.
    isLoaded_ = wasLoaded;
}

std::vector<std::string> Scenes::BuildList() {
    const auto document = Assets::Document("build");
    const Source::Origin origin{"build.json"};
    std::vector<std::string> paths{Source(*document, origin).Get("firstScene").String()};
    for (const std::string& path : Assets::List("scenes")) {
        if (path != paths.front()) paths.push_back(path);
    }
    // Added last, because the comparison above works on paths without it. With "scenes/Lobby"
    // first and "scenes/Game" also listed, the result is "scenes/Lobby.json", "scenes/Game.json".
    for (std::string& path : paths) path += kExtension;
    return paths;
}

Task<Handle<Scene>> Scenes::Load(std::string nameOrPath, LoadMode mode, ProgressCallback onProgress) {
    // Taken before the first wait, so that a Single load finishing in the meantime cancels this
    // one.
    const std::stop_token replaced = World::Current().pendingLoads.get_token();
    // Held, so that the frame that makes the scene finds it read.
    std::shared_ptr<const Json> document;
    if (onProgress) {
        onProgress(0);
        co_await NextFrame(replaced);
        document = LoadExpanded(DocumentOf(nameOrPath));
        onProgress(kReadShare);
    }
    co_await NextFrame(replaced);
    co_return &LoadNow(nameOrPath, mode);
}

Scene& Scenes::LoadNow(std::string_view nameOrPath, LoadMode mode) {
    World& world = World::Current();
    // Resolved before anything is unloaded: an unknown name throws while the old scenes are still
    // in place.
    const std::string path = DocumentOf(nameOrPath) + std::string(kExtension);
    if (mode == LoadMode::Single) {
        while (!world.scenes.empty()) UnloadNow(*world.scenes.back());
        // Cancels loads that are still waiting. A load that got here through Load is past its last
        // wait and is not affected.
        Renew(world.pendingLoads);
    }

    Scene& scene = *world.scenes.emplace_back(std::make_unique<Scene>(path));
    // The roots that its installers, services and creation hooks make belong to it.
    const Handle<Scene> before = std::exchange(world.active, &scene);
    // Gives the active role back only if the new scene still holds it or is gone, so a hook's own
    // choice of another scene stands. With no earlier active scene, the new one keeps the role.
    const auto restoreActive = [&] {
        if (before && (world.active == &scene || !scene.IsAlive())) world.active = before;
    };
    try {
        Fill(scene);
    } catch (...) {
        UnloadNow(scene);
        restoreActive();
        throw;
    }
    restoreActive();
    return scene;
}

// The order matters. Bound components are handed over before a context runs, and contexts run
// before injection because they supply the scene's container. Only then does the scene count as
// loaded, so the hooks that RefreshActivity sets off find their services injected. The container
// starts last.
void Scenes::Fill(Scene& scene) {
    NodeBuilder builder(WithoutExtension(scene.Path()));
    builder.BuildScene(scene);
    scene.bound_ = builder.Bound();
    builder.RunLoadedHooks();

    for (SceneContext* context : scene.GetComponents<SceneContext>()) {
        if (context->RunsAutomatically()) context->Run();
    }
    scene.Inject(scene.GetContainer());

    scene.isLoaded_ = true;
    for (Node* root : std::vector(scene.roots_)) root->RefreshActivity();
    if (scene.container_) scene.container_->Start();
}

Task<> Scenes::Unload(Handle<Scene> scene) {
    co_await NextFrame();
    // Checked after the wait, as the scene may have been unloaded during that frame.
    if (scene) UnloadNow(*scene);
}

void Scenes::UnloadNow(Scene& scene) {
    World& world = World::Current();
    const auto found = std::ranges::find(world.scenes, &scene, &std::unique_ptr<Scene>::get);
    // Also ends repeated calls: the scene leaves the list before its nodes are destroyed, so a
    // destruction hook that unloads it again stops here.
    if (found == world.scenes.end()) return;
    std::unique_ptr<Scene> owned = std::move(*found);
    world.scenes.erase(found);
    if (world.active == &scene) world.active = world.scenes.empty() ? nullptr : world.scenes.back().get();

    scene.DestroyRoots();
    if (scene.container_) scene.container_->Dispose();
    scene.EndLifetime();
    // The object stays in memory until the frame ends, so references held by code further up the
    // call stack do not dangle.
    world.Bury(std::move(owned));
}

std::vector<Scene*> Scenes::Loaded() {
    std::vector<Scene*> scenes;
    for (const auto& scene : World::Current().scenes) scenes.push_back(scene.get());
    return scenes;
}

Scene* Scenes::Find(std::string_view nameOrPath) {
    for (Scene* scene : Loaded()) {
        if (scene->Name() == nameOrPath || WithoutExtension(scene->Path()) == WithoutExtension(nameOrPath))
            return scene;
    }
    return nullptr;
}

Scene& Scenes::Active() {
    World& world = World::Current();
    return world.active ? *world.active : world.persistent;
}

void Scenes::SetActive(Scene& scene) {
    World::Current().active = &scene;
}

void Scenes::KeepAcrossLoads(Node& node) {
    if (!node.IsAlive()) return;
    // Makes the node a root of its present scene first. The next two calls then move it to the
    // persistent scene's roots.
    node.SetParent(nullptr);
    node.Unlink();
    node.Link(nullptr, World::Current().persistent);
    node.RefreshActivity();
}

std::vector<Node*> Scenes::Inspect(std::string_view nameOrPath) {
    NodeBuilder builder(DocumentOf(nameOrPath));
    // Each call builds a new set of nodes, which stays in the dormant scene until destroyed, at
    // the latest with the runtime.
    auto roots = builder.BuildScene(World::Current().dormant);
    builder.RunLoadedHooks();
    return roots;
}

std::vector<Component*> Scenes::Collect(Inactive inactive) {
    // Kept nodes come first, then scenes in load order, which decides what FindFirst returns.
    std::vector<Component*> all = World::Current().persistent.Collect(inactive);
    for (const Scene* scene : Loaded()) std::ranges::copy(scene->Collect(inactive), std::back_inserter(all));
    return all;
}

}  // namespace Engine
