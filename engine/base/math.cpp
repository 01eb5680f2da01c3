/*
 * Adds to glm the cases in which the plain formula would divide by zero, leave the domain of asin
 * or acos, or turn the long way round. Directions pass through one normalizing helper that gives
 * zero for a vector too short to have a direction; AngleAxis and LookRotation test for that zero
 * and fall back on a defined rotation. Angles are degrees outside and become radians just around
 * the trigonometric calls.
 */
#include "engine/base/math.h"

#include <charconv>

namespace Engine {
namespace {

constexpr float kShortestVector = 1e-5f;

template <class Vector>
Vector NormalizedOrZero(Vector v) {
    const float length = glm::length(v);
    return length > kShortestVector ? v / length : Vector(0);
}

float WrapDegrees(double radians) {
    const auto degrees = static_cast<float>(glm::degrees(radians));
    // Rounding noise around zero must not read back as 359.9999.
    if (std::abs(degrees) < 1e-4f) return 0;
    // asin and atan2 give negative angles too: -90 becomes 270.
    return degrees < 0 ? degrees + 360 : degrees;
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.starts_with('#')) return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 6 && text.size() != 8) return std::nullopt;

    // A short form has one digit a channel, so "#F80" gives 15/15, 8/15 and 0/15. Alpha keeps its
    // 1 unless eight digits are given.
    const std::size_t digits = text.size() == 3 ? 1 : 2;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * digits < text.size(); ++i) {
        const char* first = text.data() + i * digits;
        unsigned value = 0;
        // from_chars stops at the first character that is no hex digit, so "1G" ends one short and
        // is refused.
        if (std::from_chars(first, first + digits, value, 16).ptr != first + digits) return std::nullopt;
        channels[i] = static_cast<float>(value) / (digits == 1 ? 15.f : 255.f);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

bool Approximately(float a, float b) {
    // The tolerance is relative to the larger value. The smallest normal float is its floor,
    // without which 0 and 0 would fail the strict comparison.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::min());
}

int ToInt(double value) {
    using Limits = std::numeric_limits<int>;
    // NaN is handled first because clamp would let it through, and converting it to int is
    // undefined.
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

Color LerpUnclamped(Color a, Color b, float t) {
    const Vec4 mixed = glm::mix(a.ToVec4(), b.ToVec4(), t);
    return {mixed.r, mixed.g, mixed.b, mixed.a};
}

float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + Sign(to - from) * maxStep;
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    const float distance = glm::distance(from, to);
    // The test for zero matters when maxStep is negative: without it, equal points would divide
    // zero by zero.
    return distance == 0 || distance <= maxStep ? to : from + (to - from) / distance * maxStep;
}

float Repeat(float value, float length) {
    // floor rounds downward, so negative values wrap from the top: -30 with length 360 gives -30 +
    // 360 = 330. Clamp removes what rounding leaves outside the range.
    return length == 0 ? 0 : Clamp(value - std::floor(value / length) * length, 0, length);
}

float PingPong(float value, float length) {
    // With length 3, a value of 5 lies on the way back: 3 - |5 - 3| = 1.
    return length - std::abs(Repeat(value, length * 2) - length);
}

float DeltaAngle(float from, float to) {
    // From 10 to 350 the wrapped difference is 340, which becomes a turn of -20.
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

Vec2 Normalized(Vec2 v) {
    return NormalizedOrZero(v);
}

Vec3 Normalized(Vec3 v) {
    return NormalizedOrZero(v);
}

Vec3 ClampLength(Vec3 v, float maxLength) {
    return glm::length(v) > maxLength ? Normalized(v) * maxLength : v;
}

float Angle(Vec3 a, Vec3 b) {
    // atan2 needs no unit vectors, stays precise near 0 and 180 where acos does not, and gives 0
    // if a vector is zero.
    return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

Vec3 SafeDivide(Vec3 a, Vec3 b) {
    const auto divide = [](float x, float y) { return std::abs(y) > 1e-12f ? x / y : 0.f; };
    return {divide(a.x, b.x), divide(a.y, b.y), divide(a.z, b.z)};
}

Quat Euler(Vec3 degrees) {
    const Vec3 radians = glm::radians(degrees);
    // The rightmost factor of a quaternion product acts first, so this order is what makes the
    // turns go z, x, y.
    return glm::angleAxis(radians.y, kUp) * glm::angleAxis(radians.x, kRight) * glm::angleAxis(radians.z, kForward);
}

Vec3 ToEuler(Quat rotation) {
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    // Rounding can push the sine just past 1, where asin would give NaN.
    const double sinX = std::clamp(-m[2][1], -1.0, 1.0);
    const float x = WrapDegrees(std::asin(sinX));
    // Looking straight up or down, y and z turn about the same axis.
    if (std::abs(sinX) > 0.9999999) return {x, WrapDegrees(std::atan2(-m[0][2], m[0][0])), 0};
    return {x, WrapDegrees(std::atan2(m[2][0], m[2][2])), WrapDegrees(std::atan2(m[0][1], m[1][1]))};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    const Vec3 unit = Normalized(axis);
    return unit == Vec3(0) ? Quat() : glm::angleAxis(glm::radians(degrees), unit);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = Normalized(forward);
    const Vec3 x = Normalized(glm::cross(up, z));
    // x is zero when forward is parallel to up, or when either has no direction. No roll can then
    // be derived, so the shortest turn is used.
    if (x == Vec3(0)) return FromToRotation(kForward, z);
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = Normalized(from);
    const Vec3 b = Normalized(to);
    // For opposite vectors the formula below shrinks to almost zero and has no axis. Any
    // perpendicular axis will do; the test on a.x picks a helper that is not parallel to a.
    if (glm::dot(a, b) < -0.999999f) return AngleAxis(180, glm::cross(a, std::abs(a.x) < 0.9f ? kRight : kUp));
    // Once normalized, 1 + dot and the cross product form the half-angle quaternion without any
    // trigonometry.
    return glm::normalize(Quat(1 + glm::dot(a, b), glm::cross(a, b)));
}

Quat Slerp(Quat a, Quat b, float t) {
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

Quat Lerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    // q and -q are the same rotation; flipping b when the dot product is negative takes the
    // shorter way.
    return glm::normalize(a * (1 - t) + (glm::dot(a, b) < 0 ? -b : b) * t);
}

float Angle(Quat a, Quat b) {
    // abs treats q and -q as equal, and min keeps a rounded dot product within the domain of acos.
    return glm::degrees(2 * std::acos(std::min(std::abs(glm::dot(a, b)), 1.f)));
}

Mat4 Trs(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 r = glm::mat3_cast(rotation);
    // Scaling the columns of the rotation means that a point is scaled first, then rotated, then
    // moved.
    return {Vec4(r[0] * scale.x, 0), Vec4(r[1] * scale.y, 0), Vec4(r[2] * scale.z, 0), Vec4(position, 1)};
}

}  // namespace Engine
