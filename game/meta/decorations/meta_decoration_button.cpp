/*
 * Sells the next decoration step from a single button. One test, whether gems are on offer,
 * decides both what the button shows and what a tap does, so the two follow the same rule. The
 * decoration service holds the order and the price; the button only counts its own gem purchases,
 * and redraws after each sale and on being enabled.
 */
#include "game/meta/decorations/meta_decoration_button.h"

#include "engine/assets/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/extensions/number_extensions.h"
#include "game/levels/game_state.h"
#include "game/meta/decorations/decoration_item_data.h"
#include "game/meta/decorations/decoration_service.h"
#include "game/meta/video_offer.h"

namespace Sanavel {

REGISTER_TYPE(MetaDecorationButton);

void MetaDecorationButton::Describe(Fields<MetaDecorationButton>& f) {
    f.Base<BaseButton>();
    f.Required("priceGroup", &MetaDecorationButton::priceGroup_);
    f.Required("rewardedGroup", &MetaDecorationButton::rewardedGroup_);
    f.Optional("purchaseLimit", &MetaDecorationButton::purchaseLimit_);
    f.Required("priceText", &MetaDecorationButton::priceText_);
    f.Inject(&MetaDecorationButton::decorationService_);
    f.Inject(&MetaDecorationButton::signalBus_);
    f.Inject(&MetaDecorationButton::videoOffer_);
}

void MetaDecorationButton::TryPurchaseNextDecorationItem() {
    if (OffersGems()) {
        PurchaseWithCurrency();
    } else {
        PurchaseWithRewarded(decorationService_->GetCurrentStep());
    }
}

void MetaDecorationButton::OnCreate() {
    BaseButton::OnCreate();
    GetButton().OnClick.Subscribe(this, &MetaDecorationButton::TryPurchaseNextDecorationItem);
    signalBus_->Subscribe<GameStateSignal>(this, [this](const GameStateSignal& signal) {
        if (signal.gameState == GameState::Playing) purchaseCounter_ = 0;
    });
}

void MetaDecorationButton::OnEnable() {
    BaseButton::OnEnable();
    SetVisuals();
}

// With a limit of 3, counts 0, 1 and 2 allow gems; at 3 the button asks for a video however many
// gems there are.
bool MetaDecorationButton::OffersGems() const {
    return purchaseCounter_ < purchaseLimit_ && decorationService_->CanPurchase();
}

void MetaDecorationButton::PurchaseWithCurrency() {
    // Counted before the redraw, so the purchase that reaches the limit already turns the button
    // to the video.
    ++purchaseCounter_;
    decorationService_->OnDecorationItemBought(true);
    CompletePurchase();
}

// The step only gives the offer its name. What is bought is looked up again when the video has
// succeeded.
void MetaDecorationButton::PurchaseWithRewarded(const DecorationItemStep& currentStep) {
    videoOffer_->Show(*this, "decoration_item", [this](bool success) { OnRewardedSuccess(success); },
                      {{"item_name", currentStep.Name()}});
}

void MetaDecorationButton::OnRewardedSuccess(bool success) {
    if (!success) return;
    // Reset before the redraw, so gems are on offer again at once if they suffice.
    purchaseCounter_ = 0;
    decorationService_->OnDecorationItemBought(false);
    CompletePurchase();
}

void MetaDecorationButton::SetVisuals() {
    priceText_->SetText(DoubleExtensions::AbbrivateNum(decorationService_->GetCurrentPrice()));
    priceGroup_->GetNode().SetActive(OffersGems());
    rewardedGroup_->GetNode().SetActive(!OffersGems());
}

}  // namespace Sanavel
