/*
 * Turns the progress of a cure into the look of a nail: its curl, its blend shapes and its colour.
 * Lifting an old nail and cutting it are two handlers on sibling nodes. The first creates the
 * second, hides it, and on completion passes on its rotation, shows it and destroys its own node.
 * Pieces that come loose are left to physics and destroyed after a delay.
 */
#include "game/content/diseases/nails/nail_diseases.h"

#include "engine/base/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shaping.h"
#include "game/content/diseases/nails/mesh_bender.h"

namespace Sanavel {
namespace {

constexpr int kCutStages = 5;
/// The share of its saturation that a lifted nail keeps.
constexpr float kLiftedSaturation = 0.1f;
constexpr float kClippingLift = 2;

// Half way, a nail keeps Lerp(1, 0.1, 0.5) = 0.55 of its saturation. Hue and value stay as they
// were.
Color Paled(const ColorHSV& color, float progress) {
    return ColorHSV(color.h, color.s * Lerp(1, kLiftedSaturation, progress), color.v);
}

}  // namespace

REGISTER_TYPE(DevilNail);
REGISTER_TYPE(ManicureCutSubObject);
REGISTER_TYPE(ManicureReleaseSubObject);
REGISTER_TYPE(FootNailDiseaseHandler);

void DevilNail::Describe(Fields<DevilNail>& f) {
    f.Base<DiseaseHandler>();
    f.Required("m_meshBender", &DevilNail::meshBender_);
    f.Required("m_rigidBody", &DevilNail::rigidBody_);
}

void DevilNail::OnProgressUpdated() {
    DiseaseHandler::OnProgressUpdated();
    meshBender_->BendMeshByProgress(currentProgress_);
}

Vec3 DevilNail::GetCatchPos() const {
    return meshBender_->GetTopVertexPos();
}

void DevilNail::DropFromTweezers() {
    // A kinematic body ignores forces, so this comes before the impulse. Adding up to a random
    // unit vector means that the throw never points down.
    rigidBody_->SetKinematic(false);
    rigidBody_->AddForce(Random::OnUnitSphere() + kUp, ForceMode::Impulse);
    rigidBody_->AddTorque(RandomTumble());
    GetNode().Destroy(kLifeAfterDrop);
}

void ManicureCutSubObject::Describe(Fields<ManicureCutSubObject>& f) {
    f.Base<DiseaseHandler>();
    f.Required("m_skinnedMesh", &ManicureCutSubObject::skinnedMesh_);
}

void ManicureCutSubObject::OnCreate() {
    Material& material = skinnedMesh_->OwnMaterial();
    // Starts fully paled, as the lifted nail is at progress 1, so that the swap in
    // `ManicureReleaseSubObject::Complete` doesn't bring the colour back.
    material.SetBaseColor(Paled(ColorHSV(material.BaseColor()), 1));
}

void ManicureCutSubObject::OnProgressUpdated() {
    DiseaseHandler::OnProgressUpdated();
    BendMesh(currentProgress_);
}

void ManicureCutSubObject::BendMesh(float progress) {
    const float stages = Clamp01(progress) * kCutStages;
    // Rounding up keeps progress 1 in stage 4, the last shape, where rounding down would give 5.
    // Progress 0.5 gives 2.5 stages, so shapes 1 and 2 get half the weight each. At 0 the result
    // would be -1, hence the lower bound.
    const int stage = std::max(static_cast<int>(std::ceil(stages)) - 1, 0);
    const float weight = kFullWeight * (stages - static_cast<float>(stage));
    if (stage > 0) skinnedMesh_->SetBlendShapeWeight(stage - 1, kFullWeight - weight);
    skinnedMesh_->SetBlendShapeWeight(stage, weight);
}

void ManicureReleaseSubObject::Describe(Fields<ManicureReleaseSubObject>& f) {
    f.Base<DiseaseHandler>();
    f.Required("m_manicureCutObject", &ManicureReleaseSubObject::manicureCutObject_);
    f.Required("skinnedMeshRenderer", &ManicureReleaseSubObject::skinnedMeshRenderer_);
}

void ManicureReleaseSubObject::OnCreate() {
    colorHSV_ = ColorHSV(skinnedMeshRenderer_->OwnMaterial().BaseColor());
}

void ManicureReleaseSubObject::OnStart() {
    Node& counterpart = Instantiate(manicureCutObject_, Placement{.container = &GetNode().GetContainer()});
    instantiatedObject_ = &counterpart;
    counterpart.SetParent(GetNode().Parent());
    // Initialised with this nail's own setup index, and before it is hidden.
    counterpart.Require<DiseaseHandler>().Init(setupIndex_, counterpart);
    counterpart.SetActive(false);
}

void ManicureReleaseSubObject::OnProgressUpdated() {
    if (currentProgress_ <= previousProgress_) return;
    previousProgress_ = currentProgress_;
    skinnedMeshRenderer_->SetBlendShapeWeight(0, kFullWeight * currentProgress_);
    // Worked out from the colour stored at creation, not from the current one, so the paling
    // doesn't compound.
    skinnedMeshRenderer_->OwnMaterial().SetBaseColor(Paled(colorHSV_, currentProgress_));
}

void ManicureReleaseSubObject::Complete() {
    DiseaseHandler::Complete();
    if (instantiatedObject_) {
        // The nail may have been turned since its counterpart was made.
        instantiatedObject_->SetRotation(GetNode().Rotation());
        instantiatedObject_->SetActive(true);
    }
    GetNode().Destroy();
}

void FootNailDiseaseHandler::Drop() {
    for (const auto& body : droppables_) {
        body->SetKinematic(false);
        // The upward part outweighs the random one, so each piece rises whatever direction is
        // drawn.
        body->AddForce(kClippingLift * kUp + Random::OnUnitSphere(), ForceMode::Impulse);
    }
    if (!droppables_.empty()) GetNode().Destroy(kLifeAfterDrop);
}

}  // namespace Sanavel
