#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/json.h"
#include "engine/di/container.h"
#include "framework/backend/client/app_configuration.h"

namespace YelnGames::Framework {

class ISessionProvider;
class YelnFrameworkSettings;

/// Fetches the remote configuration and applies it to the settings record; the last one fetched stands in offline.
class HarbexAppConfiguration : public Object, public IDisposable {
public:
    enum class AppConfigStatus { None, Built, Cached, Fetched };

    HarbexAppConfiguration(YelnFrameworkSettings& settings, ISessionProvider& sessionService)
        : settings_(settings), sessionService_(sessionService) {}

    /// Falls back to the cache when the fetch fails or takes more than 8 s. A later answer is still applied.
    Task<> Init();
    void Dispose() override;

    AppConfigStatus CurrentAppConfigStatus() const { return currentAppConfigStatus_; }
    /// `TextHash` of the text last applied; 0 before that.
    std::int32_t ConfigHash() const { return configHash_; }

    /// Writes each pair of the configuration in force into `settings`, in the text's order.
    void SetConfigValues(YelnFrameworkSettings& settings) const;

    /// None when the configuration lacks the key. Throws when the value is not a `T`.
    template <class T>
    std::optional<T> TryGetValue(const std::string& key) const {
        const auto found = configDictionary_.find(key);
        return found == configDictionary_.end() ? std::nullopt : std::optional(found->template get<T>());
    }

    /// The ids of the rules that matched, after each successful fetch.
    Event<const std::vector<std::string>&> OnRulesFetched;
    /// At the end of every `Init`, with the configuration in force: a JSON object, or null when there is none.
    Event<const Json&> OnConfigSet;

private:
    Task<> FetchOrFallBack();
    Task<> FetchFromServer();
    void OnFetched(const Harbex::AppConfiguration::ConfigurationDetails& details);
    void GetFromLocal();
    void SetValues(const std::string& text);

    YelnFrameworkSettings& settings_;
    ISessionProvider& sessionService_;
    std::unique_ptr<Harbex::AppConfiguration> appConfiguration_;
    Json configDictionary_;
    AppConfigStatus currentAppConfigStatus_ = AppConfigStatus::None;
    std::int32_t configHash_ = 0;
};

}  // namespace YelnGames::Framework
