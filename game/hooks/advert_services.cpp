/*
 * Passes advert requests on to the framework and announces them on the signal bus. Both services
 * fire a show signal, then wrap the caller's completion so that a claim signal with the same
 * result follows it.
 */
#include "game/hooks/advert_services.h"

#include "engine/di/signal_bus.h"
#include "framework/core/yeln_framework.h"
#include "game/core/signals.h"

namespace Sanavel {
namespace {

/// The caller's completion, then the claim signal unless the service has gone with its bus.
template <class ClaimSignal>
YelnFramework::AdCompletion WithClaim(Handle<Object> service, SignalBus& signalBus,
                                      std::function<void(bool)> onComplete) {
    // The bus is captured by reference, so it may be touched only while the service's handle is
    // still valid. That is checked after the caller's completion, because the completion itself
    // may bring the service down.
    return [service, &signalBus, onComplete = std::move(onComplete)](bool claimed) {
        if (onComplete) onComplete(claimed);
        if (service) signalBus.TryFire(ClaimSignal{claimed});
    };
}

}  // namespace

void InterstitialService::ShowInterstitialVideo(const std::string& placement, std::function<void(bool)> onComplete,
                                                std::function<void()> onStart, bool shouldCheckRating,
                                                const EventParameters& extras) {
    // Comes before the request because the completion may run inside that call, which would put
    // the claim ahead of the show.
    signalBus_.TryFire<ShowInterstitialSignal>();
    YelnFramework::ShowInterstitial(placement,
                                    WithClaim<ClaimInterstitialSignal>(this, signalBus_, std::move(onComplete)),
                                    onStart, shouldCheckRating, extras);
}

void RewardedService::ShowRewardedVideo(const std::string& placement, std::function<void(bool)> onComplete,
                                        const EventParameters& extras) {
    signalBus_.TryFire<ShowRewardedSignal>();
    YelnFramework::ShowRewardedVideo(placement, WithClaim<ClaimRewardedSignal>(this, signalBus_, std::move(onComplete)),
                                     extras);
}

}  // namespace Sanavel
