/*
 * Small components to attach to scene nodes, each working alone and sharing no state with the
 * others. Some act once, on creation or start: they switch a node by platform, keep it across
 * loads, set the drag threshold or spawn random objects. Others work by the frame, turning a node
 * to the camera or waiting for a list of targets to empty.
 */
#include "game/core/utils/scene_utilities.h"

#include "engine/assets/fields.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/host/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_system.h"
#include "game/core/application_service.h"
#include "game/core/camera/camera_service.h"

namespace Sanavel {

REGISTER_TYPE(LookAtCamera);
REGISTER_TYPE(PlatformDependencyHandler);
REGISTER_TYPE(PersistentSceneObject);
REGISTER_TYPE(AdaptingEventSystemDragThreshold);
REGISTER_TYPE(RandomObjectSpawner);
REGISTER_TYPE(ConditionalEvaluator);
REGISTER_TYPE(SceneObjectReplacer);

void LookAtCamera::Describe(Fields<LookAtCamera>& f) {
    f.Inject(&LookAtCamera::cameraService_);
}

void LookAtCamera::OnLateUpdate() {
    if (const Camera* camera = cameraService_->MainCamera()) GetNode().LookAt(camera->GetNode().Position());
}

void PlatformDependencyHandler::Describe(Fields<PlatformDependencyHandler>& f) {
    f.Optional("isIOS", &PlatformDependencyHandler::isIOS_);
    f.Optional("isAndroid", &PlatformDependencyHandler::isAndroid_);
}

void PlatformDependencyHandler::OnCreate() {
    // With both flags set the node is active on either platform; with neither it is switched off
    // everywhere.
    GetNode().SetActive((isIOS_ && ApplicationService::iOS()) || (isAndroid_ && ApplicationService::Android()));
}

void PersistentSceneObject::OnCreate() {
    Scenes::KeepAcrossLoads(GetNode());
}

void AdaptingEventSystemDragThreshold::Describe(Fields<AdaptingEventSystemDragThreshold>& f) {
    f.Optional("referenceDPI", &AdaptingEventSystemDragThreshold::referenceDPI_);
    // The threshold is divided by this value.
    f.Check(f.Self().referenceDPI_ > 0, "referenceDPI", "must be above 0");
    f.Optional("referencePixelDrag", &AdaptingEventSystemDragThreshold::referencePixelDrag_);
    f.Optional("runOnCreate", &AdaptingEventSystemDragThreshold::runOnCreate_);
}

void AdaptingEventSystemDragThreshold::OnCreate() {
    if (runOnCreate_) UpdatePixelDrag(Screen::Dpi());
}

void AdaptingEventSystemDragThreshold::UpdatePixelDrag(float screenDpi) const {
    if (auto* eventSystem = Runtime::Find<CanvasSystem>()) {
        // Keeps the drag distance about the same physical length on denser screens: 10 pixels at a
        // reference of 100 dpi become 32 at 320 dpi.
        eventSystem->SetDragThreshold(
            std::nearbyint(referencePixelDrag_ * screenDpi / static_cast<float>(referenceDPI_)));
    } else {
        Log::Info(
            "Trying to set pixel drag for adapting to screen dpi, but there is no event system assigned to the script");
    }
}

void RandomObjectSpawner::Describe(Fields<RandomObjectSpawner>& f) {
    f.Optional("templates", &RandomObjectSpawner::templates_);
    f.Optional("spawnTargets", &RandomObjectSpawner::spawnTargets_);
}

void RandomObjectSpawner::OnStart() {
    const auto count = static_cast<int>(templates_.size());
    for (const Handle<Node>& target : spawnTargets_) {
        // One value more than there are templates, and the extra one means spawn nothing: with 3
        // templates, 0 to 2 pick one and 3 leaves the target empty. With no templates the pick
        // equals the count, so the list is never indexed.
        const int pick = Random::Range(0, count + 1);
        if (pick == count || !target) continue;
        Instantiate(templates_[pick],
                    {.parent = target.Get(), .position = target->Position(), .rotation = target->Rotation()});
    }
}

void ConditionalEvaluator::Describe(Fields<ConditionalEvaluator>& f) {
    f.Optional("targets", &ConditionalEvaluator::targets_);
    f.Optional("targetCondition", &ConditionalEvaluator::targetCondition_);
    f.Optional("onConditionAchieved", &ConditionalEvaluator::onConditionAchieved_);
}

void ConditionalEvaluator::OnUpdate() {
    if (targetCondition_ != EvaluationCondition::HasNoTargets) return;
    // Targets that have become null are dropped, so the list shrinks as they go. A list that is
    // empty from the start fires in the first update.
    std::erase(targets_, nullptr);
    if (!targets_.empty()) return;
    onConditionAchieved_.Fire();
    // Stops the event from firing again in every later frame. It comes after the event, so a
    // listener that enables this component is overruled.
    SetEnabled(false);
}

}  // namespace Sanavel
