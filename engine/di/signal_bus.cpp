/*
 * Stores one channel for each signal type and searches this bus before its parents.
 */
#include "engine/di/signal_bus.h"

#include "engine/assets/type_registry.h"

namespace Engine {

void SignalBus::Add(const std::type_info& type, std::unique_ptr<EventBase> channel) {
    // The type must be the signal of the channel's event, since `Channel` casts back to it
    // unchecked.
    channels_.emplace(type, std::move(channel));
}

EventBase* SignalBus::Find(const std::type_info& type) const {
    if (const auto found = channels_.find(type); found != channels_.end()) return found->second.get();
    return parent_ ? parent_->Find(type) : nullptr;
}

EventBase& SignalBus::Require(const std::type_info& type) const {
    if (EventBase* channel = Find(type)) return *channel;
    throw std::logic_error("The signal " + TypeName(type) + " is not declared.");
}

}  // namespace Engine
