/*
 * Blends the shapes of the head's mesh for the outer ear, and lines the ear canal with hairs once,
 * at start. The blends take shares from 0 to 1 and scale them to the renderer's own weights, at
 * once or over a number of frames. The hairs are placed where random rays strike the wall, and are
 * then merged into a single mesh on their parent.
 */
#include "game/content/organs/ear_handlers.h"

#include "engine/async/waits.h"
#include "engine/base/random.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shaping.h"

namespace Sanavel {
namespace {

// These count rays, not hairs: a ray that meets no wall adds none, so fewer than 40 may grow.
constexpr int kFewestHairs = 40;
constexpr int kMostHairs = 59;
constexpr float kCanalHalfLength = 1.5f;
constexpr float kWallReach = 10;
constexpr float kSmallestHair = 0.5f;

/// Lets `parent` draw all of `hairs`, which share a material, as one mesh.
void DrawAsOne(const std::vector<MeshRenderer*>& hairs, Node& parent) {
    if (hairs.empty()) return;
    // The merged mesh hangs on the parent, so each hair's points go from world space into the
    // parent's. With an unturned, unscaled parent at x = 2, a point at world x = 3 is stored at 1.
    const Mat4 toParent = glm::inverse(parent.WorldMatrix());
    ModelPart lining;
    for (MeshRenderer* hair : hairs) {
        for (std::size_t part = 0; part < hair->PartCount(); ++part) {
            AppendPlaced(lining, hair->CurrentMesh(part).Geometry(), toParent * hair->MeshToWorld());
        }
        // The merged mesh stands in for this renderer, and leaving it on would draw the hair
        // twice.
        hair->SetEnabled(false);
    }
    lining.Measure();
    auto& renderer = parent.AddComponent<MeshRenderer>();
    renderer.SetMesh(std::make_shared<Mesh>(std::move(lining)));
    renderer.SetSharedMaterial(hairs.front()->SharedMaterial());
}

}  // namespace

REGISTER_TYPE(EarOutsideHandler);
REGISTER_TYPE(EarHandler);

void EarOutsideHandler::Describe(Fields<EarOutsideHandler>& f) {
    f.Base<PerKindOrganHandler>();
    f.Required("bodyRenderer", &EarOutsideHandler::bodyRenderer_);
}

Node* EarOutsideHandler::GetOptionalTransform(const DiseaseData* diseaseData) const {
    return Help().GetOptionalTransform(diseaseData, GetToolSpawnPoint(diseaseData));
}

void EarOutsideHandler::SetBodyBlendShapeKeys(int key, float v) {
    bodyRenderer_->SetBlendShapeWeight(key, Clamp01(v) * kFullWeight);
}

Task<> EarOutsideHandler::SetBodyBlendShapeKeysAsync(int key, float target, Seconds time) {
    // Returning here also keeps the division by the time below away from zero.
    if (time <= 0s) co_return;
    const float start = bodyRenderer_->BlendShapeWeight(key);
    const float end = Clamp01(target) * kFullWeight;
    // Each step waits for a frame first, so that a blend started in a frame's update makes none of its way in that
    // frame, exactly as one started between frames.
    for (Seconds elapsed = 0s; elapsed < time;) {
        co_await NextFrame();
        // The head may have been destroyed during the wait, so the handle is tested again after
        // each one.
        if (!bodyRenderer_) co_return;
        elapsed += Seconds(Time::Delta());
        // The clamp makes the last step land exactly on the end weight. With 1 s to go and frames
        // of 0.4 s, the shares are 0.4, 0.8 and 1.
        bodyRenderer_->SetBlendShapeWeight(key, start + (end - start) * Clamp01(elapsed / time));
    }
}

void EarHandler::Describe(Fields<EarHandler>& f) {
    f.Required("organHighLayerMask", &EarHandler::organHighLayerMask_);
    f.Required("staticHairTemplate", &EarHandler::staticHairTemplate_);
    f.Required("staticHairParent", &EarHandler::staticHairParent_);
}

void EarHandler::OnStart() {
    // Only x and y are kept. The canal runs along world z, and the rays start within 1.5 of z = 0,
    // wherever the parent lies on that axis.
    const Vec2 axis = staticHairParent_->Position();
    std::vector<MeshRenderer*> hairs;
    for (int tries = Random::Range(kFewestHairs, kMostHairs + 1); tries > 0; --tries) {
        const Vec3 origin(axis, Random::Range(-kCanalHalfLength, kCanalHalfLength));
        const Vec3 direction{Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f), 0};
        const auto hit = Physics::Raycast({origin, Normalized(direction)}, kWallReach, organHighLayerMask_);
        if (!hit) continue;

        Node& hair = Instantiate(staticHairTemplate_, staticHairParent_.Get());
        hair.SetPosition(hit->point);
        // The point aimed at lies behind the surface, so the hair faces straight into the wall.
        hair.LookAt(hit->point - hit->normal);
        hair.SetLocalScale(Vec3(Random::Range(kSmallestHair, 1.f)));
        if (auto* renderer = hair.GetComponent<MeshRenderer>()) hairs.push_back(renderer);
    }
    DrawAsOne(hairs, *staticHairParent_);
}

}  // namespace Sanavel
