#pragma once

#include <typeindex>
#include <unordered_map>

#include "engine/base/event.h"

namespace Engine {

/// Typed signals, delivered as an `Event` delivers. Every container has a bus, which also carries the signals that
/// its parents declare. A signal declared in both a parent and a child is one signal.
class SignalBus {
public:
    explicit SignalBus(SignalBus* parent = nullptr) : parent_(parent) {}

    template <class... Signals>
    void Declare() {
        ((IsDeclared<Signals>() ? void() : Add(typeid(Signals), std::make_unique<Event<const Signals&>>())), ...);
    }
    template <class Signal>
    bool IsDeclared() const {
        return Find(typeid(Signal));
    }

    /// `callback` is a method of the owner, with or without the signal as its parameter, or a function of the signal.
    /// Throws std::logic_error for an undeclared signal, as `Fire` does.
    template <class Signal, class Owner, class Callback>
    Subscription Subscribe(Owner* owner, Callback&& callback) {
        return Channel<Signal>().Subscribe(owner, std::forward<Callback>(callback));
    }
    /// Takes an owner or one `Subscription`. Having none is no error.
    template <class Signal, class Which>
    void Unsubscribe(Which which) {
        if (EventBase* channel = Find(typeid(Signal))) channel->Unsubscribe(which);
    }

    template <class Signal>
    void Fire(const Signal& signal = {}) {
        Channel<Signal>().Fire(signal);
    }
    /// Does nothing for an undeclared signal.
    template <class Signal>
    void TryFire(const Signal& signal = {}) {
        if (IsDeclared<Signal>()) Fire(signal);
    }

private:
    template <class Signal>
    Event<const Signal&>& Channel() const {
        return static_cast<Event<const Signal&>&>(Require(typeid(Signal)));
    }
    void Add(const std::type_info& type, std::unique_ptr<EventBase> channel);
    EventBase* Find(const std::type_info& type) const;
    EventBase& Require(const std::type_info& type) const;

    SignalBus* parent_;
    std::unordered_map<std::type_index, std::unique_ptr<EventBase>> channels_;
};

}  // namespace Engine
