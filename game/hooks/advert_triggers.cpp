#include "game/hooks/advert_triggers.h"

#include "engine/async/waits.h"
#include "framework/core/yeln_framework.h"
#include "game/core/popups/popup_service.h"
#include "game/core/popups/popups.h"
#include "game/core/signals.h"
#include "game/hooks/advert_services.h"
#include "game/levels/order/level_service.h"

namespace Sanavel {
namespace {

constexpr Seconds kStepAdvertDelay = 1.2s;

/// Owned by the service, which lives as long as the main scene, so the request is made even when the game scene has
/// gone in the meantime.
Task<> ShowStepInterstitialLater(InterstitialService& interstitialService) {
    co_await Delay(kStepAdvertDelay);
    if (YelnFramework::Settings().HasAdOnMiniGameStepComplete())
        interstitialService.ShowInterstitialVideo("step_completed");
}

}  // namespace

void AdListener::Initialize() {
    signalBus_.Subscribe<OnStepCompletedSignal>(this, &AdListener::OnStepCompleted);
    signalBus_.Subscribe<MiniGameCompleted>(this, &AdListener::OnMiniGameCompleted);
}

void AdListener::Dispose() {
    signalBus_.Unsubscribe<OnStepCompletedSignal>(this);
    signalBus_.Unsubscribe<MiniGameCompleted>(this);
}

void AdListener::OnStepCompleted() {
    ShowStepInterstitialLater(interstitialService_);
}

void AdListener::OnMiniGameCompleted() {
    if (YelnFramework::Settings().HasAdOnMiniGameComplete())
        interstitialService_.ShowInterstitialVideo("minigame_completed");
}

void NoInternetHandler::Initialize() {
    signalBus_.Subscribe<OnStepCompletedSignal>(this, &NoInternetHandler::Check);
    signalBus_.Subscribe<MiniGameCompleted>(this, &NoInternetHandler::Check);
    signalBus_.Subscribe<MiniGameStarted>(this, &NoInternetHandler::Check);
}

void NoInternetHandler::Dispose() {
    signalBus_.Unsubscribe<OnStepCompletedSignal>(this);
    signalBus_.Unsubscribe<MiniGameCompleted>(this);
    signalBus_.Unsubscribe<MiniGameStarted>(this);
}

void NoInternetHandler::Check() {
    if (YelnFramework::HasInternetReachability()) return;
    if (levelService_.CurrentLevelNumber() <= YelnFramework::Settings().MaxOfflineLevel()) return;
    // One that is still appearing counts too, or two signals in a row would stack two popups.
    const auto* popup = popupService_.Get<NoInternetPopup>();
    if (!popup || popup->GetUIState() == UIState::IsDisappearing) popupService_.Show<NoInternetPopup>();
}

}  // namespace Sanavel
