#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "game/prelude.h"

namespace Sanavel {

struct ExtensionHelpers {
    /// Entry p - 1 is the suffix of 1000^p: "k", "m", "b", "t", "q", then "aa" to "zz".
    static const std::vector<std::string> CURRENCY_ABBREVATIONS;
};

/// Texts follow the current culture. Abbreviating a value that is not finite throws `std::invalid_argument`.
struct DoubleExtensions {
    /// At most four characters and a suffix: 1.23k, 12.3k, 123k.
    static std::string AbbrivateNum(double num);
    static std::string ToIntString(double num);
    static double Pow(double val, int pow);
    /// The lower bound is tested first, so crossed bounds are harmless.
    static double Clamp(double value, double lower, double upper);
};

struct IntegerExtensions {
    /// Always two decimals and a suffix: 1.23k, 12.35k, 123.46k.
    static std::string AbbrivateNum(std::int32_t num);
    /// Cut to four characters, like the double form.
    static std::string AbbrivateNum(std::uint64_t num);
    /// 1st, 2nd, 3rd, 4th, 11th...
    static std::string GetOrderText(int index);
    /// Wraps on overflow.
    static int Pow(int val, int pow);
    static bool Between(int x, int lower, int upper, bool inclusive = false);
    static std::vector<int> AddRange(std::span<const int> a, std::span<const int> b);
    /// From 0xRRGGBBAA.
    static Color ToColor(std::uint32_t colorCode);
    static Color ToColor(std::int32_t colorCode);
};

/// Angles are in degrees.
struct FloatExtensions {
    static std::string AbbrivateNum(float num);
    static std::string ToIntString(float num);
    static float Pow(float val, int pow);
    /// The bounds may come in either order.
    static bool Between(float x, float lower, float upper, bool inclusive = false);
    static bool IsClockwise(float angle1, float angle2);
    /// Wraps into [-180, 180]; an angle already there stays as it is.
    static float ToAngle180(float angle);
    /// Wraps into [0, 360]; an angle already there stays as it is.
    static float ToAngle360(float angle);
    static Vec2 DegreeToDirection(float deg);
    static double Lerp(float t, double start, double end);
    /// With the default denominator, a percentage chance.
    static bool RandomChance(float numerator, float denominator = 100);
};

}  // namespace Sanavel
