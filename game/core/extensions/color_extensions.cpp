/*
 * Converts colours between float channels, bytes, hue-saturation-value and hexadecimal text, and
 * derives changed colours from them. Float RGB is the hub: bytes and hex digits are turned into
 * it, and a change of hue, saturation or value goes from it to HSV, with an implicit conversion
 * back. The helpers at the top hold the shared arithmetic: scaling by 255, wrapping a hue, and
 * mapping red, green and blue while alpha is kept.
 */
#include "game/core/extensions/color_extensions.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Sanavel {
namespace {

constexpr float kByteRange = 255;
constexpr float kWhiteTolerance = 1e-5f;

float FromByte(int value) {
    return static_cast<float>(value) / kByteRange;
}

// Clamping has to come before the cast, because a byte would wrap: 1.2 would give 306 and be
// stored as 50.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(Clamp01(channel) * kByteRange));
}

float Fraction(float value) {
    return value - std::floor(value);
}

Color Rgb(int r, int g, int b) {
    return {FromByte(r), FromByte(g), FromByte(b), 1};
}

template <class Change>
Color MapChannels(const Color& color, Change change) {
    return {change(color.r), change(color.g), change(color.b), color.a};
}

// Writes through the member pointer and so bypasses the clamping constructors; a hue of 1.25 is
// kept as it is and only wraps to 0.25 on conversion to `Color`.
ColorHSV WithField(const Color& color, float ColorHSV::*field, float value) {
    ColorHSV hsv(color);
    hsv.*field = value;
    return hsv;
}

}  // namespace

