/*
 * Brings a component's hooks in line with its enabled flag and its node's activity. Enabling, node
 * changes and destruction all go through `Refresh`, which compares the wanted state with the last
 * one.
 */
#include "engine/scene/component.h"

#include "engine/base/errors.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace Engine {

void Component::SetEnabled(bool enabled) {
    isEnabled_ = enabled;
    if (isCreated_) Refresh();
}

void Component::Destroy(Seconds delay) {
    World::Current().DestroyLater(*this, delay);
}

void Component::DestroyNow() {
    if (isDying_) return;
    RunDestroyHooks();
    EndLifetime();
    node_->Remove(*this);
}

void Component::Refresh() {
    if (!isCreated_ && !isDying_ && node_->IsActiveInHierarchy()) {
        isCreated_ = true;
        Guarded([this] { OnCreate(); });
    }
    const bool shouldRun = isEnabled_ && !isDying_ && node_->IsActiveInHierarchy();
    // The new state is stored before the hook runs, so a nested `Refresh` does not repeat it.
    if (std::exchange(isRunning_, shouldRun) == shouldRun) return;
    if (shouldRun) {
        World::Current().List(*this);
        Guarded([this] { OnEnable(); });
    } else {
        Guarded([this] { OnDisable(); });
    }
}

void Component::RunDestroyHooks() {
    if (std::exchange(isDying_, true)) return;
    // `isDying_` is set by now, so a running component gets `OnDisable` before `OnDestroy`.
    Refresh();
    if (isCreated_) Guarded([this] { OnDestroy(); });
}

}  // namespace Engine
