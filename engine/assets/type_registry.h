#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/object.h"

namespace Engine {

class FieldPass;

/// A component or data asset class that content can name. `REGISTER_TYPE` of fields.h adds one.
struct TypeInfo {
    std::string_view name;
    const std::type_info* type;
    std::unique_ptr<Object> (*create)();
    void (*describe)(Object&, FieldPass&);
};

bool RegisterType(const TypeInfo& type);
const TypeInfo* FindType(std::string_view name);
const TypeInfo* FindType(const std::type_info& type);

/// A class's name without its namespace, for messages.
std::string TypeName(const std::type_info& type);

}  // namespace Engine
