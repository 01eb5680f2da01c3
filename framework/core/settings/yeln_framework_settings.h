#pragma once

#include <span>
#include <variant>

#include "engine/assets/assets.h"
#include "engine/base/math.h"
#include "framework/core/common/yeln_log.h"
#include "framework/core/settings/settings_records.h"

namespace YelnGames::Framework {

struct ConfigInfoCacheWrapper;
struct GameKeysData;
struct KeysSheetVendors;

/// The one settings record of the framework and the game. Remote configuration overrides its fields by key during the
/// start-up, in memory only, so read them at the moment of use.
class YelnFrameworkSettings : public DataAsset {
public:
    /// Where the authored record is.
    static constexpr const char* kResource = "YelnFrameworkSettings";

    static void Describe(Fields<YelnFrameworkSettings>& f);
    /// The fields that have a remote key, in declaration order.
    static std::span<const ConfigInfoCacheWrapper> ConfigFields();

    // The game.
    bool RewardMultiplier() const { return rewardMultiplier_; }
    bool RewardedGold() const { return rewardedGold_; }
    bool AchievementsActive() const { return achievementsActive_; }
    bool PopupVIPActive() const { return popupVIPActive_; }
    int PopupVIPStartLevel() const { return popupVIPStartLevel_; }
    int PopupVIPLevelInterval() const { return popupVIPLevelInterval_; }
    double IncomeIncrease() const { return incomeIncrease_; }
    bool EnableCrossPromoButton() const { return enableCrossPromoButton_; }
    /// Every how many levels the lobby tries a house advert.
    int IntervalPortfolio() const { return intervalPortfolio_; }
    const std::string& ActiveGameSetup() const { return activeGameSetup_; }
    const std::string& ActiveTitleSetup() const { return activeTitleSetup_; }
    bool SimpleDecoration() const { return simpleDecoration_; }

    // Where the game asks for adverts. Durations are in seconds.
    bool HasAdOnGameSceneReload() const { return hasAdOnGameSceneReload_; }
    bool HasAdInFirstLevel() const { return hasAdInFirstLevel_; }
    bool HasAdOnLevelComplete() const { return hasAdOnLevelComplete_; }
    bool HasAdOnMiniGameComplete() const { return hasAdOnMiniGameComplete_; }
    bool HasAdOnMiniGameCompleteUI() const { return hasAdOnMiniGameCompleteUI_; }
    bool HasAdOnMiniGameStepComplete() const { return hasAdOnMiniGameStepComplete_; }
    bool HasAdOnApplicationPause() const { return hasAdOnApplicationPause_; }
    int ApplicationPauseAdWaitDuration() const { return applicationPauseAdWaitDuration_; }

    // The application.
    bool EnableGarbageCollection() const { return enableGarbageCollection_; }
    bool EnableUnloadUnusedAsset() const { return enableUnloadUnusedAsset_; }
    bool SkipMetaScene() const { return skipMetaScene_; }
    /// 1 hides the banner's close control.
    int CloseBannerType() const { return closeBannerType_; }
    /// The highest level that can be played without a connection.
    int MaxOfflineLevel() const { return maxOfflineLevel_; }

    // Advert sources and pacing. Durations are in seconds.
    const YelnPlatformSpecificString& HeaderBiddingAppId() const { return headerBiddingAppId_; }
    const std::optional<AdUnitDetails>& HeaderBiddingAdUnits() const { return headerBiddingAdUnits_; }
    const std::string& MediationSdkKey() const { return mediationSdkKey_; }
    const std::optional<AdUnitDetails>& MediationAdUnits() const { return mediationAdUnits_; }
    bool MediationAutoShowBanner() const { return mediationAutoShowBanner_; }
    bool AutoShowBanner() const { return mediationAutoShowBanner_; }
    // These two fields are named crosswise; their remote keys, and the accessors, give the meaning.
    int SessionBeforeFirstAppOpenColdStart() const { return sessionBeforeFirstAppOpenSoftLaunchSoftLaunch_; }
    int SessionBeforeFirstAppOpenSoftLaunch() const { return sessionBeforeFirstAppOpenColdStartSoftLaunch_; }
    bool AppOpenAdOnColdStart() const { return appOpenAdOnColdStart_; }
    bool AppOpenAdOnSoftLaunch() const { return appOpenAdOnSoftLaunch_; }
    float AppOpenAdCooldownDuration() const { return appOpenAdCooldownDuration_; }
    int AppOpenAdCooldownLaunch() const { return appOpenAdCooldownLaunch_; }
    int AppOpenAdCooldownInterstitial() const { return appOpenAdCooldownInterstitial_; }
    int AppOpenAdCooldownRewardedVideo() const { return appOpenAdCooldownRewardedVideo_; }
    float TimeBeforeFirstInterstitial() const { return timeBeforeFirstInterstitial_; }
    float InterstitialFrequency() const { return interstitialFrequency_; }
    int MaxGameCountForInterstitial() const { return maxGameCountForInterstitial_; }
    float DelayBetweenRewardedVideoAndInterstitial() const { return delayBetweenRewardedVideoAndInterstitial_; }
    int LevelsBeforeFirstInterstitial() const { return levelsBeforeFirstInterstitial_; }
    bool IsAdsEnabled() const { return isAdsEnabled_; }
    int MediationType() const { return mediationType_; }

