/*
 * Hides and shows teeth by spawn index, and sets the lamp's light on a list of material slots.
 * Both lists of teeth start at the same spawn index, so one offset serves to swap a tooth for its
 * counterpart. Two authoring helpers gather the tongue's bones and refresh its collider.
 */
#include "game/content/organs/mouth_organ_handler.h"

#include "engine/physics/mesh_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace Sanavel {
namespace {

// Goes depth first and lists a node before its children, so the root that it is given comes first.
void CollectTree(Node& node, std::vector<Handle<Node>>& into) {
    into.push_back(&node);
    for (Node* child : node.Children()) CollectTree(*child, into);
}

}  // namespace

REGISTER_TYPE(MouthOrganHandler);

void RendererIndexPair::Describe(Fields<RendererIndexPair>& f) {
    f.Required("renderer", &RendererIndexPair::renderer);
    f.Optional("materialIndex", &RendererIndexPair::materialIndex);
}

void MouthOrganHandler::Describe(Fields<MouthOrganHandler>& f) {
    f.Base<PerKindOrganHandler>();
    f.Optional("removableTeethStartIndex", &MouthOrganHandler::removableTeethStartIndex_);
    f.Optional("removableTeeth", &MouthOrganHandler::removableTeeth_);
    f.Optional("activatableTeeth", &MouthOrganHandler::activatableTeeth_);
    f.Optional("renderIndexPairs", &MouthOrganHandler::renderIndexPairs_);
    f.Optional("tongueBonesParent", &MouthOrganHandler::tongueBonesParent_);
    f.Optional("tongueBones", &MouthOrganHandler::tongueBones_);
    f.Optional("tongueCollider", &MouthOrganHandler::tongueCollider_);
}

Node* MouthOrganHandler::GetOptionalTransform(const DiseaseData* disease) const {
    return Help().GetOptionalTransform(disease, nullptr);
}

void MouthOrganHandler::DeactivateRemovable(int index, bool activateOther) {
    // With a start index of 4, spawn index 6 is slot 2. An index below the start turns into a huge
    // slot once converted to unsigned, so the lookup throws for it too. It throws before either
    // tooth has changed.
    removableTeeth_.at(index - removableTeethStartIndex_)->SetActive(false);
    if (activateOther) ActivateActivatable(index);
}

void MouthOrganHandler::ActivateActivatable(int index) {
    activatableTeeth_.at(index - removableTeethStartIndex_)->SetActive(true);
}

void MouthOrganHandler::DeactivateRemovables(const std::vector<int>& indices) {
    // An index without a tooth ends the loop by throwing, and the teeth before it in the list stay
    // hidden.
    for (const int index : indices) DeactivateRemovable(index, false);
}

std::vector<Material*> MouthOrganHandler::LitMaterials() const {
    std::vector<Material*> materials;
    // The list is built anew for each call, in the authored order. A slot listed twice is simply
    // set twice to the same value.
    for (const auto& [renderer, index] : renderIndexPairs_) materials.push_back(&renderer->OwnMaterial(index));
    return materials;
}

void MouthOrganHandler::SetActiveDropDownLight(bool active) {
    for (Material* material : LitMaterials()) material->SetInt("_IsActive", active ? 1 : 0);
}

void MouthOrganHandler::SetDropDownLightPosition(Vec3 position) {
    for (Material* material : LitMaterials()) material->SetVector("_TargetPosition", {position, 0});
}

void MouthOrganHandler::SetDropDownLightColor(Color color) {
    for (Material* material : LitMaterials()) material->SetBaseColor(color);
}

void MouthOrganHandler::PopulateTongueBones() {
    // Without this, a second run would list the bones twice.
    tongueBones_.clear();
    CollectTree(*tongueBonesParent_, tongueBones_);
}

void MouthOrganHandler::SetTongueMesh() {
    tongueCollider_->Rebuild();
}

}  // namespace Sanavel
