/*
 * Wraps FreeType to measure characters in ems and to draw them as coverage bitmaps in pixels.
 * Measuring loads unscaled font units, so it does not depend on the pixel size that the last
 * Rasterize set. Both sides account for the same extra weight, which keeps spacing and cap height
 * in step with the thickened shapes. Metrics and Rasterize load into the one glyph slot of the
 * face, so what they need from it must be taken before the next load.
 */
#include "engine/ui/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

namespace Engine {
namespace {

/// Extra weight, in ems: the boldest cut of the typeface is still thin beside the toy-like art.
constexpr float kExtraWeight = 0.022f;

// Lets a unique_ptr free a FreeType handle with its own function. It is not called for null, so
// handles that were never opened need no special case.
template <auto Release>
struct Releaser {
    void operator()(auto* resource) const { Release(resource); }
};

template <class Pointer, auto Release>
using Owned = std::unique_ptr<std::remove_pointer_t<Pointer>, Releaser<Release>>;
using OwnedGlyph = Owned<FT_Glyph, FT_Done_Glyph>;

// FreeType's 26.6 fixed point, in 64ths of a pixel: 1.5 becomes 96.
FT_Pos ToFixed(float pixels) {
    return std::lround(pixels * 64);
}

/// The slot's outline as a bitmap glyph: its inside, or with a stroker the band along its edges.
OwnedGlyph Render(FT_GlyphSlot slot, FT_Stroker stroker) {
    // A copy of the slot's outline, so the slot can be rendered again without the stroke.
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(slot, &glyph) != 0) return nullptr;
    const bool rendered = (!stroker || FT_Glyph_Stroke(&glyph, stroker, true) == 0) &&
                          FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true) == 0;
    // Taken over only now, because stroking and rendering each replace the glyph and free the old
    // one. An earlier owner would hold a dead pointer. After a failure this frees whatever glyph
    // is left.
    OwnedGlyph owned(glyph);
    return rendered ? std::move(owned) : nullptr;
}

/// Adds a bitmap glyph to the coverage. The first one sets the bounds.
void Merge(GlyphCoverage& coverage, const OwnedGlyph& glyph) {
    if (!glyph) return;
    const auto& source = *reinterpret_cast<FT_BitmapGlyph>(glyph.get());
    const int width = static_cast<int>(source.bitmap.width);
    const int height = static_cast<int>(source.bitmap.rows);
    if (coverage.pixels.empty()) {
        coverage = {width, height, source.left, source.top, std::vector<std::uint8_t>(width * height)};
    }
    // Offset of the source inside the coverage. Rows run down while top is measured up, so a
    // source top of 27 under a coverage top of 30 starts at row 3. What lies outside the bounds is
    // cut off.
    const int dx = source.left - coverage.left;
    const int dy = coverage.top - source.top;
    for (int y = std::max(0, -dy); y < std::min(height, coverage.height - dy); ++y) {
        for (int x = std::max(0, -dx); x < std::min(width, coverage.width - dx); ++x) {
            auto& pixel = coverage.pixels[(y + dy) * coverage.width + x + dx];
            // The larger value wins, as a sum could overflow the byte where the band and the face
            // overlap.
            pixel = std::max(pixel, source.bitmap.buffer[y * source.bitmap.pitch + x]);
        }
    }
}

}  // namespace

// Members are destroyed in reverse order, so the library has to stay first: the stroker and the
// face must be released before it.
struct Font::Face {
    Owned<FT_Library, FT_Done_FreeType> library;
    Owned<FT_Face, FT_Done_Face> face;
    Owned<FT_Stroker, FT_Stroker_Done> stroker;
    std::unordered_map<char32_t, float> advances;

    FT_Glyph_Metrics Metrics(char32_t code) const {
        return FT_Load_Char(face.get(), code, FT_LOAD_NO_SCALE) == 0 ? face->glyph->metrics : FT_Glyph_Metrics{};
    }
    float ToEms(FT_Pos units) const { return static_cast<float>(units) / face->units_per_EM; }
};

Font::Font(const std::filesystem::path& file) : face_(std::make_unique<Face>()) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_Stroker stroker = nullptr;
    const bool opened = FT_Init_FreeType(&library) == 0 && FT_New_Face(library, file.c_str(), 0, &face) == 0 &&
                        FT_IS_SCALABLE(face) && FT_Stroker_New(library, &stroker) == 0;
    // Ownership passes before the check, so that a throw still frees whatever was opened.
    face_->library.reset(library);
    face_->face.reset(face);
    face_->stroker.reset(stroker);
    if (!opened) throw std::runtime_error("Cannot load the font " + file.string());
    capHeight_ = face_->ToEms(face_->Metrics(U'H').height) + kExtraWeight;
}

Font::~Font() = default;

// Loaded at the first call and then shared. If loading throws, the next call tries again.
const Font& Font::Default() {
    static const Font font(DefaultFile());
    return font;
}

std::filesystem::path Font::DefaultFile() {
    return SANAVEL_FONT_FILE;
}

float Font::Advance(char32_t code) const {
    const auto [entry, isNew] = face_->advances.try_emplace(code);
    // Measured once per character. With 1000 units to the em, an advance of 600 gives 0.6 + 0.011
    // = 0.611.
    if (isNew) entry->second = face_->ToEms(face_->Metrics(code).horiAdvance) + kExtraWeight / 2;
    return entry->second;
}

GlyphCoverage Font::Rasterize(char32_t code, int size, float stroke) const {
    GlyphCoverage coverage;
    FT_Face face = face_->face.get();
    if (FT_Set_Pixel_Sizes(face, 0, size) != 0) return coverage;
    // Embolden and the stroker work on outlines, so bitmaps embedded in the font are refused. Any
    // failure up to here returns an empty coverage.
    if (FT_Load_Char(face, code, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return coverage;
    // Comes before stroking, so that the band follows the thickened edge. At 100 pixels the weight
    // is 2.2 pixels, or 141 in fixed point.
    FT_Outline_Embolden(&face->glyph->outline, ToFixed(kExtraWeight * static_cast<float>(size)));

    if (stroke > 0) {
        FT_Stroker_Set(face_->stroker.get(), ToFixed(stroke), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        // The band goes first because the first glyph sets the bounds. After the narrower face,
        // its outer part would be cut off.
        Merge(coverage, Render(face->glyph, face_->stroker.get()));
    }
    Merge(coverage, Render(face->glyph, nullptr));
    return coverage;
}

}  // namespace Engine
