/*
 * Resolves requests for services against a container's bindings and then its parent's. A shared
 * instance is made on first demand, or by Build if it is eager, and joins instances_ once
 * complete, so what it was given comes before it and teardown can run backwards. Start initializes
 * in binding order and enters the container in the running list that TickAll walks. Dispose takes
 * it out, calls the dispose hooks and then ends the lifetimes that handles check.
 */
#include "engine/di/container.h"

#include <algorithm>
#include <ranges>

#include "engine/assets/fields.h"

namespace Engine {
using Detail::Binding, Detail::Erased, Detail::Found, Detail::Instance, Detail::Request;

namespace {

/// The started containers, oldest first.
std::vector<Container*> running;

const Binding::Contract* ContractFor(const Binding& binding, const Request& request) {
    const auto found = std::ranges::find_if(binding.contracts, [&](const auto& c) { return *c.type == request.type; });
    return found == binding.contracts.end() ? nullptr : &*found;
}

bool Matches(const Binding& binding, const Request& request) {
    // Ids must be equal, so a request without one does not find a named binding.
    if (binding.id != request.id) return false;
    const Instance* instance = binding.instance;
    // An object that the container does not own may die first. Its binding then counts as absent,
    // and the search goes on to later bindings and the parent.
    if (instance && !instance->owned && instance->object && !instance->id.IsAlive()) return false;
    // A binding with no contracts, as BindObject makes, leaves the decision to the request's own
    // conversion of the object.
    if (binding.contracts.empty()) return request.fromObject && request.fromObject(instance->object);
    return ContractFor(binding, request);
}

}  // namespace

Container::Container(std::shared_ptr<Container> parent)
    : parent_(std::move(parent)), signals_(parent_ ? &parent_->signals_ : nullptr) {
    BindInstance(*this);
    BindInstance(signals_);
}

Container::~Container() {
    // Runs the dispose hooks while all the instances still exist; memory is released afterwards.
    Dispose();
    // A service goes before those that it was given.
    while (!instances_.empty()) instances_.pop_back();
}

void Container::BindObject(Object& object, std::string id) {
    Binding& binding = NewInstanceBinding(&object, &object);
    binding.id = std::move(id);
    binding.instance->initializable = dynamic_cast<IInitializable*>(&object);
}

void Container::Inject(Object& object) {
    // A type that FindType does not know is left untouched.
    if (const TypeInfo* type = FindType(typeid(object))) {
        FieldPass pass(*this);
        type->describe(object, pass);
    }
}

void Container::Build() {
    // Creating a service may add bindings.
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        if (bindings_[i]->isEager) InstanceOf(*bindings_[i]);
    }
}

void Container::Start() {
    if (isDisposed_) return;
    // Start may be called again after bindings are added. The check keeps the container from being
    // ticked twice, and started_ resumes at the first binding not yet handled.
    if (std::ranges::count(running, this) == 0) running.push_back(this);
    while (started_ < bindings_.size() && !isDisposed_) {
        // Repeated on every turn because an Initialize may add bindings, whose eager services must
        // exist when their turn comes.
        Build();
        // The count moves on before Initialize runs, so a nested Start does not initialize the
        // same service again.
        const Instance* instance = bindings_[started_++]->instance;
        if (instance && instance->initializable) Guarded([&] { instance->initializable->Initialize(); });
    }
}

void Container::Dispose() {
    // The flag is set first, so a dispose hook that calls Dispose again returns at once.
    if (std::exchange(isDisposed_, true)) return;
    std::erase(running, this);

    const auto dispose = [](Instance* instance) {
        if (!instance) return;
        // The pointer is cleared before the call. The second loop below meets the bound instances
        // again and must not dispose them twice.
        if (auto* disposable = std::exchange(instance->disposable, nullptr)) Guarded([&] { disposable->Dispose(); });
    };
    for (std::size_t i = bindings_.size(); i-- > 0;) dispose(bindings_[i]->instance);
    // Catches the instances that no binding points to, such as transient ones.
    for (std::size_t i = instances_.size(); i-- > 0;) dispose(instances_[i].get());
    for (std::size_t i = instances_.size(); i-- > 0;) {
        // Waits until all the hooks have run, so that services can still reach one another through
        // handles while disposing.
        if (instances_[i]->owned && instances_[i]->object) instances_[i]->object->EndLifetime();
    }
    // Ends the lifetime that LifetimeOf lends to services that are not objects.
    lifetime_.EndLifetime();
}

