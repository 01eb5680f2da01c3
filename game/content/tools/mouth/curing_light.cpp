/*
 * Cures a filled tooth by holding a light over it for a set time. Each update measures the
 * distance to the closest ailment, and SetInRange reacts when the result changes: it swaps the
 * pool of light for the tool's own light and locks the tool over the tooth. While in range,
 * progressFinishTime_ runs down and drives the cone and the haptics, until Cure swaps the models
 * and ends the updates. Init must come before the first update, as it saves the full time that the
 * countdown is measured against.
 */
#include "game/content/tools/mouth/curing_light.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/content/diseases/mouth/cavity_diseases.h"
#include "game/content/organs/mouth_organ_handler.h"
#include "game/core/audio/sound_component.h"
#include "game/core/input/input_manager.h"

namespace Sanavel {
namespace {

constexpr int kLockClip = 0;
constexpr int kCuredClip = 1;
constexpr Seconds kLockTime = 0.3s;
constexpr Color kActiveColor{0, 1, 0, 1};
constexpr std::string_view kUvTransform = "_UvTransform";
constexpr std::size_t kEarlierSteps = 2;

}  // namespace

REGISTER_TYPE(TreatCavitiesStep3ToolHandler);

void TreatCavitiesStep3ToolHandler::Describe(Fields<TreatCavitiesStep3ToolHandler>& f) {
    using Self = TreatCavitiesStep3ToolHandler;
    f.Base<MouthTool>();
    f.Required("soundComponent", &Self::soundComponent_);
    f.Required("distanceToProgress", &Self::distanceToProgress_);
    f.Required("toolLight", &Self::toolLight_);
    f.Optional("lightDropColor", &Self::lightDropColor_);
    f.Required("progressFinishTime", &Self::progressFinishTime_);
    f.Required("lightConeRenderer", &Self::lightConeRenderer_);
    f.Optional("hapticCurve", &Self::hapticCurve_);
    f.Optional("lightConeCurve", &Self::lightConeCurve_);
}

void TreatCavitiesStep3ToolHandler::Init(DiseaseData* diseaseData) {
    MouthTool::Init(diseaseData);
    // Kept because progressFinishTime_ itself is counted down.
    progressStart_ = progressFinishTime_;
}

void TreatCavitiesStep3ToolHandler::Begin() {
    Mouth().SetActiveDropDownLight(true);
    Mouth().SetDropDownLightPosition(GetNode().Position());
    SetDropDownLightColor(false);
    toolLight_->SetActive(false);
    MouthTool::Begin();
}

void TreatCavitiesStep3ToolHandler::OnUpdate() {
    if (updateDisabled_ || !organHandler_) return;
    MouthTool::OnUpdate();
    if (InputManager::ScreenTouchingRegardless()) eightSlideHandTutorial_.Dismiss();

    SetInRange(GetClosestDiseaseDistanceToPosition(GetNode().Position()) < distanceToProgress_);
    if (canProgress_) {
        progressFinishTime_ = std::max(progressFinishTime_ - Seconds(Time::Delta()), Seconds::zero());
        const bool isDone = progressFinishTime_ <= 0s;
        // With 0.5 s left of 2 s this is 1 - 0.25 = 0.75. On the last update it falls back to 0,
        // which returns the cone to its starting picture, and the division is skipped, so a full
        // time of zero is never divided by.
        const float progressScalar = isDone ? 0 : 1 - progressFinishTime_ / progressStart_;
        SetMaterial(progressScalar);
        PlayHaptic(hapticCurve_.Evaluate(progressScalar));
        if (isDone) return Cure();
    }
    Mouth().SetDropDownLightPosition(GetNode().Position());
}

void TreatCavitiesStep3ToolHandler::SetInRange(bool inRange) {
    // Goes on only when the state changes; otherwise the lock sound and the move would start again
    // in every update.
    if (std::exchange(canProgress_, inRange) == inRange) return;
    Mouth().SetActiveDropDownLight(!inRange);
    toolLight_->SetActive(inRange);
    if (!inRange) return;

    soundComponent_->PlayOnce(kLockClip);
    canMove_ = false;
    const Vec3 tooth = GetClosestDiseaseToPosition({})->GetNode().Position();
    // Centres the tool over the tooth in x and z but keeps its height. Dragging was switched off
    // just before, so that it cannot work against this move.
    Tween::Move(GetNode(), {tooth.x, GetNode().Position().y, tooth.z}, kLockTime);
}

void TreatCavitiesStep3ToolHandler::Cure() {
    // OnUpdate returns early from now on, so the cure happens once and the base class no longer
    // updates the tool.
    updateDisabled_ = true;
    FinishGameplay();
    GetClosestDiseaseToPosition({})->SetProgress(1);
    Mouth().SetActiveDropDownLight(false);
    soundComponent_->PlayOnce(kCuredClip);
}

void TreatCavitiesStep3ToolHandler::SetDropDownLightColor(bool active) {
    Mouth().SetDropDownLightColor(active ? kActiveColor : lightDropColor_);
}

void TreatCavitiesStep3ToolHandler::SetMaterial(float progressScalar) {
    Vec4 transform = lightConeRenderer_->SharedMaterial()->GetVector(kUvTransform);
    // Only z comes from the curve; the other three components are written back as they were read.
    transform.z = lightConeCurve_.Evaluate(progressScalar);
    lightConeRenderer_->OwnMaterial().SetVector(kUvTransform, transform);
}

void TreatCavitiesStep3ToolHandler::FinishGameplay() {
    const auto* cavity = dynamic_cast<TreatCavitiesStep3DiseaseHandler*>(GetClosestDiseaseToPosition({}));
    if (!cavity) return;
    const auto& steps = cavity->GetNode().Parent()->Children();
    // The minimum keeps first() within bounds when the parent has fewer than two children. The
    // steps themselves stay active and only their children are hidden.
    for (const Node* step : std::span(steps).first(std::min(kEarlierSteps, steps.size()))) {
        for (Node* child : step->Children()) child->SetActive(false);
    }
    // Comes after the hiding, so the mended tooth ends up active even if it is one of those
    // children.
    cavity->ToothToActivate().SetActive(true);
}

}  // namespace Sanavel
