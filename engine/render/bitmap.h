#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace Engine {

/// A `Color` in bytes.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    static Color32 From(Color color) {
        const auto toByte = [](float channel) {
            return static_cast<std::uint8_t>(channel > 0 ? std::min(channel, 1.f) * 255 + 0.5f : 0);
        };
        return {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
    }
    Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
    bool operator==(const Color32&) const = default;
};

/// Pixels in memory: sRGB with straight alpha, row by row from the top. Any thread.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    Bitmap() = default;
    Bitmap(int width, int height, Color32 fill = {0, 0, 0, 0});

    /// PNG or JPEG. None when the bytes are neither, or describe an absurdly large picture.
    static std::optional<Bitmap> Decode(std::string_view bytes);
    /// Throws `ContentError`.
    static Bitmap Load(const std::filesystem::path& file);
    /// Throws `std::runtime_error`.
    void SavePng(const std::filesystem::path& file) const;

    Color32& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Color32& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

    /// Averages each block of `factor` by `factor` pixels, weighted by alpha.
    Bitmap Reduced(int factor) const;
};

}  // namespace Engine
