/*
 * Holds the triangles of a mesh and keeps what is derived from them up to date. Geometry arrives
 * by copy, by swap or by deforming a rest mesh, and each of these ends by measuring it anew and
 * marking the resource changed. Two free functions work on bare vertex data before it reaches a
 * mesh, and loading splits a model file into shared meshes and bones.
 */
#include "engine/render/mesh.h"

#include <cassert>

#include "engine/assets/assets.h"
#include "engine/base/errors.h"
#include "engine/render/mesh_shaping.h"

namespace Engine {

// The cross product is twice as long as the triangle's area, so adding it unnormalised gives the
// weighting: areas 3 and 1 pull with lengths 6 and 2.
void RecalculateNormals(std::span<ModelVertex> vertices, std::span<const std::uint32_t> indices) {
    for (ModelVertex& vertex : vertices) vertex.normal = {};
    // Indices left over after the last whole triangle are ignored: 7 of them make two triangles.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        ModelVertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]], &c = vertices[indices[i + 2]];
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        a.normal += face;
        b.normal += face;
        c.normal += face;
    }
    // The faces of a fine mesh are smaller than what `Normalized` takes for nothing.
    for (ModelVertex& vertex : vertices) {
        const float length = glm::length(vertex.normal);
        vertex.normal = length > 0 ? vertex.normal / length : kUp;
    }
}

void AppendPlaced(ModelPart& whole, const ModelPart& piece, const Mat4& placement) {
    // Taken before any vertex is added, because the indices of `piece` count from its own first
    // vertex. With 8 vertices in `whole`, its index 2 becomes 10.
    const auto first = static_cast<std::uint32_t>(whole.vertices.size());
    for (const std::uint32_t index : piece.indices) whole.indices.push_back(first + index);
    for (ModelVertex vertex : piece.vertices) {
        vertex.position = placement * Vec4(vertex.position, 1);
        // The zero leaves out the translation, and normalising takes out the scale.
        vertex.normal = Normalized(Vec3(placement * Vec4(vertex.normal, 0)));
        whole.vertices.push_back(vertex);
    }
}

void Mesh::SetGeometry(std::span<const ModelVertex> vertices, std::span<const std::uint32_t> indices) {
    // The test for empty comes first because `std::ranges::max` needs at least one element.
    assert(indices.empty() || std::ranges::max(indices) < vertices.size());
    geometry_.vertices.assign(vertices.begin(), vertices.end());
    geometry_.indices.assign(indices.begin(), indices.end());
    OnGeometryReplaced();
}

void Mesh::SwapGeometry(std::vector<ModelVertex>& vertices, std::vector<std::uint32_t>& indices) {
    // Unlike `SetGeometry`, it leaves the indices unchecked: for a mesh that is rebuilt in every step, the scan would
    // be a tenth of the work.
    geometry_.vertices.swap(vertices);
    geometry_.indices.swap(indices);
    OnGeometryReplaced();
}

void Mesh::OnGeometryReplaced() {
    // Both lists run parallel to the old vertices and would move the wrong ones among the new.
    geometry_.blendShapes.clear();
    geometry_.influences.clear();
    geometry_.Measure();
    MarkChanged();
}

// Starts from the rest geometry on each call, so results don't pile up. Shapes go first, as their
// offsets are meant for the unposed mesh.
void Mesh::Deform(const Mesh& source, std::span<const float> weights, std::span<const Mat4> bones) {
    const ModelPart& rest = source.geometry_;
    auto& vertices = geometry_.vertices = rest.vertices;
    geometry_.indices = rest.indices;

    for (std::size_t shape = 0; shape < std::min(weights.size(), rest.blendShapes.size()); ++shape) {
        // A weight of 50 gives 0.5, so an offset of 2 moves the vertex by 1.
        const float share = weights[shape] / kFullWeight;
        if (share == 0) continue;
        const ModelBlendShape& offsets = rest.blendShapes[shape];
        for (std::size_t i = 0; i < offsets.positions.size(); ++i) vertices[i].position += offsets.positions[i] * share;
        for (std::size_t i = 0; i < offsets.normals.size(); ++i) vertices[i].normal += offsets.normals[i] * share;
    }

    for (std::size_t i = 0; i < rest.influences.size() && !bones.empty(); ++i) {
        const ModelInfluence& influence = rest.influences[i];
        Mat4 blended(0);
        for (int k = 0; k < influence.weights.length(); ++k) {
            // Skipping zero weights also means that the bone number of an unused slot is not
            // looked up.
            if (influence.weights[k] != 0) blended += bones[influence.bones[k]] * influence.weights[k];
        }
        vertices[i].position = blended * Vec4(vertices[i].position, 1);
        vertices[i].normal = blended * Vec4(vertices[i].normal, 0);
    }
    geometry_.Measure();
    MarkChanged();
}

std::shared_ptr<MeshSet> MeshSet::Load(const std::string& path) {
    Model model;
    try {
        model = Model::Load(Assets::Locate(path + ".glb"));
    } catch (const ModelError& error) {
        // Rethrown so that the error carries the content path.
        throw ContentError(path, "", error.what());
    }
    auto set = std::make_shared<MeshSet>();
    for (ModelPart& part : model.parts) set->parts.push_back(std::make_shared<Mesh>(std::move(part)));
    set->bones = std::move(model.bones);
    return set;
}

}  // namespace Engine
