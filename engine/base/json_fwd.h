#pragma once

#include <nlohmann/json_fwd.hpp>

namespace Engine {

/// Keeps the order of an object's members.
using Json = nlohmann::ordered_json;

}  // namespace Engine
