#pragma once

#include "engine/ui/sprite.h"
#include "game/core/popups/base_popup.h"

namespace Engine {
class Camera;
class Text;
}  // namespace Engine

namespace Sanavel {

class PopupService;
class PreviewPlatformHandler;
class RewardedService;
class ToolData;
class ToolService;

/// Films the preview stand on its node, far away from the rest of the world.
class PreviewStage : public Component {
public:
    static void Describe(Fields<PreviewStage>& f);

    /// Centres whatever is on the stand, scales it to fill the frame, and gives the live picture.
    Sprite Film();

private:
    Handle<Camera> camera_;
    Handle<Node> objectParent_;
    float modelSize_ = 1;  ///< The longest side of the model's box, once scaled.
};

/// Offers the golden version of a tool for a rewarded video.
class ToolUnlockPopup : public BasePopup {
public:
    static void Describe(Fields<ToolUnlockPopup>& f);

    void Init(ToolData& toolData);
    void ContinueButtonClick();
    void NoThanksButtonClick() { Disappear(); }

private:
    void PreDisappear() override { SetInteractable(false); }
    void PostDisappear() override;
    void OnRewardedComplete(bool success);

    Handle<Button> continueButton_;
    Handle<Text> toolName_;
    Handle<Image> preview_;

    ToolData* toolToUnlock_ = nullptr;
    Handle<PreviewPlatformHandler> previewPlatformHandler_;
    Handle<PreviewStage> previewStage_;
    PopupService* popupService_ = nullptr;
    Handle<ToolService> toolService_;
    RewardedService* rewardedService_ = nullptr;
};

}  // namespace Sanavel
