/*
 * Draws particle systems as part of the interface: OnCreate collects those in its subtree, and
 * Paint brings their quads into the node's own space and hands them to the painter.
 */
#include "engine/ui/canvas_particles.h"

#include "engine/assets/fields.h"
#include "engine/render/particle_system.h"
#include "engine/ui/painter.h"

namespace Engine {

REGISTER_TYPE(CanvasParticles);

void CanvasParticles::Paint(Painter& painter) {
    const auto toLocal = [this](Vec3 world) { return Vec2(GetNode().InverseTransformPoint(world)); };
    for (const auto& system : systems_) {
        if (!system) continue;
        for (const auto& [world, color] : system->Quads(GetNode().Rotation())) {
            std::array<Vec2, 4> corners;
            std::ranges::transform(world, corners.begin(), toLocal);
            painter.Quad(system->GetSprite(), corners, color.WithAlpha(color.a * Alpha()), system->Blend());
        }
    }
}

void CanvasParticles::OnCreate() {
    for (auto* system : GetNode().GetComponentsInChildren<ParticleSystem>(Inactive::Include)) {
        // Paint draws them instead; a camera that drew them too would show them twice.
        system->HideFromCameras();
        systems_.emplace_back(system);
    }
}

}  // namespace Engine
