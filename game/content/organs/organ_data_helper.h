#pragma once

#include "engine/tween/tween.h"
#include "game/core/utils/serialized_types.h"
#include "game/levels/organ_handler.h"

namespace Engine {
class VirtualCamera;
}

namespace Sanavel {

/// Where things go for one ailment kind. Any of the four may be left out.
struct OrganSetting {
    static void Describe(Fields<OrganSetting>& f);

    Handle<Node> cameraTransform;
    Handle<Node> toolSpawnTransform;  ///< The pivot of the tool's movement, and the second choice for its start.
    Handle<Node> toolSpawnPointTransform;
    Handle<Node> optionalTransform;
};

/// Authored as `{"keyData": [kinds], "valueData": [settings]}`.
using DiseaseOrganSettingDictionary = SerializedDictionary<const DiseaseData*, OrganSetting>;

/// An organ's places for each ailment kind, and the camera that travels between them.
class OrganDataHelper {
public:
    static void Describe(Fields<OrganDataHelper>& f);

    Node* GetToolSpawnPoint(const DiseaseData* diseaseData, Node* defaultVal) const;
    Node* GetToolMoveAreaPivot(const DiseaseData* diseaseData, Node* defaultVal) const;
    Node* GetOptionalTransform(const DiseaseData* disease, Node* defaultVal) const;

    /// Takes the camera to the kind's place in 1 s.
    void SetCameraMode(const DiseaseData* disease) const;
    /// The same, but it stops the last move of its kind first.
    void SetCameraModeSequenced(const DiseaseData* disease);

private:
    Node* Find(const DiseaseData* disease, Handle<Node> OrganSetting::*place, Node* defaultVal) const;
    const Node& CameraTarget(const DiseaseData* disease) const;

    DiseaseOrganSettingDictionary diseaseSettingPairs_;
    Handle<VirtualCamera> virtualCamera_;
    Handle<Node> defaultCamTarget_;
    Sequence camSeq_;
};

/// An organ whose tools and camera have their own places for each ailment kind, authored as "help".
class PerKindOrganHandler : public OrganHandler {
public:
    static void Describe(Fields<PerKindOrganHandler>& f);

    Node* GetToolSpawnPoint(const DiseaseData* diseaseData) const override;
    Node* GetToolMoveAreaPivot(const DiseaseData* diseaseData) const override;
    void SetCameraMode(const DiseaseData* disease) const { help_.SetCameraMode(disease); }
    void SetCameraModeSequenced(const DiseaseData* disease) { help_.SetCameraModeSequenced(disease); }
    const OrganDataHelper& Help() const { return help_; }

private:
    OrganDataHelper help_;
};

}  // namespace Sanavel
