#pragma once

#include "engine/ui/sprite.h"
#include "game/core/audio/audio_players.h"
#include "game/core/popups/base_popup.h"

namespace Engine {
class SignalBus;
class Text;
}  // namespace Engine

namespace Sanavel {

class DecorationItemData;
class DecorationItemStep;
class VideoOffer;

/// One level of a decoration, to preview, and to buy or put on show.
class DecorationUpgradePopupCell : public Component {
public:
    static void Describe(Fields<DecorationUpgradePopupCell>& f);

    void Init(DecorationItemStep& decorationItemStep, bool isBought, bool isHighlighted);
    void ScaleAnimationIn(Seconds delay);

private:
    void OnCreate() override;
    void OnDisable() override;

    void SetVisuals(bool isSelected);
    void SetButton(bool isSelected);
    /// With gems when they suffice, and otherwise for a video.
    void TryPurchase();
    void OnRewardedSuccess(bool success);
    void CompletePurchase();
    void ChangeSelectedStep();
    void HighlightItemStep();

    Handle<Image> stepIcon_, selectionFrame_, buttonBackground_;
    Handle<Text> priceText_;
    Handle<Node> tickIcon_, useIcon_, rewardedGroup_, priceGroup_;
    Handle<Button> purchaseButton_, selectButton_;
    Sprite purchasedBackground_, rewardedBackground_, priceBackground_;
    AutomatedAudioPlayer onClickAudioPlayer_, onPurchaseAudioPlayer_;

    SignalBus* signalBus_ = nullptr;
    AudioService* audioService_ = nullptr;
    VideoOffer* videoOffer_ = nullptr;
    DecorationItemStep* decorationItemStep_ = nullptr;
    bool isBought_ = false;
};

/// Offers the levels of one decoration, each in one of the cells below its node.
class DecorationItemUpgradePopup : public BasePopup {
public:
    static void Describe(Fields<DecorationItemUpgradePopup>& f);

    /// Throws std::out_of_range when the item has more steps than there are cells.
    void Init(DecorationItemData& itemData);

private:
    void PreDisappear() override;
    void OnBackgroundTap() override;

    AutomatedAudioPlayer audioPlayerZoomOut_;
    SignalBus* signalBus_ = nullptr;
    AudioService* audioService_ = nullptr;
};

}  // namespace Sanavel
