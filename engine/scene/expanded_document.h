#pragma once

#include <memory>
#include <string>

#include "engine/base/json_fwd.h"

namespace Engine {

/// A scene or template file with every nested "template" written out and its overrides applied. Cached.
/// A node made from a template keeps that template's file under `kTemplateFileKey`, so that a complaint about one
/// of its values can name both files.
std::shared_ptr<const Json> LoadExpanded(const std::string& path);

inline constexpr const char* kTemplateFileKey = "$template";

}  // namespace Engine
