/*
 * Rebuilds a half tube along the points at every Submit, because the half to build depends on
 * where the camera looks. Submit works in world space and queues the mesh with an identity matrix,
 * while LocalBounds takes the points into the node's space.
 */
#include "engine/render/line_renderer.h"

#include "engine/assets/fields.h"
#include "engine/render/box_math.h"
#include "engine/render/camera.h"
#include "engine/render/render_queue.h"

namespace Engine {
namespace {

/// Only the half of the cord that faces the camera is built.
constexpr std::uint32_t kRingVertices = 5;

}  // namespace

REGISTER_TYPE(LineRenderer);

void LineRenderer::Describe(Fields<LineRenderer>& f) {
    f.Base<Renderer>();
    f.Optional("positions", &LineRenderer::positions_);
    f.Optional("width", &LineRenderer::width_);
    f.Optional("useWorldSpace", &LineRenderer::useWorldSpace_);
}

Bounds LineRenderer::LocalBounds() const {
    std::optional<Bounds> bounds;
    for (Vec3 point : positions_) {
        if (useWorldSpace_) point = GetNode().InverseTransformPoint(point);
        // Half the width is added on every side of a point. Without points the result is a default
        // Bounds.
        const Bounds ball{point - width_ / 2, point + width_ / 2};
        bounds = Union(bounds.value_or(ball), ball);
    }
    return bounds.value_or(Bounds{});
}

void LineRenderer::Submit(RenderQueue& queue) {
    // A single point has no direction, and `last` would be 0 in the division for uv.
    if (positions_.size() < 2) return;
    const auto last = static_cast<std::uint32_t>(positions_.size() - 1);
    const auto pointAt = [this](std::uint32_t i) {
        return useWorldSpace_ ? positions_[i] : GetNode().TransformPoint(positions_[i]);
    };
    const Vec3 toCamera = -queue.GetCamera().GetNode().Forward();

    std::vector<ModelVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (std::uint32_t i = 0; i <= last; ++i) {
        // Runs from the previous point to the next, which smooths the bend; at either end the
        // point itself stands in for the missing neighbour.
        const Vec3 along = Normalized(pointAt(std::min(i + 1, last)) - pointAt(i > 0 ? i - 1 : 0));
        const Vec3 side = Normalized(glm::cross(along, toCamera));
        const Vec3 front = glm::cross(side, along);
        for (std::uint32_t k = 0; k < kRingVertices; ++k) {
            const float share = static_cast<float>(k) / (kRingVertices - 1);
            // Sweeps half a circle from `side` through `front` to the opposite side, in five steps
            // of 45 degrees from 0 to 180.
            const Vec3 normal = side * std::cos(share * kPi) + front * std::sin(share * kPi);
            const auto here = static_cast<std::uint32_t>(vertices.size()), next = here + kRingVertices;
            vertices.push_back({.position = pointAt(i) + normal * (width_ / 2),
                                .normal = normal,
                                .uv = {static_cast<float>(i) / last, share}});
            // The last ring and the last vertex of each ring start no quad, so three points give 2
            // * 4 = 8 quads.
            if (i < last && k + 1 < kRingVertices)
                indices.insert(indices.end(), {here, next, here + 1, here + 1, next, next + 1});
        }
    }
    mesh_.SetGeometry(vertices, indices);
    queue.Add(mesh_, *SharedMaterial(), Mat4(1), CastsShadow());
}

}  // namespace Engine
