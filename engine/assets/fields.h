#pragma once

#include "engine/assets/read_value.h"
#include "engine/assets/type_registry.h"
#include "engine/di/container.h"

namespace Engine {

/// Whether a field's value can be copied into another object's. The standard traits say yes for a container of
/// values that cannot.
template <class Value>
constexpr bool kIsCopyable = std::is_copy_assignable_v<Value>;
template <class Value>
constexpr bool kIsCopyable<std::vector<Value>> = kIsCopyable<Value>;
template <class Value>
constexpr bool kIsCopyable<std::optional<Value>> = kIsCopyable<Value>;
template <class Key, class Value, class Compare>
constexpr bool kIsCopyable<std::map<Key, Value, Compare>> = kIsCopyable<Value>;

/// One walk through a `Describe`: reading the authored fields, injecting, or looking for an action.
class FieldPass {
public:
    explicit FieldPass(const Source& fields) : fields_(&fields) {}
    explicit FieldPass(Container& container) : container_(&container) {}
    FieldPass(std::string_view action, const Source& call) : actionName_(action), call_(&call) {}
    /// Copies each member field from `original`, an object of the same class.
    explicit FieldPass(const Object& original) : original_(&original) {}

    bool IsReading() const { return fields_; }
    std::optional<Source> Take(std::string_view name, bool isRequired);
    [[noreturn]] void Reject(std::string_view name, const std::string& problem) const;
    /// Fails on a member that no field took.
    void RejectUnknown() const;

    Container* Injector() const { return container_; }
    const Object* Original() const { return original_; }

    bool Wants(std::string_view action) const { return call_ && action == actionName_; }
    Source Argument() const { return call_->Get("argument"); }
    std::function<void()> foundAction;

private:
    const Source* fields_ = nullptr;
    std::vector<std::string> known_;
    Container* container_ = nullptr;
    std::string_view actionName_;
    const Source* call_ = nullptr;
    const Object* original_ = nullptr;
};

/// What a class declares, once, in `static void Describe(Fields<T>&)`: the fields that a file may set, the services
/// it is given, and the actions that an authored event may call. Plain structs can have a `Describe` too.
template <class T>
class Fields {
public:
    Fields(T& self, FieldPass& pass) : self_(self), pass_(pass) {}

    /// Everything that a base class declares. A class that adds nothing needs no `Describe` of its own.
    template <class BaseClass>
    void Base() {
        Visit(&BaseClass::Describe);
    }

    template <class Value, class Class>
    void Required(std::string_view name, Value Class::*member) {
        if (const auto source = pass_.Take(name, true)) ReadValue(*source, self_.*member);
        CopyMember(member);
    }
    template <class Value, class Class>
    void Optional(std::string_view name, Value Class::*member) {
        if (const auto source = pass_.Take(name, false)) ReadValue(*source, self_.*member);
        CopyMember(member);
    }
    /// A field that is not simply a member: `if (auto source = f.Take("size")) ...`, with `f.Self()`.
    std::optional<Source> Take(std::string_view name) { return pass_.Take(name, false); }
    /// Refuses the file unless a rule about the fields declared so far holds.
    void Check(bool holds, std::string_view name, const std::string& problem) {
        if (!holds && pass_.IsReading()) pass_.Reject(name, problem);
    }
    T& Self() { return self_; }

    // A data asset outlives the containers that inject it, so it is given handles only, which read as none once the
    // service's container is disposed. Anything else that a container injects lives no longer than that container.

    template <class Service, class Class>
    requires(!std::derived_from<T, DataAsset>) void Inject(Service* Class::*member, std::string_view id = {}) {
        if (Container* container = pass_.Injector()) self_.*member = &container->Resolve<Service>(id);
    }
    template <class Service, class Class>
    void Inject(Handle<Service> Class::*member, std::string_view id = {}) {
        if (Container* container = pass_.Injector()) self_.*member = container->ResolveHandle<Service>(id);
    }
    /// Calls a method such as `void Construct(SignalBus&, SoundService&)`.
    template <class Class, class... Services>
    requires(!std::derived_from<T, DataAsset>) void Inject(void (Class::*method)(Services&...)) {
        if (Container* container = pass_.Injector()) (self_.*method)(container->Resolve<Services>()...);
    }
    /// Calls a method such as `void Construct(Handle<ISaveService>)`.
    template <class Class, class... Services>
    void Inject(void (Class::*method)(Handle<Services>...)) {
        if (Container* container = pass_.Injector()) (self_.*method)(container->ResolveHandle<Services>()...);
    }
    template <class Service, class Class>
    requires(!std::derived_from<T, DataAsset>) void InjectOptional(Service* Class::*member, std::string_view id = {}) {
        if (Container* container = pass_.Injector()) self_.*member = container->TryResolve<Service>(id);
    }
    template <class Service, class Class>
    void InjectOptional(Handle<Service> Class::*member, std::string_view id = {}) {
        if (Container* container = pass_.Injector()) self_.*member = container->TryResolveHandle<Service>(id);
    }

    template <class Result, class Class>
    void Action(std::string_view name, Result (Class::*method)()) {
        if (pass_.Wants(name)) pass_.foundAction = [&self = self_, method] { (self.*method)(); };
    }
    template <class Result, class Class, class Argument>
    void Action(std::string_view name, Result (Class::*method)(Argument)) {
        if (!pass_.Wants(name)) return;
        auto argument = Read<std::remove_cvref_t<Argument>>(pass_.Argument());
        pass_.foundAction = [&self = self_, method, argument] { (self.*method)(argument); };
    }

private:
    /// Plain structs are copied whole, as members of the object that holds them. Events keep their own listeners.
    template <class Value, class Class>
    void CopyMember(Value Class::*member) {
        if constexpr (std::derived_from<T, Object> && kIsCopyable<Value>) {
            if (const Object* original = pass_.Original()) self_.*member = static_cast<const T&>(*original).*member;
        }
    }

    template <class Declarer>
    void Visit(void (*describe)(Fields<Declarer>&)) {
        Fields<Declarer> fields(self_, pass_);
        describe(fields);
    }

    T& self_;
    FieldPass& pass_;
};

/// A struct with a `Describe` is written as a JSON object.
template <class T>
requires requires {
    &T::Describe;
}
void ReadValue(const Source& source, T& value) {
    FieldPass pass(source);
    Fields<T>(value, pass).template Base<T>();
    pass.RejectUnknown();
}

/// Reads the fields of a registered class. `ownKeys` are the members that the caller deals with.
void ReadObject(const Source& source, Object& object, std::initializer_list<std::string_view> ownKeys);

/// A new object of the registered class `name`, which must be a `T`.
template <class T>
std::unique_ptr<T> CreateObject(std::string_view name, const Source& where) {
    const TypeInfo* type = FindType(name);
    std::unique_ptr<Object> object = type ? type->create() : nullptr;
    if (!dynamic_cast<T*>(object.get())) where.Fail("\"" + std::string(name) + "\" is no " + TypeName(typeid(T)));
    return std::unique_ptr<T>(static_cast<T*>(object.release()));
}

template <class T>
bool RegisterType(std::string_view name) {
    return RegisterType(
        {name, &typeid(T), []() -> std::unique_ptr<Object> { return std::make_unique<T>(); },
         [](Object& object, FieldPass& pass) { Fields<T>(static_cast<T&>(object), pass).template Base<T>(); }});
}

}  // namespace Engine

/// Lets content name a component or data asset class. Put it in the class's .cpp, inside its namespace.
#define REGISTER_TYPE(Type) [[maybe_unused]] static const bool kRegistered##Type = ::Engine::RegisterType<Type>(#Type)
