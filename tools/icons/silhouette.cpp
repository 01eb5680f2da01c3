/*
 * Works on a picture's alpha to find what is drawn in it: MeasureMargins gives the empty space
 * around that, and DrawOutline inks a band outside it. Both use Reaches, so a pixel exactly at the
 * threshold counts as drawn.
 */
#include "tools/icons/silhouette.h"

namespace Studio {

using namespace Engine;

namespace {

bool Reaches(Color32 pixel, float alpha) {
    return pixel.ToColor().a >= alpha;
}

}  // namespace

Margins MeasureMargins(const Bitmap& picture, float drawnAlpha) {
    Margins margins{picture.height, picture.height, picture.width, picture.width};
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (!Reaches(picture.At(x, y), drawnAlpha)) continue;
            // In a picture 10 wide, a drawn pixel at x = 3 leaves 3 columns on its left and 6 on
            // its right.
            margins = {std::min(margins.up, y), std::min(margins.down, picture.height - 1 - y),
                       std::min(margins.right, picture.width - 1 - x), std::min(margins.left, x)};
        }
    }
    return margins;
}

void DrawOutline(const Bitmap& source, Bitmap& target, float shapeAlpha, Color color, int distance) {
    const auto isOutside = [&](int x, int y) {
        // Points beyond the picture count as not outside, which keeps stampDisc from writing there
        // and the picture's edge from passing for a border.
        return x >= 0 && y >= 0 && x < source.width && y < source.height && !Reaches(source.At(x, y), shapeAlpha);
    };
    // No two pixels are further apart than this sum, so a larger reach would only lengthen the
    // loops.
    const int reach = std::min(distance, source.width + source.height);
    const Color32 ink = Color32::From(color);
    const auto stampDisc = [&](int x, int y) {
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                if (dx * dx + dy * dy <= reach * reach && isOutside(x + dx, y + dy)) target.At(x + dx, y + dy) = ink;
            }
        }
    };
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            if (isOutside(x, y)) continue;
            if (isOutside(x + 1, y) || isOutside(x - 1, y) || isOutside(x, y - 1) || isOutside(x, y + 1)) {
                stampDisc(x, y);
            }
        }
    }
}

}  // namespace Studio
