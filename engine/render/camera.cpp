/*
 * Turns a node's pose and a lens into view and projection matrices, and maps points between world,
 * viewport and screen. `HalfExtent` is the shared base: the projection and both viewport
 * conversions take the size of the view from it, so drawing and picking agree. Enabled cameras
 * register with the `RenderSystem`, where `Main` looks for the one to show.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/fields.h"
#include "engine/host/screen.h"
#include "engine/render/box_math.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"

namespace Engine {
namespace {

constexpr float kAuthoredAspect = 9.f / 16;
constexpr float kTiny = 1e-5f;

}  // namespace

REGISTER_TYPE(Camera);

void Camera::Describe(Fields<Camera>& f) {
    DescribeLens(f, f.Self().lens_);
    f.Optional("orthographic", &Camera::orthographic_);
    f.Optional("orthographicSize", &Camera::orthographicSize_);
    f.Optional("background", &Camera::background_);
    f.Optional("cullingMask", &Camera::cullingMask_);
    f.Optional("depth", &Camera::depth_);
    f.Optional("overlay", &Camera::overlay_);
    f.Optional("overlayStack", &Camera::overlayStack_);
}

Camera* Camera::Main() {
    Camera* best = nullptr;
    for (Camera* camera : RenderSystem::Get().Cameras()) {
        // Cameras are appended as they are enabled, so `>=` lets the later one win at equal depth.
        if (!camera->overlay_ && !camera->target_ && (!best || camera->depth_ >= best->depth_)) best = camera;
    }
    return best;
}

void Camera::OnEnable() {
    RenderSystem::Get().cameras_.push_back(this);
}

void Camera::OnDisable() {
    std::erase(RenderSystem::Get().cameras_, this);
}

Vec2 Camera::PixelSize() const {
    return target_ ? target_->Size() : Screen::Size();
}

float Camera::Aspect() const {
    return PixelSize().x / PixelSize().y;
}

Vec2 Camera::HalfExtent(float distance) const {
    const float half = orthographic_ ? orthographicSize_ : distance * std::tan(glm::radians(lens_.fieldOfView) / 2);
    // At an aspect of 0.45 the growth is 0.5625 / 0.45 = 1.25, which makes the view as wide as at
    // 9:16. A view into a target does not grow.
    const float growth = target_ ? 1 : std::max(1.f, kAuthoredAspect / Aspect());
    // A zero extent would make the viewport conversion divide by zero. Behind the camera the
    // distance is negative, and `half` keeps that sign.
    return Vec2(Aspect(), 1) * (std::abs(half) < kTiny ? kTiny : half) * growth;
}

float Camera::FieldOfView() const {
    // At distance 1 the half height is the tangent of half the angle, so the arctangent gives the
    // angle with the growth included.
    return orthographic_ ? lens_.fieldOfView : glm::degrees(2 * std::atan(HalfExtent(1).y));
}

Mat4 Camera::ViewMatrix() const {
    // The inverse of the node's pose: move by the negated position, then turn back. The node's
    // scale is left out.
    return glm::translate(glm::mat4_cast(glm::conjugate(GetNode().Rotation())), -GetNode().Position());
}

Mat4 Camera::ProjectionMatrix() const {
    // A perspective needs a near plane above 0, so it is at least 0.001. An orthographic view may
    // start at or behind the camera.
    const float near = orthographic_ ? lens_.nearClip : std::max(lens_.nearClip, 100 * kTiny);
    const float far = std::max(lens_.farClip, near + 100 * kTiny);
    const Vec2 half = HalfExtent(near);
    return orthographic_ ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, near, far)
                         : glm::perspectiveLH_NO(glm::radians(FieldOfView()), Aspect(), near, far);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 local = ViewMatrix() * Vec4(world, 1);
    return {Vec2(local) / HalfExtent(local.z) * 0.5f + 0.5f, local.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Vec3 local((Vec2(viewport) * 2.f - 1.f) * HalfExtent(viewport.z), viewport.z);
    return GetNode().Position() + GetNode().Rotation() * local;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return WorldToViewportPoint(world) * Vec3(PixelSize(), 1);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(screen / Vec3(PixelSize(), 1));
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    // Two points at the same pixel, one on each clip plane, give the right direction for both
    // projections; orthographic rays come out parallel.
    const Vec3 origin = ScreenToWorldPoint({screen, lens_.nearClip});
    return {origin, Normalized(ScreenToWorldPoint({screen, lens_.farClip}) - origin)};
}

bool Camera::Sees(const Bounds& bounds) const {
    return IsInFrustum(bounds, ProjectionMatrix() * ViewMatrix());
}

}  // namespace Engine
