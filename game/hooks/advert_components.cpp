/*
 * Connects advert events to scene content through components that scenes can place. The claim
 * listeners hear signals on the injected bus and fire an authored event, while the pause handler
 * and the availability checker subscribe to the framework's own events. These four subscribe when
 * enabled and unsubscribe when disabled, so a disabled one reacts to nothing. The banner menu
 * instead waits once, from its creation, for a flag to turn true.
 */
#include "engine/assets/fields.h"
#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/scene/authored_event.h"
#include "framework/core/yeln_framework.h"
#include "game/core/signals.h"
#include "game/hooks/advert_services.h"

// What scenes place to react to adverts. Only content refers to these classes.
namespace Sanavel {

/// Invokes an authored event whenever an advert of one kind has been watched.
template <class ClaimSignal>
class ClaimListener : public Component {
protected:
    // The bus has to be injected before the component is enabled, as it is used here without a
    // check.
    void OnEnable() override { signalBus_->Subscribe<ClaimSignal>(this, &ClaimListener::OnClaim); }
    void OnDisable() override { signalBus_->Unsubscribe<ClaimSignal>(this); }

    // Protected, not private, because each derived class names these two members in its own
    // Describe.
    SignalBus* signalBus_ = nullptr;
    AuthoredEvent onClaim_;

private:
    void OnClaim(const ClaimSignal& signal) const {
        // The claim signal is also fired for an advert that ended without success, and such a
        // signal must not trigger the event.
        if (!signal.claimed) return;
        Log::Info("{} fired", TypeName(typeid(ClaimSignal)));
        onClaim_.Fire();
    }
};

class InterstitialListener : public ClaimListener<ClaimInterstitialSignal> {
public:
    static void Describe(Fields<InterstitialListener>& f) {
        f.Inject(&InterstitialListener::signalBus_);
        f.Optional("onInterstitialClaim", &InterstitialListener::onClaim_);
    }
};

class RewardedListener : public ClaimListener<ClaimRewardedSignal> {
public:
    static void Describe(Fields<RewardedListener>& f) {
        f.Inject(&RewardedListener::signalBus_);
        f.Optional("onRewardedClaim", &RewardedListener::onClaim_);
    }
};

/// Asks for an interstitial when the player comes back after a long absence.
class ApplicationPauseInterstitialHandler : public Component {
public:
    static void Describe(Fields<ApplicationPauseInterstitialHandler>& f) {
        f.Inject(&ApplicationPauseInterstitialHandler::interstitialService_);
    }

    int InterstitialThresholdInSeconds() const { return YelnFramework::Settings().ApplicationPauseAdWaitDuration(); }

private:
    void OnEnable() override {
        YelnFramework::OnApplicationPaused.Subscribe(this, &ApplicationPauseInterstitialHandler::OnPaused);
    }
    void OnDisable() override { YelnFramework::OnApplicationPaused.Unsubscribe(this); }

    // Handles both directions: going away only stores the time, and coming back compares it with
    // the present.
    void OnPaused(bool paused) {
        if (paused) {
            applicationPauseTime_ = Time::UtcNow();
            Log::Info("Application paused at {}", std::chrono::system_clock::to_time_t(applicationPauseTime_));
            return;
        }
        // The absence has to exceed the threshold. With a threshold of 30, exactly 30 seconds away
        // asks for nothing and 30.5 seconds does.
        const double secondsAway = std::chrono::duration<double>(Time::UtcNow() - applicationPauseTime_).count();
        if (!YelnFramework::Settings().HasAdOnApplicationPause() || secondsAway <= InterstitialThresholdInSeconds())
            return;
        Log::Info("Total duration passed outside game is: {0} / {1}. Will try show interstitial!", secondsAway,
                  InterstitialThresholdInSeconds());
        interstitialService_->ShowInterstitialVideo("game_paused_interstitial");
    }

    InterstitialService* interstitialService_ = nullptr;
    // Starts at the time of creation, so a return without an earlier pause is measured from then.
    WallTime applicationPauseTime_ = Time::UtcNow();
};

/// Shows one set of nodes while a rewarded video is ready, and another while none is.
class RewardedAvailabilityChecker : public Component {
public:
    static void Describe(Fields<RewardedAvailabilityChecker>& f) {
        f.Optional("onRewardedObjects", &RewardedAvailabilityChecker::onRewardedObjects_);
        f.Optional("offRewardedObjects", &RewardedAvailabilityChecker::offRewardedObjects_);
    }

private:
    void OnEnable() override {
        // The event tells only of changes, so the present state is applied first. This also
        // catches up on what changed while the component was disabled.
        Apply(YelnFramework::HasRewardedVideo(""));
        YelnFramework::OnRewardedAvailabilityChanged.Subscribe(this, &RewardedAvailabilityChecker::Apply);
    }
    void OnDisable() override { YelnFramework::OnRewardedAvailabilityChanged.Unsubscribe(this); }

    // The two sets always get opposite states, so a node listed in both ends up as the second call
    // leaves it.
    void Apply(bool isAvailable) const {
        SetAllActive(onRewardedObjects_, isAvailable);
        SetAllActive(offRewardedObjects_, !isAvailable);
    }
    static void SetAllActive(const std::vector<Handle<Node>>& nodes, bool active) {
        for (const Handle<Node>& node : nodes) {
            // An entry whose node is unset or gone is skipped, and the rest are still switched.
            if (node) node->SetActive(active);
        }
    }

    std::vector<Handle<Node>> onRewardedObjects_, offRewardedObjects_;
};

// The settings hold this choice as a plain integer, so the order of the values matters: Open is 0
// and Close is 1.
enum class BannerCloseButtonType { Open, Close };

/// Keeps its content hidden until a banner has loaded, and for good when the settings say so.
class BannerCloseMenu : public Component {
public:
    static void Describe(Fields<BannerCloseMenu>& f) { f.Required("content", &BannerCloseMenu::content_); }

private:
    void OnCreate() override { ShowWithBanner(); }

    // Runs as a coroutine across frames. If no banner ever loads, the content stays hidden.
    Task<> ShowWithBanner() {
        content_->SetActive(false);
        co_await WaitUntil([] { return YelnFramework::IsBannerLoaded; });
        // Only the value 1 keeps the content hidden; any other number shows it.
        content_->SetActive(YelnFramework::Settings().CloseBannerType() !=
                            static_cast<int>(BannerCloseButtonType::Close));
    }

    Handle<Node> content_;
};

// Registers the concrete listeners, not their template base, which has no Describe of its own.
REGISTER_TYPE(InterstitialListener);
REGISTER_TYPE(RewardedListener);
REGISTER_TYPE(ApplicationPauseInterstitialHandler);
REGISTER_TYPE(RewardedAvailabilityChecker);
REGISTER_TYPE(BannerCloseMenu);

}  // namespace Sanavel
