/*
 * Derives a veil's opacity from the progress of the camera blend, anew on each late update.
 */
#include "game/levels/camera_dissolve.h"

#include "engine/assets/fields.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/image.h"

namespace Sanavel {
namespace {

// Shares of the blend's time, from either end.
constexpr float kClearUntil = 0.1f;
constexpr float kOpaqueFrom = 0.35f;

}  // namespace

REGISTER_TYPE(CameraDissolve);

void CameraDissolve::Describe(Fields<CameraDissolve>& f) {
    f.Required("director", &CameraDissolve::director_);
    f.Required("veil", &CameraDissolve::veil_);
}

void CameraDissolve::OnLateUpdate() {
    const float progress = director_->BlendProgress();
    // Measuring from the nearer end makes the fade symmetric: progress 0.05 and 0.95 both give 0,
    // and 0.5 gives 1.
    const float alpha = glm::smoothstep(kClearUntil, kOpaqueFrom, std::min(progress, 1 - progress));
    veil_->SetAlpha(alpha);
    veil_->SetEnabled(alpha > 0);
}

}  // namespace Sanavel
