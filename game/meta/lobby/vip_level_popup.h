/*
 * Extends OfferPopup with the VIP level's text and picture, its animated nodes and the handlers of
 * its two answers.
 */
#pragma once

#include "game/meta/offer_popup.h"

namespace Engine {
class Text;
}

namespace Sanavel {

class MenuService;
struct VIPSetting;

/// Offers the VIP patient who is due for a rewarded video.
class VIPLevelPopup : public OfferPopup {
public:
    static void Describe(Fields<VIPLevelPopup>& f);

    void OnRewardedButtonClick();
    void OnNoThanksButtonClick();

private:
    void Initialize() override;
    void OnRewardedSuccess(bool success);

    Handle<Text> vIPText_;
    Handle<Image> vIPImage_;
    Handle<Node> contentTransform_, claimButton_, bgRotateTransform_;
    std::vector<Handle<Node>> stars_;
    // Stands when the layout gives no value, as the field is optional.
    float targetClaimButtonScale_ = 1.2f;
    GameService* gameService_ = nullptr;
    MenuService* menuService_ = nullptr;
    // Null until Initialize, which throws if there is none. It is obtained from the level service,
    // and the popup does not delete it.
    const VIPSetting* currentVIPSetting_ = nullptr;
};

}  // namespace Sanavel
