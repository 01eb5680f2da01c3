#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/object.h"
#include "engine/di/signal_bus.h"

namespace Engine {

// A bound service with one of these steps is created with its container, even when it is lazy.

/// Runs once the container is built and its scene's creation hooks have run, in binding order.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

/// Runs every frame, after the frame hooks.
class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

/// Runs once, in reverse binding order, after the scene's objects are destroyed.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

class Container;

/// A constructor parameter that is resolved at first use, for services that need each other.
template <class T>
class Lazy {
public:
    explicit Lazy(Container& container) : container_(&container) {}

    T* operator->() const { return &**this; }
    T& operator*() const;

private:
    Container* container_;
    mutable T* value_ = nullptr;
};

namespace Detail {

/// A service's address with its type forgotten. It is only ever cast back to the type it was filed under.
using Erased = void*;

struct Instance {
    Erased address = nullptr;
    std::unique_ptr<void, void (*)(Erased)> owned{nullptr, nullptr};
    Object* object = nullptr;
    ObjectId id;
    IInitializable* initializable = nullptr;
    ITickable* tickable = nullptr;
    IDisposable* disposable = nullptr;
};

struct Binding {
    struct Contract {
        const std::type_info* type;
        Erased (*cast)(Erased);
    };
    std::vector<Contract> contracts;
    std::string id;
    std::function<Instance(Container&)> create;
    Instance* instance = nullptr;
    bool isTransient = false, isEager = false, isCreating = false;
};

/// A service found, and the life that a handle to it follows.
struct Found {
    Erased address = nullptr;
    ObjectId lifetime;
};

struct Request {
    const std::type_info& type;
    std::string_view id;
    Erased (*fromObject)(Object*);
};

template <class Base, class T>
Base* AsBase([[maybe_unused]] T* service) {
    if constexpr (std::derived_from<T, Base>) {
        return service;
    } else {
        return nullptr;
    }
}

template <class T>
Instance Adopt(std::unique_ptr<T> service) {
    T* address = service.get();
    return {address,
            {service.release(), [](Erased erased) { std::default_delete<T>()(static_cast<T*>(erased)); }},
            AsBase<Object>(address),
            {},
            AsBase<IInitializable>(address),
            AsBase<ITickable>(address),
            AsBase<IDisposable>(address)};
}

template <class T>
inline constexpr bool kIsLazy = false;
template <class T>
inline constexpr bool kIsLazy<Lazy<T>> = true;
template <class T>
inline constexpr bool kIsHandle = false;
template <class T>
inline constexpr bool kIsHandle<Handle<T>> = true;

/// Turns into whatever a constructor of `Self` asks for.
template <class Self>
struct Dependency {
    template <class T>
    requires(std::is_class_v<T> && !kIsLazy<std::remove_cv_t<T>> && !kIsHandle<std::remove_cv_t<T>> &&
             !std::same_as<std::remove_cv_t<T>, Self>)
    operator T&() const;
    template <class T>
    operator T*() const;
    template <class T>
    operator Lazy<T>() const {
        return Lazy<T>(container);
    }
    /// For a service that hands the reference on to something that may outlive it.
    template <class T>
    operator Handle<T>() const;
    Container& container;
};

inline constexpr std::size_t kMostDependencies = 16;

template <class T, class... Dependencies>
std::unique_ptr<T> Construct(Container& container) {
    if constexpr (std::is_constructible_v<T, Dependencies...>) {
        return std::make_unique<T>(Dependencies{container}...);
    } else if constexpr (!std::is_abstract_v<T> && sizeof...(Dependencies) < kMostDependencies) {
        return Construct<T, Dependencies..., Dependency<T>>(container);
    } else {
        return nullptr;
    }
}

}  // namespace Detail

/// The options of one binding.
template <class T>
class Binder {
public:
    explicit Binder(Detail::Binding& binding) : binding_(binding) {}

