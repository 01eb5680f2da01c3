#pragma once

#include "engine/async/task.h"
#include "engine/base/event.h"
#include "engine/scene/node.h"

namespace Engine {

/// The nodes of one file under scenes/, and the container that serves them.
class Scene : public Object {
public:
    explicit Scene(std::string path);

    /// "scenes/Lobby.json"
    const std::string& Path() const { return path_; }
    /// "Lobby"
    const std::string& Name() const { return name_; }
    /// False while it is being read and injected.
    bool IsLoaded() const { return isLoaded_; }
    const std::vector<Node*>& Roots() const { return roots_; }
    /// Its context's container, or the runtime's root container when no context has run.
    Container& GetContainer() const;

    template <class T>
    std::vector<T*> GetComponents(Inactive inactive = Inactive::Skip) const {
        return Node::Filter<T>(Collect(inactive));
    }

private:
    friend class Node;
    friend class SceneContext;
    friend class Scenes;
    friend class World;

    std::vector<Component*> Collect(Inactive inactive) const;
    void Inject(Container& container);
    void DestroyRoots();

    std::string path_;
    std::string name_;
    std::vector<Node*> roots_;
    std::shared_ptr<Container> container_;
    /// The components with a "bind" key, and their identifiers.
    std::vector<std::pair<Handle<Component>, std::string>> bound_;
    bool isLoaded_ = false;
};

enum class LoadMode { Additive, Single };

/// Loads and unloads scenes. One is named by its path, with or without ".json", or by its name.
class Scenes {
public:
    /// The paths of all scenes, beginning with the "firstScene" of build.json.
    static std::vector<std::string> BuildList();

    /// The share of a load that is done: 0, then `kReadShare` once its files are read. The rest is the frame that
    /// makes the scene.
    using ProgressCallback = std::function<void(float)>;
    static constexpr float kReadShare = 0.9f;

    /// Makes the scene in the next frame. A scene that fails leaves nothing behind and fails the task. `Single`
    /// unloads all others first. The new scene becomes the active one only if there is none. With `onProgress` the
    /// files are read in a frame of their own first, so that there is progress to show.
    static Task<Handle<Scene>> Load(std::string nameOrPath, LoadMode mode = LoadMode::Additive,
                                    ProgressCallback onProgress = {});
    static Scene& LoadNow(std::string_view nameOrPath, LoadMode mode = LoadMode::Additive);
    /// Unloads in the next frame: destroys its nodes, then disposes its container.
    static Task<> Unload(Handle<Scene> scene);
    static void UnloadNow(Scene& scene);

    /// In load order.
    static std::vector<Scene*> Loaded();
    static Scene* Find(std::string_view nameOrPath);
    /// Where new root nodes go.
    static Scene& Active();
    static void SetActive(Scene& scene);
    /// Makes the node a root that outlives every scene.
    static void KeepAcrossLoads(Node& node);

    /// Searches every loaded scene and what is kept across loads. Too slow for every frame.
    template <class T>
    static std::vector<T*> FindAll(Inactive inactive = Inactive::Skip) {
        return Node::Filter<T>(Collect(inactive));
    }
    template <class T>
    static T* FindFirst(Inactive inactive = Inactive::Skip) {
        const auto all = FindAll<T>(inactive);
        return all.empty() ? nullptr : all.front();
    }

    /// The scene's nodes with their fields read, never injected or active, for tools that inspect content.
    static std::vector<Node*> Inspect(std::string_view nameOrPath);

private:
    static std::vector<Component*> Collect(Inactive inactive);
    static void Fill(Scene& scene);
};

}  // namespace Engine
