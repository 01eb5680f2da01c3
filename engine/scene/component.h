#pragma once

#include "engine/base/object.h"
#include "engine/base/time.h"

namespace Engine {

class Node;
template <class T>
class Fields;

/// Behaviour attached to a node. Its life: fields are read, `OnLoaded`, injection, `OnCreate`, `OnEnable`, whatever
/// its creator calls, `OnStart`, the per-frame hooks, `OnDisable`, `OnDestroy`. A hook that throws is logged.
class Component : public Object {
public:
    static void Describe(Fields<Component>&) {}

    Component() = default;
    Component(const Component&) = delete;

    Node& GetNode() const { return *node_; }

    bool IsEnabled() const { return isEnabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, on a node that is active in the hierarchy.
    bool IsActiveAndEnabled() const { return isRunning_; }

    /// Removes this component alone, at the end of the frame in which `delay` has passed.
    void Destroy(Seconds delay = {});
    void DestroyNow();

protected:
    /// Every field of its file has been read. It also runs on inactive nodes, prototypes and during validation.
    virtual void OnLoaded() {}
    /// Once, when the node is first active, even if the component is disabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the component's first frame.
    virtual void OnStart() {}
    virtual void OnFixedUpdate() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnDisable() {}
    /// Only if `OnCreate` has run.
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class NodeBuilder;
    friend class Runtime;
    friend class World;

    /// Runs the hooks that bring it in line with its node and its enabled flag.
    void Refresh();
    void RunDestroyHooks();

    Node* node_ = nullptr;
    bool isEnabled_ = true;
    bool isCreated_ = false;
    bool isRunning_ = false;
    bool isListed_ = false;
    bool isStarted_ = false;
    bool isDying_ = false;
};

}  // namespace Engine