    /// Files it under these base classes too.
    template <class... Contracts>
    Binder As() {
        (binding_.contracts.push_back({&typeid(Contracts), Cast<Contracts>}), ...);
        return *this;
    }
    /// Only a request with this identifier finds it.
    Binder WithId(std::string id) {
        binding_.id = std::move(id);
        return *this;
    }
    /// Every request gets an instance of its own, which lives as long as the container that was asked.
    Binder Transient() {
        binding_.isTransient = true;
        binding_.isEager = false;
        return *this;
    }
    /// Created when the container is built, in binding order, instead of at first use.
    Binder NonLazy() {
        binding_.isEager = true;
        return *this;
    }

private:
    template <class Contract>
    static Detail::Erased Cast(Detail::Erased service) {
        return static_cast<Contract*>(static_cast<T*>(service));
    }

    Detail::Binding& binding_;
};

/// Makes and owns services. What it cannot resolve it asks its parent for; `Container` and `SignalBus` resolve to
/// itself and its own bus. Failing to resolve throws std::logic_error.
///
/// Who may keep what: a node keeps the container that injected it in memory, so its components may hold plain
/// pointers to services. Anything else that outlives a container, such as a data asset or a static, holds a
/// `Handle` from `ResolveHandle`, which reads as none once the service's own container is disposed. `Fields` gives a
/// data asset nothing but handles.
class Container : public std::enable_shared_from_this<Container> {
public:
    /// Create it with std::make_shared.
    explicit Container(std::shared_ptr<Container> parent = nullptr);
    ~Container();

    /// One instance, made by `Create`: `Bind<SaveService>().As<ISaveService>()`.
    template <class T>
    Binder<T> Bind() {
        return Bind<T>([](Container& container) { return container.Create<T>(); });
    }
    /// `make` takes the container and returns a `std::unique_ptr<T>`.
    template <class T, class Make>
    Binder<T> Bind(Make make) {
        Detail::Binding& binding = NewBinding();
        binding.create = [make = std::move(make)](Container& container) { return Detail::Adopt<T>(make(container)); };
        binding.isEager = std::derived_from<T, IInitializable> || std::derived_from<T, ITickable> ||
                          std::derived_from<T, IDisposable>;
        return Binder<T>(binding).template As<T>();
    }
    /// Something that lives elsewhere. The container runs none of its steps.
    template <class T>
    Binder<T> BindInstance(T& instance) {
        return Binder<T>(NewInstanceBinding(&instance, Detail::AsBase<Object>(&instance))).template As<T>();
    }
    /// Files an object under its own class and every base and interface of it. A component's "bind" key does this.
    void BindObject(Object& object, std::string id = {});

    template <class T>
    bool Has(std::string_view id = {}) const {
        return Has(RequestFor<T>(id));
    }
    template <class T>
    T& Resolve(std::string_view id = {}) {
        return *static_cast<T*>(Require(RequestFor<T>(id)).address);
    }
    template <class T>
    T* TryResolve(std::string_view id = {}) {
        return static_cast<T*>(Find(RequestFor<T>(id)).address);
    }
    /// A weak reference, for a holder that may outlive the container that owns the service.
    template <class T>
    Handle<T> ResolveHandle(std::string_view id = {}) {
        const Detail::Found found = Require(RequestFor<T>(id));
        return Handle<T>(static_cast<T*>(found.address), found.lifetime);
    }
    /// None when nothing is bound.
    template <class T>
    Handle<T> TryResolveHandle(std::string_view id = {}) {
        const Detail::Found found = Find(RequestFor<T>(id));
        return Handle<T>(static_cast<T*>(found.address), found.lifetime);
    }
    /// The newest running container's, or none: for a holder whose handle has ended, to find what took the place of
    /// the service, if anything has yet.
    template <class T>
    static Handle<T> TryResolveRunning(std::string_view id = {}) {
        for (Container* container : Running()) {
            if (Handle<T> found = container->TryResolveHandle<T>(id)) return found;
        }
        return {};
    }
    /// This container's in binding order, then its parents'.
    template <class T>
    std::vector<T*> ResolveAll(std::string_view id = {}) {
        std::vector<T*> all;
        for (const Detail::Erased service : FindAll(RequestFor<T>(id))) all.push_back(static_cast<T*>(service));
        return all;
    }

