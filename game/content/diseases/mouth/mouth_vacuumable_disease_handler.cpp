/*
 * Turns a mouth ailment toward the main camera at start, and gives callers control of its
 * shrinking and of two blend shapes on its hole. Init sets the mouth's camera mode from the
 * ailment's data. Progress is left to the base handler.
 */
#include "game/content/diseases/mouth/mouth_vacuumable_disease_handler.h"

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/organs/mouth_organ_handler.h"

namespace Sanavel {
namespace {

constexpr int kOpeningShape = 0;
constexpr int kRimShape = 1;
constexpr Seconds kScaleDownTime = 0.1s;
constexpr Vec3 kUpToForward{90, 0, 0};

}  // namespace

REGISTER_TYPE(MouthVacuumableDiseaseHandler);

void MouthVacuumableDiseaseHandler::Describe(Fields<MouthVacuumableDiseaseHandler>& f) {
    using Self = MouthVacuumableDiseaseHandler;
    f.Base<DiseaseHandler>();
    f.Required("stoneTransform", &Self::stoneTransform_);
    f.Required("holeTarget", &Self::holeTarget_);
    f.Required("holeRenderer", &Self::holeRenderer_);
    f.Optional("camTurnPercent", &Self::camTurnPercent_);
}

void MouthVacuumableDiseaseHandler::Init(int setupIndex, Node& root) {
    DiseaseHandler::Init(setupIndex, root);
    OrganAs<MouthOrganHandler>().SetCameraMode(Data());
}

void MouthVacuumableDiseaseHandler::OnStart() {
    Node& node = GetNode();
    if (const Camera* camera = Camera::Main()) {
        const Quat towardCamera = LookRotation(camera->GetNode().Position() - node.Position());
        // The share runs from 0, which keeps the rotation as it was, to 1, which faces the camera
        // fully. Without a main camera, only the tilt below applies.
        node.SetRotation(Lerp(node.Rotation(), towardCamera, camTurnPercent_));
    }
    // LookRotation aims the forward axis, so this quarter turn about x brings the up axis there
    // instead. It has to follow the blend, which would otherwise undo part of it.
    node.Rotate(kUpToForward);
}

void MouthVacuumableDiseaseHandler::ScaleDown() {
    Tween::Scale(GetNode(), 0.f, kScaleDownTime);
}

void MouthVacuumableDiseaseHandler::SetHoleOpening(float weight) {
    holeRenderer_->SetBlendShapeWeight(kOpeningShape, weight);
}

void MouthVacuumableDiseaseHandler::SetHoleRim(float weight) {
    holeRenderer_->SetBlendShapeWeight(kRimShape, weight);
}

}  // namespace Sanavel
