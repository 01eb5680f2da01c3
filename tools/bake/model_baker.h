#pragma once

#include "engine/assets/model.h"
#include "tools/bake/entry.h"

namespace Studio {

/// Meshes, paints, lights and thins out an expanded model recipe. Throws `ContentError`.
Engine::Model BakeModel(const Entry& recipe);

/// The same model in gold. What was light stays light, so that its details still read.
Engine::Model Gilded(Engine::Model model);

}  // namespace Studio
