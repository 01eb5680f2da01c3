#pragma once

#include <map>
#include <stop_token>
#include <unordered_map>

#include "engine/scene/scene.h"

namespace Engine {

/// The bookkeeping behind nodes, components and scenes. Only engine/scene uses it.
class World {
public:
    static World& Current();

    World();

    /// A node that is not active yet, under `parent` or else at the root of `scene`.
    Node& NewNode(Node* parent, Scene& scene);
    void DestroyLater(Object& nodeOrComponent, Seconds delay);
    /// Keep what was destroyed in memory until the frame ends, since it may be in the middle of a call.
    void Bury(Node& node);
    void Bury(std::unique_ptr<Object> object) { buried_.push_back(std::move(object)); }

    /// Adds a component to those whose hooks run.
    void List(Component& component);
    void RunStartHooks();
    void RunHook(void (Component::*hook)());
    void RunPauseHooks(bool paused);
    void EndFrame();
    void DestroyAll();

    std::vector<std::unique_ptr<Scene>> scenes;
    Handle<Scene> active;
    /// A load that replaces every scene cancels those that the replaced scenes had asked for.
    std::stop_source pendingLoads;
    Scene persistent;
    Scene dormant;  ///< Never loaded, so nothing in it is ever active. Prototypes live here.
    std::map<std::string, Handle<Node>> prototypes;

private:
    struct Doomed {
        Handle<Object> object;
        double time;
    };

    std::unordered_map<Node*, std::unique_ptr<Node>> nodes_;
    std::vector<Component*> listed_;
    std::vector<Doomed> doomed_;
    std::vector<std::unique_ptr<Object>> buried_;
};

}  // namespace Engine
