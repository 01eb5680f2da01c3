#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "game/prelude.h"

namespace Sanavel {

/// A colour with eight bits per channel.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    /// Each channel clamped to [0, 1] and rounded.
    static Color32 From(const Color& color);
    Color ToColor() const;
};

/// Hue, saturation, value and alpha, each from 0 to 1.
struct ColorHSV {
    float h = 0, s = 0, v = 0, a = 1;

    ColorHSV() = default;
    /// Clamps each argument.
    ColorHSV(float hue, float saturation, float value, float alpha = 1);
    /// From 0 to 255; clamps each argument.
    ColorHSV(int hue, int saturation, int value, int alpha = 255);
    explicit ColorHSV(const Color& color);

    /// A value above 1 gives channels above 1.
    operator Color() const;

    /// Blends along the shorter arc of the colour wheel. The result is opaque.
    static ColorHSV Lerp(const ColorHSV& c1, const ColorHSV& c2, float t);
    static ColorHSV Lerp(const Color& c1, const Color& c2, float t);
};

/// Named colours, for log headings above all.
struct Palette {
    static const Color Turquoise, Emerald, PeterRiver, Amethyst, WetAsphalt, GreenSea, Nephritis, BelizeHole, Wisteria,
        MidnightBlue, SunFlower, Carrot, Alizarin, Clouds, Concrete, Orange, Pumpkin, Pomegranate, Silver, Asbestos;

    /// Divides red, green and blue by 255 and keeps the alpha.
    static Color MapColorToRgba01(const Color& color);
};

struct ColorExtensions {
    static Color ChangeAlpha(const Color& color, float alpha);
    /// `newColor` with the alpha of `color`.
    static Color ChangeColor(const Color& color, const Color& newColor);
    static Color Opaque(const Color& color);
    static Color Invert(const Color& color);
    /// -1 gives black, 0 the same colour, 1 white.
    static Color ChangeColorBrightness(const Color& color, float correctionFactor);
    static bool IsApproximatelyBlack(const Color& color);
    static bool IsApproximatelyWhite(const Color& color);

    /// RRGGBB, in upper case.
    static std::string ColorToHex(const Color32& color);
    /// RRGGBB or RRGGBBAA, with or without "#" or "0x". Throws `std::invalid_argument` on anything else.
    static Color HexToColor(std::string_view hex);

    /// The colour with one field replaced, unclamped.
    static ColorHSV H(const Color& col, float h);
    static ColorHSV S(const Color& col, float s);
    static ColorHSV V(const Color& col, float v);
};

/// Changes one property of the colour of anything drawn with a tint: an image, a text, a sprite.
struct GraphicExtensions {
    static void SetAlpha(auto& target, float a) { target.SetColor(ColorExtensions::ChangeAlpha(target.GetColor(), a)); }
    static void SetColorS(auto& target, float s) { target.SetColor(ColorExtensions::S(target.GetColor(), s)); }
    static void SetColorV(auto& target, float v) { target.SetColor(ColorExtensions::V(target.GetColor(), v)); }
};

using SpriteRendererExtensions = GraphicExtensions;

}  // namespace Sanavel
