#pragma once

#include <functional>
#include <string>

#include "engine/base/object.h"
#include "engine/sdk/event_parameters.h"
#include "game/prelude.h"

namespace Engine {
class SignalBus;
}

// The game's two doors to the adverts. Each fires its show signal first. The caller's completion then runs exactly
// once, possibly before the call returns, and is followed by the claim signal. It may outlive the caller, so it
// captures a `Handle`.
namespace Sanavel {

class InterstitialService : public Object {
public:
    explicit InterstitialService(SignalBus& signalBus) : signalBus_(signalBus) {}

    /// `onComplete` learns whether an advert was shown.
    void ShowInterstitialVideo(const std::string& placement, std::function<void(bool)> onComplete = {},
                               std::function<void()> onStart = {}, bool shouldCheckRating = true,
                               const EventParameters& extras = {});

private:
    SignalBus& signalBus_;
};

class RewardedService : public Object {
public:
    explicit RewardedService(SignalBus& signalBus) : signalBus_(signalBus) {}

    /// `onComplete` learns whether the reward was earned.
    void ShowRewardedVideo(const std::string& placement, std::function<void(bool)> onComplete = {},
                           const EventParameters& extras = {});

private:
    SignalBus& signalBus_;
};

}  // namespace Sanavel