    // The platform and the backend.
    bool ShouldShowTracking() const { return shouldShowTracking_; }
    const std::vector<std::string>& AlternateIconPaths() const { return alternateIconPaths_; }
    const std::vector<std::string>& AlternateIcons() const { return alternateIconNames_; }
    const std::string& ClientId() const { return clientId_; }
    const std::string& ClientSecret() const { return clientSecret_; }
    const std::string& ServerSecret() const { return serverSecret_; }
    /// Leave blank if you don't want portfolio ads in your game.
    const std::vector<YelnPlatformSpecificString>& PortfolioAdUnits() const { return portfolioAdUnits_; }
    bool HasHarbexConfiguration() const { return hasHarbexConfiguration_; }
    bool HasHarbexLiveOpsCalendar() const { return hasHarbexLiveOpsCalendar_; }
    const std::string& LatestAppVersion() const { return latestAppVersion_; }
    std::string GradleVersion() const;

    // Notifications and the rating prompt.
    AuthorizationTypeEnum AuthorizationType() const { return authorizationType_; }
    int SessionCountToAuthorize() const { return sessionCountToAuthorize_; }
    bool RegisterForRemoteNotifications() const { return registerForRemoteNotifications_; }
    int FirstRatingThreshold() const { return firstRatingThreshold_; }
    int RatingPromptPostponeCooldownInSeconds() const { return ratingPromptPostponeCooldownInSeconds_; }
    int RatingPromptMinimumNumberOfGamesPlayed() const { return ratingPromptMinimumNumberOfGamesPlayed_; }
    bool IsRatingPromptEnabled() const { return isRatingPromptEnabled_; }
    /// Re-applies the audio configuration after a full-screen advert.
    bool IsAudioResetEnabled() const { return isAudioResetEnabled_; }

    static std::string PortfolioPlacement() { return "PortfolioPromo.Default"; }
    static Color LoadingScreenBackground() { return {0.14f, 0.13f, 0.13f, 1}; }

    /// Changes nothing when the data has no list.
    void SetReachLevelEvents(const ReachLevelEventsData& data);
    /// Writes what is missing to the engine log. For authoring tools.
    bool Validate() const;
    /// Takes the vendors' ids and keys from a keys sheet; false when it has no rows. For authoring tools.
    bool ParseFromCsv(const std::optional<std::string>& sheet, const KeysSheetVendors& vendors);

    Framework::AnalyticsSdkKeys AnalyticsSdkKeys;
    /// Not synced from remote!
    std::vector<UserPropertyData> DefaultUserProperties;
    /// If enabled, the TCF Consent Dialog will be shown on the first app start.
    bool TcfConsentDialogEnabled = false;
    /// Apple Id of the game in AppStore.
    std::optional<std::string> AppleStoreId;
    std::optional<YelnPlatformSpecificString> adNetworkAppIdentifier;
    YelnLogLevel LogLevel = YelnLogLevel::DEBUG;
    std::vector<ReachLevelEvent> ReachLevelEvents;
    std::vector<ReachDayEvent> ReachDayEvents;
    /// Kept by the debug options; nothing applies them to the other fields.
    std::vector<ConfigDetails> DebugOverrideValues;

private:
    void ParseMediationKeys(std::span<const GameKeysData> rows, const KeysSheetVendors& vendors);
    void ParseAnalytics(std::span<const GameKeysData> rows, const KeysSheetVendors& vendors);
    void ParseAdNetworkAppId(std::span<const GameKeysData> rows, const KeysSheetVendors& vendors);

