/*
 * Owns all nodes, keeps the list of components whose hooks run, and delays the freeing of
 * destroyed objects. Components join the list through List and leave it only in EndFrame, so a
 * pass over it tests flags instead of removing entries. Destroyed objects are buried, which keeps
 * pointers to them valid until EndFrame frees them.
 */
#include "engine/scene/world.h"

#include "engine/async/scheduler.h"
#include "engine/scene/runtime.h"

namespace Engine {

World& World::Current() {
    return *Runtime::Current().world_;
}

World::World() : persistent("Persistent"), dormant("Dormant") {
    persistent.isLoaded_ = true;
}

Node& World::NewNode(Node* parent, Scene& scene) {
    if (parent && !parent->IsAlive()) Detail::ThrowDeadHandle();
    auto owned = std::make_unique<Node>();
    Node& node = *owned;
    nodes_.emplace(&node, std::move(owned));
    node.Link(parent, scene);
    return node;
}

void World::DestroyLater(Object& nodeOrComponent, Seconds delay) {
    doomed_.push_back({&nodeOrComponent, Scheduler::Now() + delay.count()});
}

void World::Bury(Node& node) {
    // Extracting hands over ownership without running the node's destructor.
    Bury(std::move(nodes_.extract(&node).mapped()));
}

void World::List(Component& component) {
    if (!std::exchange(component.isListed_, true)) listed_.push_back(&component);
}

// The loops below go by index because hooks add to the list.

void World::RunStartHooks() {
    for (std::size_t i = 0; i < listed_.size(); ++i) {
        Component& component = *listed_[i];
        // Marked as started before the call, so OnStart runs at most once even if it throws or
        // leads back here.
        if (component.isRunning_ && !std::exchange(component.isStarted_, true)) Guarded([&] { component.OnStart(); });
    }
}

void World::RunHook(void (Component::*hook)()) {
    for (std::size_t i = 0; i < listed_.size(); ++i) {
        Component& component = *listed_[i];
        if (component.isRunning_ && component.isStarted_) Guarded([&] { (component.*hook)(); });
    }
}

void World::RunPauseHooks(bool paused) {
    // Uses a copy, so components listed by a pause hook are not called in this round.
    for (Component* component : std::vector(listed_)) {
        if (component->isRunning_) Guarded([&] { component->OnApplicationPause(paused); });
    }
}

void World::EndFrame() {
    for (std::size_t i = 0; i < doomed_.size(); ++i) {
        if (doomed_[i].time > Scheduler::Now()) continue;
        // Null if the object died earlier, for example along with its parent. Both casts then give
        // null and nothing is destroyed twice.
        Object* object = doomed_[i].object.Get();
        if (auto* node = dynamic_cast<Node*>(object)) node->DestroyNow();
        if (auto* component = dynamic_cast<Component*>(object)) component->DestroyNow();
    }
    std::erase_if(doomed_, [](const Doomed& doomed) { return !doomed.object; });

    // Components that no longer run are unlisted before the buried objects are freed, or the list
    // would keep dangling pointers. Freeing may bury more, so this repeats until a round finds
    // nothing buried.
    do {
        std::erase_if(listed_, [](Component* component) { return !(component->isListed_ = component->isRunning_); });
    } while (!std::exchange(buried_, {}).empty());
}

void World::DestroyAll() {
    while (scenes.size() > 1) Scenes::UnloadNow(*scenes.back());
    // What survives loads was made by the first scene, and goes before that scene's services.
    persistent.DestroyRoots();
    while (!scenes.empty()) Scenes::UnloadNow(*scenes.back());
    // Repeated because hooks run while unloading the last scene may have made or kept more nodes.
    persistent.DestroyRoots();
    dormant.DestroyRoots();
}

}  // namespace Engine
