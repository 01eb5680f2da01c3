/*
 * Formats amounts as short texts and does small arithmetic on numbers, angles and colour codes.
 * The abbreviating functions feed one another: a float is floored to an integer, a 64-bit integer
 * of 1000 or more becomes a double, and the 32-bit and double forms divide by a power of 1000 and
 * look up its suffix. That suffix table is the only shared data; the templates at the top let
 * several number types use the same arithmetic.
 */
#include "game/core/extensions/number_extensions.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/base/culture.h"
#include "engine/base/random.h"
#include "game/core/extensions/string_extensions.h"

namespace Sanavel {
namespace {

constexpr double kLogOfThousand = 6.907755278982137;
constexpr std::size_t kAbbreviatedLength = 4;
constexpr float kFullTurn = 360;

std::vector<std::string> MakeAbbreviations() {
    std::vector<std::string> suffixes{"k", "m", "b", "t", "q"};
    for (char first = 'a'; first <= 'z'; ++first) {
        for (char second = 'a'; second <= 'z'; ++second) suffixes.push_back({first, second});
    }
    return suffixes;
}

void RequireFinite(double num) {
    if (!std::isfinite(num)) throw std::invalid_argument("Only a finite amount can be abbreviated");
}

/// The p of the largest 1000^p not above `num`, as the logarithm finds it in the precision of `Real`.
template <class Real>
int ThousandsOf(Real num) {
    // The minimum of 1 guards against a quotient that rounds to just below 1 for an amount of
    // 1000; a result of 0 would make the callers read the suffix at index -1.
    return std::max(1, static_cast<int>(std::log(num) / static_cast<Real>(kLogOfThousand)));
}

template <class T>
T Power(T val, int pow) {
    T result = 1;
    for (int i = 0; i < pow; ++i) result *= val;
    return result;
}

template <class T>
bool IsBetween(T x, T lower, T upper, bool inclusive) {
    return inclusive ? lower <= x && x <= upper : lower < x && x < upper;
}

/// Adds or takes whole turns until the angle first lies in [lower, lower + 360].
float WrapAngle(float angle, float lower) {
    const float upper = lower + kFullTurn;
    if (angle >= lower && angle <= upper) return angle;
    // `fmod` keeps the sign and leaves less than one turn, so a single correction is enough for
    // the lower bounds used here: with -180, an angle of 270 becomes -90.
    float wrapped = std::fmod(angle, kFullTurn);
    if (wrapped < lower) wrapped += kFullTurn;
    if (wrapped > upper) wrapped -= kFullTurn;
    // Both bounds are the same direction, so the side that the angle came from decides: in [0,
    // 360], 720 gives 360 and -360 gives 0.
    if (wrapped == lower || wrapped == upper) return angle > upper ? upper : lower;
    return wrapped;
}

}  // namespace

// Filled during static initialisation, so the initialiser of a static in another source file must
// not count on its contents.
const std::vector<std::string> ExtensionHelpers::CURRENCY_ABBREVATIONS = MakeAbbreviations();

std::string DoubleExtensions::AbbrivateNum(double num) {
    RequireFinite(num);
    // Also takes zero and negative amounts, for which the logarithm below would be of no use.
    if (num < 1000) return Culture::Current().FormatGrouped(num);
    const int thousands = ThousandsOf(num);
    // With a decimal point, 123456 is formatted as "123.46", cut to "123." and then loses the
    // point, which gives 123k.
    std::string text = StringExtensions::Truncate(Culture::Current().FormatFixed(num / std::pow(1000.0, thousands), 2),
                                                  kAbbreviatedLength);
    if (text.ends_with('.')) text.pop_back();
    return text + ExtensionHelpers::CURRENCY_ABBREVATIONS[thousands - 1];
}

std::string DoubleExtensions::ToIntString(double num) {
    return Culture::Current().FormatFixed(num, 0);
}

double DoubleExtensions::Pow(double val, int pow) {
    return Power(val, pow);
}

double DoubleExtensions::Clamp(double value, double lower, double upper) {
    // With the bounds 5 and 3, a value of 4 gives 5 and a value of 6 gives 3; `std::clamp` is
    // undefined for such bounds.
    return value < lower ? lower : std::min(value, upper);
}

std::string IntegerExtensions::AbbrivateNum(std::int32_t num) {
    if (num < 1000) return std::to_string(num);
    const auto real = static_cast<float>(num);
    const int thousands = ThousandsOf(real);
    return Culture::Current().FormatFixed(real / std::pow(1000.0f, static_cast<float>(thousands)), 2) +
           ExtensionHelpers::CURRENCY_ABBREVATIONS[thousands - 1];
}

std::string IntegerExtensions::AbbrivateNum(std::uint64_t num) {
    return num < 1000 ? std::to_string(num) : DoubleExtensions::AbbrivateNum(static_cast<double>(num));
}

std::string IntegerExtensions::GetOrderText(int index) {
    const std::string number = std::to_string(index);
    // Has to come before the last digit is looked at, or 11, 12 and 13 would get "st", "nd" and
    // "rd". The remainder covers larger numbers too: 111 leaves 11.
    if (Between(index % 100, 11, 19, true)) return number + "th";
    switch (index % 10) {
        case 1:
            return number + "st";
        case 2:
            return number + "nd";
        case 3:
            return number + "rd";
        default:
            return number + "th";
    }
}

int IntegerExtensions::Pow(int val, int pow) {
    // Multiplies as unsigned because signed overflow is undefined, while unsigned arithmetic wraps
    // modulo 2^32.
    return static_cast<int>(Power(static_cast<unsigned>(val), pow));
}

bool IntegerExtensions::Between(int x, int lower, int upper, bool inclusive) {
    return IsBetween(x, lower, upper, inclusive);
}

std::vector<int> IntegerExtensions::AddRange(std::span<const int> a, std::span<const int> b) {
    std::vector<int> joined(a.begin(), a.end());
    joined.insert(joined.end(), b.begin(), b.end());
    return joined;
}

Color IntegerExtensions::ToColor(std::uint32_t colorCode) {
    const auto channel = [colorCode](int shift) { return static_cast<float>((colorCode >> shift) & 0xFF) / 255.0f; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

Color IntegerExtensions::ToColor(std::int32_t colorCode) {
    // The cast keeps the bit pattern, so -1 is read as 0xFFFFFFFF, opaque white.
    return ToColor(static_cast<std::uint32_t>(colorCode));
}

std::string FloatExtensions::AbbrivateNum(float num) {
    RequireFinite(num);
    return IntegerExtensions::AbbrivateNum(ToInt(std::floor(num)));
}

std::string FloatExtensions::ToIntString(float num) {
    return DoubleExtensions::ToIntString(num);
}

float FloatExtensions::Pow(float val, int pow) {
    return Power(val, pow);
}

bool FloatExtensions::Between(float x, float lower, float upper, bool inclusive) {
    return IsBetween(x, std::min(lower, upper), std::max(lower, upper), inclusive);
}

bool FloatExtensions::IsClockwise(float angle1, float angle2) {
    // Judges the shorter turn between the angles: from 350 to 10 the difference of -340 wraps to
    // 20, so the result is true.
    return ToAngle180(angle2 - angle1) > 0;
}

float FloatExtensions::ToAngle180(float angle) {
    return WrapAngle(angle, -180);
}

float FloatExtensions::ToAngle360(float angle) {
    return WrapAngle(angle, 0);
}

Vec2 FloatExtensions::DegreeToDirection(float deg) {
    return {std::cos(glm::radians(deg)), std::sin(glm::radians(deg))};
}

double FloatExtensions::Lerp(float t, double start, double end) {
    return start + (end - start) * std::clamp(t, 0.0f, 1.0f);
}

bool FloatExtensions::RandomChance(float numerator, float denominator) {
    return numerator >= Random::Range(0.0f, denominator);
}

}  // namespace Sanavel
