#pragma once

#include "game/core/audio/audio_players.h"
#include "game/meta/offer_popup.h"

namespace Engine {
class Text;
}

namespace Sanavel {

class AchievementHandler;
class TitleService;

/// Announces the next title, then offers its VIP form for a video.
class TitleUnlockPopup : public OfferPopup {
public:
    static void Describe(Fields<TitleUnlockPopup>& f);

    void ContinueButtonClick();
    void OnRewardedButtonClick();
    void NoThanksButtonClick();
    /// Goes to the offer without the step of continuing.
    void UpgradeInit();

private:
    void PreAppear() override;

    void ResetPositions();
    void PlayAppearSequence();
    /// Turns the ribbon from its plain look, at 0, to its VIP look.
    void SetTitleLerpTo(float lerp);
    void OnRewardedSuccess(bool success);
    void Unlock(bool premium);

    Handle<Text> youAreText_, titleText_, upgradedText_;
    std::vector<Color> youAreTextColors_;
    Handle<Image> ribbonTitleBackground_;  ///< The VIP ribbon, which lies over the plain one.
    Handle<Image> upgradeArrow_, certificateBig_;
    Handle<Node> bgEffect_, mainTransform_, certificateSmall_, certificateBigPos_, arrow_;
    Handle<Node> certificateSmallPos_, bgRays_;  ///< Markers of the layout; nothing moves them.
    std::vector<Handle<Node>> starTransforms_;
    /// Before and after continuing.
    std::vector<Handle<Node>> upgradeArrowPositions_, currentCertificatePositions_;
    Handle<CanvasGroup> unlockUiGroup_, upgradeUiGroup_;
    AutomatedAudioPlayer startPlayer_, endPlayer_;
    Handle<AchievementHandler> titleAchievementHandler_, rewardedAchievementHandler_;

    TitleService* titleService_ = nullptr;
    AudioService* audioService_ = nullptr;
    int titleIndex_ = 0;  ///< Of the title on offer.
};

}  // namespace Sanavel
