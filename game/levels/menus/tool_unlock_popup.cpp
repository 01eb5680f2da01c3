/*
 * Shows a tool on the preview stand and offers it for a rewarded video. `Init` puts the model on
 * the stand first and then has `PreviewStage::Film` measure it, fit it to the frame and return the
 * camera's target as the popup's picture. Continuing shows a loading popup until the video's
 * callback arrives, which may save the golden tool and closes the popup. The model leaves the
 * stand after the popup has disappeared.
 */
#include "game/levels/menus/tool_unlock_popup.h"

#include "engine/assets/fields.h"
#include "engine/render/box_math.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/core/settings/yeln_framework_settings.h"
#include "framework/core/yeln_framework.h"
#include "game/core/extensions/node_extensions.h"
#include "game/core/popups/popup_service.h"
#include "game/core/popups/popups.h"
#include "game/hooks/advert_services.h"
#include "game/levels/tools/preview_platform_handler.h"
#include "game/levels/tools/tool_data.h"
#include "game/levels/tools/tool_service.h"

namespace Sanavel {
namespace {

constexpr int kPreviewPixels = 640;
constexpr int kSwingSamples = 8;

/// The box that the models on the stand fill over their whole swing, which turns each about its own pivot. Each is
/// found at the start of its swing, at one side.
Bounds SwungBounds(const Node& stand) {
    Bounds all = SceneObjectExtensions::GetBounds(stand);
    for (Node* model : stand.Children()) {
        const Quat start = model->LocalRotation();
        for (int sample = 1; sample <= kSwingSamples; ++sample) {
            // Steps from the starting side to the far one: sample 4 of 8 is turned by
            // `kSwingAngle`, the middle of the swing, and sample 8 by twice that.
            const float angle = 2 * PreviewPlatformHandler::kSwingAngle * static_cast<float>(sample) / kSwingSamples;
            model->SetLocalRotation(start * Euler({0, angle, 0}));
            // Measures the whole stand again, with the other models at their starting rotation.
            const Bounds turned = SceneObjectExtensions::GetBounds(stand);
            all = {glm::min(all.min, turned.min), glm::max(all.max, turned.max)};
        }
        // Put back before the next model is turned, so the caller finds the stand as it was.
        model->SetLocalRotation(start);
    }
    return all;
}

}  // namespace

REGISTER_TYPE(PreviewStage);
REGISTER_TYPE(ToolUnlockPopup);

void PreviewStage::Describe(Fields<PreviewStage>& f) {
    f.Required("camera", &PreviewStage::camera_);
    f.Required("objectParent", &PreviewStage::objectParent_);
    f.Required("modelSize", &PreviewStage::modelSize_);
}

Sprite PreviewStage::Film() {
    // The fit of an earlier call has to go first, or it would be part of the new measurement.
    objectParent_->SetLocalPosition(Vec3(0));
    objectParent_->SetLocalScale(Vec3(1));
    const Bounds bounds = SwungBounds(*objectParent_);
    // An empty box has no longest side to divide by, so position and scale then stay at their
    // reset values.
    if (const float longest = std::max({bounds.Size().x, bounds.Size().y, bounds.Size().z}); longest > 0) {
        const float scale = modelSize_ / longest;
        // The offset is scaled too, because the node's scale acts before its position. For an
        // unrotated node with `modelSize_` 1, a box 4 long centred at (0, 2, 0) gives scale 0.25
        // and position (0, -0.5, 0), which brings the centre to the origin. The point has to be
        // converted before the scale is set.
        objectParent_->SetLocalPosition(-objectParent_->InverseTransformPoint(bounds.Center()) * scale);
        objectParent_->SetLocalScale(Vec3(scale));
    }
    // Made on first use and kept, so later tools are drawn into the same texture.
    if (!camera_->Target()) camera_->SetTarget(Texture::CreateTarget(kPreviewPixels, kPreviewPixels));
    camera_->SetEnabled(true);
    return camera_->Target();
}

void ToolUnlockPopup::Describe(Fields<ToolUnlockPopup>& f) {
    f.Base<BasePopup>();
    f.Required("m_continueButton", &ToolUnlockPopup::continueButton_);
    f.Required("toolName", &ToolUnlockPopup::toolName_);
    f.Required("preview", &ToolUnlockPopup::preview_);
    f.Inject(&ToolUnlockPopup::previewPlatformHandler_);
    f.Inject(&ToolUnlockPopup::previewStage_);
    f.Inject(&ToolUnlockPopup::popupService_);
    f.Inject(&ToolUnlockPopup::toolService_);
    f.Inject(&ToolUnlockPopup::rewardedService_);
    f.Action("ContinueButtonClick", &ToolUnlockPopup::ContinueButtonClick);
    f.Action("NoThanksButtonClick", &ToolUnlockPopup::NoThanksButtonClick);
}

void ToolUnlockPopup::Init(ToolData& toolData) {
    toolToUnlock_ = &toolData;
    toolName_->SetText(toolData.ToolName());
    previewPlatformHandler_->ShowObject(toolData.UnlockTemplate());
    preview_->SetSprite(previewStage_->Film());
}

void ToolUnlockPopup::ContinueButtonClick() {
    popupService_->Show<LoadingPopup>();
    rewardedService_->ShowRewardedVideo("tool_unlock_" + toolName_->GetText(),
                                        [self = Handle(this), popups = Handle(popupService_)](bool success) {
                                            if (popups) popups->Hide<LoadingPopup>();
                                            if (self) self->OnRewardedComplete(success);
                                        });
}

void ToolUnlockPopup::OnRewardedComplete(bool success) {
    // Needs both a completed video and the setting. The popup closes in either case.
    if (success && YelnFramework::Settings().RewardedGold()) toolService_->SaveGolden(toolToUnlock_);
    Disappear();
}

void ToolUnlockPopup::PostDisappear() {
    // Done only now, so the tool stays in the picture while the popup disappears.
    previewPlatformHandler_->HideObject();
    BasePopup::PostDisappear();
}

}  // namespace Sanavel
