#pragma once

#include <memory>

#include "engine/async/task.h"
#include "engine/base/event.h"
#include "engine/sdk/event_parameters.h"
#include "framework/ads/display_conditions.h"
#include "framework/ads/house_ads_client.h"

namespace Engine {
class Node;
}

namespace YelnGames::Framework {

class AppOpenAd;
class BannerAd;
class FullScreenAd;
class ISessionProvider;
class RatingService;
class RewardedVideoAd;
class YelnAnalytics;
class YelnInterstitialAd;
class YelnPortfolioAd;
struct AdUnitDetails;

/// Through this service every advert is asked for, shown and reported. A mediation layer derives from it.
///
/// Every request's completion runs exactly once, at once with false when the request is refused. Switching adverts
/// off in the settings stops banners, interstitials and app-open adverts, but not rewarded videos or house adverts.
class AdService : public Object {
public:
    using Completion = std::function<void(bool)>;
    using Action = std::function<void()>;
    using LaunchKind = AppOpenAdDisplayConditions::Placement;

    /// What the service works with. Any of the formats may be absent.
    struct Parts {
        YelnFrameworkSettings& settings;
        YelnAnalytics& analytics;
        RatingService& rating;
        const AdUnitDetails& adUnits;
        BannerAd* banner;
        YelnInterstitialAd* interstitial;
        RewardedVideoAd* rewarded;
        AppOpenAd* appOpen;
        YelnPortfolioAd* portfolio;
        ISessionProvider& session;
        IHouseAdView& houseAdView;
    };

    ~AdService() override;

    /// Needs the backend's session object, but neither a network nor a login.
    virtual Task<> Init(Node* handlerTransform);
    virtual bool ShouldShowConsent() const = 0;
    virtual void SetConsent(bool consent) = 0;
    virtual void Dispose() = 0;
    void DestroyAds();
    void OnGameStarted() {}
    virtual void OnApplicationPaused(bool /*paused*/) {}
    virtual void ShowMediationDebugger() {}

    /// A wish made before the banner exists is held until then, and counts over the auto-show setting.
    void ShowBanner();
    void HideBanner();
    void StartAutoRefresh();
    void StopAutoRefresh();
    bool IsBannerShowing() const { return bannerShown_; }
    bool IsBannerLoaded() const { return isBannerLoaded_; }
    /// In pixels; -1 while no banner is loaded.
    bool TryGetBannerHeight(float& height, bool appendSafeArea) const;

    void AddCustomInterstitialCondition(std::function<bool()> condition);
    void IncreaseInterstitialCounter() { interstitialConditions_.IncreaseInterstitialCounter(); }
    bool CanShowInterstitial(const std::string& placement) const;
    void ShowInterstitial(const std::string& placement, Completion onComplete, const Action& onStart = {},
                          bool shouldCheckRating = false, const EventParameters& extras = {});
    void ForceToShowInterstitial(Completion onComplete);

    /// Completes with whether the reward was earned.
    void ShowRewarded(const std::string& placement, Completion onComplete, const EventParameters& extras = {});

    bool WillShowAppOpen(LaunchKind kind) const;
    bool CanShowAppOpen(LaunchKind kind, const std::string& adUnitPlacement) const;
    void ShowAppOpen(LaunchKind kind, const std::string& adUnitPlacement, Completion onComplete,
                     const Action& onStart = {}, const EventParameters& extras = {});
    void ForceToShowAppOpen(Completion onComplete);

    void ShowPortfolio(const std::string& placement, Completion onComplete, const Action& onStart = {},
                       const EventParameters& extras = {});

    bool HasInterstitial(const std::string& placement) const;
    bool HasRewardedVideo(const std::string& placement) const;
    bool HasAppOpen(const std::string& placement) const;
    bool HasPortfolio(const std::string& placement) const;
    /// App-open adverts do not count. The largest integer before the first advert.
    int GetSecondsSinceLastAd() const;

    /// `format` is the mediation's own word, such as "INTER". "null" when it names none of the formats.
    std::string GetCurrentPlacementNameAndClear(std::string_view format) const;
    EventParameters GetExtraImpressionParams(std::string_view format) const;

    Event<bool> OnInterstitialShown, OnAppOpenShown, OnRewardedShown;
    Event<bool> OnInterstitialAvailabilityChanged, OnAppOpenAvailabilityChanged, OnRewardedAvailabilityChanged;
    Event<bool> OnPortfolioAvailabilityChanged;
    /// The height in pixels, and the same with the bottom safe-area inset.
    Event<float, float> OnBannerLoaded;
    Event<> OnBannerFailed;
    Event<const std::string&, Harbex::Ads::State> HarbexAdsStateChangedAction;

protected:
    explicit AdService(const Parts& parts);

    virtual std::string_view TAG() const = 0;
    /// The mediation layer calls it when its SDK has started.
    virtual void OnInitialized();
    /// The first loads.
    virtual Task<> GameReadyToStart() = 0;
    void InitializeBanner();
    void OnBannerLoad(float height, float safeHeight);
    void OnBannerFail();
    void DebugLog(std::string_view message) const;

    const Parts parts_;
    bool isSdkInitialized_ = false;

private:
    void PortfolioHandle(Harbex::Ads::State state);
    void OnHouseAdResized(const std::string& placement, Vec2 points);
    void SetBannerShown(bool shown);
    std::optional<std::string_view> InterstitialRefusal(const std::string& placement) const;
    std::optional<std::string_view> AppOpenRefusal(LaunchKind kind, const std::string& adUnitPlacement);
    void ResetAudio() const;

    std::unique_ptr<Harbex::Ads> harbexAds_;
    InterstitialAdDisplayConditions interstitialConditions_;
    AppOpenAdDisplayConditions appOpenConditions_;
    std::optional<WallTime> lastAdShowTime_;
    bool isRunningInterstitialAd_ = false;

    bool isBannerLoaded_ = false;
    float bannerHeight_ = 0;
    float bannerSafeHeight_ = 0;
    bool bannerShown_ = false;
    std::optional<bool> bannerShouldShow_;
};

}  // namespace YelnGames::Framework
