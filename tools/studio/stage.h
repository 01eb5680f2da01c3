#pragma once

#include "engine/scene/template.h"
#include "tools/prelude.h"

namespace Studio {

/// "assets/models/foot/sole.json" gives "models/foot/sole".
std::string ContentPath(std::string_view name);

/// The template at `path`, or one that shows the model there.
Template TemplateShowing(const std::string& path);

/// Builds a scene, template or model under `holder`, without the scripts that need the game's services.
void PutOnStage(const std::string& path, Node& holder);

}  // namespace Studio
