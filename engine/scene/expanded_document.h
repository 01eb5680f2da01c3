#pragma once

#include <memory>
#include <string>

#include "engine/base/json_fwd.h"

namespace Engine {

/// A scene or template file with every nested "template" written out and its overrides applied. Cached.
std::shared_ptr<const Json> LoadExpanded(const std::string& path);

}  // namespace Engine
