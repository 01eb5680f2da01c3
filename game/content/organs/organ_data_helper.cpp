/*
 * Looks up an ailment kind's places on an organ, and moves the camera to them. Each lookup goes
 * through Find, which falls back to a default that the caller supplies. PerKindOrganHandler passes
 * the organ's own spawn point as that default for tools, while the camera falls back to its
 * authored target.
 */
#include "game/content/organs/organ_data_helper.h"

#include "engine/render/virtual_camera.h"
#include "game/levels/diseases/disease_data.h"

namespace Sanavel {
namespace {

constexpr Seconds kCameraMoveTime = 1s;

}  // namespace

void OrganSetting::Describe(Fields<OrganSetting>& f) {
    f.Optional("cameraTransform", &OrganSetting::cameraTransform);
    f.Optional("toolSpawnTransform", &OrganSetting::toolSpawnTransform);
    f.Optional("toolSpawnPointTransform", &OrganSetting::toolSpawnPointTransform);
    f.Optional("optionalTransform", &OrganSetting::optionalTransform);
}

void OrganDataHelper::Describe(Fields<OrganDataHelper>& f) {
    f.Optional("diseaseSettingPairs", &OrganDataHelper::diseaseSettingPairs_);
    f.Required("virtualCamera", &OrganDataHelper::virtualCamera_);
    f.Required("defaultCamTarget", &OrganDataHelper::defaultCamTarget_);
}

// The member pointer picks which of the setting's places to read. A kind without an entry and an
// entry whose place was left out both give the default.
Node* OrganDataHelper::Find(const DiseaseData* disease, Handle<Node> OrganSetting::*place, Node* defaultVal) const {
    const auto entry = diseaseSettingPairs_.find(disease);
    Node* node = entry == diseaseSettingPairs_.end() ? nullptr : (entry->second.*place).Get();
    return node ? node : defaultVal;
}

Node* OrganDataHelper::GetToolSpawnPoint(const DiseaseData* diseaseData, Node* defaultVal) const {
    // The pivot serves as this lookup's default, which makes a chain: the kind's spawn point, then
    // its pivot, then the caller's default. A kind that has only a pivot starts its tool there.
    return Find(diseaseData, &OrganSetting::toolSpawnPointTransform, GetToolMoveAreaPivot(diseaseData, defaultVal));
}

Node* OrganDataHelper::GetToolMoveAreaPivot(const DiseaseData* diseaseData, Node* defaultVal) const {
    return Find(diseaseData, &OrganSetting::toolSpawnTransform, defaultVal);
}

Node* OrganDataHelper::GetOptionalTransform(const DiseaseData* disease, Node* defaultVal) const {
    return Find(disease, &OrganSetting::optionalTransform, defaultVal);
}

const Node& OrganDataHelper::CameraTarget(const DiseaseData* disease) const {
    // The dereference relies on the default target, a required field, so that Find has a node to
    // return for an unknown kind.
    return *Find(disease, &OrganSetting::cameraTransform, &*defaultCamTarget_);
}

void OrganDataHelper::SetCameraMode(const DiseaseData* disease) const {
    const Node& target = CameraTarget(disease);
    Node* camera = &virtualCamera_->GetNode();
    Tween::Move(camera, target.Position(), kCameraMoveTime);
    Tween::RotateAlongArc(camera, target.Rotation(), kCameraMoveTime);
}

void OrganDataHelper::SetCameraModeSequenced(const DiseaseData* disease) {
    const Node& target = CameraTarget(disease);
    Node* camera = &virtualCamera_->GetNode();
    // The earlier sequence has to end before its handle is replaced, or both would pull the camera
    // towards different places.
    camSeq_.Kill();
    camSeq_ = Sequence(camera)
                  .Append(Tween::Move(camera, target.Position(), kCameraMoveTime))
                  .Join(Tween::Rotate(camera, target.EulerAngles(), kCameraMoveTime));
}

void PerKindOrganHandler::Describe(Fields<PerKindOrganHandler>& f) {
    f.Base<OrganHandler>();
    f.Required("help", &PerKindOrganHandler::help_);
}

Node* PerKindOrganHandler::GetToolSpawnPoint(const DiseaseData* diseaseData) const {
    return help_.GetToolSpawnPoint(diseaseData, organSpawnPoint_.Get());
}

Node* PerKindOrganHandler::GetToolMoveAreaPivot(const DiseaseData* diseaseData) const {
    return help_.GetToolMoveAreaPivot(diseaseData, organSpawnPoint_.Get());
}

}  // namespace Sanavel
