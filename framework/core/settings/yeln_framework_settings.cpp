/*
 * Lists the settings fields that remote configuration can reach, and reuses that list to describe
 * the record to the asset system, so a field's name and member are written down once. ConfigFields
 * holds the table of name, member pointer and remote key; Describe walks it first, then adds the
 * fields without a remote key by hand. The table holds no values: a reader applies its member
 * pointers to a record. The other methods work on one record and its present values: they trim a
 * stored text, replace the level events, or check the fields and log the outcome.
 */
#include "framework/core/settings/yeln_framework_settings.h"

#include "engine/assets/fields.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "framework/core/settings/validation.h"

namespace YelnGames::Framework {

REGISTER_TYPE(YelnFrameworkSettings);

using Settings = YelnFrameworkSettings;

// An entry has two names that are not interchangeable: `name` is what Describe uses, and the
// attribute's Id is the remote key. Many pairs are equal, but `simpleDecoration` has the key
// `SimpleDecoration`, and `mediationAutoShowBanner` has `autoShowBanner`.
std::span<const ConfigInfoCacheWrapper> YelnFrameworkSettings::ConfigFields() {
    // A member's type must be among the alternatives of MemberOf, or its entry does not compile.
    // The entries give only an Id, so IsJson stays false. Keep the two sessionBeforeFirstAppOpen
    // entries crossed: the key ending in ColdStart fills the field that
    // SessionBeforeFirstAppOpenColdStart() returns, and pairing keys with field names instead
    // would swap the two values.
    static constexpr ConfigInfoCacheWrapper kFields[] = {
        {"rewardMultiplier", &Settings::rewardMultiplier_, {"rewardMultiplier"}},
        {"rewardedGold", &Settings::rewardedGold_, {"rewardedGold"}},
        {"achievementsActive", &Settings::achievementsActive_, {"achievementsActive"}},
        {"popupVIPActive", &Settings::popupVIPActive_, {"popupVIPActive"}},
        {"popupVIPStartLevel", &Settings::popupVIPStartLevel_, {"popupVIPStartLevel"}},
        {"popupVIPLevelInterval", &Settings::popupVIPLevelInterval_, {"popupVIPLevelInterval"}},
        {"incomeIncrease", &Settings::incomeIncrease_, {"incomeIncrease"}},
        {"enableCrossPromoButton", &Settings::enableCrossPromoButton_, {"enableCrossPromoButton"}},
        {"intervalPortfolio", &Settings::intervalPortfolio_, {"intervalPortfolio"}},
        {"activeGameSetup", &Settings::activeGameSetup_, {"activeGameSetup"}},
        {"activeTitleSetup", &Settings::activeTitleSetup_, {"activeTitleSetup"}},
        {"simpleDecoration", &Settings::simpleDecoration_, {"SimpleDecoration"}},
        {"hasAdOnGameSceneReload", &Settings::hasAdOnGameSceneReload_, {"HasAdOnGameSceneReload"}},
        {"hasAdInFirstLevel", &Settings::hasAdInFirstLevel_, {"HasAdInFirstLevel"}},
        {"hasAdOnLevelComplete", &Settings::hasAdOnLevelComplete_, {"HasAdOnLevelComplete"}},
        {"hasAdOnMiniGameComplete", &Settings::hasAdOnMiniGameComplete_, {"HasAdOnMiniGameComplete"}},
        {"hasAdOnMiniGameCompleteUI", &Settings::hasAdOnMiniGameCompleteUI_, {"HasAdOnMiniGameCompleteUI"}},
        {"hasAdOnMiniGameStepComplete", &Settings::hasAdOnMiniGameStepComplete_, {"HasAdOnMiniGameStepComplete"}},
        {"hasAdOnApplicationPause", &Settings::hasAdOnApplicationPause_, {"HasAdOnApplicationPause"}},
        {"applicationPauseAdWaitDuration",
         &Settings::applicationPauseAdWaitDuration_,
         {"ApplicationPauseAdWaitDuration"}},
        {"enableGarbageCollection", &Settings::enableGarbageCollection_, {"EnableGarbageCollection"}},
        {"enableUnloadUnusedAsset", &Settings::enableUnloadUnusedAsset_, {"EnableUnloadUnusedAsset"}},
        {"skipMetaScene", &Settings::skipMetaScene_, {"SkipMetaScene"}},
        {"closeBannerType", &Settings::closeBannerType_, {"CloseBannerType"}},
        {"maxOfflineLevel", &Settings::maxOfflineLevel_, {"MaxOfflineLevel"}},
        {"mediationAutoShowBanner", &Settings::mediationAutoShowBanner_, {"autoShowBanner"}},
        {"sessionBeforeFirstAppOpenSoftLaunchSoftLaunch",
         &Settings::sessionBeforeFirstAppOpenSoftLaunchSoftLaunch_,
         {"sessionBeforeFirstAppOpenColdStart"}},
        {"sessionBeforeFirstAppOpenColdStartSoftLaunch",
         &Settings::sessionBeforeFirstAppOpenColdStartSoftLaunch_,
         {"sessionBeforeFirstAppOpenSoftLaunch"}},
        {"appOpenAdOnColdStart", &Settings::appOpenAdOnColdStart_, {"appOpenAdOnColdStart"}},
        {"appOpenAdOnSoftLaunch", &Settings::appOpenAdOnSoftLaunch_, {"appOpenAdOnSoftLaunch"}},
        {"appOpenAdCooldownDuration", &Settings::appOpenAdCooldownDuration_, {"appOpenAdCooldownDuration"}},
        {"appOpenAdCooldownLaunch", &Settings::appOpenAdCooldownLaunch_, {"appOpenAdCooldownLaunch"}},
        {"appOpenAdCooldownInterstitial", &Settings::appOpenAdCooldownInterstitial_, {"appOpenAdCooldownInterstitial"}},
        {"appOpenAdCooldownRewardedVideo",
         &Settings::appOpenAdCooldownRewardedVideo_,
         {"appOpenAdCooldownRewardedVideo"}},
        {"timeBeforeFirstInterstitial", &Settings::timeBeforeFirstInterstitial_, {"timeBeforeFirstInterstitial"}},
        {"interstitialFrequency", &Settings::interstitialFrequency_, {"interstitialFrequency"}},
        {"maxGameCountForInterstitial", &Settings::maxGameCountForInterstitial_, {"maxGameCountForInterstitial"}},
        {"delayBetweenRewardedVideoAndInterstitial",
         &Settings::delayBetweenRewardedVideoAndInterstitial_,
         {"delayBetweenRewardedVideoAndInterstitial"}},
        {"levelsBeforeFirstInterstitial", &Settings::levelsBeforeFirstInterstitial_, {"levelsBeforeFirstInterstitial"}},
        {"isAdsEnabled", &Settings::isAdsEnabled_, {"isAdsEnabled"}},
        {"mediationType", &Settings::mediationType_, {"mediationType"}},
        {"shouldShowTracking", &Settings::shouldShowTracking_, {"shouldShowTracking"}},
        {"hasHarbexConfiguration", &Settings::hasHarbexConfiguration_, {"hasHarbexConfiguration"}},
        {"hasHarbexLiveOpsCalendar", &Settings::hasHarbexLiveOpsCalendar_, {"hasHarbexLiveOpsCalendar"}},
        {"TcfConsentDialogEnabled", &Settings::TcfConsentDialogEnabled, {"TcfConsentDialogEnabled"}},
        {"latestAppVersion", &Settings::latestAppVersion_, {"latestAppVersion"}},
        {"authorizationType", &Settings::authorizationType_, {"AuthorizationType"}},
        {"sessionCountToAuthorize", &Settings::sessionCountToAuthorize_, {"SessionCountToAuthorize"}},
        {"firstRatingThreshold", &Settings::firstRatingThreshold_, {"FirstRatingThreshold"}},
        {"ratingPromptPostponeCooldownInSeconds",
         &Settings::ratingPromptPostponeCooldownInSeconds_,
         {"RatingPromptPostponeCooldownInSeconds"}},
        {"ratingPromptMinimumNumberOfGamesPlayed",
         &Settings::ratingPromptMinimumNumberOfGamesPlayed_,
         {"RatingPromptMinimumNumberOfGamesPlayed"}},
        {"isRatingPromptEnabled", &Settings::isRatingPromptEnabled_, {"IsRatingPromptEnabled"}},
        {"isAudioResetEnabled", &Settings::isAudioResetEnabled_, {"IsAudioResetEnabled"}},
    };
    // The span only views the table. The table is static, so the span stays valid after the return
    // and callers may keep it.
    return kFields;
}

// A new field belongs either in the ConfigFields table or in the list below the loop. In both, it
// would be described twice; in neither, it would not be described at all.
void YelnFrameworkSettings::Describe(Fields<YelnFrameworkSettings>& f) {
    for (const ConfigInfoCacheWrapper& config : ConfigFields()) {
        // The variant hides the member's type, and visit brings it back, so Optional receives a
        // typed pointer such as `int Settings::*`. The lambda is compiled for every alternative of
        // MemberOf, so Optional has to accept a type added there even before an entry uses it.
        std::visit([&](auto field) { f.Optional(config.name, field); }, config.field);
    }
    // These fields are absent from ConfigFields, so code that walks the table for remote values
    // does not reach them. To give one a remote key, move its line into the table instead of
    // copying it.
    f.Optional("headerBiddingAppId", &Settings::headerBiddingAppId_);
    f.Optional("headerBiddingAdUnits", &Settings::headerBiddingAdUnits_);
    f.Optional("mediationSdkKey", &Settings::mediationSdkKey_);
    f.Optional("mediationAdUnits", &Settings::mediationAdUnits_);
    f.Optional("AnalyticsSdkKeys", &Settings::AnalyticsSdkKeys);
    f.Optional("DefaultUserProperties", &Settings::DefaultUserProperties);
    f.Optional("alternateIconPaths", &Settings::alternateIconPaths_);
    f.Optional("alternateIconNames", &Settings::alternateIconNames_);
    f.Optional("clientId", &Settings::clientId_);
    f.Optional("clientSecret", &Settings::clientSecret_);
    f.Optional("serverSecret", &Settings::serverSecret_);
    f.Optional("portfolioAdUnits", &Settings::portfolioAdUnits_);
    f.Optional("AppleStoreId", &Settings::AppleStoreId);
    f.Optional("adNetworkAppIdentifier", &Settings::adNetworkAppIdentifier);
    f.Optional("gradleVersion", &Settings::gradleVersion_);
    f.Optional("LogLevel", &Settings::LogLevel);
    f.Optional("ReachLevelEvents", &Settings::ReachLevelEvents);
    f.Optional("ReachDayEvents", &Settings::ReachDayEvents);
    f.Optional("registerForRemoteNotifications", &Settings::registerForRemoteNotifications_);
    f.Optional("DebugOverrideValues", &Settings::DebugOverrideValues);
}

// Trims on each call and returns a new string; gradleVersion_ keeps its text as stored.
std::string YelnFrameworkSettings::GradleVersion() const {
    return std::string(Trim(gradleVersion_));
}

// Replaces the whole list instead of adding to it. The check comes first so that data without a
// list keeps the present events.
void YelnFrameworkSettings::SetReachLevelEvents(const ReachLevelEventsData& data) {
    if (data.reachLevelEventData) ReachLevelEvents = data.GetReachLevelData();
}

// Returns the verdict and logs it in either case, so a caller need not report it again.
bool YelnFrameworkSettings::Validate() const {
    const ValidationResult result = SettingsValidator::Validate(*this);
    if (result.IsValid()) {
        Log::Info("{} is valid for use.", Name());
        return true;
    }
    // The report is gathered into one text and logged as a single error. A name A with the
    // messages x and y adds the lines `--A`, `----x` and `----y`.
    std::string report = Name() + " is invalid! Please check\n";
    for (const auto& [name, messages] : result.Errors()) {
        report += "--" + name + "\n";
        for (const std::string& message : messages) report += "----" + message + "\n";
    }
    // The report is passed as an argument, not as the format, so braces inside a message are
    // printed as they are.
    Log::Error("{}", report);
    return false;
}

}  // namespace YelnGames::Framework
