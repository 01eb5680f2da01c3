/*
 * Puts one model at a time on a stand and keeps it swinging and bobbing with two endless tweens.
 * Showing a model destroys the former one, instantiates the new one under the authored parent and
 * wakes the stand. Hiding destroys the model and puts the stand to sleep.
 */
#include "game/levels/tools/preview_platform_handler.h"

#include "engine/assets/fields.h"
#include "engine/tween/tween.h"

namespace Sanavel {
namespace {

constexpr float kBobHeight = 0.5f;

}  // namespace

REGISTER_TYPE(PreviewPlatformHandler);

void PreviewPlatformHandler::Describe(Fields<PreviewPlatformHandler>& f) {
    f.Required("objectParent", &PreviewPlatformHandler::objectParent_);
    f.Optional("turnSpeed", &PreviewPlatformHandler::turnSpeed_);
}

void PreviewPlatformHandler::OnStart() {
    // A model shown before the start keeps the stand awake.
    if (!currentModel_) GetNode().SetActive(false);
}

void PreviewPlatformHandler::ShowObject(const Template& model) {
    DestroyModel();
    if (model) {
        currentModel_ = &Instantiate(model, objectParent_.Get());
        // Turned back by 30 degrees first, so that the relative sweep of 60 runs from -30 to 30;
        // at the default speed one way takes 2 seconds.
        currentModel_->Rotate({0, -kSwingAngle, 0});
        Tween::Rotate(currentModel_, {0, 2 * kSwingAngle, 0}, {}, Turn::Unwrapped)
            .Relative()
            .Speed(turnSpeed_)
            .Ease(Ease::Linear)
            .Loops(Tween::kForever, LoopType::Yoyo);
        Tween::Move(currentModel_, kUp * kBobHeight, Seconds(turnSpeed_ / kSwingAngle))
            .Relative()
            .Ease(Ease::InOutSine)
            .Loops(Tween::kForever, LoopType::Yoyo);
    }
    GetNode().SetActive(true);
}

void PreviewPlatformHandler::HideObject() {
    DestroyModel();
    GetNode().SetActive(false);
}

void PreviewPlatformHandler::DestroyModel() {
    if (currentModel_) currentModel_->DestroyNow();
}

}  // namespace Sanavel
