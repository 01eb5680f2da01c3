#pragma once

#include "engine/scene/template.h"
#include "tools/bake/bakery.h"
#include "tools/prelude.h"

namespace Studio {

inline constexpr const char* kIconRig = "templates/studio/icon_rig";
/// The side of the pictures that the rig's pixel distances are meant for.
inline constexpr int kIconRigPixels = 768;

/// Renders the icon of each tool in data/tools/all from its preview model, unless it is up to date or in the cache.
/// The models must have been baked. Needs a `Runtime`, and resizes its screen.
BakeReport BakeToolIcons(const std::filesystem::path& output, const std::filesystem::path& cache);

}  // namespace Studio
