/*
 * Runs the cells of a decoration's upgrade popup. The popup hands each step of the item to one
 * cell, and from then on the cells agree with each other only through two signals on the shared
 * bus: a highlight moves the selection frame, and a selection redraws the buttons. Both ways of
 * paying, gems and video, end in the same completion, which fires the two signals. A cell must be
 * given its step before it can be tapped, since the button handlers use that step unchecked.
 */
#include "game/meta/decorations/decoration_upgrade_popup.h"

#include "engine/assets/fields.h"
#include "engine/render/texture.h"
#include "engine/storage/preferences.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/audio/audio_service.h"
#include "game/core/extensions/number_extensions.h"
#include "game/meta/currency/currency_data.h"
#include "game/meta/decorations/decoration_item_data.h"
#include "game/meta/video_offer.h"

namespace Sanavel {
namespace {

constexpr Seconds kCellGrowTime = 0.5s;
constexpr Seconds kCellStagger = 0.1s;

}  // namespace

REGISTER_TYPE(DecorationUpgradePopupCell);
REGISTER_TYPE(DecorationItemUpgradePopup);

void DecorationUpgradePopupCell::Describe(Fields<DecorationUpgradePopupCell>& f) {
    using Self = DecorationUpgradePopupCell;
    f.Required("stepIcon", &Self::stepIcon_);
    f.Required("priceText", &Self::priceText_);
    f.Required("tickIcon", &Self::tickIcon_);
    f.Required("selectionFrame", &Self::selectionFrame_);
    f.Required("purchaseButton", &Self::purchaseButton_);
    f.Required("rewardedGroup", &Self::rewardedGroup_);
    f.Required("priceGroup", &Self::priceGroup_);
    f.Required("buttonBackground", &Self::buttonBackground_);
    f.Required("selectButton", &Self::selectButton_);
    f.Required("useIcon", &Self::useIcon_);
    f.Required("purchasedBackground", &Self::purchasedBackground_);
    f.Required("rewardedBackground", &Self::rewardedBackground_);
    f.Required("priceBackground", &Self::priceBackground_);
    f.Optional("onClickAudioPlayer", &Self::onClickAudioPlayer_);
    f.Optional("onPurchaseAudioPlayer", &Self::onPurchaseAudioPlayer_);
    f.Inject(&Self::signalBus_);
    f.Inject(&Self::audioService_);
    f.Inject(&Self::videoOffer_);
}

// The step and the bought flag are stored first, because drawing the button reads both. The
// highlighted state stands for the selected one too, so on opening the frame and the tick belong
// to the same cell. The subscriptions last until the cell is disabled, after which it needs
// another Init to hear signals.
void DecorationUpgradePopupCell::Init(DecorationItemStep& decorationItemStep, bool isBought, bool isHighlighted) {
    decorationItemStep_ = &decorationItemStep;
    isBought_ = isBought;
    selectionFrame_->SetEnabled(isHighlighted);
    SetVisuals(isHighlighted);
    signalBus_->Subscribe<HighlightedDecorationStepChangedSignal>(
        this, [this](const auto& signal) { selectionFrame_->SetEnabled(signal.ItemStep == decorationItemStep_); });
    // Redraws every cell that listens, not just the chosen one: gems spent in one cell can turn
    // another from its price to a video.
    signalBus_->Subscribe<SelectedDecorationStepChangedSignal>(
        this, [this](const auto& signal) { SetVisuals(signal.ItemStep == decorationItemStep_); });
}

// Grows the cell to the scale it has at the call, so it must be at full size then. The scale drops
// to zero at once, not after the delay, or the cell would show before its turn.
void DecorationUpgradePopupCell::ScaleAnimationIn(Seconds delay) {
    Node& node = GetNode();
    const Vec3 authored = node.LocalScale();
    node.SetLocalScale(Vec3(0));
    Tween::Scale(node, authored, kCellGrowTime).Delay(delay).Ease(Ease::OutCubic);
}

void DecorationUpgradePopupCell::OnCreate() {
    // The flag is read at the tap, so the same button first buys the step and later puts it on
    // show.
    purchaseButton_->OnClick.Subscribe(this, [this] { isBought_ ? ChangeSelectedStep() : TryPurchase(); });
    selectButton_->OnClick.Subscribe(this, &DecorationUpgradePopupCell::HighlightItemStep);
}

void DecorationUpgradePopupCell::OnDisable() {
    signalBus_->Unsubscribe<HighlightedDecorationStepChangedSignal>(this);
    signalBus_->Unsubscribe<SelectedDecorationStepChangedSignal>(this);
}

void DecorationUpgradePopupCell::SetVisuals(bool isSelected) {
    stepIcon_->SetSprite(decorationItemStep_->GetSprite());
    SetButton(isSelected);
}

// Exactly one of four marks is on: the tick for a bought step on show, the use icon for another
// bought step, and for an unbought one the price or the video, depending on the gems.
void DecorationUpgradePopupCell::SetButton(bool isSelected) {
    const bool isAffordable = decorationItemStep_->CanPurchase();
    tickIcon_->SetActive(isBought_ && isSelected);
    useIcon_->SetActive(isBought_ && !isSelected);
    priceGroup_->SetActive(!isBought_ && isAffordable);
    rewardedGroup_->SetActive(!isBought_ && !isAffordable);
    buttonBackground_->SetSprite(isBought_      ? purchasedBackground_
                                 : isAffordable ? priceBackground_
                                                : rewardedBackground_);
    priceText_->SetText(IntegerExtensions::AbbrivateNum(decorationItemStep_->Price()));
}

// Asks for the balance again at the tap, as it may have changed since the button was drawn.
void DecorationUpgradePopupCell::TryPurchase() {
    const DecorationItemStep& step = *decorationItemStep_;
    if (step.CanPurchase()) {
        // The price and the step are saved together, so that a crash cannot keep one without the other.
        const PreferenceBatch purchase;
        step.Currency().AddCurrency(-step.Price(), false, false, "null");
        CompletePurchase();
    } else {
        videoOffer_->Show(*this, "decoration_item", [this](bool success) { OnRewardedSuccess(success); },
                          {{"item_name", step.Name()}});
    }
}

// A video that fails changes nothing, and the cell goes on offering the step.
void DecorationUpgradePopupCell::OnRewardedSuccess(bool success) {
    if (success) CompletePurchase();
}

void DecorationUpgradePopupCell::CompletePurchase() {
    // The item's record and what the achievements count of it.
    const PreferenceBatch purchase;
    onPurchaseAudioPlayer_.Play(*audioService_);
    // Set before the signals, so that the redraw they cause finds the step bought and shows the
    // tick instead of a price.
    isBought_ = true;
    signalBus_->Fire(SelectedDecorationStepChangedSignal{decorationItemStep_});
    signalBus_->Fire(HighlightedDecorationStepChangedSignal{decorationItemStep_});
}

void DecorationUpgradePopupCell::ChangeSelectedStep() {
    HighlightItemStep();
    signalBus_->Fire(SelectedDecorationStepChangedSignal{decorationItemStep_});
}

// Leaves the selection alone, so a step that is not owned can be previewed while the tick stays
// where it is.
void DecorationUpgradePopupCell::HighlightItemStep() {
    onClickAudioPlayer_.Play(*audioService_);
    signalBus_->Fire(HighlightedDecorationStepChangedSignal{decorationItemStep_});
}

void DecorationItemUpgradePopup::Describe(Fields<DecorationItemUpgradePopup>& f) {
    f.Base<BasePopup>();
    f.Optional("audioPlayerZoomOut", &DecorationItemUpgradePopup::audioPlayerZoomOut_);
    f.Inject(&DecorationItemUpgradePopup::signalBus_);
    f.Inject(&DecorationItemUpgradePopup::audioService_);
    // Closing by this action takes the same path as a tap on the background, and so plays the same
    // sound.
    f.Action("Close", &DecorationItemUpgradePopup::OnBackgroundTap);
}

void DecorationItemUpgradePopup::Init(DecorationItemData& itemData) {
    const auto cells = GetNode().GetComponentsInChildren<DecorationUpgradePopupCell>(Inactive::Include);
    // Steps pair with cells in the order the search returns them. Levels count from 1 and indices
    // from 0: at level 2 the cell at index 1 is highlighted, and a level of 0 highlights none.
    for (int i = 0; i < std::ssize(itemData.ItemSteps()); ++i) {
        cells.at(i)->Init(itemData.ItemSteps()[i], itemData.IsStepBought(i), itemData.CurrentStepLevel() == i + 1);
        cells[i]->ScaleAnimationIn(kCellStagger * i);
    }
    // Fired last, when the cells have subscribed, so that they hear any highlight fired in answer.
    signalBus_->Fire(DecorationPopupOpenedSignal{&itemData});
}

void DecorationItemUpgradePopup::PreDisappear() {
    BasePopup::PreDisappear();
    // A preview chosen while it fades would stay in the clinic, unpaid.
    SetInteractable(false);
    signalBus_->Fire<DecorationPopupClosedSignal>();
}

void DecorationItemUpgradePopup::OnBackgroundTap() {
    BasePopup::OnBackgroundTap();
    audioPlayerZoomOut_.Play(*audioService_);
}

}  // namespace Sanavel
