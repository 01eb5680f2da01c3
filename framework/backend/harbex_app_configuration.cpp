#include "framework/backend/harbex_app_configuration.h"

#include "engine/async/waits.h"
#include "engine/base/encoding.h"
#include "engine/storage/preferences.h"
#include "framework/backend/client/wire.h"
#include "framework/backend/harbex_exception.h"
#include "framework/backend/session_contracts.h"
#include "framework/core/common/yeln_log.h"
#include "framework/core/settings/remote_config.h"

namespace YelnGames::Framework {
namespace {

using Details = Harbex::AppConfiguration::ConfigurationDetails;

constexpr char kCacheKey[] = "HarbexAppConfiguration.Cache.save";
constexpr Seconds kFetchTimeout = 8s;

void Say(const std::string& message) {
    YelnLog::Log("HarbexAppConfiguration", message);
}

/// The settings convert from text. A whole real number drops its ".0", so that it suits an integer field too.
std::optional<std::string> ValueText(const Json& value) {
    if (value.is_null()) return std::nullopt;
    if (value.is_number_float()) return fmt::format("{}", value.get<double>());
    return value.is_string() ? value.get<std::string>() : DumpJson(value);
}

}  // namespace

Task<> HarbexAppConfiguration::Init() {
    currentAppConfigStatus_ = AppConfigStatus::None;
    try {
        appConfiguration_ = std::make_unique<Harbex::AppConfiguration>(sessionService_.Get().GetAdaptee());
        co_await FetchOrFallBack();
    } catch (const std::exception&) {
        OnConfigSet.Fire(configDictionary_);
        throw;
    }
    OnConfigSet.Fire(configDictionary_);
}

void HarbexAppConfiguration::Dispose() {
    appConfiguration_.reset();
}

Task<> HarbexAppConfiguration::FetchOrFallBack() {
    const double start = Time::Realtime();
    const Task<> fetch = Timeout(FetchFromServer(), kFetchTimeout);
    try {
        co_await fetch;
        Say(fmt::format("Fetch Duration: {:.3f}", Time::Realtime() - start));
    } catch (const OperationCancelled&) {
        throw;
    } catch (const std::exception& error) {
        Say(fmt::format("Harbex AppConfiguration Fetch Exception. {}", error.what()));
        GetFromLocal();
    }
}

Task<> HarbexAppConfiguration::FetchFromServer() {
    if (sessionService_.Get().GetAccessToken().Token.empty()) throw std::runtime_error("Harbex access token is null!");
    const Task<Details> fetch = Bridge<Details>(
        *appConfiguration_, [this](auto... callbacks) { appConfiguration_->FetchDetailed(callbacks...); });
    const Details details = co_await fetch;
    OnFetched(details);
}

void HarbexAppConfiguration::OnFetched(const Details& details) {
    Say("Got Result From Server " + details.Configuration);
    SetValues(details.Configuration);
    Preferences::SetString(kCacheKey, details.Configuration);
    std::vector<std::string> ruleIds;
    for (const auto& rule : details.ManageRules) ruleIds.push_back(rule.Id);
    currentAppConfigStatus_ = AppConfigStatus::Fetched;
    OnRulesFetched.Fire(ruleIds);
}

void HarbexAppConfiguration::GetFromLocal() {
    Say("Getting From Local Cache.");
    const std::string text = Preferences::GetString(kCacheKey);
    if (text.empty()) return;
    Say("Local Cache Data." + text);
    SetValues(text);
    currentAppConfigStatus_ = AppConfigStatus::Cached;
}

void HarbexAppConfiguration::SetValues(const std::string& text) {
    Say("Setting Values to YelnFramework Settings.");
    try {
        Json dictionary = Harbex::Wire::Object(text);
        if (dictionary.is_null()) throw std::runtime_error("The configuration is not a JSON object");
        configHash_ = TextHash(text);
        configDictionary_ = std::move(dictionary);
        SetConfigValues(settings_);
    } catch (const std::exception& error) {
        Say(fmt::format("SetValues Exception {}", error.what()));
        throw;
    }
}

void HarbexAppConfiguration::SetConfigValues(YelnFrameworkSettings& settings) const {
    for (const auto& [key, value] : configDictionary_.items()) {
        YelnFrameworkSettingsRemoteConfigExtension::SetConfigValueObject(settings, key, ValueText(value));
    }
}

}  // namespace YelnGames::Framework
