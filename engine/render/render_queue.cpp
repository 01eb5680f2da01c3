/*
 * Builds the draw order for one camera. The constructor lets each drawable on a layer in the
 * camera's mask call back into `Add`, and sorts once all have submitted. `sortingOrder_` carries
 * the current drawable's order into the items it adds, so it is set before `Submit`.
 */
#include "engine/render/render_queue.h"

#include "engine/base/errors.h"
#include "engine/render/box_math.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace Engine {

RenderQueue::RenderQueue(const Camera& camera, const std::vector<Drawable*>& drawables)
    : camera_(camera), view_(camera.ViewMatrix()), toClip_(camera.ProjectionMatrix() * view_) {
    for (Drawable* drawable : drawables) {
        if (!camera.CullingMask().Contains(drawable->GetNode().GetLayer())) continue;
        sortingOrder_ = drawable->SortingOrder();
        Guarded([&] { drawable->Submit(*this); });
    }
    std::ranges::stable_sort(items_, {}, [](const Item& item) {
        const bool blended = item.mesh.blend != BlendMode::Opaque;
        // Large opaque things such as walls count from their far side, so that they are shaded only where they show.
        const float farSide = item.distance + glm::length(item.bounds.Size()) / 2;
        // False sorts before true, so opaque items lead. An opaque wall at distance 4 with a
        // diagonal of 6 counts as 7. Blended distances are negated: 5 and 2 become -5 and -2,
        // which puts the farther first.
        return std::tuple(item.sortingOrder, blended, blended ? -item.distance : farSide);
    });
}

void RenderQueue::Add(const Mesh& mesh, const Material& material, const Mat4& toWorld, bool castsShadow) {
    const Bounds bounds = Transformed(mesh.LocalBounds(), toWorld);
    const bool hasExtent = glm::length(bounds.Size()) > 0;
    if (!hasExtent || !IsInFrustum(bounds, toClip_)) return;

    BlendMode blend = material.Blend();
    // Translucent geometry under an opaque material must sort and draw with the blended items.
    if (blend == BlendMode::Opaque && mesh.Geometry().translucent) blend = BlendMode::Alpha;
    items_.push_back({.mesh = {&mesh, &material, toWorld, blend},
                      .bounds = bounds,
                      .distance = (view_ * Vec4(bounds.Center(), 1)).z,
                      .sortingOrder = sortingOrder_,
                      .castsShadow = castsShadow});
}

void RenderQueue::Add(const DrawList& list, Vec3 position) {
    if (list.Empty()) return;
    // No frustum test here: `bounds` stays at its default, and the sort ignores it for blended
    // items.
    items_.push_back({.mesh = {.blend = BlendMode::Alpha},
                      .list = &list,
                      .distance = (view_ * Vec4(position, 1)).z,
                      .sortingOrder = sortingOrder_});
}

}  // namespace Engine
