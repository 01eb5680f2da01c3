#pragma once

#include <filesystem>

#include "engine/base/json_fwd.h"

namespace Studio {

/// Reads the model or sound recipe `file` and writes out its shorthand: imports, bases, includes, variables, named
/// shapes and `each`. The result stands alone, so that equal results bake to equal files. Other recipes are named by
/// their path under `assets`, without the extension. Throws `ContentError`.
Engine::Json ExpandRecipe(const std::filesystem::path& assets, const std::filesystem::path& file);

}  // namespace Studio
