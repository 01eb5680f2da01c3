#pragma once

#include <span>

#include "engine/assets/type_registry.h"

namespace Engine {

/// Every class that content can name, in the order of registration.
std::span<const TypeInfo* const> RegisteredTypes();

}  // namespace Engine
