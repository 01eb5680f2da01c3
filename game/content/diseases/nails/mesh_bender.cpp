/*
 * Curls a straight mesh by moving its vertices along an arc. Creation keeps the untouched geometry
 * and gives the renderer a mesh of its own. Each later bend is worked out from the untouched
 * vertices, so repeated calls don't add up, and a bend can go back as well as forward.
 */
#include "game/content/diseases/nails/mesh_bender.h"

#include "engine/assets/fields.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shaping.h"

namespace Sanavel {
namespace {

constexpr int kX = 0, kY = 1, kZ = 2;

}  // namespace

REGISTER_TYPE(MeshBender);

void MeshBender::Describe(Fields<MeshBender>& f) {
    f.Optional("minAngle", &MeshBender::minAngle_);
    f.Optional("maxAngle", &MeshBender::maxAngle_);
    f.Optional("fromPosition", &MeshBender::fromPosition_);
    f.Optional("axis", &MeshBender::axis_);
    f.Required("meshFilter", &MeshBender::meshFilter_);
}

void MeshBender::OnCreate() {
    baseMesh_ = meshFilter_->CurrentMesh().Geometry();
    vertices_ = baseMesh_.vertices;
    const auto top = std::ranges::max_element(vertices_, {}, [](const ModelVertex& v) { return v.position.z; });
    topIndex_ = static_cast<std::size_t>(top - vertices_.begin());
    mesh_ = std::make_shared<Mesh>(baseMesh_);
    meshFilter_->SetMesh(mesh_);
}

void MeshBender::BendMeshByProgress(float progress) {
    BendMesh(Lerp(minAngle_, maxAngle_, progress), fromPosition_);
}

void MeshBender::BendMesh(float rotate, float fromPosition) {
    const int along = axis_ == BendAxis::Z ? kX : kZ;
    const int aside = axis_ == BendAxis::X ? kX : kY;
    const float length = (baseMesh_.boundsMax - baseMesh_.boundsMin)[axis_ == BendAxis::Y ? kZ : kX];
    if (length <= 0) return;

    // From 0 the low end stays put, from 1 the high end, and from 0.5 the middle, with both ends
    // curling to the same side.
    const float start = length * (0.5f - Clamp01(fromPosition));
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        const Vec3 straight = baseMesh_.vertices[i].position;
        const float reach = straight[along] + start;
        const float angle = glm::radians(-rotate / 2 * reach / length);
        const float sine = std::sin(angle);
        // Along the centre line, 90 degrees from position 0 puts the far end at an angle of -45,
        // about 0.71 lengths aside. The tangent there has turned twice as far, and the subtracted
        // term turns a vertex's offset by that double angle, which keeps the thickness.
        const float radius = reach - 2 * straight[aside] * sine;
        vertices_[i].position[aside] = straight[aside] + radius * sine;
        vertices_[i].position[along] = radius * std::cos(angle) - start;
    }
    RecalculateNormals(vertices_, baseMesh_.indices);
    mesh_->SetGeometry(vertices_, baseMesh_.indices);
}

Vec3 MeshBender::GetTopVertexPos() const {
    return meshFilter_->GetNode().TransformPoint(vertices_.at(topIndex_).position);
}

}  // namespace Sanavel
