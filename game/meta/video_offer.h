#pragma once

#include <functional>
#include <string>

#include "engine/base/object.h"
#include "engine/sdk/event_parameters.h"
#include "game/prelude.h"

namespace Sanavel {

class PopupService;
class RewardedService;

/// Plays a rewarded video with the loading popup up for as long as it takes.
class VideoOffer {
public:
    VideoOffer(PopupService& popupService, RewardedService& rewardedService)
        : popupService_(popupService), rewardedService_(rewardedService) {}

    /// `onComplete` learns whether the reward was earned, unless `owner` has gone by then.
    void Show(const Object& owner, const std::string& placement, std::function<void(bool)> onComplete,
              const EventParameters& extras = {}) const;

private:
    PopupService& popupService_;
    RewardedService& rewardedService_;
};

}  // namespace Sanavel