Color32 Color32::From(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Color Color32::ToColor() const {
    return {FromByte(r), FromByte(g), FromByte(b), FromByte(a)};
}

ColorHSV::ColorHSV(float hue, float saturation, float value, float alpha)
    : h(Clamp01(hue)), s(Clamp01(saturation)), v(Clamp01(value)), a(Clamp01(alpha)) {}

ColorHSV::ColorHSV(int hue, int saturation, int value, int alpha)
    : ColorHSV(FromByte(hue), FromByte(saturation), FromByte(value), FromByte(alpha)) {}

ColorHSV::ColorHSV(const Color& color) : v(std::max({color.r, color.g, color.b})), a(color.a) {
    const float chroma = v - std::min({color.r, color.g, color.b});
    // A grey has no hue and black no saturation, so h and s keep their default of 0 and neither
    // division below meets a zero.
    if (chroma <= 0 || v <= 0) return;
    s = chroma / v;
    float sector = 4 + (color.r - color.g) / chroma;
    // The exact comparison works because v is a copy of one of the channels. The sectors of red,
    // green and blue centre on 0, 2 and 4; (1, 0, 0.5) gives sector -0.5, and `Fraction` wraps the
    // negative sixth to a hue of about 0.917.
    if (v == color.r) {
        sector = (color.g - color.b) / chroma;
    } else if (v == color.g) {
        sector = 2 + (color.b - color.r) / chroma;
    }
    h = Fraction(sector / 6);
}

ColorHSV::operator Color() const {
    // The clamped term says how far the hue is from the channel's own part of the wheel, from 0
    // (full v) to 1 (lowered to v * (1 - s)). For a hue of 0, offset 5 gives min(5, -1), clamped
    // to 0, so red stays full; offsets 3 and 1 both give 1.
    const auto channel = [this](float sectorOffset) {
        const float sector = Fraction(h + sectorOffset / 6) * 6;
        return v * (1 - s * Clamp01(std::min(sector, 4 - sector)));
    };
    return {channel(5), channel(3), channel(1), a};
}

ColorHSV ColorHSV::Lerp(const ColorHSV& c1, const ColorHSV& c2, float t) {
    float start = c1.h;
    float end = c2.h;
    // The reference lets the smaller hue be raised by one turn, whichever side it is on, when the
    // way across 0 is shorter. From 0.9 to 0.1 the end becomes 1.1, and the midpoint of 1.0 wraps
    // back to 0.
    float& lower = start < end ? start : end;
    const float upper = std::max(start, end);
    if (upper - lower > lower + 1 - upper) lower += 1;
    t = Clamp01(t);
    return {Fraction(std::lerp(start, end, t)), std::lerp(c1.s, c2.s, t), std::lerp(c1.v, c2.v, t)};
}

ColorHSV ColorHSV::Lerp(const Color& c1, const Color& c2, float t) {
    // The explicit conversions select the HSV overload; passing the colours on unchanged would
    // call this function again without end.
    return Lerp(ColorHSV(c1), ColorHSV(c2), t);
}

const Color Palette::Turquoise = Rgb(26, 188, 156);
const Color Palette::Emerald = Rgb(46, 204, 113);
const Color Palette::PeterRiver = Rgb(52, 152, 219);
const Color Palette::Amethyst = Rgb(155, 89, 182);
const Color Palette::WetAsphalt = Rgb(52, 73, 94);
const Color Palette::GreenSea = Rgb(22, 160, 133);
const Color Palette::Nephritis = Rgb(39, 174, 96);
const Color Palette::BelizeHole = Rgb(41, 128, 185);
const Color Palette::Wisteria = Rgb(142, 68, 173);
const Color Palette::MidnightBlue = Rgb(44, 62, 80);
const Color Palette::SunFlower = Rgb(241, 196, 15);
const Color Palette::Carrot = Rgb(230, 126, 34);
const Color Palette::Alizarin = Rgb(231, 76, 60);
const Color Palette::Clouds = Rgb(236, 240, 241);
const Color Palette::Concrete = Rgb(149, 165, 166);
const Color Palette::Orange = Rgb(243, 156, 18);
const Color Palette::Pumpkin = Rgb(211, 84, 0);
const Color Palette::Pomegranate = Rgb(192, 57, 43);
const Color Palette::Silver = Rgb(189, 195, 199);
const Color Palette::Asbestos = Rgb(127, 140, 141);

Color Palette::MapColorToRgba01(const Color& color) {
    return MapChannels(color, [](float channel) { return channel / kByteRange; });
}

Color ColorExtensions::ChangeAlpha(const Color& color, float alpha) {
    return color.WithAlpha(alpha);
}

Color ColorExtensions::ChangeColor(const Color& color, const Color& newColor) {
    return ChangeAlpha(newColor, color.a);
}

Color ColorExtensions::Opaque(const Color& color) {
    return ChangeAlpha(color, 1);
}

Color ColorExtensions::Invert(const Color& color) {
    return MapChannels(color, [](float channel) { return 1 - channel; });
}

Color ColorExtensions::ChangeColorBrightness(const Color& color, float correctionFactor) {
    return MapChannels(color, [correctionFactor](float channel) {
        return channel + (correctionFactor < 0 ? channel : 1 - channel) * correctionFactor;
    });
}

bool ColorExtensions::IsApproximatelyBlack(const Color& color) {
    return color.r + color.g + color.b <= std::numeric_limits<float>::denorm_min();
}

bool ColorExtensions::IsApproximatelyWhite(const Color& color) {
    return std::min({color.r, color.g, color.b}) >= 1 - kWhiteTolerance;
}

std::string ColorExtensions::ColorToHex(const Color32& color) {
    return fmt::format("{:02X}{:02X}{:02X}", color.r, color.g, color.b);
}

Color ColorExtensions::HexToColor(std::string_view hex) {
    std::string digits(hex);
    for (auto at = digits.find("0x"); at != std::string::npos; at = digits.find("0x", at)) digits.erase(at, 2);
    std::erase(digits, '#');

    const auto pairAt = [&](std::size_t at) {
        std::uint8_t value = 0;
        if (at + 2 <= digits.size()) {
            const char* last = digits.data() + at + 2;
            // The end pointer is compared because `from_chars` stops at the first bad character
            // and still succeeds: from "1G" it would take the 1 alone.
            if (std::from_chars(digits.data() + at, last, value, 16).ptr == last) return value;
        }
        throw std::invalid_argument(fmt::format("\"{}\" is not a hexadecimal colour", hex));
    };
    return Color32{pairAt(0), pairAt(2), pairAt(4), digits.size() == 8 ? pairAt(6) : std::uint8_t{255}}.ToColor();
}

ColorHSV ColorExtensions::H(const Color& col, float h) {
    return WithField(col, &ColorHSV::h, h);
}

ColorHSV ColorExtensions::S(const Color& col, float s) {
    return WithField(col, &ColorHSV::s, s);
}

ColorHSV ColorExtensions::V(const Color& col, float v) {
    return WithField(col, &ColorHSV::v, v);
}

}  // namespace Sanavel
