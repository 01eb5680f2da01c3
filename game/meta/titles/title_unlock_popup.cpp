/*
 * Runs the popup for the next title in two steps: the announcement, then the choice between a
 * video for the VIP form and the plain title. PreAppear picks the title and puts each part in its
 * starting state, and UpgradeInit swaps the announcement for the offer. The two answer buttons
 * share one TakeAnswer, so the first tap decides. Both answers end in Disappear, and a title is
 * granted only through Unlock.
 */
#include "game/meta/titles/title_unlock_popup.h"

#include "engine/assets/fields.h"
#include "engine/storage/preferences.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/audio/audio_service.h"
#include "game/levels/order/level_service.h"
#include "game/meta/achievements/achievement_handler.h"
#include "game/meta/titles/title_service.h"
#include "game/meta/video_offer.h"

namespace Sanavel {
namespace {

constexpr Seconds kRevealTime = 0.4s;
constexpr Seconds kGlideTime = 0.45s;
constexpr Seconds kSwapTime = 0.25s;
constexpr Seconds kUpgradeDelay = 0.3s;
constexpr Seconds kRecolorTime = 0.6s;
constexpr Seconds kHalfTurnTime = 5s;

// The place's world position is turned into the space of the node's parent, so the two may have
// different parents. The scale is copied as it stands and is not converted.
void GlideTo(Node& node, const Node& place) {
    // Local, since the popup may still be growing.
    const Vec3 position = node.Parent()->InverseTransformPoint(place.Position());
    Tween::LocalMove(node, position, kGlideTime).Ease(Ease::OutBack);
    Tween::Scale(node, place.LocalScale(), kGlideTime).Ease(Ease::OutBack);
}

}  // namespace

REGISTER_TYPE(TitleUnlockPopup);

void TitleUnlockPopup::Describe(Fields<TitleUnlockPopup>& f) {
    using Self = TitleUnlockPopup;
    f.Base<OfferPopup>();
    f.Required("m_youAreText", &Self::youAreText_);
    f.Required("_youAreTextColors", &Self::youAreTextColors_);
    f.Required("m_ribbonTitleBackground", &Self::ribbonTitleBackground_);
    f.Optional("m_starTransforms", &Self::starTransforms_);
    f.Required("m_upgradeArrow", &Self::upgradeArrow_);
    f.Required("m_upgradeArrowPositions", &Self::upgradeArrowPositions_);
    f.Required("m_bgEffect", &Self::bgEffect_);
    f.Required("m_mainTransform", &Self::mainTransform_);
    f.Required("m_currentCertificatePositions", &Self::currentCertificatePositions_);
    f.Required("certificateBig", &Self::certificateBig_);
    f.Required("certificateSmall", &Self::certificateSmall_);
    f.Required("certificateBigPos", &Self::certificateBigPos_);
    f.Optional("certificateSmallPos", &Self::certificateSmallPos_);
    f.Optional("bgRays", &Self::bgRays_);
    f.Required("arrow", &Self::arrow_);
    f.Required("titleText", &Self::titleText_);
    f.Required("upgradedText", &Self::upgradedText_);
    f.Required("unlockUiGroup", &Self::unlockUiGroup_);
    f.Required("upgradeUiGroup", &Self::upgradeUiGroup_);
    f.Optional("startPlayer", &Self::startPlayer_);
    f.Optional("endPlayer", &Self::endPlayer_);
    f.Optional("titleAchievementHandler", &Self::titleAchievementHandler_);
    f.Optional("rewardedAchievementHandler", &Self::rewardedAchievementHandler_);
    f.Inject(&Self::titleService_);
    f.Inject(&Self::audioService_);
    f.Action("ContinueButtonClick", &Self::ContinueButtonClick);
    f.Action("OnRewardedButtonClick", &Self::OnRewardedButtonClick);
    f.Action("NoThanksButtonClick", &Self::NoThanksButtonClick);
    f.Action("UpgradeInit", &Self::UpgradeInit);
}

void TitleUnlockPopup::ContinueButtonClick() {
    UpgradeInit();
    endPlayer_.Play(*audioService_);
}

// The answer is taken before the video starts, so "no thanks" can no longer grant the plain title
// while it plays. Capturing `this` relies on VideoOffer, which drops the callback if the popup has
// gone.
void TitleUnlockPopup::OnRewardedButtonClick() {
    if (!TakeAnswer()) return;
    videoOffer_->Show(
        *this, "upgrade_trophy", [this](bool success) { OnRewardedSuccess(success); },
        {{"level_index", levelService_->CurrentLevelNumber()}, {"rewarded_id", "trophy_" + titleText_->GetText()}});
}

void TitleUnlockPopup::NoThanksButtonClick() {
    if (!TakeAnswer()) return;
    Unlock(false);
    Disappear();
}

// The old group stops taking taps at once, so the continue button cannot start the swap twice
// while it shrinks. The new group takes them only when fully grown, 0.3 + 0.25 = 0.55 s later.
void TitleUnlockPopup::UpgradeInit() {
    unlockUiGroup_->SetInteractable(false);
    ShowNoThanksWithDelay();
    PlayAppearSequence();
    Tween::Scale(unlockUiGroup_->GetNode(), 0, kSwapTime).Ease(Ease::InBack);
    Tween::Scale(upgradeUiGroup_->GetNode(), 1, kSwapTime)
        .Delay(kUpgradeDelay)
        .Ease(Ease::OutBack)
        .OnComplete([group = upgradeUiGroup_] { group->SetInteractable(true); });
}

void TitleUnlockPopup::PreAppear() {
    OfferPopup::PreAppear();
    mainTransform_->SetLocalScale(Vec3(0));
    Tween::Scale(mainTransform_, 1, kRevealTime).Ease(Ease::OutBack);
    SetTitleLerpTo(0);

    // Offers the title right after the saved one, even if the player's progress is further on.
    // There must be such a title, since `at` throws past the end of the list.
    titleIndex_ = titleService_->SaveData().currentTitleIndex + 1;
    const std::string& name = levelService_->Titles().at(titleIndex_).name;
    titleText_->SetText(name);
    upgradedText_->SetText("VIP " + name);

    unlockUiGroup_->SetAlpha(1);
    bgEffect_->SetLocalScale(Vec3(0));
    upgradeUiGroup_->GetNode().SetLocalScale(Vec3(0));
    upgradeUiGroup_->SetInteractable(false);
    // The refusal stays hidden until UpgradeInit starts its delay.
    HideNoThanks();
    ResetPositions();
    startPlayer_.Play(*audioService_);
}

// Puts the certificates where PlayAppearSequence expects to start. Local positions are copied
// straight from the markers, so a marker should have the same parent as the part it places.
void TitleUnlockPopup::ResetPositions() {
    arrow_->SetLocalScale(Vec3(0));
    const Node& start = *currentCertificatePositions_.at(0);
    certificateSmall_->SetLocalPosition(start.LocalPosition());
    certificateSmall_->SetLocalScale(start.LocalScale());
    certificateBig_->GetNode().SetLocalPosition(certificateBigPos_->LocalPosition());
    certificateBig_->GetNode().SetLocalScale(Vec3(0));
}

// All of these tweens start together and none waits for another. Element 1 of each marker list and
// of the colour list is the state after continuing, so each list needs at least two entries or
// `at` throws.
void TitleUnlockPopup::PlayAppearSequence() {
    GlideTo(upgradeArrow_->GetNode(), *upgradeArrowPositions_.at(1));
    Tween::Fade(upgradeArrow_, 1, kGlideTime).Ease(Ease::OutBack);
    GlideTo(*certificateSmall_, *currentCertificatePositions_.at(1));

    Tween::Fade(certificateBig_, 1, kRevealTime);
    Tween::Scale(certificateBig_->GetNode(), 1, kRevealTime);
    Tween::Fade(upgradeUiGroup_, 1, kRevealTime);
    Tween::Fade(unlockUiGroup_, 0, kRevealTime);

    Twinkle(starTransforms_);
    Tween::Scale(bgEffect_, 1, kRevealTime).Ease(Ease::OutBack);
    // Linear, so that the turn keeps an even pace of 180 degrees in 5 s and does not slow down at
    // the end of each loop.
    Tween::LocalRotate(bgEffect_, {0, 0, 180}, kHalfTurnTime, Turn::Unwrapped)
        .Ease(Ease::Linear)
        .Loops(Tween::kForever);
    Tween::Property(youAreText_, &Text::GetColor, &Text::SetColor, youAreTextColors_.at(1), kRecolorTime);
    // Brings in the VIP ribbon by raising its alpha from the 0 that PreAppear set.
    Tween::Value(this, 0, 1, kRevealTime, [this](float lerp) { SetTitleLerpTo(lerp); });
}

void TitleUnlockPopup::SetTitleLerpTo(float lerp) {
    ribbonTitleBackground_->SetAlpha(lerp);
}

// Without a reward nothing is unlocked and the saved index stays as it was; the popup closes
// either way. The outer batch also spans the one in Unlock, and it ends before Disappear is
// called.
void TitleUnlockPopup::OnRewardedSuccess(bool success) {
    if (success) {
        // The title and what the achievements count of it are saved together.
        const PreferenceBatch unlock;
        Unlock(true);
        if (rewardedAchievementHandler_) rewardedAchievementHandler_->Evaluate();
    }
    Disappear();
}

// The title is given before the achievement is evaluated. Both use the index kept since PreAppear,
// because the saved one has moved on after the first call and adding 1 to it again would name the
// following title.
void TitleUnlockPopup::Unlock(bool premium) {
    const PreferenceBatch unlock;
    titleService_->UnlockTitle(titleIndex_, premium);
    if (titleAchievementHandler_) titleAchievementHandler_->Evaluate(titleIndex_);
}

}  // namespace Sanavel
