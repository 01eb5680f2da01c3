/*
 * Finds the object under a finger by casting a ray from the main camera, remembers its clickable
 * on the press, and calls Click when the release hits that same clickable. It listens to touches
 * only while the component is enabled.
 */
#include "game/meta/lobby/meta_scene_input_service.h"

#include "engine/assets/fields.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"

namespace Sanavel {

REGISTER_TYPE(MetaSceneInputService);

void MetaSceneInputService::Describe(Fields<MetaSceneInputService>& f) {
    f.Inject(&MetaSceneInputService::mainCamera_);
}

void MetaSceneInputService::ToggleTouchEvents(bool bind) {
    if (bind) {
        Input::FingerDown().Subscribe(this, &MetaSceneInputService::OnFinderDown);
        Input::FingerUp().Subscribe(this, &MetaSceneInputService::OnFinderUp);
    } else {
        Input::FingerDown().Unsubscribe(this);
        Input::FingerUp().Unsubscribe(this);
    }
}

void MetaSceneInputService::OnFinderDown(const Touch& finger) {
    if (const Node* object = ObjectUnder(finger)) iClickable_ = object->GetComponent<IClickable>();
}

void MetaSceneInputService::OnFinderUp(const Touch& finger) {
    // A touch that began over the interface or was cancelled must not click the scene. The handle
    // is tested too, since no clickable may have been stored.
    if (finger.startedOverInterface || finger.phase == TouchPhase::Canceled || !iClickable_) return;
    const Node* object = ObjectUnder(finger);
    if (object && iClickable_ == object->GetComponent<IClickable>()) iClickable_->Click();
}

Node* MetaSceneInputService::ObjectUnder(const Touch& finger) const {
    const auto hit = Physics::Raycast(mainCamera_->ScreenPointToRay(finger.position));
    // A ray that hits no collider gives null, which both callers check.
    return hit ? &hit->collider->GetNode() : nullptr;
}

}  // namespace Sanavel
