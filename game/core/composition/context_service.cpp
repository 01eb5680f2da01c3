/*
 * Keeps a stack of weak references to scene containers and hands out the innermost live one, with
 * installers adding theirs on registration and removing it on destruction.
 */
#include "game/core/composition/context_service.h"

#include <ranges>

#include "engine/base/log.h"

namespace Sanavel {
namespace {

auto Is(const Container& container) {
    // An expired entry locks to null, so it matches no container.
    return [&container](const std::weak_ptr<Container>& entry) { return entry.lock().get() == &container; };
}

}  // namespace

void ContextService::AddContainer(Container& container) {
    if (std::ranges::any_of(containers_, Is(container))) {
        Log::Warning("Container already exists!");
        return;
    }
    containers_.push_back(container.weak_from_this());
}

void ContextService::RemoveContainer(Container& container) {
    if (std::erase_if(containers_, Is(container)) == 0) Log::Warning("Container does not exist!");
}

Container* ContextService::GetContainer() const {
    for (const auto& entry : containers_ | std::views::reverse) {
        // Skips dead and disposed entries: if the last of three has expired, the second is
        // returned. The raw pointer does not keep the container alive.
        if (const auto container = entry.lock(); container && !container->IsDisposed()) return container.get();
    }
    return nullptr;
}

void ContextInstaller::PushContainer(Container& container) {
    container.Resolve<ContextService>().AddContainer(container);
    // Set last, so if the lines above throw, OnDestroy has nothing to remove.
    container_ = &container;
}

void ContextInstaller::OnDestroy() {
    if (container_) container_->Resolve<ContextService>().RemoveContainer(*container_);
}

}  // namespace Sanavel
