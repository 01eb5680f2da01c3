/*
 * Passes the game's events, user properties, level results and advert impressions on to the
 * product-analytics SDK, the app SDK's event component, the crash reporter and the backend; the
 * kind of call decides which of them receive it. Before an ordinary event goes out, a changed
 * network state is reported as a user property. A level start opens a timer, `Tick` advances it
 * once `Init` has run, and the matching end reads and removes it. App SDK calls are dropped until
 * `AppSdkBootstrap::Init` has succeeded, so that has to come before `Init` here.
 */
#include "framework/analytics/yeln_analytics.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/enums.h"
#include "framework/analytics/analytics_sdk_wrapper.h"
#include "framework/analytics/app_sdk_wrappers.h"
#include "framework/analytics/day_index_tracker.h"
#include "framework/backend/harbex_analytics_service.h"

namespace YelnGames::Framework {
namespace {

constexpr std::string_view kTag = "YelnAnalytics";
/// The user property that identifies the installation. Its value stays out of the log.
constexpr const char* kDeviceIdProperty = "idfv";

// `Kind` is `StartType` or `EndType`, whose value name becomes the progression type. For the level
// id "tweezers" and the index 3 the second part of the path is "tweezers_3".
template <class Kind>
GameEvent MakeLevelEvent(int levelIndex, const std::string& levelId, Kind kind, const EventParameters& extraParams) {
    GameEvent event(levelIndex, levelId);
    event.Progression01 = EnumName(EventType::Level);
    event.Progression02 = fmt::format("{}_{}", levelId, levelIndex);
    event.ProgressionType = EnumName(kind);
    event.AddParams(extraParams);
    return event;
}

// Both level handlers stop on false, so a level without an id leaves no timer, no crash key and no
// event.
bool AcceptLevelEvent(const GameEvent& event) {
    if (event.LevelId.empty()) YelnLog::LogE(kTag, "gameEvent can not be null or empty!");
    return !event.LevelId.empty();
}

// Only logs: the callers go on and send the event.
void CheckEventName(const std::string& eventName) {
    if (eventName.empty()) YelnLog::LogE(kTag, "Event name can not be null or empty!");
}

// Entries already in `parameters` win over extras of the same name, so a game's extras cannot
// replace values such as the placement.
EventParameters WithExtras(EventParameters parameters, const EventParameters& extras) {
    for (const auto& [name, value] : extras) {
        if (!parameters.Contains(name)) parameters.Set(name, value);
    }
    return parameters;
}

}  // namespace

void AnalyticsInstaller::Install(Container& container) {
    container.Bind<DayIndexTracker>();
    container.Bind<YelnAnalytics>();
}

YelnAnalytics::YelnAnalytics(YelnFrameworkSettings& settings, DayIndexTracker& dayIndexTracker,
                             HarbexAnalyticsService& backend)
    : settings_(settings), dayIndexTracker_(dayIndexTracker), backend_(backend) {}

void YelnAnalytics::Init(bool consent, bool isAdvertiserTrackingEnabled) {
    // Stored as whole seconds in text form. This has to precede the read of the same key further
    // down, which would otherwise report "0" for a new user.
    if (YelnFrameworkData::IsNewUser()) {
        Preferences::SetString(YelnFrameworkData::kFirstOpenDateKey,
                               std::to_string(Time::UtcNow().time_since_epoch() / 1s));
    }
    // The returned task is not awaited, so the steps below run whether or not the SDK comes up.
    AnalyticsSdkWrapper::Init(consent, isAdvertiserTrackingEnabled);
    // The tracker marks its events as handed out before it returns them, so each one has to be
    // tracked here; a later call does not return it again.
    for (const ReachDayEvent& event : dayIndexTracker_.Initialize()) {
        TrackEvent(fmt::format("reach_day_{}", event.dayIndex));
    }
    // The handler captures `this`, so this object has to stay alive for as long as the handler can
    // be called.
    YelnFrameworkData::OnTrackEvent.Subscribe(this, [this](const std::string& eventName) { TrackEvent(eventName); });
    isInitialized_ = true;
    // Lets `Tick` advance the timers. A level started before this point has its timer, but it
    // stays at 0 until now.
    canCount_ = true;

    SetUserProperty("is_new_user", YelnFrameworkData::IsNewUser() ? 1 : 0);
    SetUserProperty("dev_mode", false);
    SetUserProperty("custom_first_open_time", Preferences::GetString(YelnFrameworkData::kFirstOpenDateKey, "0"));
    SetUserProperty("idfa", "null");
    const std::string& deviceId = Device::Facts().uniqueId;
    SetUserProperty(kDeviceIdProperty, deviceId.empty() ? "null" : deviceId);
    CheckInternetStatusUserProperty();
}

void YelnAnalytics::SetConsent(bool consent) {
    AnalyticsSdkWrapper::SetConsent(consent);
    AppEventsWrapper::SetConsent(consent);
}

void YelnAnalytics::Tick() {
    if (!canCount_) return;
    // Every open timer advances, not just the newest, so several unfinished levels are measured
    // side by side.
    for (CustomDuration& timer : durations_) timer.Tick();
}

void YelnAnalytics::TrackEvent(const std::string& eventName) {
    CheckEventName(eventName);
    // Comes before the sending so that the network property is up to date when the event arrives.
    CheckInternetStatusUserProperty();
    AnalyticsSdkWrapper::TrackDesignEvent(eventName);
    AppEventsWrapper::LogAppEvent(eventName);
    backend_.TrackEvent(eventName);
    YelnLog::Log(kTag, "Tracking Regular Event : " + eventName);
}

// Rewrites the caller's `parameters`: afterwards they hold the accepted entries with their values
// as JSON text. Passing the same object in again would encode that text a second time.
void YelnAnalytics::TrackEvent(const std::string& eventName, EventParameters& parameters) {
    CheckEventName(eventName);
    std::string line = "Tracking Regular Event : " + eventName;
    // `std::exchange` moves the old entries into a temporary that lives as long as the loop, so
    // `parameters` can be refilled while they are read. An entry with an empty name or text is
    // skipped with an error, and the event still goes out with the rest.
    for (const auto& [name, value] : std::exchange(parameters, {})) {
        if (name.empty() || value.ToText().empty()) {
            YelnLog::LogE(kTag, "Event parameters can not be null or empty!");
            continue;
        }
        parameters.Set(name, value.ToJson());
        line += fmt::format("  ***** {} : {}", name, value.ToJson());
    }
    CheckInternetStatusUserProperty();
    AnalyticsSdkWrapper::TrackDesignEvent(eventName, std::nullopt, parameters);
    AppEventsWrapper::LogAppEvent(eventName, parameters);
    backend_.TrackEvent(eventName, parameters);
    YelnLog::Log(kTag, line);
}

void YelnAnalytics::TrackEvent(const std::string& eventName, const EventParameters& parameters) {
    EventParameters copy = parameters;
    // `copy` is not const, so this picks the overload above instead of calling itself, and the
    // caller's parameters stay as they were.
    TrackEvent(eventName, copy);
}

void YelnAnalytics::TrackProgression(const std::string& eventName, const ProgressionEvent& event) {
    YelnLog::Log(kTag, "# Progression # " + event.ToString());
    // Numeric parameters travel inside `progression_value`, and the others are added as separate
    // entries. A "Success" end with 12.346 seconds and attempt 1 gives the items
    // "success_duration" with 12.35 and "success_attempt" with 1.
    EventParameters parameters{{"progression01", ToLower(event.Progression01)},
                               {"progression02", ToLower(event.Progression02)},
                               {"progression_value", ToLower(event.ProgressionValue())}};
    parameters.SetAll(event.NonNumericEventParams());
    TrackEvent(eventName, parameters);
    // The product-analytics SDK receives the step twice: as a design event through `TrackEvent`
    // and here as a progression event, with the path in its original case.
    AnalyticsSdkWrapper::TrackProgressEvent(event, event.Progression02);
}

void YelnAnalytics::TrackLogProgress(const std::string& progress, int status) {
    const std::string eventName = "log_progress";
    const EventParameters parameters{{"progress_name", progress}, {"progress_status", status}};
    // Sends to the receivers directly because the status is also the design event's numeric value,
    // which `TrackEvent` has no argument for. The network check and the JSON encoding of
    // `TrackEvent` are therefore not part of this path.
    AnalyticsSdkWrapper::TrackDesignEvent(eventName, static_cast<float>(status), parameters);
    AppEventsWrapper::LogAppEvent(eventName, parameters);
    backend_.TrackEvent(eventName, parameters);
}

void YelnAnalytics::TrackCrash(const std::exception& exception) {
    CrashReportWrapper::LogException(exception);
}

void YelnAnalytics::TrackAdEvent(AdAction action, AdType type, const std::string& mediation,
                                 const std::string& placement, const EventParameters& fields) {
    AnalyticsSdkWrapper::TrackAdEvent(action, type, mediation, placement, fields);
}

void YelnAnalytics::TrackAd(AdAction action, AdType type, const ImpressionData& data) {
    // The impression's revenue, network and extras are not passed on here.
    TrackAdEvent(action, type, data.MediationType, data.Placement);
}

void YelnAnalytics::LogPostInstallEvent(const std::string& eventName) {
    backend_.LogPostInstallEvent(eventName);
}

void YelnAnalytics::SetCurrentScene(const std::string& scene) {
    // The app SDK gets this as "screen_view" and the backend as "screen_changed"; the
    // product-analytics SDK is not told.
    AppEventsWrapper::SetSceneView(scene);
    backend_.TrackEvent("screen_changed", {{"screen_name", scene}});
}

void YelnAnalytics::SetUserProperty(const std::string& key, const EventValue& value, bool /*refreshCatalog*/) {
    // A missing value is sent as the text "null" instead of being skipped, unlike in
    // `SetUserProperties`.
    const std::string text = (value.HasValue() ? value : EventValue("null")).ToJson();
    // Hides the value from both log lines, the wrapper's and the one below. The crash reporter and
    // the backend still get the real text.
    const bool isPrivate = key == kDeviceIdProperty;
    (isPrivate ? AppEventsWrapper::SetPrivateUserProperty : AppEventsWrapper::SetUserProperty)(key, text);
    CrashReportWrapper::SetCustomKey(key, text);
    backend_.SetUserProperty(key, text);
    YelnLog::Log(kTag, fmt::format("Setting User Property : {}  *****  {}", key, isPrivate ? "(hidden)" : text));
}

void YelnAnalytics::SetUserProperties(const EventParameters& properties) {
    EventParameters encoded;
    for (const auto& [key, value] : properties) {
        if (key.empty() || !value.HasValue()) continue;
        const std::string text = value.ToJson();
        encoded.Set(key, text);
        AppEventsWrapper::SetUserProperty(key, text);
        CrashReportWrapper::SetCustomKey(key, text);
    }
    // The backend takes the accepted properties as one batch, while the app SDK components got
    // them one at a time in the loop.
    backend_.SetUserProperties(encoded);
    YelnLog::Log(kTag, "Setting User Properties : " + encoded.ToJson());
}

void YelnAnalytics::CheckInternetStatusUserProperty() {
    const std::string_view status = EnumName(Device::NetworkReachability());
    // Called for each ordinary event, so the property is sent only when the state differs from the
    // last one: ten events on the same network cause at most one update.
    if (status == lastInternetStatus_) return;
    lastInternetStatus_ = status;
    SetUserProperty("internet_status", status);
}

// Runs at a level's start; nothing clears the keys at its end, so later crash reports name the
// level started last.
void YelnAnalytics::SetLevelId(int levelIndex, const std::string& levelId) {
    CrashReportWrapper::SetLevelIdKey(levelId);
    CrashReportWrapper::SetLevelKey(std::to_string(levelIndex));
}

void YelnAnalytics::OnGameStarted(int levelIndex, const std::string& levelId, StartType startType,
                                  const EventParameters& extraParams) {
    OnGameStarted(MakeLevelEvent(levelIndex, levelId, startType, extraParams));
}

void YelnAnalytics::OnGameStarted(const GameEvent& gameEvent) {
    if (!AcceptLevelEvent(gameEvent)) return;
    SetLevelId(gameEvent.LevelIndex, gameEvent.LevelId);
    TrackReachLevelEvents(gameEvent.LevelIndex);
    // Added without looking for an existing entry, so starting a level twice without an end leaves
    // two timers for it.
    durations_.emplace_back(gameEvent.LevelIndex, gameEvent.LevelId);
    TrackProgression("custom_level_start", gameEvent);
}

// Sends one event per matching entry in the settings. Nothing is remembered, so starting level 5
// again sends "reach_level_5" again, whereas reach-day events are marked as handed out.
void YelnAnalytics::TrackReachLevelEvents(int levelIndex) {
    for (const ReachLevelEvent& event : settings_.ReachLevelEvents) {
        if (event.levelIndex == levelIndex) TrackEvent(fmt::format("reach_level_{}", levelIndex));
    }
}

void YelnAnalytics::OnGamePlayed(int levelIndex, const std::string& levelId, EndType endType,
                                 const EventParameters& extraParams) {
    OnGamePlayed(MakeLevelEvent(levelIndex, levelId, endType, extraParams));
}

// Takes the event by value because the duration is filled in here.
void YelnAnalytics::OnGamePlayed(GameEvent gameEvent) {
    if (!AcceptLevelEvent(gameEvent)) return;
    const CustomDuration level(gameEvent.LevelIndex, gameEvent.LevelId);
    // Searches from the back to find the latest start of this level. With timers at 40 and 12
    // seconds for the same level, the end takes the 12 and leaves the other open.
    const auto timer =
        std::find_if(durations_.rbegin(), durations_.rend(), [&](const auto& each) { return each.IsEqual(level); });
    const bool wasTimed = timer != durations_.rend();
    // A positive duration from the caller wins over the timer. Without either it is 0, which the
    // numeric summary leaves out. The timer has to be read before the erase below invalidates it.
    if (gameEvent.duration <= 0) gameEvent.duration = wasTimed ? timer->Duration() : 0;
    // A reverse iterator's `base()` points one element further on, hence the `std::next`: for a
    // match at index 1, `timer.base()` is at index 2 and `std::next(timer).base()` at index 1.
    if (wasTimed) durations_.erase(std::next(timer).base());
    TrackProgression("custom_level_end", gameEvent);
}

void YelnAnalytics::OnMediationImpressionTracked(double revenue, const std::string& networkName,
                                                 const std::string& /*adUnitId*/, const std::string& adType,
                                                 const std::string& /*placement*/, const std::string& placementName,
                                                 const EventParameters& extras) {
    const EventParameters parameters{
        {"ad_type", adType}, {"revenue", revenue}, {"networkName", networkName}, {"placement", placementName}};
    TrackEvent("custom_ad_impression", WithExtras(parameters, extras));
    // Listeners get the extras apart from the event's own parameters, and `MediationType` stays
    // empty.
    OnImpressionTracked.Fire({.ADType = adType,
                              .Revenue = revenue,
                              .NetworkName = networkName,
                              .Placement = placementName,
                              .Extras = extras});
}

void YelnAnalytics::OnSecondMediationImpressionTracked(double revenue, const std::string& networkName,
                                                       const std::string& adUnit, const std::string& placement,
                                                       const std::string& placementName,
                                                       const EventParameters& extras) {
    // The ad unit also fills the ad type argument, so `IsBanner` and its siblings search the ad
    // unit's text: "inter_main" would count as an interstitial.
    OnMediationImpressionTracked(revenue, networkName, adUnit, adUnit, placement, placementName, extras);
}

void YelnAnalytics::OnHarbexImpressionTracked(double revenue, const std::string& networkName, const std::string& adUnit,
                                              const std::string& placement, const std::string& placementName,
                                              const EventParameters& extras) {
    OnMediationImpressionTracked(revenue, networkName, adUnit, adUnit, placement, placementName, extras);
}

void YelnAnalytics::OnRewardedShown(const std::string& placement, const EventParameters& extras) {
    TrackEvent("rewarded_trigger", WithExtras({{"placement", placement}}, extras));
}

void YelnAnalytics::OnPortfolioShown(const std::string& placement) {
    TrackEvent("portfolio_trigger", {{"placement", placement}});
}

}  // namespace YelnGames::Framework
