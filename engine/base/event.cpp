/*
 * Manages an event's slots and a process-wide registry of their owners, which serves the live
 * count. Unsubscribing first resets a slot's owner and then prunes the list. A firing walks its
 * own copy of the list, whose shared pointers keep a pruned slot in existence, and it skips the
 * slot because its owner no longer counts as alive.
 */
#include "engine/base/event.h"

#include <algorithm>
#include <unordered_set>

namespace Engine {
namespace {

std::unordered_set<const ObjectId*>& Owners() {
    // Never destroyed: events with static storage give up their slots after main returns.
    static auto& owners = *new std::unordered_set<const ObjectId*>;
    return owners;
}

}  // namespace

EventBase::Slot::Slot(const Object& object) : owner(object.Id()) {
    static std::uint64_t serial = 0;
    // Counting starts at 1, since 0 is `Subscription::None`.
    id = Subscription{++serial};
    // The registry keeps the address of this member, so a slot must stay where it is until its
    // destructor removes the entry.
    Owners().insert(&owner);
}

EventBase::Slot::~Slot() {
    Owners().erase(&owner);
}

void EventBase::Unsubscribe(const Object* owner) {
    for (const auto& slot : slots_) {
        if (slot->owner == owner->Id()) slot->owner = {};
    }
    Prune();
}

void EventBase::Unsubscribe(Subscription subscription) {
    for (const auto& slot : slots_) {
        if (slot->id == subscription) slot->owner = {};
    }
    Prune();
}

void EventBase::Clear() {
    for (const auto& slot : slots_) slot->owner = {};
    Prune();
}

bool EventBase::HasSubscribers() const {
    return std::ranges::any_of(slots_, [](const auto& slot) { return slot->owner.IsAlive(); });
}

std::size_t EventBase::LiveCount() {
    return std::ranges::count_if(Owners(), &ObjectId::IsAlive);
}

Subscription EventBase::Add(std::unique_ptr<Slot> slot) {
    // Slots whose owners died without unsubscribing are dropped here, so they do not pile up.
    Prune();
    return slots_.emplace_back(std::move(slot))->id;
}

void EventBase::Prune() {
    std::erase_if(slots_, [](const auto& slot) { return !slot->owner.IsAlive(); });
}

}  // namespace Engine
