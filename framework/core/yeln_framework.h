#pragma once

#include "engine/async/task.h"
#include "engine/base/event.h"
#include "framework/ads/display_conditions.h"
#include "framework/analytics/analytics_types.h"
#include "framework/analytics/progression_event.h"
#include "framework/core/common/yeln_framework_data.h"
#include "framework/core/settings/yeln_framework_settings.h"
#include "framework/core/yeln_backend_facade.h"

namespace YelnGames::Framework {

class IErasureAdapter;
class INotification;
class YelnFrameworkHandler;
struct DeepLinkData;

/// The game's one door into the framework. Its operations forward to the services of the running handler, and throw
/// `std::logic_error` when there is none, unless they say otherwise. Its events can be subscribed to before the
/// framework exists, and the subscriptions survive restarts. Main thread only.
class YelnFramework : public YelnBackendFacade {
public:
    using AdCompletion = std::function<void(bool)>;
    using AdStart = std::function<void()>;
    using LaunchKind = AppOpenAdDisplayConditions::Placement;

    static constexpr std::string_view FirstOpenDateKey = YelnFrameworkData::kFirstOpenDateKey;

    /// The handler that was created last.
    static inline Handle<YelnFrameworkHandler> frameworkHandler;

    static inline Event<bool> OnApplicationPaused;
    static inline Event<> OnBeforeRestart;
    static inline Event<bool> OnRewardedShown;
    static inline Event<bool> OnInterstitialShown;
    static inline Event<bool> OnRewardedAvailabilityChanged;
    static inline Event<bool> OnInterstitialAvailabilityChanged;
    /// `HideBanner` raises it too.
    static inline Event<> OnBannerFailed;
    /// The height in pixels, and the same with the bottom inset of the safe area.
    static inline Event<float, float> OnBannerLoaded;
    static inline Event<const ImpressionData&> OnImpressionTracked;

    /// For testers: the adverts count as watched without showing.
    static inline bool IsRewardedSkipped = false;
    static inline bool IsInterstitialSkipped = false;
    static inline bool IsBannerLoaded = false;

    /// Links the events above to the running handler's services. The start-up calls it, once for each handler.
    static void Init();
    /// Whether the start-up has ended. Needs no handler.
    static bool IsReady();
    static void Restart();
    static YelnFrameworkSettings& Settings();
    static Event<const DeepLinkData&>& DeepLinkActivated();
    static bool HasInternetReachability();
    /// None when no first start is on record.
    static std::optional<std::chrono::duration<double>> TryGetTimeAfterFirstOpen();
    /// 0 on the first day; -1 when no first start is on record.
    static int GetDayIndexAfterFirstOpen();

    // Adverts. Where the start-up did not get as far as the ad service there are none: requests complete with false.
    static void ShowBanner();
    static void HideBanner();
    static void StartAutoRefresh();
    static void StopAutoRefresh();
    /// In pixels; -1 while no banner is loaded.
    static bool TryGetBannerHeight(float& height, bool appendSafeArea);
    static void DestroyAds();
    static void ShowInterstitial(const std::string& placement, const AdCompletion& onComplete = {},
                                 const AdStart& onStart = {}, bool shouldCheckRating = true,
                                 const EventParameters& extras = {});
    static void ForceToShowInterstitial(const AdCompletion& onComplete = {});
    static bool CanShowInterstitial();
    static bool HasInterstitial(const std::string& placement);
    static void AddCustomInterstitialCondition(std::function<bool()> condition);
    static void IncreaseInterstitialCounter();
    static int GetSecondsSinceLastAd();
    /// Completes with whether the reward was earned.
    static void ShowRewardedVideo(const std::string& placement, const AdCompletion& onComplete = {},
                                  const EventParameters& extras = {});
    static bool HasRewardedVideo(const std::string& placement);
    /// Before the start-up has ended it calls `onStart` and completes with false.
    static void ShowAppOpenAd(LaunchKind kind, const std::string& adUnitPlacement, const AdCompletion& onComplete = {},
                              const AdStart& onStart = {}, const EventParameters& extras = {});
    static bool CanShowAppOpenAd(LaunchKind kind);
    static bool WillShowAppOpenAd(LaunchKind kind);
    static bool HasAppOpen(const std::string& placement);
    static void ForceToShowAppOpen(const AdCompletion& onComplete = {});
    static void ShowPortfolio(const std::string& placement, const AdCompletion& onComplete = {},
                              const AdStart& onStart = {}, const EventParameters& extras = {});
    static bool HasPortfolio(const std::string& placement);
    static void ShowMediationDebugger();

    // Analytics.
    static void OnGameStarted(int levelIndex, const std::string& levelId, StartType startType,
                              const EventParameters& extraParams = {});
    static void OnGameStarted(const GameEvent& gameEvent);
    /// With `canShowAd` the end counts towards the next interstitial.
    static void OnGamePlayed(int levelIndex, const std::string& levelId, EndType endType,
                             const EventParameters& extraParams = {}, bool canShowAd = true);
    static void OnGamePlayed(const GameEvent& gameEvent, bool canShowAd = true);
    static void SetUserProperty(const std::string& key, const EventValue& value, bool refreshCatalog = false);
    static void SetUserProperties(const EventParameters& properties);
    static void TrackLogProgress(const std::string& progress, int status);
    static void TrackCrash(const std::exception& exception);
    static void TrackEvent(const std::string& eventName);
    static void TrackEvent(const std::string& eventName, const EventParameters& parameters);
    static void TrackProgression(const std::string& eventName, const ProgressionEvent& event);
    static void SetCurrentScene(const std::string& scene);
    static void SetCurrentLevelDetails(int levelIndex, const std::string& levelId);
    static void LogPostInstallEvent(const std::string& eventName);

    // Privacy.
    static Task<std::shared_ptr<IErasureAdapter>> EraseUser();
    static bool IsOptionsDialogRequired();
    static bool IsPaymentServicesActApplicable();
    static Task<> OnShowOptionsDialogButtonClicked();

    // Local notifications. Each `SendNotification` gives the id, which a queued notification only gets later.
    static std::optional<int> SendNotification(const std::string& title, const std::string& body,
                                               std::optional<WallTime> deliveryTime);
    /// `afterTime` counts from the moment the application goes to the background.
    static std::optional<int> SendNotification(const std::string& title, const std::string& body,
                                               std::chrono::milliseconds afterTime);
    static std::optional<int> SendNotification(const std::shared_ptr<INotification>& notification);
    static void CancelNotification(int id);
    static void CancelAllNotifications();
    static Task<bool> RequestAuthorization();

    // The rating prompt; neither needs a handler.
    static void ForceShowRating();
    static bool ReadyToShowRating(bool isPlayerHappy);

    // This platform has no alternate application icons.
    static bool IsAlternateIconSupported() { return false; }
    static std::string GetCurrentAlternateIcon() { return {}; }
    static std::vector<std::string> GetAvailableAlternateIcons() { return {}; }
    static void SetAlternateIcon(const std::string& iconName);
};

}  // namespace YelnGames::Framework
