#pragma once

#include <optional>
#include <string>

#include "engine/render/renderer.h"

namespace Engine {

class Mesh;
struct MeshSet;

/// Shows a model, some of its parts, or a mesh built by code, with blend shapes and bones. Part i is drawn with
/// material slot i.
class MeshRenderer : public Renderer {
public:
    static void Describe(Fields<MeshRenderer>& f);

    /// All of the model's parts, in the model's space.
    void SetModel(std::shared_ptr<const MeshSet> model);
    /// One mesh in place of any model. It may go on changing.
    void SetMesh(std::shared_ptr<const Mesh> mesh);

    /// Gives this renderer meshes of its own, with every vertex in one colour.
    void SetVertexColor(Color color);
    /// Of the first vertex; white without one.
    Color VertexColor() const;

    std::size_t PartCount() const { return parts_.size(); }
    /// The part as blend shapes and bones have it now.
    const Mesh& CurrentMesh(std::size_t part = 0) const;
    /// Places `CurrentMesh` in the world.
    Mat4 MeshToWorld() const;
    /// The point of the meshes that lies at the node's origin.
    Vec3 Pivot() const { return pivot_; }

    /// Shapes of one name in several parts count once. They are numbered as the model first names them.
    int BlendShapeCount() const { return static_cast<int>(shapes_.size()); }
    /// -1 when there is none.
    int BlendShapeIndex(std::string_view name) const;
    /// From 0 to 100. An index without a shape reads as 0, and writing to it does nothing.
    float BlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);

    /// The descendants that move the model's bones, in the model's order. A node named like a bone is taken for it and
    /// put in the rest pose; the others are created.
    const std::vector<Handle<Node>>& Bones() const { return bones_; }

    Bounds LocalBounds() const override;
    void Submit(RenderQueue& queue) override;

protected:
    void OnLoaded() override;

private:
    struct Part {
        std::shared_ptr<const Mesh> rest;
        /// `rest` under `weights` and `pose`, once either has had an effect.
        mutable std::shared_ptr<Mesh> deformed;
        mutable std::vector<float> weights;
        mutable std::vector<Mat4> pose;
    };

    struct BlendShape {
        std::string name;
        float weight = 0;
    };

    void ReadParts(Fields<MeshRenderer>& f);
    void SetParts(const std::vector<std::shared_ptr<const Mesh>>& meshes, Vec3 pivot = {});
    void BuildSkeleton();
    std::vector<Mat4> Pose() const;

    std::shared_ptr<const MeshSet> model_;
    std::vector<Part> parts_;
    Vec3 pivot_;
    std::vector<BlendShape> shapes_;
    std::vector<Handle<Node>> bones_;
};

}  // namespace Engine
