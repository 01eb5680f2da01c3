/*
 * Copies the renderer's meshes unscaled into one set of points and triangles, from which shapes
 * for different node scales are then built. The copy is kept, so a new scale alone does not pick
 * up a changed mesh pose; Rebuild does.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/assets/fields.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace Engine {

REGISTER_TYPE(MeshCollider);

void MeshCollider::Describe(Fields<MeshCollider>& f) {
    f.Base<Collider>();
    f.Optional("convex", &MeshCollider::convex_);
    f.Check(f.Self().convex_ || !f.Self().IsTrigger(), "isTrigger", "only a convex mesh can be a trigger");
}

void MeshCollider::Rebuild() {
    Capture();
    // While the scale stays the same, WorldShape would go on serving the shape made from the old
    // points.
    InvalidateShape();
}

void MeshCollider::OnLoaded() {
    if (!GetNode().GetComponent<MeshRenderer>()) {
        throw ContentError(GetNode().Path(), "MeshCollider", "needs a MeshRenderer on its node");
    }
}

Shape MeshCollider::BuildShape(Vec3 scale) const {
    if (points_.empty()) Capture();
    // Without triangles, as for a convex collider or a mesh without indices, the hull of the
    // points serves.
    return triangles_ ? triangles_->Scaled(scale) : Shape::Hull(points_, scale);
}

void MeshCollider::Capture() const {
    const auto& renderer = GetNode().Require<MeshRenderer>();
    std::vector<std::uint32_t> indices;
    points_.clear();
    for (std::size_t part = 0; part < renderer.PartCount(); ++part) {
        const ModelPart& geometry = renderer.CurrentMesh(part).Geometry();
        const auto first = static_cast<std::uint32_t>(points_.size());
        // Indices count from the start of their own part: after a first part of 100 vertices,
        // index 5 of the second becomes 105.
        for (const std::uint32_t index : geometry.indices) indices.push_back(first + index);
        for (const ModelVertex& vertex : geometry.vertices) points_.push_back(vertex.position - renderer.Pivot());
    }
    triangles_.reset();
    if (!convex_ && !indices.empty()) triangles_ = Shape::Triangles(points_, indices);
}

}  // namespace Engine
