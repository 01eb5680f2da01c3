#pragma once

#include "engine/render/bitmap.h"

namespace Studio {

/// How many empty rows or columns a picture has at each side. An empty picture counts its whole height and width.
struct Margins {
    int up = 0, down = 0, right = 0, left = 0;
};

/// A pixel counts as drawn from `drawnAlpha` on.
Margins MeasureMargins(const Engine::Bitmap& picture, float drawnAlpha);

/// The shape is what has `shapeAlpha` or more in `source`. Every other pixel within `distance` of its border takes
/// `color` in `target`, which has the same size.
void DrawOutline(const Engine::Bitmap& source, Engine::Bitmap& target, float shapeAlpha, Engine::Color color,
                 int distance);

}  // namespace Studio
