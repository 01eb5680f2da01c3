#pragma once

#include <memory>

#include "engine/assets/model.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace Engine {
class Mesh;
class MeshRenderer;
}  // namespace Engine

namespace Sanavel {

/// `X` and `Y` curl a mesh that lies along z towards that axis; `Z` curls one that lies along x towards y.
enum class BendAxis { X, Y, Z };

/// Curls a copy of a mesh, which is modelled straight and centred on its origin.
class MeshBender : public Component {
public:
    static void Describe(Fields<MeshBender>& f);

    /// From "minAngle" at 0 to "maxAngle" at 1.
    void BendMeshByProgress(float progress);
    /// `rotate` is in degrees. The bend starts at `fromPosition`: 0 is one end of the mesh and 1 the other.
    void BendMesh(float rotate, float fromPosition);
    /// Where in the world the vertex is now that lies furthest along z in the straight mesh.
    Vec3 GetTopVertexPos() const;

protected:
    void OnCreate() override;
    void OnStart() override { BendMeshByProgress(0); }

private:
    float minAngle_ = 0;
    float maxAngle_ = 0;
    float fromPosition_ = 0;
    BendAxis axis_ = BendAxis::Y;
    Handle<MeshRenderer> meshFilter_;

    ModelPart baseMesh_;
    std::shared_ptr<Mesh> mesh_;
    std::vector<ModelVertex> vertices_;
    std::size_t topIndex_ = 0;
};

}  // namespace Sanavel
