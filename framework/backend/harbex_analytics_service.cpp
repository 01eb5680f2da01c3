#include "framework/backend/harbex_analytics_service.h"

#include <algorithm>

#include "engine/storage/preferences.h"
#include "framework/backend/client/analytics.h"
#include "framework/backend/client/wire.h"
#include "framework/backend/session_contracts.h"
#include "framework/core/common/yeln_log.h"
#include "framework/core/settings/yeln_framework_settings.h"

namespace YelnGames::Framework {
namespace {

constexpr char kTag[] = "HarbexAnalytics";
constexpr char kProfileFieldsKey[] = "Harbex.Profile.Fields.Save";
constexpr char kUserPropertyPrefix[] = "up.";
/// Device identifiers, which are never copied into events or the log.
constexpr std::string_view kBlockedProperties[] = {"idfa", "idfv", "attribution_device_id"};

EventValue ToEventValue(const Json& json) {
    if (json.is_null()) return {};
    if (json.is_boolean()) return json.get<bool>();
    if (json.is_number_integer()) return json.get<std::int64_t>();
    if (json.is_number()) return json.get<double>();
    return json.is_string() ? json.get<std::string>() : DumpJson(json);
}

/// An unreadable cache is an empty one.
EventParameters CachedProfileFields() {
    EventParameters fields;
    const Json cached = Harbex::Wire::Object(Preferences::GetString(kProfileFieldsKey));
    for (const auto& [key, value] : cached.items()) fields.Set(key, ToEventValue(value));
    return fields;
}

std::string CachedProfileFieldsForLog() {
    EventParameters fields = CachedProfileFields();
    for (const std::string_view key : kBlockedProperties) {
        if (fields.Contains(key)) fields.Set(key, "(hidden)");
    }
    return fields.ToJson();
}

}  // namespace

HarbexAnalyticsService::HarbexAnalyticsService(ISessionProvider& sessionService, const YelnFrameworkSettings& settings)
    : sessionService_(sessionService), settings_(settings) {}

HarbexAnalyticsService::~HarbexAnalyticsService() = default;

void HarbexAnalyticsService::Init() {
    if (isInitialized_) return;
    try {
        const ISessionAdapter& session = sessionService_.Get();
        analytics_ = std::make_unique<Harbex::Analytics>(session.GetAdaptee());
        SetProfileFields(InitialProfileFields());
        isInitialized_ = true;
        for (const auto& [key, value] : std::exchange(userPropertiesToSet_, {})) SetProfileField(key, value);
        YelnLog::Log(kTag, "Account Id : " + session.GetAccountId().value_or(""));
    } catch (const std::exception& error) {
        YelnLog::Log(kTag, fmt::format("Failed to initialize Harbex Analytics: {}", error.what()));
        throw;
    }
}

void HarbexAnalyticsService::Dispose() {
    analytics_.reset();
    isInitialized_ = false;
}

EventParameters HarbexAnalyticsService::InitialProfileFields() const {
    YelnLog::Log(kTag, "Saved Profile Fields " + CachedProfileFieldsForLog());
    EventParameters fields = CachedProfileFields();
    YelnLog::Log(kTag, fmt::format("Deserialized Profile Fields Dict Count:{}", fields.size()));
    for (const UserPropertyData& property : settings_.DefaultUserProperties) {
        if (!fields.Contains(property.UserPropertyKey)) fields.Set(property.UserPropertyKey, "");
    }
    fields.SetAll(userProperties_);  // What was set in this run is newer than the cache.
    return fields;
}

void HarbexAnalyticsService::TrackEvent(const std::string& name, const EventParameters& parameters) {
    if (!analytics_) return;
    EventParameters all = parameters;
    for (const auto& [key, value] : userProperties_) {
        if (std::ranges::count(kBlockedProperties, key) == 0) all.Set(kUserPropertyPrefix + key, value);
    }
    analytics_->Log(name, all);

    std::string line = "Tracking Harbex Event : " + name;
    for (const auto& [key, value] : all) line += fmt::format("  ***** {} : {}", key, value.ToText());
    YelnLog::Log(kTag, line);
}

void HarbexAnalyticsService::SetUserProperty(const std::string& key, const EventValue& value) {
    if (isInitialized_) {
        SetProfileField(key, value);
    } else if (!userPropertiesToSet_.Contains(key)) {
        userPropertiesToSet_.Set(key, value);
    }
}

void HarbexAnalyticsService::LogPostInstallEvent(const std::string& name) {
    if (analytics_) analytics_->LogPostInstallEvent(name);
}

void HarbexAnalyticsService::SetProfileFields(const EventParameters& fields) {
    userProperties_.SetAll(fields);
    if (!sessionService_.HasSession()) return;
    ISessionAdapter& session = sessionService_.Get();
    session.SetProfileFields(Harbex::Wire::Object(fields.ToJson()));

    // Before `Init` the session does not have the cached fields yet, and they must not be lost.
    Json saved = Harbex::Wire::Object(Preferences::GetString(kProfileFieldsKey));
    saved.update(Harbex::Wire::Object(session.GetProfileFieldsAsJsonString()));
    Preferences::SetString(kProfileFieldsKey, DumpJson(saved));
    YelnLog::Log(kTag, "Current Profile Fields : " + CachedProfileFieldsForLog());
}

}  // namespace YelnGames::Framework
