#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/errors.h"
#include "engine/base/object.h"

namespace Engine {

/// Names one subscription, for an owner that has several on one event and wants to end just one.
enum class Subscription : std::uint64_t { None };

/// The part of `Event` that does not depend on its arguments.
class EventBase {
public:
    EventBase() = default;
    EventBase(EventBase&&) = default;
    EventBase& operator=(EventBase&&) = default;
    virtual ~EventBase() = default;

    /// Ends all of the owner's subscriptions to this event. Having none is no error.
    void Unsubscribe(const Object* owner);
    void Unsubscribe(Subscription subscription);
    void Clear();
    bool HasSubscribers() const;

    /// Subscriptions with a living owner, over all events.
    static std::size_t LiveCount();

protected:
    struct Slot {
        explicit Slot(const Object& owner);
        virtual ~Slot();

        ObjectId owner;  ///< Reset by unsubscribing, which a firing in progress then sees.
        Subscription id;
    };

    Subscription Add(std::unique_ptr<Slot> slot);
    std::vector<std::shared_ptr<Slot>> slots_;

private:
    void Prune();
};

/// A list of callbacks, each of which ends with its owner. Firing is synchronous, in subscription order and
/// re-entrant. Who subscribes during a firing misses it; who unsubscribes is not called again. A callback that throws
/// is logged and the others still run.
template <class... Args>
class Event : public EventBase {
public:
    Subscription Subscribe(const Object* owner, std::function<void(Args...)> callback) {
        return Add(std::make_unique<Callback>(*owner, std::move(callback)));
    }
    /// `Subscribe(this, &Door::OnKnock)`. The method may leave out all of the arguments.
    template <class Owner, class Method>
    requires std::is_member_function_pointer_v<Method> Subscription Subscribe(Owner* owner, Method method) {
        return Subscribe(owner, [owner, method]([[maybe_unused]] Args... args) {
            if constexpr (std::is_invocable_v<Method, Owner*>) {
                (owner->*method)();
            } else {
                (owner->*method)(args...);
            }
        });
    }

    void Fire(Args... args) const {
        for (const auto& slot : std::vector(slots_)) {
            if (slot->owner.IsAlive()) Guarded([&] { static_cast<Callback&>(*slot).call(args...); });
        }
    }

private:
    struct Callback : Slot {
        Callback(const Object& owner, std::function<void(Args...)> callback) : Slot(owner), call(std::move(callback)) {}
        std::function<void(Args...)> call;
    };
};

/// A value whose subscribers hear the current value at once, and then every change.
template <class T>
class Observable {
public:
    explicit Observable(T value = {}) : value_(std::move(value)) {}

    const T& Value() const { return value_; }
    void Set(T value) {
        if (value != value_) SetAndNotify(std::move(value));
    }
    /// Notifies also when the value is unchanged.
    void SetAndNotify(T value) {
        value_ = value;
        changed_.Fire(value);
    }

    Subscription Subscribe(const Object* owner, std::function<void(const T&)> callback) {
        const Subscription subscription = changed_.Subscribe(owner, callback);
        callback(T(value_));
        return subscription;
    }
    void Unsubscribe(const Object* owner) { changed_.Unsubscribe(owner); }
    void Unsubscribe(Subscription subscription) { changed_.Unsubscribe(subscription); }

private:
    T value_;
    Event<const T&> changed_;
};

}  // namespace Engine
