#pragma once

#include "engine/di/container.h"
#include "game/prelude.h"

namespace Sanavel {

class InterstitialService;
class LevelService;
class PopupService;

/// Asks for an interstitial after a treatment step and after a level, where the settings want one.
class AdListener : public Object, public IInitializable, public IDisposable {
public:
    AdListener(SignalBus& signalBus, InterstitialService& interstitialService)
        : signalBus_(signalBus), interstitialService_(interstitialService) {}

    void Initialize() override;
    void Dispose() override;

private:
    void OnStepCompleted();
    void OnMiniGameCompleted();

    SignalBus& signalBus_;
    InterstitialService& interstitialService_;
};

/// Shows the no-internet popup to a player who is offline beyond the last level that may be played so.
class NoInternetHandler : public Object, public IInitializable, public IDisposable {
public:
    NoInternetHandler(SignalBus& signalBus, LevelService& levelService, PopupService& popupService)
        : signalBus_(signalBus), levelService_(levelService), popupService_(popupService) {}

    void Initialize() override;
    void Dispose() override;

private:
    void Check();

    SignalBus& signalBus_;
    LevelService& levelService_;
    PopupService& popupService_;
};

}  // namespace Sanavel
