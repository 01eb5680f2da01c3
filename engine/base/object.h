#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace Engine {

/// Names one object for ever: a slot in the object table and that slot's generation. The default names none.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool IsAlive() const;
    bool operator==(const ObjectId&) const = default;
};

/// Anything that can be held weakly and that can own tasks, tweens and subscriptions: nodes, components, data assets,
/// and services. Interfaces do not derive from it; the classes that implement them do. Main thread only.
class Object {
public:
    Object();
    /// A copy is another object, with its own identity.
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    ObjectId Id() const { return id_; }
    bool IsAlive() const { return id_.IsAlive(); }
    /// Ends the object's life ahead of its memory: handles read as none, and what it owns ends. Idempotent.
    void EndLifetime();

    static std::size_t LiveCount();

private:
    friend class Coroutine;

    ObjectId id_;
    mutable bool ownsTasks_ = false;
};

namespace Detail {
[[noreturn]] void ThrowDeadHandle();
}

/// A weak reference, which reads as none once its object is destroyed. `T` may be incomplete, or an interface.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : object_(object) {
        if constexpr (std::derived_from<T, Object>) {
            if (object) id_ = static_cast<const Object*>(object)->Id();
        } else if (const auto* whole = dynamic_cast<const Object*>(object)) {
            id_ = whole->Id();
        }
    }
    /// Reads as none once `lifetime` has ended: for what is no object itself but lives as long as one, such as a
    /// service that lives as long as its container.
    Handle(T* object, ObjectId lifetime) : object_(object), id_(object ? lifetime : ObjectId{}) {}
    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Handle(const Handle<U>& other)
        : object_(other.Get()), id_(other.Id()) {}

    T* Get() const { return id_.IsAlive() ? object_ : nullptr; }
    ObjectId Id() const { return id_; }
    explicit operator bool() const { return id_.IsAlive(); }

    /// Throws std::logic_error when there is none; the engine logs it and goes on with the next hook.
    T* operator->() const {
        if (!id_.IsAlive()) Detail::ThrowDeadHandle();
        return object_;
    }
    T& operator*() const { return *operator->(); }

    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return !id_.IsAlive(); }

private:
    T* object_ = nullptr;
    ObjectId id_;
};

}  // namespace Engine
