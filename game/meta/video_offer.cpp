/*
 * Wraps a rewarded video in the loading popup and passes its result to the asker.
 */
#include "game/meta/video_offer.h"

#include "game/core/popups/popup_service.h"
#include "game/core/popups/popups.h"
#include "game/hooks/advert_services.h"

namespace Sanavel {

void VideoOffer::Show(const Object& owner, const std::string& placement, std::function<void(bool)> onComplete,
                      const EventParameters& extras) const {
    popupService_.Show<LoadingPopup>();
    // Holds handles and not `this`, so a late result skips whichever of the popup service and the
    // asker has gone.
    const auto finish = [popups = Handle(&popupService_), asker = owner.Id(), onComplete](bool success) {
        if (popups) popups->Hide<LoadingPopup>();
        if (asker.IsAlive()) onComplete(success);
    };
    rewardedService_.ShowRewardedVideo(placement, finish, extras);
}

}  // namespace Sanavel
