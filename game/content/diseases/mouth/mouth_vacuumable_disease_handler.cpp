#include "game/content/diseases/mouth/mouth_vacuumable_disease_handler.h"

#include "engine/render/mesh_renderer.h"
#include "game/content/organs/mouth_organ_handler.h"

namespace Sanavel {
namespace {

constexpr int kOpeningShape = 0;
constexpr int kRimShape = 1;

}  // namespace

REGISTER_TYPE(MouthVacuumableDiseaseHandler);

void MouthVacuumableDiseaseHandler::Describe(Fields<MouthVacuumableDiseaseHandler>& f) {
    using Self = MouthVacuumableDiseaseHandler;
    f.Base<DiseaseHandler>();
    f.Required("stoneTransform", &Self::stoneTransform_);
    f.Required("holeTarget", &Self::holeTarget_);
    f.Required("holeRenderer", &Self::holeRenderer_);
}

void MouthVacuumableDiseaseHandler::Init(int setupIndex, Node& root) {
    DiseaseHandler::Init(setupIndex, root);
    OrganAs<MouthOrganHandler>().SetCameraMode(Data());
}

void MouthVacuumableDiseaseHandler::SetHoleOpening(float weight) {
    holeRenderer_->SetBlendShapeWeight(kOpeningShape, weight);
}

void MouthVacuumableDiseaseHandler::SetHoleRim(float weight) {
    holeRenderer_->SetBlendShapeWeight(kRimShape, weight);
}

}  // namespace Sanavel
