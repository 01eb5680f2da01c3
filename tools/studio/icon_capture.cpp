/*
 * Makes a bordered icon in two captures. A first, wider one finds which part of the view the
 * subject covers; the camera is then turned to the middle of that area and zoomed to fit it, and a
 * second, supersampled capture gets a border. The camera's own rotation, lens and background are
 * put back before the border is drawn.
 */
#include "tools/studio/icon_capture.h"

#include <stdexcept>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/scene/node.h"

namespace Studio {
namespace {

using namespace Engine;

constexpr int kSupersampling = 3;
constexpr float kSurveyWidening = 1.5f;
// In shares of the picture.
constexpr float kSubjectSize = 0.91f;
// The subject and a border on both sides take 0.91 + 2 * 0.022 = 0.954 of the picture, which
// leaves about 0.023 free at each edge.
constexpr float kBorderWidth = 0.022f;

/// In viewport coordinates.
Rect CoveredArea(const Bitmap& picture) {
    // Starts inside out, so that the first covered pixel sets both corners. If it is still inside
    // out after the loops, no pixel was covered.
    Rect area{Vec2(kInfinity), Vec2(-kInfinity)};
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.At(x, y).a == 0) continue;
            // Takes the pixel's centre and flips y, since rows count down but viewport coordinates
            // count up: row 0 of 100 gives 0.995.
            const Vec2 point = Vec2(x + 0.5f, picture.height - y - 0.5f) / Vec2(picture.width, picture.height);
            area = {glm::min(area.min, point), glm::max(area.max, point)};
        }
    }
    if (area.min.x > area.max.x) throw std::runtime_error("there is nothing to make an icon of");
    return area;
}

// Spreads the alpha of nearby pixels over a disc, keeping the largest share. At a width of 768 the
// radius is 16.9, so a pixel 16 away still counts with 0.9 of its alpha. The result is a separate
// bitmap because the neighbours must be read unchanged; otherwise the border would feed on itself.
Bitmap Bordered(const Bitmap& picture) {
    const float radius = kBorderWidth * static_cast<float>(picture.width);
    const int reach = ToInt(std::ceil(radius));
    Bitmap result = picture;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            float cover = 0;
            for (int v = std::max(y - reach, 0); v <= std::min(y + reach, picture.height - 1); ++v) {
                for (int u = std::max(x - reach, 0); u <= std::min(x + reach, picture.width - 1); ++u) {
                    const float nearness = Clamp01(radius - glm::length(Vec2(u - x, v - y)));
                    cover = std::max(cover, picture.At(u, v).ToColor().a * nearness);
                }
            }
            const Color own = picture.At(x, y).ToColor();
            // The picture's own colour is laid over the border colour by its own alpha. Doubling
            // the cover makes the result opaque from a cover of one half.
            result.At(x, y) = Color32::From(Lerp(Color(), own, own.a).WithAlpha(Clamp01(2 * cover)));
        }
    }
    return result;
}

}  // namespace

Bitmap CaptureIcon(Camera& camera) {
    Node& eye = camera.GetNode();
    const Quat rotation = eye.Rotation();
    const Lens lens = camera.GetLens();
    const Color background = camera.Background();
    // A reference into the camera's lens, so assignments take effect at once, whereas lens above
    // is a copy kept for restoring.
    float& fieldOfView = camera.GetLens().fieldOfView;
    camera.SetBackground({1, 1, 1, 0});

    // The wider view also takes in parts of the subject that stick out of the original frame, so
    // that they are measured too.
    fieldOfView *= kSurveyWidening;
    const Rect area = CoveredArea(RenderSystem::Get().Capture(camera));
    // This must come before the zoom below, because the area was measured with the widened field
    // of view.
    eye.LookAt(camera.ViewportToWorldPoint({area.Center(), 1}));
    const float zoom = std::max(area.Size().x, area.Size().y) / kSubjectSize;
    // Size in the picture goes with the tangent of the half angle, not with the angle. If the
    // subject covers 0.455 of a 60 degree view, zoom is 0.5 and the new angle is about 32 degrees.
    fieldOfView = glm::degrees(2 * std::atan(std::tan(glm::radians(fieldOfView) / 2) * zoom));
    const Bitmap picture = RenderSystem::Get().Capture(camera, kSupersampling);

    eye.SetRotation(rotation);
    camera.GetLens() = lens;
    camera.SetBackground(background);
    return Bordered(picture);
}

}  // namespace Studio
