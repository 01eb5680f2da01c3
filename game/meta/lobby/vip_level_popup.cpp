/*
 * Offers a VIP level and starts it once the rewarded video has succeeded. Initialize fills the
 * popup from the current VIP setting and starts the animations, and from then on a button acts
 * only if TakeAnswer lets it. The video reports to OnRewardedSuccess, which closes the popup
 * whether it succeeded or not.
 */
#include "game/meta/lobby/vip_level_popup.h"

#include "engine/assets/fields.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/levels/game_service.h"
#include "game/levels/menus/menu_service.h"
#include "game/levels/order/level_service.h"
#include "game/meta/video_offer.h"

namespace Sanavel {
namespace {

constexpr Seconds kGrowTime = 0.7s;
constexpr Seconds kThrobTime = 0.7s;
constexpr Seconds kTurnTime = 10s;

}  // namespace

REGISTER_TYPE(VIPLevelPopup);

void VIPLevelPopup::Describe(Fields<VIPLevelPopup>& f) {
    f.Base<OfferPopup>();
    f.Required("vIPText", &VIPLevelPopup::vIPText_);
    f.Required("vIPImage", &VIPLevelPopup::vIPImage_);
    f.Required("contentTransform", &VIPLevelPopup::contentTransform_);
    f.Optional("stars", &VIPLevelPopup::stars_);
    f.Required("claimButton", &VIPLevelPopup::claimButton_);
    f.Optional("targetClaimButtonScale", &VIPLevelPopup::targetClaimButtonScale_);
    f.Required("bgRotateTransform", &VIPLevelPopup::bgRotateTransform_);
    f.Inject(&VIPLevelPopup::gameService_);
    f.Inject(&VIPLevelPopup::menuService_);
    f.Action("OnRewardedButtonClick", &VIPLevelPopup::OnRewardedButtonClick);
    f.Action("OnNoThanksButtonClick", &VIPLevelPopup::OnNoThanksButtonClick);
}

void VIPLevelPopup::OnRewardedButtonClick() {
    if (!TakeAnswer()) return;
    videoOffer_->Show(*this, currentVIPSetting_->eventName, [this](bool success) { OnRewardedSuccess(success); });
}

void VIPLevelPopup::OnNoThanksButtonClick() {
    if (TakeAnswer()) Disappear();
}

void VIPLevelPopup::Initialize() {
    OfferPopup::Initialize();
    currentVIPSetting_ = levelService_->CurrentVIPSetting();
    // OnRewardedButtonClick later reads the event name through this pointer without a check, so a
    // popup with no setting must not get past this point.
    if (!currentVIPSetting_) throw std::logic_error("There is no VIP level to offer");
    vIPText_->SetText(currentVIPSetting_->Description());
    vIPImage_->SetSprite(currentVIPSetting_->image);

    // The authored scale is where the growth ends, so it has to be saved before the node is set to
    // zero. OutBack passes it a little and then settles.
    const Vec3 startScale = contentTransform_->LocalScale();
    contentTransform_->SetLocalScale(Vec3(0));
    Tween::Scale(contentTransform_, startScale, kGrowTime).Ease(Ease::OutBack);
    Twinkle(stars_);
    claimButton_->SetLocalScale(Vec3(1));
    // Yoyo runs each second loop backwards: 0.7 s up to the target scale and 0.7 s back to 1, so a
    // full throb takes 1.4 s.
    Tween::Scale(claimButton_, targetClaimButtonScale_, kThrobTime)
        .Ease(Ease::Linear)
        .Loops(Tween::kForever, LoopType::Yoyo);
    // A turn of 360 degrees ends in the orientation it began in, so it has to be taken as a full
    // turn and not by the shortest way. Linear easing keeps the speed even where the loops join.
    Tween::LocalRotate(bgRotateTransform_, {0, 0, 360}, kTurnTime, Turn::Unwrapped)
        .Ease(Ease::Linear)
        .Loops(Tween::kForever, LoopType::Incremental);
    ShowNoThanksWithDelay();
}

void VIPLevelPopup::OnRewardedSuccess(bool success) {
    if (success) {
        // Set before LoadLevel, so that the flag is already in place when the level loads.
        levelService_->SetIsVIPLevelActivated(true);
        gameService_->LoadLevel();
        menuService_->HideAll();
    }
    Disappear();
}

}  // namespace Sanavel
