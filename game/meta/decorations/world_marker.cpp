/*
 * Fits the marker to the screen and fades it, measured through the main camera. The size comes
 * first, because it changes the area that is then tested against the interface. Visibility jumps
 * to its value on enabling and moves gradually afterwards.
 */
#include "game/meta/decorations/world_marker.h"

#include "engine/assets/fields.h"
#include "engine/host/screen.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace Sanavel {
namespace {

/// A fade takes a sixth of a second.
constexpr float kFadePerSecond = 6;
/// Below this it cannot be tapped.
constexpr float kTappableVisibility = 0.5f;

Vec2 OnScreen(const Camera& camera, Vec3 world) {
    return Vec2(camera.WorldToScreenPoint(world));
}

}  // namespace

REGISTER_TYPE(WorldMarker);

void WorldMarker::Describe(Fields<WorldMarker>& f) {
    f.Optional("mostScreenShare", &WorldMarker::mostScreenShare_);
}

void WorldMarker::OnEnable() {
    // Gathered afresh at each enabling. Inactive pictures are kept as well, so one that is
    // switched on later already has the right alpha.
    pictures_.clear();
    for (SpriteRenderer* picture : GetNode().GetComponentsInChildren<SpriteRenderer>(Inactive::Include)) {
        pictures_.emplace_back(picture);
    }
    collider_ = GetNode().GetComponent<Collider>();
    const Camera* camera = Camera::Main();
    if (!camera) return Show(1);
    KeepToSize(*camera);
    // Set at once, with no fade, so a marker enabled beneath the interface does not flash up
    // first.
    Show(IsCovered(*camera) ? 0 : 1);
}

void WorldMarker::OnLateUpdate() {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    KeepToSize(*camera);
    const float target = IsCovered(*camera) ? 0 : 1;
    // A frame of 0.05 s moves it by 0.3: from 1 to 0.7 and then 0.4, where taps stop.
    Show(MoveTowards(visibility_, target, kFadePerSecond * Time::Delta()));
}

void WorldMarker::KeepToSize(const Camera& camera) {
    if (pictures_.empty() || !pictures_.front()) return;
    const Vec3 at = GetNode().Position();
    // One unit along the camera's up direction, projected at the marker's place, gives the scale
    // there. On a screen 1080 high the most is 91.8 pixels, so a marker of 120 is scaled to 0.765.
    // Only the first picture's height counts.
    const float pixelsPerUnit = glm::distance(OnScreen(camera, at), OnScreen(camera, at + camera.GetNode().Up()));
    const float authoredPixels = pixelsPerUnit * pictures_.front()->LocalBounds().Size().y;
    const float most = mostScreenShare_ * static_cast<float>(Screen::Height());
    GetNode().SetLocalScale(Vec3(authoredPixels > most ? most / authoredPixels : 1));
}

bool WorldMarker::IsCovered(const Camera& camera) const {
    // Starts inside out, so that the first corner sets both ends. If no picture is drawn it stays
    // so, and the marker counts as uncovered.
    Rect area{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const auto& picture : pictures_) {
        if (!picture || !picture->IsActiveAndEnabled()) continue;
        const Bounds bounds = picture->WorldBounds();
        // The three bits of the number pick the ends: corner 5 is the greatest x, the least y and
        // the greatest z.
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 world{corner & 1 ? bounds.max.x : bounds.min.x, corner & 2 ? bounds.max.y : bounds.min.y,
                             corner & 4 ? bounds.max.z : bounds.min.z};
            const Vec2 point = OnScreen(camera, world);
            area = {glm::min(area.min, point), glm::max(area.max, point)};
        }
    }
    if (area.min.x > area.max.x) return false;
    // The corners, the middles of the edges and the centre: the interface's pieces are larger than the gaps.
    for (const float x : {0.f, 0.5f, 1.f}) {
        for (const float y : {0.f, 0.5f, 1.f}) {
            if (Input::IsOverInterface(area.min + area.Size() * Vec2(x, y))) return true;
        }
    }
    return false;
}

void WorldMarker::Show(float visibility) {
    visibility_ = visibility;
    for (const auto& picture : pictures_) {
        if (picture) picture->SetColor(picture->GetColor().WithAlpha(visibility));
    }
    if (collider_) collider_->SetEnabled(visibility >= kTappableVisibility);
}

}  // namespace Sanavel
