/*
 * Sets up the three steps of treating a cavity. The first gets its progress from falling pieces
 * through its base class, the second from a count of fillings, and the third holds a tooth that
 * callers can fetch. The first two also call the mouth organ during Init, after the base Init has
 * run.
 */
#include "game/content/diseases/mouth/cavity_diseases.h"

#include "game/content/organs/mouth_organ_handler.h"

namespace Sanavel {
namespace {

constexpr Vec3 kCavityPosition{0, -0.042f, 0};
constexpr Vec3 kCavityAngles{0, -50, 15};

void TakeCavityPose(Node& node) {
    node.SetLocalPosition(kCavityPosition);
    node.SetLocalEulerAngles(kCavityAngles);
}

}  // namespace

REGISTER_TYPE(TreatCavitiesStep1DiseaseHandler);
REGISTER_TYPE(TreatCavitiesStep2DiseaseHandler);
REGISTER_TYPE(TreatCavitiesStep3DiseaseHandler);

void TreatCavitiesStep1DiseaseHandler::Describe(Fields<TreatCavitiesStep1DiseaseHandler>& f) {
    f.Base<DiseaseHandler>();
    // CrumblingDisease has no Describe of its own, so its list of pieces is registered here. Left
    // empty, it is filled during Init.
    f.Optional("diseaseParts", &TreatCavitiesStep1DiseaseHandler::parts_);
    f.Action("PopulateDiseaseParts", &TreatCavitiesStep1DiseaseHandler::PopulateDiseaseParts);
}

void TreatCavitiesStep1DiseaseHandler::Init(int setupIndex, Node& root) {
    CrumblingDisease::Init(setupIndex, root);
    OrganAs<MouthOrganHandler>().DeactivateRemovable(setupIndex, false);
    // Comes after the base Init, so that this pose is the one that stands.
    TakeCavityPose(GetNode());
}

void TreatCavitiesStep2DiseaseHandler::Describe(Fields<TreatCavitiesStep2DiseaseHandler>& f) {
    f.Base<DiseaseHandler>();
    f.Optional("stepCountTarget", &TreatCavitiesStep2DiseaseHandler::stepCountTarget_);
    // The target is the divisor in OnFillingComplete, so it cannot be 0.
    f.Check(f.Self().stepCountTarget_ > 0, "stepCountTarget", "must be above 0");
    f.Action("OnFillingComplete", &TreatCavitiesStep2DiseaseHandler::OnFillingComplete);
}

void TreatCavitiesStep2DiseaseHandler::Init(int setupIndex, Node& root) {
    DiseaseHandler::Init(setupIndex, root);
    OrganAs<MouthOrganHandler>().SetStep2DiseaseTransform(&GetNode());
    TakeCavityPose(GetNode());
}

void TreatCavitiesStep2DiseaseHandler::OnFillingComplete() {
    // The count goes up before the division: with a target of 4, the first filling gives 0.25 and
    // the fourth gives 1.
    SetProgress(static_cast<float>(++stepCount_) / static_cast<float>(stepCountTarget_));
}

void TreatCavitiesStep3DiseaseHandler::Describe(Fields<TreatCavitiesStep3DiseaseHandler>& f) {
    f.Base<DiseaseHandler>();
    f.Required("toothToActivate", &TreatCavitiesStep3DiseaseHandler::toothToActivate_);
}

void TreatCavitiesStep3DiseaseHandler::Init(int setupIndex, Node& root) {
    DiseaseHandler::Init(setupIndex, root);
    TakeCavityPose(GetNode());
}

}  // namespace Sanavel
