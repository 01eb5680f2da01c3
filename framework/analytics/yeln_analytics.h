#pragma once

#include <exception>

#include "engine/base/event.h"
#include "engine/di/container.h"
#include "framework/analytics/analytics_types.h"
#include "framework/analytics/progression_event.h"

namespace YelnGames::Framework {

class DayIndexTracker;
class HarbexAnalyticsService;
class YelnFrameworkSettings;

/// The one analytics service. It fans every call out to the product-analytics SDK, the app-events SDK, the crash
/// reporter and the backend; each of those drops or queues by its own rules what comes before it is ready.
class YelnAnalytics : public Object, public ITickable {
public:
    YelnAnalytics(YelnFrameworkSettings& settings, DayIndexTracker& dayIndexTracker, HarbexAnalyticsService& backend);

    void Init(bool consent, bool isAdvertiserTrackingEnabled);
    void SetConsent(bool consent);
    /// Advances the level timers, which stand still while the application is paused.
    void Tick() override;
    /// Before `Init` the timers stand still whatever the pause state.
    void OnApplicationPaused(bool paused) {
        if (isInitialized_) canCount_ = !paused;
    }

    void TrackEvent(const std::string& eventName);
    /// Leaves in `parameters` what it sent: no empty names or values, and every value as its JSON encoding.
    void TrackEvent(const std::string& eventName, EventParameters& parameters);
    void TrackEvent(const std::string& eventName, const EventParameters& parameters);
    void TrackProgression(const std::string& eventName, const ProgressionEvent& event);
    /// A step of the start-up: 0 started, 1 done, 2 failed.
    void TrackLogProgress(const std::string& progress, int status);
    void TrackCrash(const std::exception& exception);
    void TrackAdEvent(AdAction action, AdType type, const std::string& mediation, const std::string& placement,
                      const EventParameters& fields = {});
    void LogPostInstallEvent(const std::string& eventName);
    void SetCurrentScene(const std::string& scene);

    /// Values travel as their JSON encoding; a missing one as the quoted text "null". No sink has a catalog
    /// to refresh.
    void SetUserProperty(const std::string& key, const EventValue& value, bool refreshCatalog = false);
    void SetUserProperties(const EventParameters& properties);

    void SetLevelId(int levelIndex, const std::string& levelId);
    void OnGameStarted(int levelIndex, const std::string& levelId, StartType startType,
                       const EventParameters& extraParams = {});
    void OnGameStarted(const GameEvent& gameEvent);
    void OnGamePlayed(int levelIndex, const std::string& levelId, EndType endType,
                      const EventParameters& extraParams = {});
    /// An event without a duration gets that of the level's newest timer.
    void OnGamePlayed(GameEvent gameEvent);

    // Paid impressions. Neither the unit id nor the mediation's own `placement` is sent.
    void OnMediationImpressionTracked(double revenue, const std::string& networkName, const std::string& adUnitId,
                                      const std::string& adType, const std::string& placement,
                                      const std::string& placementName, const EventParameters& extras);
    void OnSecondMediationImpressionTracked(double revenue, const std::string& networkName, const std::string& adUnit,
                                            const std::string& placement, const std::string& placementName,
                                            const EventParameters& extras);
    void OnHarbexImpressionTracked(double revenue, const std::string& networkName, const std::string& adUnit,
                                   const std::string& placement, const std::string& placementName,
                                   const EventParameters& extras);

    void OnBannerShow(const ImpressionData& data) { TrackAd(AdAction::Show, AdType::Banner, data); }
    void OnBannerClick(const ImpressionData& data) { TrackAd(AdAction::Clicked, AdType::Banner, data); }
    void OnInterstitialShown(const ImpressionData& data) { TrackAd(AdAction::Show, AdType::Interstitial, data); }
    void OnInterstitialClicked(const ImpressionData& data) { TrackAd(AdAction::Clicked, AdType::Interstitial, data); }
    void OnAppOpenShown(const ImpressionData& data) { TrackAd(AdAction::Show, AdType::AppOpen, data); }
    void OnAppOpenClicked(const ImpressionData& data) { TrackAd(AdAction::Clicked, AdType::AppOpen, data); }
    void OnRewardedShown(const ImpressionData& data) { TrackAd(AdAction::Show, AdType::RewardedVideo, data); }
    void OnRewardedClicked(const ImpressionData& data) { TrackAd(AdAction::Clicked, AdType::RewardedVideo, data); }
    void OnRewardedShown(const std::string& placement, const EventParameters& extras);
    void OnPortfolioShown(const std::string& placement);
    // No sink has an event for these.
    void OnBannerRefresh() {}
    void OnInterstitialShown(const std::string& /*placement*/) {}
    void OnRewardedComplete(const std::string& /*placement*/) {}

    /// Once for each paid impression.
    Event<const ImpressionData&> OnImpressionTracked;

private:
    void TrackAd(AdAction action, AdType type, const ImpressionData& data);
    void TrackReachLevelEvents(int levelIndex);
    void CheckInternetStatusUserProperty();

    YelnFrameworkSettings& settings_;
    DayIndexTracker& dayIndexTracker_;
    HarbexAnalyticsService& backend_;
    /// The running level timers, oldest first.
    std::vector<CustomDuration> durations_;
    bool canCount_ = false;
    bool isInitialized_ = false;
    std::string lastInternetStatus_;
};

class AnalyticsInstaller {
public:
    static void Install(Container& container);
};

}  // namespace YelnGames::Framework
