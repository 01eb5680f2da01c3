#pragma once

#include "game/core/buttons/base_button.h"

namespace Engine {
class Image;
class SignalBus;
class Text;
}  // namespace Engine

namespace Sanavel {

class DecorationItemStep;
class DecorationService;
class VideoOffer;

/// The one-button way to furnish the clinic: buys the next step, with gems a few times in a row and then for a video.
class MetaDecorationButton : public BaseButton {
public:
    static void Describe(Fields<MetaDecorationButton>& f);

    void TryPurchaseNextDecorationItem();

private:
    void OnCreate() override;
    void OnEnable() override;

    bool OffersGems() const;
    void PurchaseWithCurrency();
    void PurchaseWithRewarded(const DecorationItemStep& currentStep);
    void OnRewardedSuccess(bool success);
    void CompletePurchase() { SetVisuals(); }
    void SetVisuals();

    Handle<Image> priceGroup_, rewardedGroup_;
    int purchaseLimit_ = 3;
    Handle<Text> priceText_;
    DecorationService* decorationService_ = nullptr;
    SignalBus* signalBus_ = nullptr;
    VideoOffer* videoOffer_ = nullptr;
    int purchaseCounter_ = 0;  ///< Gem purchases in a row.
};

}  // namespace Sanavel
