#pragma once

#include <vector>

#include "engine/assets/registered_types.h"
#include "framework/prelude.h"

/// Look-ups by convention among the classes that content can name, in their order of registration. Each makes and
/// drops one object of every such class, so keep the result.
namespace YelnGames::Framework::ReflectionHelpers {

/// `Interface` itself is among them when it is registered.
template <class Interface>
std::vector<const TypeInfo*> GetTypesWithInterface() {
    std::vector<const TypeInfo*> types;
    for (const TypeInfo* type : RegisteredTypes()) {
        if (dynamic_cast<const Interface*>(type->create().get())) types.push_back(type);
    }
    return types;
}

template <class Base>
std::vector<const TypeInfo*> GetAllDerivedTypes() {
    std::vector<const TypeInfo*> types = GetTypesWithInterface<Base>();
    std::erase(types, FindType(typeid(Base)));
    return types;
}

}  // namespace YelnGames::Framework::ReflectionHelpers
