/*
 * Each Submit copies its component's fields into its own material and hands that to the render
 * queue: with every part of the active meshes at or below the node, or as the queue's backdrop.
 */
#include "engine/render/effects.h"

#include "engine/assets/fields.h"
#include "engine/host/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_queue.h"

namespace Engine {

REGISTER_TYPE(Outline);
REGISTER_TYPE(Backdrop);

void Outline::Describe(Fields<Outline>& f) {
    f.Base<Drawable>();
    f.Optional("color", &Outline::color_);
    f.Optional("width", &Outline::width_);
}

void Outline::Submit(RenderQueue& queue) {
    // Only faces turned away from the camera are drawn, so the line does not cover the front of
    // the mesh it surrounds.
    material_.SetCull(CullMode::Front);
    material_.SetBaseColor(color_);
    // The shader gets a share of the default height: were that 1000, a width of 4 would become
    // 0.004.
    material_.SetFloat("_Width", width_ / Screen::kDefaultHeight);
    for (const MeshRenderer* renderer : GetNode().GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->IsActiveAndEnabled()) continue;
        for (std::size_t part = 0; part < renderer->PartCount(); ++part) {
            queue.Add(renderer->CurrentMesh(part), material_, renderer->MeshToWorld());
        }
    }
}

void Backdrop::Describe(Fields<Backdrop>& f) {
    f.Optional("center", &Backdrop::center_);
    f.Optional("edge", &Backdrop::edge_);
    f.Optional("crosses", &Backdrop::crosses_);
}

void Backdrop::Submit(RenderQueue& queue) {
    // Overlay cameras and cameras that draw into a texture get no backdrop.
    if (queue.GetCamera().IsOverlay() || queue.GetCamera().Target()) return;
    material_.SetColor("_CenterColor", center_);
    material_.SetColor("_EdgeColor", edge_);
    material_.SetFloat("_Crosses", crosses_);
    queue.SetBackdrop(material_);
}

}  // namespace Engine
