#pragma once

#include <vector>

#include "engine/base/json_fwd.h"
#include "framework/core/settings/yeln_platform_specific.h"

// The records inside `YelnFrameworkSettings`. `ToJson` writes one as it is authored.
namespace YelnGames::Framework {

/// The unit ids of one advert source. Leave one blank to do without that format.
struct AdUnitDetails {
    static void Describe(Fields<AdUnitDetails>& f);

    YelnPlatformSpecificString BannerAdUnit;
    YelnPlatformSpecificString InterstitialAdUnit;
    YelnPlatformSpecificString RewardedVideoAdUnit;
    YelnPlatformSpecificString AppOpenAdUnit;
};

/// The analytics SDK's credentials, which are never shown or logged. Each is absent until authored or imported.
struct AnalyticsSdkKeys {
    static void Describe(Fields<AnalyticsSdkKeys>& f);

    std::optional<YelnPlatformSpecificString> GameKey;
    std::optional<YelnPlatformSpecificString> SecretKey;
};

struct UserPropertyData {
    static void Describe(Fields<UserPropertyData>& f);

    std::string UserPropertyKey;
};

/// How the permission for notifications is asked for.
enum class AuthorizationTypeEnum { Manual, AutoWithSession };

struct ReachLevelEvent {
    static void Describe(Fields<ReachLevelEvent>& f);
    bool operator==(const ReachLevelEvent&) const = default;

    int levelIndex = 0;
    YelnPlatformSpecificString eventId;
};

struct ReachDayEvent {
    static void Describe(Fields<ReachDayEvent>& f);
    bool operator==(const ReachDayEvent&) const = default;

    int dayIndex = 0;
    YelnPlatformSpecificString eventId;
};

/// A `ReachLevelEvent` as the remote configuration writes it.
struct ReachLevelEventData {
    static void Describe(Fields<ReachLevelEventData>& f);
    ReachLevelEvent GetReachLevelEvent() const { return {levelIndex, {ios, android}}; }

    int levelIndex = 0;
    std::optional<std::string> ios;
    std::optional<std::string> android;
};

struct ReachLevelEventsData {
    static void Describe(Fields<ReachLevelEventsData>& f);
    std::vector<ReachLevelEvent> GetReachLevelData() const;

    std::optional<std::vector<ReachLevelEventData>> reachLevelEventData;
};

/// One entry of the debug override list.
struct ConfigDetails {
    static void Describe(Fields<ConfigDetails>& f);

    std::string Key;
    std::string Value;
};

struct AdConfigDetails {
    std::string Key;
    YelnPlatformSpecificString Value;
};

Json ToJson(const YelnPlatformSpecificString& value);
/// Null for an absent value.
Json ToJson(const std::optional<YelnPlatformSpecificString>& value);
Json ToJson(const AdUnitDetails& units);
Json ToJson(const AnalyticsSdkKeys& keys);
Json ToJson(const std::vector<ReachLevelEvent>& events);
Json ToJson(const std::vector<ReachDayEvent>& events);

}  // namespace YelnGames::Framework
