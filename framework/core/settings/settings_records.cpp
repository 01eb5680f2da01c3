/*
 * Binds the JSON keys of the settings records to their members and writes records back as JSON.
 * The `Describe` functions name each key and say whether it is required, and the `ToJson`
 * overloads build on one another, from the per-platform text up to whole records. For a record
 * that has both, the key names must agree, or written text could not be read again. The remote
 * form of the level events has a layout of its own and is converted to the authored one.
 */
#include "framework/core/settings/settings_records.h"

#include "engine/assets/fields.h"
#include "engine/base/json.h"

namespace YelnGames::Framework {
namespace {

// Level and day events differ only in the name and member of their index. Level 5 with the iOS id
// `a` and no Android id gives `levelIndex` 5 and an `eventId` whose `iOS` is `a` and whose
// `android` is null.
template <class ReachEvent>
Json ReachEventsToJson(const std::vector<ReachEvent>& events, const char* indexName, int ReachEvent::*index) {
    // Starts as an array so that a list without events is written as an empty array and not as
    // null.
    Json list = Json::array();
    for (const auto& event : events) list.push_back({{indexName, event.*index}, {"eventId", ToJson(event.eventId)}});
    return list;
}

}  // namespace

void AdUnitDetails::Describe(Fields<AdUnitDetails>& f) {
    f.Optional("BannerAdUnit", &AdUnitDetails::BannerAdUnit);
    f.Optional("InterstitialAdUnit", &AdUnitDetails::InterstitialAdUnit);
    f.Optional("RewardedVideoAdUnit", &AdUnitDetails::RewardedVideoAdUnit);
    f.Optional("AppOpenAdUnit", &AdUnitDetails::AppOpenAdUnit);
}

void AnalyticsSdkKeys::Describe(Fields<AnalyticsSdkKeys>& f) {
    f.Optional("GameKey", &AnalyticsSdkKeys::GameKey);
    f.Optional("SecretKey", &AnalyticsSdkKeys::SecretKey);
}

void UserPropertyData::Describe(Fields<UserPropertyData>& f) {
    f.Required("UserPropertyKey", &UserPropertyData::UserPropertyKey);
}

void ReachLevelEvent::Describe(Fields<ReachLevelEvent>& f) {
    f.Required("levelIndex", &ReachLevelEvent::levelIndex);
    f.Optional("eventId", &ReachLevelEvent::eventId);
}

void ReachDayEvent::Describe(Fields<ReachDayEvent>& f) {
    f.Required("dayIndex", &ReachDayEvent::dayIndex);
    f.Optional("eventId", &ReachDayEvent::eventId);
}

// No key is required here, whereas the authored `ReachLevelEvent` demands its index. The platform
// key is `ios` in this form but `iOS` in what `ToJson` writes.
void ReachLevelEventData::Describe(Fields<ReachLevelEventData>& f) {
    f.Optional("levelIndex", &ReachLevelEventData::levelIndex);
    f.Optional("ios", &ReachLevelEventData::ios);
    f.Optional("android", &ReachLevelEventData::android);
}

void ReachLevelEventsData::Describe(Fields<ReachLevelEventsData>& f) {
    f.Optional("reachLevelEventData", &ReachLevelEventsData::reachLevelEventData);
}

std::vector<ReachLevelEvent> ReachLevelEventsData::GetReachLevelData() const {
    std::vector<ReachLevelEvent> events;
    // An absent list gives the same result as an empty one. Otherwise the entries keep their
    // order, and repeated levels are not merged.
    if (!reachLevelEventData) return events;
    for (const ReachLevelEventData& data : *reachLevelEventData) events.push_back(data.GetReachLevelEvent());
    return events;
}

void ConfigDetails::Describe(Fields<ConfigDetails>& f) {
    f.Required("Key", &ConfigDetails::Key);
    f.Required("Value", &ConfigDetails::Value);
}

Json ToJson(const YelnPlatformSpecificString& value) {
    const auto textFor = [&](Platform platform) {
        const auto& text = value.ValueFor(platform);
        // A platform without text is written as null, so both keys are present in the result.
        return text ? Json(*text) : Json();
    };
    return {{"iOS", textFor(Platform::Ios)}, {"android", textFor(Platform::Android)}};
}

Json ToJson(const std::optional<YelnPlatformSpecificString>& value) {
    return value ? ToJson(*value) : Json();
}

Json ToJson(const AdUnitDetails& units) {
    return {{"BannerAdUnit", ToJson(units.BannerAdUnit)},
            {"InterstitialAdUnit", ToJson(units.InterstitialAdUnit)},
            {"RewardedVideoAdUnit", ToJson(units.RewardedVideoAdUnit)},
            {"AppOpenAdUnit", ToJson(units.AppOpenAdUnit)}};
}

// The result holds the credentials as readable text, so it must not reach a log or the debug page.
// A key that is absent as a whole becomes null, not an object with two nulls.
Json ToJson(const AnalyticsSdkKeys& keys) {
    return {{"GameKey", ToJson(keys.GameKey)}, {"SecretKey", ToJson(keys.SecretKey)}};
}

Json ToJson(const std::vector<ReachLevelEvent>& events) {
    return ReachEventsToJson(events, "levelIndex", &ReachLevelEvent::levelIndex);
}

Json ToJson(const std::vector<ReachDayEvent>& events) {
    return ReachEventsToJson(events, "dayIndex", &ReachDayEvent::dayIndex);
}

}  // namespace YelnGames::Framework
