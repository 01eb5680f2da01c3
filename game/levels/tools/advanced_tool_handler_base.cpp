/*
 * Turns the finger's drag into movement of a tool within a clamped plane. Each frame `OnUpdate`
 * passes touches to the hooks; a drag runs through `MoveTool` and `MoveBy`, which clamps the step,
 * corrects the depth against the surface and then looks for an ailment in reach. Separately,
 * progress signals stamp a time from which `UpdateProgressChange` derives whether the particles
 * should play. `Init` has to run before the first move, because it creates the parent whose local
 * space the clamps are measured in.
 */
#include "game/levels/tools/advanced_tool_handler_base.h"

#include "engine/host/screen.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "game/core/input/input_manager.h"
#include "game/core/signals.h"
#include "game/levels/steps/mini_game_step.h"

namespace Sanavel {

void AdvancedToolHandlerBase::Describe(Fields<AdvancedToolHandlerBase>& f) {
    using Self = AdvancedToolHandlerBase;
    f.Base<ToolHandler>();
    f.Optional("diseaseSearchMode", &Self::diseaseSearchMode_);
    f.Optional("diseaseTargetingDistance", &Self::diseaseTargetingDistance_);
    f.Optional("scaleAndParticleTransform", &Self::scaleAndParticleTransform_);
    f.Optional("onProgressChangeParticles", &Self::onProgressChangeParticles_);
    f.Optional("progressChangeActiveTime", &Self::progressChangeActiveTime_);
    f.Optional("movementClampX", &Self::movementClampX_);
    f.Optional("movementClampY", &Self::movementClampY_);
    f.Optional("movementSpeed", &Self::movementSpeed_);
    f.Optional("positionZCorrectionActive", &Self::positionZCorrectionActive_);
    f.Optional("positionCorrectionLayerMask", &Self::positionCorrectionLayerMask_);
    f.Optional("positionZCorrectionRayDistance", &Self::positionZCorrectionRayDistance_);
    f.Optional("positionZCorrectionStartDistance", &Self::positionZCorrectionStartDistance_);
    f.Optional("positionZCorrectionOffset", &Self::positionZCorrectionOffset_);
    f.Optional("positionZCorrectionSpeed", &Self::positionZCorrectionSpeed_);
}

void AdvancedToolHandlerBase::Init(DiseaseData* diseaseData) {
    ToolHandler::Init(diseaseData);
    const Node& pivot = *organHandler_->GetToolMoveAreaPivot(diseaseData);
    const Node& spawnPoint = *organHandler_->GetToolSpawnPoint(diseaseData);

    // The parent takes the pivot's pose, so local x and y span the plane of movement and local z
    // is the depth. The tool's own pose is set in world space after the reparenting, so it starts
    // exactly at the spawn point.
    parentTransform_ = &Node::Create("Parent Transform");
    parentTransform_->SetPosition(pivot.Position());
    parentTransform_->SetRotation(pivot.Rotation());
    GetNode().SetParent(parentTransform_.Get());
    GetNode().SetPosition(spawnPoint.Position());
    GetNode().SetRotation(spawnPoint.Rotation());
}

void AdvancedToolHandlerBase::OnEnable() {
    ToolHandler::OnEnable();
    // Enabling may happen more than once, and the flag keeps the tool from subscribing again each
    // time.
    if (std::exchange(isListening_, true)) return;
    signalBus_->Subscribe<ProgressUpdated>(this, &AdvancedToolHandlerBase::OnProgressUpdated);
    signalBus_->Subscribe<MiniGameStepStarted>(this, &AdvancedToolHandlerBase::OnMiniGameStepStarted);
}

bool AdvancedToolHandlerBase::IsOwnStep(const MiniGameStepStarted& signal) const {
    return signal.Step->Disease() == diseaseData_;
}

void AdvancedToolHandlerBase::OnUpdate() {
    // A half's touch-down flag may stay up while a finger that crossed the middle is down, so a press is known by
    // its fingers.
    if (!InputManager::ScreenTouchingRegardless()) slack_.Reset();
    if (InputManager::ScreenTouchDownRegardless()) {
        OnTouchDown();
        // The flag changes after the hook on both touch down and touch up, so each hook still sees
        // the state from before the event.
        isFingerDown_ = true;
    }
    if (InputManager::ScreenTouchingRegardless()) OnDrag();
    if (InputManager::ScreenTouchUpRegardless()) {
        OnTouchUp();
        isFingerDown_ = false;
    }
    UpdateProgressChange();
}

void AdvancedToolHandlerBase::OnDrag() {
    if (canMove_) MoveTool();
}

void AdvancedToolHandlerBase::OnProgressUpdated() {
    lastProgressChangeTime_ = Time::Now();
}

void AdvancedToolHandlerBase::MoveTool() {
    // A drag of 30 reference pixels at a speed of 2 moves the tool 30 * 2 / 60 = 1 unit, whatever
    // the real frame time is.
    MoveBy(ReferenceDrag() * movementSpeed_ * kReferenceFrameTime);
}

void AdvancedToolHandlerBase::MoveBy(Vec2 step) {
    const Vec2 moved = slack_.Move(Vec2(GetNode().LocalPosition()), step, movementClampX_, movementClampY_);
    GetNode().SetLocalPosition({moved, CorrectedDepth()});
    TargetDisease();
}

Vec2 AdvancedToolHandlerBase::ReferenceDrag() {
    // On a screen twice the default height, a drag of 40 pixels counts as 20. The cast keeps the
    // ratio from being cut to a whole number.
    return InputManager::DragDelta() * (static_cast<float>(Screen::kDefaultHeight) / Screen::Height());
}

float AdvancedToolHandlerBase::CorrectedDepth() const {
    const float depth = GetNode().LocalPosition().z;
    if (!positionZCorrectionActive_) return depth;

    const Vec3 forward = parentTransform_->Forward();
    // Starts behind the tool, so that a surface the tool has sunk into by less than the start
    // distance is still ahead of the ray.
    const Ray ray{GetNode().Position() - forward * positionZCorrectionStartDistance_, forward};
    const auto hit = Physics::Raycast(ray, positionZCorrectionRayDistance_, positionCorrectionLayerMask_);
    // The offset holds the tool back from the surface: a hit at local depth 3 with an offset of 1
    // gives 2. Without a hit the tool heads for depth 0, the pivot's plane.
    const float target =
        hit ? parentTransform_->InverseTransformPoint(hit->point - forward * positionZCorrectionOffset_).z : 0;
    // Limits the change per frame, so the depth glides over steps in the surface. At a speed of 1
    // and a frame of 0.02 s it moves by at most 0.02.
    return MoveTowards(depth, target, positionZCorrectionSpeed_ * Time::Delta());
}

void AdvancedToolHandlerBase::TargetDisease() {
    // In `Custom` mode nothing is targeted or locked here, which leaves `targetedDisease_` to the
    // derived tool.
    if (diseaseSearchMode_ == DiseaseSearchMode::Custom) return;
    const Vec3 position = GetNode().Position();
    DiseaseHandler* disease = diseaseSearchMode_ == DiseaseSearchMode::Closest
                                  ? GetClosestDiseaseToPosition(position)
                                  : GetClosestUnlockedDiseaseToPosition(position);
    // An ailment out of reach does not clear the previous target; `targetedDisease_` keeps it
    // until another comes near.
    if (!disease || glm::distance(disease->GetNode().Position(), position) > diseaseTargetingDistance_) return;
    targetedDisease_ = disease;
    disease->Lock();
    OnTargetDisease();
}

void AdvancedToolHandlerBase::UpdateProgressChange() {
    // A change at 10 s with an active time of 0.5 counts until just before 10.5 s, and each
    // further change restarts that span.
    const bool isActive = Time::Now() < lastProgressChangeTime_ + progressChangeActiveTime_;
    // The hook runs only when the state flips, and `progressChanged_` already holds the new value
    // by then.
    if (std::exchange(progressChanged_, isActive) != isActive) ProgressChangeUpdated(isActive);

    for (const auto& particles : onProgressChangeParticles_) {
        // Compares with the real playing state rather than the flip, so an effect that runs out
        // while progress still changes is started again.
        if (!particles || particles->IsPlaying() == isActive) continue;
        if (isActive) {
            particles->Play();
        } else {
            particles->Stop();
        }
    }
}

DiseaseHandler* AdvancedToolHandlerBase::GetClosestDiseaseToPosition(Vec3 position) const {
    return diseaseService_->GetClosestDisease(diseaseData_, position);
}

DiseaseHandler* AdvancedToolHandlerBase::GetClosestUnlockedDiseaseToPosition(Vec3 position) const {
    return diseaseService_->GetClosestDiseaseUnlocked(diseaseData_, position);
}

float AdvancedToolHandlerBase::GetClosestDiseaseDistanceToPosition(Vec3 position) const {
    const DiseaseHandler* disease = GetClosestDiseaseToPosition(position);
    // Infinity makes a comparison with any finite reach fail by itself, without a separate test
    // for null.
    return disease ? glm::distance(disease->GetNode().Position(), position) : kInfinity;
}

}  // namespace Sanavel
