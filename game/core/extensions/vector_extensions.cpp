/*
 * Geometry on vectors and centred rectangles, with no state of its own. The random helpers draw
 * from the shared generator, so each call moves its sequence on. The three random directions share
 * one template and differ only in their number of components.
 */
#include "game/core/extensions/vector_extensions.h"

#include "engine/base/random.h"
#include "engine/host/screen.h"
#include "engine/render/camera.h"
#include "game/core/extensions/number_extensions.h"

namespace Sanavel {
namespace {

constexpr float kCentimetresPerInch = 2.54f;
constexpr float kShortestDirection = 1e-5f;

/// One draw for each component, in order.
template <class Vector>
Vector RandomDirection() {
    Vector v;
    for (int i = 0; i < Vector::length(); ++i) v[i] = Random::Range(-1.f, 1.f);
    // A draw too short to normalise reliably becomes the zero vector and is not repeated, which
    // keeps the number of draws per call fixed. Callers must accept a zero result.
    return glm::length(v) > kShortestDirection ? glm::normalize(v) : Vector(0);
}

}  // namespace

float Vector2Extensions::ToAngle(Vec2 v) {
    // Rounding can push a component just past 1, where asin and acos give NaN, hence the clamp.
    const Vec2 n = glm::clamp(Normalized(v), -1.f, 1.f);
    // Each branch covers its own part of the turn: the right half here, then up to 180, then up to
    // 270. (-1, 1) gives 135 and (-1, -1) gives 45 + 180 = 225.
    if (n.x > 0) return glm::degrees(std::asin(n.y));
    if (n.y > 0) return glm::degrees(std::acos(n.x));
    return glm::degrees(std::asin(-n.y)) + 180;
}

Vec2 Vector2Extensions::Rotate(Vec2 v, float degrees) {
    const Vec2 turn = FloatExtensions::DegreeToDirection(degrees);
    // Multiplies the two as complex numbers, so (1, 0) turns into `turn` itself.
    return {v.x * turn.x - v.y * turn.y, v.x * turn.y + v.y * turn.x};
}

Vec2 Vector2Extensions::AddScreenSpaceCm(Vec2 v, Vec2 cm) {
    // At 254 dots per inch, one centimetre adds 100 pixels.
    return v + cm / kCentimetresPerInch * Screen::Dpi();
}

Vec2 Vector2Extensions::RandomVector2() {
    return RandomDirection<Vec2>();
}

bool Vector3Extensions::Approximately(Vec3 first, Vec3 second, float threshold) {
    // Compares squares to spare the root. The test is strict, so a threshold of 0 fails even for
    // equal points.
    return glm::dot(first - second, first - second) < threshold * threshold;
}

glm::ivec3 Vector3Extensions::ToInt(Vec3 v, bool willRound) {
    // Floor, unlike a plain cast, takes -0.5 to -1.
    const auto whole = [willRound](float x) { return willRound ? RoundToInt(x) : Engine::ToInt(std::floor(x)); };
    return {whole(v.x), whole(v.y), whole(v.z)};
}

float Vector3Extensions::AngleTo(Vec3 vec1, Vec3 vec2) {
    return Angle(vec2 - vec1, kRight) * Sign(vec2.y - vec1.y);
}

float Vector3Extensions::DistanceToLine(Vec3 v, Vec3 origin, Vec3 direction) {
    return glm::length(glm::cross(direction, v - origin));
}

Vec3 Vector3Extensions::NearestPointOnLine(Vec3 v, Vec3 origin, Vec3 direction) {
    const Vec3 along = Normalized(direction);
    // The line runs on both ways from `origin`, so the result may lie behind it.
    return origin + along * glm::dot(v - origin, along);
}

Vec3 Vector3Extensions::GetRandomPositionOnCircle(Vec3 center, float radius) {
    const float angle = Random::Value() * 2 * kPi;
    return center + Vec3(std::sin(angle), std::cos(angle), 0) * radius;
}

bool Vector3Extensions::IsVisibleToCamera(Vec3 pos, const Camera* camera) {
    if (!camera) return false;
    const Vec3 point = camera->WorldToViewportPoint(pos);
    // Points behind the camera can also project into the 0 to 1 range, so the depth test is
    // needed.
    return point.x >= 0 && point.x <= 1 && point.y >= 0 && point.y <= 1 && point.z > 0;
}

Vec3 Vector3Extensions::RandomVector3() {
    return RandomDirection<Vec3>();
}

Vec4 Vector4Extensions::RandomVector4() {
    return RandomDirection<Vec4>();
}

bool RectExtensions::CollidesWith(const CenteredRect& r1, const CenteredRect& r2) {
    // Sizes 2 and 4 collide while the centres are at most 3 apart on both axes.
    return glm::all(glm::lessThanEqual(glm::abs(r1.center - r2.center), (r1.size + r2.size) / 2.f));
}

}  // namespace Sanavel
