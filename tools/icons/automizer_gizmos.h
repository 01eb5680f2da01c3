#pragma once

#include "tools/icons/render_automizer.h"

namespace Studio {

/// The model that is active, from further away, with the box and the points that its fitting went by.
Bitmap CaptureGizmos(RenderAutomizer& automizer);

}  // namespace Studio