    /// Calls the constructor with the fewest parameters: a `T&` is resolved, a `T*` is optional, a `Lazy<T>` waits,
    /// and a `Handle<T>` is resolved weakly.
    template <class T>
    std::unique_ptr<T> Create() {
        auto service = Detail::Construct<T>(*this);
        if (!service) ThrowUnconstructible(typeid(T));
        return service;
    }
    /// Fills in what the object's `Describe` asks to have injected.
    void Inject(Object& object);

    SignalBus& Signals() { return signals_; }
    Container* Parent() const { return parent_.get(); }

    /// Creates the eager services that do not exist yet.
    void Build();
    /// Builds, runs the initialise steps that have not run, and starts ticking. Call it again after binding more.
    void Start();
    /// Runs the dispose steps, then ends the services' tasks, tweens and subscriptions, and every handle that it gave
    /// out to a service of its own. Idempotent.
    void Dispose();
    bool IsDisposed() const { return isDisposed_; }

private:
    friend class Runtime;

    template <class T>
    static Detail::Request RequestFor(std::string_view id) {
        using Plain = std::remove_cv_t<T>;
        if constexpr (std::is_polymorphic_v<Plain>) {
            return {typeid(T), id, [](Object* object) -> Detail::Erased { return dynamic_cast<Plain*>(object); }};
        } else {
            return {typeid(T), id, nullptr};
        }
    }

    static void TickAll();
    /// The started containers that are not disposed, newest first.
    static std::vector<Container*> Running();
    [[noreturn]] static void ThrowUnconstructible(const std::type_info& type);
    Detail::Binding& NewBinding();
    Detail::Binding& NewInstanceBinding(Detail::Erased address, Object* object);
    bool Has(const Detail::Request& request) const;
    Detail::Found Find(const Detail::Request& request);
    Detail::Found Require(const Detail::Request& request);
    std::vector<Detail::Erased> FindAll(const Detail::Request& request);
    Detail::Found Provide(Detail::Binding& binding, const Detail::Request& request, Container& asker);
    Detail::Instance& InstanceOf(Detail::Binding& binding);
    /// An object service lives as long as itself, anything else as long as the container that holds it.
    ObjectId LifetimeOf(const Detail::Instance& instance) const;

    std::shared_ptr<Container> parent_;
    Object lifetime_;  ///< Ends with `Dispose`.
    SignalBus signals_;
    std::vector<std::unique_ptr<Detail::Binding>> bindings_;
    std::vector<std::unique_ptr<Detail::Instance>> instances_;  ///< In creation order.
    std::size_t started_ = 0;                                   ///< How many bindings `Start` has seen.
    bool isDisposed_ = false;
};

template <class T>
T& Lazy<T>::operator*() const {
    if (!value_) value_ = &container_->Resolve<T>();
    return *value_;
}

template <class Self>
template <class T>
requires(std::is_class_v<T> && !Detail::kIsLazy<std::remove_cv_t<T>> && !Detail::kIsHandle<std::remove_cv_t<T>> &&
         !std::same_as<std::remove_cv_t<T>, Self>) Detail::Dependency<Self>::operator T&() const {
    return container.template Resolve<std::remove_cv_t<T>>();
}

template <class Self>
template <class T>
Detail::Dependency<Self>::operator T*() const {
    return container.template TryResolve<std::remove_cv_t<T>>();
}

template <class Self>
template <class T>
Detail::Dependency<Self>::operator Handle<T>() const {
    return container.template ResolveHandle<T>();
}

}  // namespace Engine
