#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace Engine {

/// How much of each pixel a character covers, top row first.
struct GlyphCoverage {
    int width = 0;
    int height = 0;
    int left = 0;  ///< Pixels from the pen to the first column.
    int top = 0;   ///< Pixels from the baseline up to the top edge.
    std::vector<std::uint8_t> pixels;
};

/// A typeface. Its measures are fractions of the font size and unhinted, so a text breaks into the same lines at every
/// window size.
class Font {
public:
    /// Throws `std::runtime_error` when the file holds no usable font.
    explicit Font(const std::filesystem::path& file);
    ~Font();

    /// The typeface of the whole interface.
    static const Font& Default();
    static std::filesystem::path DefaultFile();

    float Advance(char32_t code) const;
    float CapHeight() const { return capHeight_; }

    /// Draws a character `size` pixels to the em, grown by `stroke` pixels on every side.
    GlyphCoverage Rasterize(char32_t code, int size, float stroke) const;

private:
    struct Face;

    std::unique_ptr<Face> face_;
    float capHeight_ = 0;
};

}  // namespace Engine
