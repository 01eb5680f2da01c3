/*
 * Takes an icon in two captures. A widened survey shot shows where the subject lies; the camera
 * then turns to its centre and zooms until it fills the wanted share, and a second shot is
 * outlined and shrunk. Both shots use an enlarged temporary target, and the camera's own settings
 * return after the second.
 */
#include "tools/icons/icon_capture.h"

#include <stdexcept>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "tools/icons/silhouette.h"

namespace Studio {
namespace {

using namespace Engine;

constexpr int kSupersampling = 3;
constexpr float kSurveyWidening = 1.5f;
constexpr float kFaintestAlpha = 0.01f;
constexpr float kSolidAlpha = 0.5f;
// In shares of the picture.
constexpr float kSubjectSize = 0.91f;
constexpr float kBorderWidth = 0.022f;

/// In viewport coordinates.
Rect CoveredArea(const Bitmap& picture) {
    const Margins margins = MeasureMargins(picture, kFaintestAlpha);
    if (margins.up == picture.height) throw std::runtime_error("there is nothing to make an icon of");
    const Vec2 size(picture.width, picture.height);
    return {Vec2(margins.left, margins.down) / size, 1.f - Vec2(margins.right, margins.up) / size};
}

}  // namespace

Bitmap CaptureIcon(Camera& camera) {
    Node& eye = camera.GetNode();
    const Quat rotation = eye.Rotation();
    const Lens lens = camera.GetLens();
    const Color background = camera.Background();
    float& fieldOfView = camera.GetLens().fieldOfView;
    const auto target = camera.Target();
    const glm::ivec2 enlarged = glm::ivec2(camera.PixelSize()) * kSupersampling;
    camera.SetTarget(Texture::CreateTarget(enlarged.x, enlarged.y));
    camera.SetBackground({1, 1, 1, 0});

    fieldOfView *= kSurveyWidening;
    const Rect area = CoveredArea(RenderSystem::Get().Capture(camera));
    // Comes before the zoom, because the survey's coordinates hold only for the survey's field of
    // view.
    eye.LookAt(camera.ViewportToWorldPoint({area.Center(), 1}));
    const float zoom = std::max(area.Size().x, area.Size().y) / kSubjectSize;
    // Picture size goes with the tangent of half the angle, not with the angle: 60 degrees at zoom
    // 0.5 gives about 32.2, not 30.
    fieldOfView = glm::degrees(2 * std::atan(std::tan(glm::radians(fieldOfView) / 2) * zoom));
    const Bitmap picture = RenderSystem::Get().Capture(camera);

    eye.SetRotation(rotation);
    camera.GetLens() = lens;
    camera.SetBackground(background);
    camera.SetTarget(target);

    Bitmap bordered = picture;
    // Reads one bitmap and inks the other, so fresh ink is not taken for shape; shrinking
    // afterwards softens the hard edge.
    DrawOutline(picture, bordered, kSolidAlpha, Color(), RoundToInt(kBorderWidth * picture.width));
    return bordered.Reduced(kSupersampling);
}

}  // namespace Studio
