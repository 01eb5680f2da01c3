/*
 * Gives offer popups their shared parts: a group for declining that fades in after a delay, and
 * stars that pulse without end.
 */
#include "game/meta/offer_popup.h"

#include "engine/assets/fields.h"
#include "engine/base/random.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "game/levels/order/level_service.h"
#include "game/meta/video_offer.h"

namespace Sanavel {
namespace {

constexpr Seconds kNoThanksFadeTime = 0.5s;
constexpr float kSmallestStar = 0.2f;
constexpr float kLargestStar = 1.3f;
constexpr Seconds kStarTimePerScale = 0.8s;

}  // namespace

void OfferPopup::Describe(Fields<OfferPopup>& f) {
    f.Base<BasePopup>();
    f.Required("noThanksUiGroup", &OfferPopup::noThanksUiGroup_);
    f.Optional("noThanksDelay", &OfferPopup::noThanksDelay_);
    f.Inject(&OfferPopup::levelService_);
    f.Inject(&OfferPopup::videoOffer_);
    f.Action("ShowNoThanksWithDelay", &OfferPopup::ShowNoThanksWithDelay);
}

void OfferPopup::ShowNoThanksWithDelay() {
    // Resetting first lets the fade begin from zero even if the group is already visible.
    HideNoThanks();
    Tween::Fade(noThanksUiGroup_, 1, kNoThanksFadeTime)
        .Delay(noThanksDelay_)
        .Ease(Ease::Linear)
        .Id(GetNode())
        .OnStart([group = noThanksUiGroup_] { group->SetInteractable(true); });
}

void OfferPopup::Twinkle(const std::vector<Handle<Node>>& stars) {
    for (const Handle<Node>& star : stars) {
        // Larger stars take longer, from 0.16 s at scale 0.2 to 1.04 s at 1.3, so stars with
        // different scales fall out of step.
        const float scale = Random::Range(kSmallestStar, kLargestStar);
        Tween::Scale(star, scale, kStarTimePerScale * scale)
            .Ease(Ease::InOutSine)
            .Loops(Tween::kForever, LoopType::Yoyo);
    }
}

void OfferPopup::HideNoThanks() {
    // Zero alpha only makes the group invisible; its controls would still react, so interaction is
    // switched off separately.
    noThanksUiGroup_->SetAlpha(0);
    noThanksUiGroup_->SetInteractable(false);
}

}  // namespace Sanavel