    bool rewardMultiplier_ = false;
    bool rewardedGold_ = false;
    bool achievementsActive_ = false;
    bool popupVIPActive_ = false;
    int popupVIPStartLevel_ = 8;
    int popupVIPLevelInterval_ = 8;
    double incomeIncrease_ = 25;
    bool enableCrossPromoButton_ = true;
    int intervalPortfolio_ = 5;
    std::string activeGameSetup_ = "default";
    std::string activeTitleSetup_ = "default";
    bool simpleDecoration_ = false;
    bool hasAdOnGameSceneReload_ = true;
    bool hasAdInFirstLevel_ = false;
    bool hasAdOnLevelComplete_ = false;
    bool hasAdOnMiniGameComplete_ = false;
    bool hasAdOnMiniGameCompleteUI_ = false;
    bool hasAdOnMiniGameStepComplete_ = false;
    bool hasAdOnApplicationPause_ = false;
    int applicationPauseAdWaitDuration_ = 90;
    bool enableGarbageCollection_ = true;
    bool enableUnloadUnusedAsset_ = true;
    bool skipMetaScene_ = false;
    int closeBannerType_ = 0;
    int maxOfflineLevel_ = 0;
    YelnPlatformSpecificString headerBiddingAppId_;
    std::optional<AdUnitDetails> headerBiddingAdUnits_;
    std::string mediationSdkKey_;
    std::optional<AdUnitDetails> mediationAdUnits_;
    bool mediationAutoShowBanner_ = true;
    int sessionBeforeFirstAppOpenSoftLaunchSoftLaunch_ = 1;
    int sessionBeforeFirstAppOpenColdStartSoftLaunch_ = 1;
    bool appOpenAdOnColdStart_ = true;
    bool appOpenAdOnSoftLaunch_ = true;
    float appOpenAdCooldownDuration_ = 60;
    int appOpenAdCooldownLaunch_ = 0;
    int appOpenAdCooldownInterstitial_ = 0;
    int appOpenAdCooldownRewardedVideo_ = 0;
    float timeBeforeFirstInterstitial_ = 10;
    float interstitialFrequency_ = 20;
    int maxGameCountForInterstitial_ = 2;
    float delayBetweenRewardedVideoAndInterstitial_ = 5;
    int levelsBeforeFirstInterstitial_ = 0;
    bool isAdsEnabled_ = true;
    int mediationType_ = 0;
    bool shouldShowTracking_ = true;
    std::vector<std::string> alternateIconPaths_;
    std::vector<std::string> alternateIconNames_;
    std::string clientId_;
    std::string clientSecret_;
    std::string serverSecret_;
    std::vector<YelnPlatformSpecificString> portfolioAdUnits_;
    bool hasHarbexConfiguration_ = true;
    bool hasHarbexLiveOpsCalendar_ = false;
    std::string latestAppVersion_ = "0.0.0";
    std::string gradleVersion_;
    AuthorizationTypeEnum authorizationType_ = AuthorizationTypeEnum::AutoWithSession;
    int sessionCountToAuthorize_ = 2;
    bool registerForRemoteNotifications_ = false;
    int firstRatingThreshold_ = 1;
    int ratingPromptPostponeCooldownInSeconds_ = 300;
    int ratingPromptMinimumNumberOfGamesPlayed_ = 5;
    bool isRatingPromptEnabled_ = true;
    bool isAudioResetEnabled_ = false;
};

/// Binds a field to a key of the remote configuration.
struct YelnConfigAttribute {
    std::string_view Id;
    /// The value arrives as JSON text.
    bool IsJson = false;
};

/// A field of the settings record with its remote key.
struct ConfigInfoCacheWrapper {
    template <class... Types>
    using MemberOf = std::variant<Types YelnFrameworkSettings::*...>;

    std::string_view name;
    MemberOf<bool, int, float, double, std::string, AuthorizationTypeEnum, std::vector<ReachLevelEvent>> field;
    YelnConfigAttribute attribute;
};

}  // namespace YelnGames::Framework
