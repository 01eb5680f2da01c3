/*
 * Keeps one table of the registered classes, found by content name or by C++ type, and makes short
 * type names for messages. The map by name owns the TypeInfo records, while the map by type and
 * the ordered list only point into it. RegisterType is what fills all three, and the lookups give
 * null for what it never saw.
 */
#include "engine/assets/type_registry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/registered_types.h"

namespace Engine {
namespace {

struct Registry {
    std::unordered_map<std::string_view, TypeInfo> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
    std::vector<const TypeInfo*> inOrder;
};

// Built at the first call, so a registration that runs during static initialization finds it ready
// whatever the order of the source files.
Registry& Types() {
    static Registry registry;
    return registry;
}

}  // namespace

bool RegisterType(const TypeInfo& type) {
    const auto [entry, isNew] = Types().byName.emplace(type.name, type);
    if (!isNew) throw std::logic_error("Two types are registered as " + std::string(type.name));
    // The pointer stays valid as the map grows, since a rehash of an unordered_map does not move
    // its elements. Erasing an entry would leave it dangling.
    Types().inOrder.push_back(&entry->second);
    return Types().byType.emplace(*type.type, &entry->second).second;
}

std::span<const TypeInfo* const> RegisteredTypes() {
    return Types().inOrder;
}

const TypeInfo* FindType(std::string_view name) {
    const auto found = Types().byName.find(name);
    return found == Types().byName.end() ? nullptr : &found->second;
}

const TypeInfo* FindType(const std::type_info& type) {
    const auto found = Types().byType.find(type);
    return found == Types().byType.end() ? nullptr : found->second;
}

std::string TypeName(const std::type_info& type) {
    if (const TypeInfo* registered = FindType(type)) return std::string(registered->name);
    const std::unique_ptr<char, decltype(&std::free)> full(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    const std::string name = full ? full.get() : type.name();
    const auto scope = name.find("::");
    // "Engine::Node" becomes "Node", but "Box<Engine::Node>" stays whole because its '<' comes
    // before the "::". Without any "::" the position is npos, which is less than nothing, so the
    // name stays as it is.
    return scope < name.find('<') ? name.substr(scope + 2) : name;
}

}  // namespace Engine
