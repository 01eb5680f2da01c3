#pragma once

#include <map>
#include <tuple>
#include <vector>

#include "engine/base/math.h"
#include "engine/ui/sprite.h"

namespace Engine {

struct Bitmap;

/// A picture's place in a texture. `uv.min` is its top left corner.
struct AtlasRegion {
    const Texture* texture = nullptr;
    Rect uv{{0, 0}, {1, 1}};
};

/// Packs sprites and glyphs into a few large textures, each at about the size that it has on the screen. That keeps the
/// interface to a few draw calls, and sharp with plain bilinear filtering.
class Atlas {
public:
    struct Glyph {
        AtlasRegion region;
        Rect bounds;  ///< Ems from the pen; empty for a blank.
    };

    /// `screenScale` is the number of screen pixels that one of the sprite's pixels covers.
    AtlasRegion FindSprite(const Sprite& sprite, float screenScale);
    /// `screenSize` is the font size in screen pixels; `stroke` is in ems.
    const Glyph& FindGlyph(char32_t code, float screenSize, float stroke);

    /// Starts afresh when too much has piled up, which voids every region. Call it between frames.
    void Trim();

private:
    struct Shelf {
        Texture* page = nullptr;
        int top = 0, height = 0, used = 0;
    };
    struct PackedSprite {
        std::weak_ptr<Texture> source;
        AtlasRegion region;
    };

    AtlasRegion Pack(const Bitmap& picture);
    Shelf& FindShelf(int width, int height);

    std::vector<std::shared_ptr<Texture>> pages_;
    std::vector<Shelf> shelves_;
    int lastPageUsed_ = 0;                                            ///< Rows.
    std::map<std::pair<const Texture*, int>, PackedSprite> sprites_;  ///< By reduction factor.
    std::map<std::tuple<char32_t, int, int>, Glyph> glyphs_;          ///< By size and stroke.
};

}  // namespace Engine
