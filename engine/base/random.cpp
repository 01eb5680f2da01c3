/*
 * Advances a 64-bit state by multiplication and addition and scrambles the old state into 32 bits;
 * ranges and shapes are computed from such draws. A sequence depends on how many draws each call
 * makes and in which order, so changing either changes what a seed produces.
 */
#include "engine/base/random.h"

#include <bit>

namespace Engine {
namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005u;
constexpr std::uint64_t kIncrement = 1442695040888963407u;

}  // namespace

RandomGenerator::RandomGenerator(std::uint64_t seed) {
    Next();
    state_ += seed;
    // Steps again after adding the seed, so that nearby seeds do not start with nearly equal
    // states.
    Next();
}

std::uint32_t RandomGenerator::Next() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    // The top five bits of the old state choose the rotation.
    return std::rotr(static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27), static_cast<int>(old >> 59));
}

int RandomGenerator::Range(int min, int max) {
    if (max <= min) return min;
    // 64 bits, because the span from the lowest to the highest int does not fit in an int.
    const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
    // Scales the draw instead of taking a remainder: with a span of 10, a draw of 2^31 gives 5.
    return static_cast<int>(min + static_cast<std::int64_t>((Next() * span) >> 32));
}

float RandomGenerator::Range(float min, float max) {
    // 24 bits fit a float exactly, and dividing by the largest such value lets the result reach
    // max.
    return std::lerp(min, max, static_cast<float>(Next() >> 8) / float{0xFFFFFF});
}

Vec3 RandomGenerator::OnUnitSphere() {
    // Equal slices of height cover equal areas of a sphere, so a uniform z gives uniform points.
    const float z = Range(-1.f, 1.f);
    const float angle = Range(0.f, 2 * kPi);
    const float radius = std::sqrt(1 - z * z);
    return {radius * std::cos(angle), radius * std::sin(angle), z};
}

Vec3 Random::InsideUnitSphere() {
    const Vec3 direction = OnUnitSphere();
    // Volume grows with the cube of the radius; without the root, points would crowd the centre.
    // The circle below needs a square root for the same reason.
    return direction * std::cbrt(Value());
}

Vec2 Random::InsideUnitCircle() {
    const float angle = Range(0.f, 2 * kPi);
    return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(Value());
}

}  // namespace Engine
