#include "engine/ui/atlas.h"

#include "engine/render/texture.h"
#include "engine/ui/text/font.h"

namespace Engine {
namespace {

/// Every change of page is a draw call, so one page should hold the whole interface at the default size.
constexpr int kPageSize = 1728;
constexpr size_t kMaxPages = 3;
/// Larger pictures are few on any screen and many in the game. Each has a texture that goes when its sprite goes.
constexpr int kLargestPacked = 250;
/// Texts that pop up leave glyphs of every size behind. Rather than spill onto a second page the atlas starts afresh,
/// but not so often that a window which really needs more is packed over and over.
constexpr int kCrowdedRows = kPageSize * 7 / 8;
constexpr int kShortestLife = 3600;
constexpr int kShelfStep = 16;
constexpr int kMaxReduction = 16;
constexpr float kSmallestGlyphSize = 16;
constexpr float kLargestGlyphSize = 256;
constexpr float kStrokeStepsPerEm = 200;
constexpr float kThickestStroke = 0.5f;

/// Between 1.4 and 2 times the size on the screen, where bilinear filtering averages well at any sub-pixel position.
/// The steps keep a text that grows or shrinks from being drawn anew in every frame.
int GlyphSizeFor(float screenSize) {
    const float size = std::exp2(std::floor(2 * std::log2(2 * std::max(screenSize, 1.f))) / 2);
    return RoundToInt(Clamp(size, kSmallestGlyphSize, kLargestGlyphSize));
}

/// White, with a clear border that lets the edges fade out.
Bitmap ToBitmap(const GlyphCoverage& coverage) {
    Bitmap bitmap(coverage.width + 2, coverage.height + 2, {255, 255, 255, 0});
    for (int y = 0; y < coverage.height; ++y) {
        for (int x = 0; x < coverage.width; ++x) bitmap.At(x + 1, y + 1).a = coverage.pixels[y * coverage.width + x];
    }
    return bitmap;
}

/// Repeats the outermost pixels, so that filtering never reaches a neighbour in the page.
Bitmap WithGutter(const Bitmap& picture) {
    Bitmap padded(picture.width + 2, picture.height + 2);
    for (int y = 0; y < padded.height; ++y) {
        for (int x = 0; x < padded.width; ++x) {
            padded.At(x, y) =
                picture.At(std::clamp(x - 1, 0, picture.width - 1), std::clamp(y - 1, 0, picture.height - 1));
        }
    }
    return padded;
}

}  // namespace

AtlasRegion Atlas::FindSprite(const Sprite& sprite, float screenScale) {
    const int longest = std::max(sprite->Width(), sprite->Height());
    const int shortest = std::min(sprite->Width(), sprite->Height());
    int factor = 1;
    while (factor < kMaxReduction && factor * 2 <= shortest && screenScale * static_cast<float>(factor) < 0.5f) {
        factor *= 2;
    }
    const bool isLarge = longest / factor > kLargestPacked;
    if (sprite->IsTarget() || shortest == 0 || (isLarge && factor == 1)) return {sprite.get()};

    PackedSprite& packed = sprites_[{sprite.get(), factor}];
    if (packed.source.expired()) {
        Bitmap picture = sprite->Reduced(factor);
        packed = {sprite};
        if (isLarge) packed.own = std::make_shared<Texture>(std::move(picture));
        packed.region = isLarge ? AtlasRegion{packed.own.get()} : PackOnce(picture);
    }
    return packed.region;
}

const Atlas::Glyph& Atlas::FindGlyph(char32_t code, float screenSize, float stroke) {
    const int size = GlyphSizeFor(screenSize);
    const int strokeSteps = RoundToInt(Clamp(stroke, 0, kThickestStroke) * kStrokeStepsPerEm);
    const auto [entry, isNew] = glyphs_.try_emplace({code, size, strokeSteps});
    if (!isNew) return entry->second;

    const auto em = static_cast<float>(size);
    const auto coverage =
        Font::Default().Rasterize(code, size, static_cast<float>(strokeSteps) / kStrokeStepsPerEm * em);
    if (!coverage.pixels.empty()) {
        const Vec2 min(coverage.left - 1, coverage.top - coverage.height - 1);
        const Vec2 max(coverage.left + coverage.width + 1, coverage.top + 1);
        entry->second = {Pack(ToBitmap(coverage)), {min / em, max / em}};
    }
    return entry->second;
}

void Atlas::Trim() {
    const bool isCrowded = pages_.size() > 1 || lastPageUsed_ > kCrowdedRows;
    age_ = std::min(age_ + 1, kShortestLife);
    if (pages_.size() > kMaxPages || (age_ == kShortestLife && isCrowded)) {
        auto firstPage = pages_.front();
        *this = {};
        pages_.push_back(std::move(firstPage));
    }
    std::erase_if(sprites_, [](const auto& entry) { return entry.second.source.expired(); });
}

AtlasRegion Atlas::PackOnce(const Bitmap& picture) {
    const std::span pixels(picture.pixels);
    const std::string_view bytes(reinterpret_cast<const char*>(pixels.data()), pixels.size_bytes());
    const auto [entry, isNew] =
        pictures_.try_emplace({picture.width, picture.height, std::hash<std::string_view>()(bytes)});
    if (isNew) entry->second = Pack(picture);
    return entry->second;
}

AtlasRegion Atlas::Pack(const Bitmap& picture) {
    const Bitmap padded = WithGutter(picture);
    Shelf& shelf = FindShelf(padded.width, padded.height);
    shelf.page->Write(shelf.used, shelf.top, padded);
    const Vec2 corner(shelf.used + 1, shelf.top + 1);
    shelf.used += padded.width;
    constexpr float kTexel = 1.f / kPageSize;
    return {shelf.page, {corner * kTexel, (corner + Vec2(picture.width, picture.height)) * kTexel}};
}

Atlas::Shelf& Atlas::FindShelf(int width, int height) {
    height = (height + kShelfStep - 1) / kShelfStep * kShelfStep;
    for (Shelf& shelf : shelves_) {
        const bool isSnug = shelf.height >= height && shelf.height <= height * 3 / 2;
        if (isSnug && shelf.used + width <= kPageSize) return shelf;
    }
    if (pages_.empty() || lastPageUsed_ + height > kPageSize) {
        pages_.push_back(std::make_shared<Texture>(Bitmap(kPageSize, kPageSize)));
        lastPageUsed_ = 0;
    }
    shelves_.push_back({pages_.back().get(), lastPageUsed_, height});
    lastPageUsed_ += height;
    return shelves_.back();
}

}  // namespace Engine
