#pragma once

#include "game/content/organs/organ_data_helper.h"

namespace Engine {
class MeshCollider;
}

namespace Sanavel {

/// One material slot.
struct RendererIndexPair {
    static void Describe(Fields<RendererIndexPair>& f);

    Handle<MeshRenderer> renderer;
    int materialIndex = 0;
};

/// The mouth: swaps teeth for the ailments that stand in for them, and carries the curing lamp's pool of light.
class MouthOrganHandler : public PerKindOrganHandler {
public:
    static void Describe(Fields<MouthOrganHandler>& f);

    void SetInitialCameraPosition(const DiseaseData* disease) override { SetCameraMode(disease); }
    /// None when the kind has none.
    Node* GetOptionalTransform(const DiseaseData* disease) const;

    // These take spawn indices, and throw std::out_of_range for one that has no tooth.
    void DeactivateRemovable(int index, bool activateOther);
    void ActivateActivatable(int index);
    void DeactivateRemovables(const std::vector<int>& indices);

    void SetActiveDropDownLight(bool active);
    void SetDropDownLightPosition(Vec3 position);
    void SetDropDownLightColor(Color color);

    /// Authoring: lists every node under "tongueBonesParent".
    void PopulateTongueBones();
    /// Authoring: gives "tongueCollider" the shape that the renderer beside it has now.
    void SetTongueMesh();
    const std::vector<Handle<Node>>& TongueBones() const { return tongueBones_; }

    /// The filling's ailment tells the filling's tool where it is.
    Node* Step2DiseaseTransform() const { return step2DiseaseTransform_.Get(); }
    void SetStep2DiseaseTransform(Node* node) { step2DiseaseTransform_ = node; }

private:
    std::vector<Material*> LitMaterials() const;

    int removableTeethStartIndex_ = 0;
    std::vector<Handle<Node>> removableTeeth_;
    std::vector<Handle<Node>> activatableTeeth_;
    std::vector<RendererIndexPair> renderIndexPairs_;
    Handle<Node> step2DiseaseTransform_;
    Handle<Node> tongueBonesParent_;
    std::vector<Handle<Node>> tongueBones_;
    Handle<MeshCollider> tongueCollider_;
};

}  // namespace Sanavel