void Container::TickAll() {
    // A Tick may start, dispose or release containers. The copy keeps the loop valid, and the
    // shared pointers keep each container in it alive until the round is over.
    std::vector<std::shared_ptr<Container>> containers;
    for (Container* container : running) containers.push_back(container->shared_from_this());
    for (const auto& container : containers) {
        // Both conditions are read anew on each turn, so a container disposed by one of its
        // services stops ticking at once.
        for (std::size_t i = 0; i < container->started_ && !container->isDisposed_; ++i) {
            const Instance* instance = container->bindings_[i]->instance;
            if (instance && instance->tickable) Guarded([&] { instance->tickable->Tick(); });
        }
    }
}

std::vector<Container*> Container::Running() {
    // Reversed, so the container started last comes first.
    return {running.rbegin(), running.rend()};
}

void Container::ThrowUnconstructible(const std::type_info& type) {
    throw std::logic_error(TypeName(type) + " has no constructor that a container can call.");
}

Binding& Container::NewBinding() {
    // Each binding has its own allocation, so references to it survive when the list grows during
    // a creation.
    return *bindings_.emplace_back(std::make_unique<Binding>());
}

Binding& Container::NewInstanceBinding(Erased address, Object* object) {
    Binding& binding = NewBinding();
    binding.instance = instances_.emplace_back(std::make_unique<Instance>()).get();
    binding.instance->address = address;
    binding.instance->object = object;
    if (object) binding.instance->id = object->Id();
    return binding;
}

bool Container::Has(const Request& request) const {
    return std::ranges::any_of(bindings_, [&](const auto& binding) { return Matches(*binding, request); }) ||
           (parent_ && parent_->Has(request));
}

Found Container::Find(const Request& request) {
    for (Container* container = this; container; container = container->Parent()) {
        for (const auto& binding : container->bindings_) {
            // The nearest container wins, and within it the earliest binding. The owner provides
            // the service, but the asker is passed along because a transient one is made for it.
            if (Matches(*binding, request)) return container->Provide(*binding, request, *this);
        }
    }
    return {};
}

Found Container::Require(const Request& request) {
    if (const Found service = Find(request); service.address) return service;
    const std::string id = request.id.empty() ? "" : " \"" + std::string(request.id) + "\"";
    throw std::logic_error("Nothing is bound as " + TypeName(request.type) + id + ".");
}

std::vector<Erased> Container::FindAll(const Request& request) {
    std::vector<Erased> all;
    for (Container* container = this; container; container = container->Parent()) {
        // Goes by index because Provide may create a service that adds bindings, which would
        // invalidate iterators.
        for (std::size_t i = 0; i < container->bindings_.size(); ++i) {
            Binding& binding = *container->bindings_[i];
            if (Matches(binding, request)) all.push_back(container->Provide(binding, request, *this).address);
        }
    }
    return all;
}

Found Container::Provide(Binding& binding, const Request& request, Container& asker) {
    if (binding.contracts.empty()) return {request.fromObject(binding.instance->object), binding.instance->id};
    if (!binding.isTransient) {
        const Instance& instance = InstanceOf(binding);
        return {ContractFor(binding, request)->cast(instance.address), LifetimeOf(instance)};
    }
    // A transient instance belongs to the container that asked for it.
    auto created = std::make_unique<Instance>(binding.create(asker));
    if (created->object) created->id = created->object->Id();
    const Instance& instance = *asker.instances_.emplace_back(std::move(created));
    return {ContractFor(binding, request)->cast(instance.address), asker.LifetimeOf(instance)};
}

ObjectId Container::LifetimeOf(const Instance& instance) const {
    // An object is tracked by its own id; anything else counts as alive until the container is
    // disposed.
    return instance.object ? instance.id : lifetime_.Id();
}

Instance& Container::InstanceOf(Binding& binding) {
    if (binding.instance) return *binding.instance;
    // If A needs B and B needs A, the second request for A arrives while its flag is still set and
    // throws instead of recursing without end. After a success the flag stays set but is not
    // reached, since the instance is returned first.
    if (std::exchange(binding.isCreating, true)) {
        throw std::logic_error(TypeName(*binding.contracts.front().type) + " needs itself; break the cycle with Lazy.");
    }
    try {
        auto instance = std::make_unique<Instance>(binding.create(*this));
        if (instance->object) instance->id = instance->object->Id();
        // Added after create returns, so services made along the way already stand before it.
        binding.instance = instances_.emplace_back(std::move(instance)).get();
    } catch (...) {
        // Lets a later request try again; otherwise a failed creation would be reported as a
        // cycle.
        binding.isCreating = false;
        throw;
    }
    return *binding.instance;
}

}  // namespace Engine
