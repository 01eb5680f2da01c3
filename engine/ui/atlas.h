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

    /// Forgets the sprites that are gone, and starts afresh when too much has piled up, which voids every region.
    /// Call it between frames.
    void Trim();

private:
    struct Shelf {
        Texture* page = nullptr;
        int top = 0, height = 0, used = 0;
    };
    struct PackedSprite {
        std::weak_ptr<Texture> source;
        AtlasRegion region;
        std::shared_ptr<Texture> own;  ///< The reduced copy of one that is too large to pack.
    };

    /// A sprite that is unloaded and comes back finds its old place.
    AtlasRegion PackOnce(const Bitmap& picture);
    AtlasRegion Pack(const Bitmap& picture);
    Shelf& FindShelf(int width, int height);

    std::vector<std::shared_ptr<Texture>> pages_;
    std::vector<Shelf> shelves_;
    int age_ = 0;                                                        ///< Frames since it started afresh.
    int lastPageUsed_ = 0;                                               ///< Rows.
    std::map<std::pair<const Texture*, int>, PackedSprite> sprites_;     ///< By reduction factor.
    std::map<std::tuple<int, int, std::size_t>, AtlasRegion> pictures_;  ///< By size and hash.
    std::map<std::tuple<char32_t, int, int>, Glyph> glyphs_;             ///< By size and stroke.
};

}  // namespace Engine
