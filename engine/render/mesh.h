#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/model.h"
#include "engine/base/math.h"
#include "engine/render/gpu_resource.h"

namespace Engine {

/// Triangles to draw: one part of a model, or geometry that code builds and rebuilds.
class Mesh : public GpuResource {
public:
    explicit Mesh(ModelPart geometry = {}) : geometry_(std::move(geometry)) {}

    const ModelPart& Geometry() const { return geometry_; }
    Bounds LocalBounds() const { return {geometry_.boundsMin, geometry_.boundsMax}; }

    /// Every index must name one of `vertices`; `cross(b - a, c - a)` of a triangle points outwards.
    void SetGeometry(std::span<const ModelVertex> vertices, std::span<const std::uint32_t> indices);
    /// As `SetGeometry`, without copying or checking the indices: takes the buffers, and hands back the ones it had,
    /// for the next rebuild.
    void SwapGeometry(std::vector<ModelVertex>& vertices, std::vector<std::uint32_t>& indices);
    /// Becomes `source` under blend shape `weights` (0 to 100) and `bones` (each from the rest pose to its place).
    void Deform(const Mesh& source, std::span<const float> weights, std::span<const Mat4> bones);

private:
    void OnGeometryReplaced();

    ModelPart geometry_;
};

/// A model file ready to draw, shared by all who show it.
struct MeshSet {
    std::vector<std::shared_ptr<const Mesh>> parts;
    std::vector<ModelBone> bones;

    /// For `Assets::Resource`.
    static std::shared_ptr<MeshSet> Load(const std::string& path);
};

}  // namespace Engine
