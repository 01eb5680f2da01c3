#pragma once

#include <cstdint>

#include "framework/core/settings/yeln_framework_settings.h"

namespace YelnGames::Framework {

/// A configuration value held as text. A reading that the text does not allow throws `std::invalid_argument`.
class YelnConfigValue {
public:
    explicit YelnConfigValue(std::optional<std::string> text) : text_(std::move(text)) {}

    const std::optional<std::string>& StringValue() const { return text_; }
    bool BooleanValue() const;
    /// 0 for an absent text.
    double DoubleValue() const;
    /// 0 for an absent text.
    std::int64_t LongValue() const;

private:
    std::optional<std::string> text_;
};

/// The value of a field that has a remote key. That of a JSON field is its JSON text.
using ConfigFieldValue = std::variant<bool, int, float, double, std::string, AuthorizationTypeEnum>;

/// Reads and writes the settings record by remote key. Keys are compared exactly.
class YelnFrameworkSettingsRemoteConfigExtension {
public:
    /// Each key with the fields that it drives, both in declaration order.
    using ConfigDictionary = std::vector<std::pair<std::string_view, std::vector<ConfigInfoCacheWrapper>>>;

    static const ConfigDictionary& GetConfigDictionary(bool force = false);

    /// Applies one remote pair, given as text. An unknown key, an absent value and a value that does not convert
    /// change nothing. Bad JSON for a JSON field throws.
    static void SetConfigValueObject(YelnFrameworkSettings& settings, std::string_view configKey,
                                     const std::optional<std::string>& configValue);
    /// The same for a value that was edited on the debug page.
    static void SetConfigValueYeln(YelnFrameworkSettings& settings, std::string_view configKey,
                                   const YelnConfigValue& configValue);

    /// Converts to one of the types of `ConfigFieldValue`. None, with two log lines, when the text does not convert.
    template <class T>
    static std::optional<T> GetSafeConfigValue(std::string_view configKey, const std::string& source);

    static std::vector<std::pair<std::string, ConfigFieldValue>> GetConfigValues(const YelnFrameworkSettings& settings);
    static std::optional<ConfigFieldValue> GetConfigValue(const YelnFrameworkSettings& settings,
                                                          std::string_view configKey);

    // The override list belongs to the debug options, so these two have no effect.
    static void AddOverrideConfig(YelnFrameworkSettings&, std::string_view /*key*/, std::string_view /*value*/) {}
    static void RemoveOverrideFromYelnFrameworkSettings(YelnFrameworkSettings&, std::string_view /*key*/) {}

    static void DebugLog(std::string_view message);
    static void DebugLogW(std::string_view message);
    static void DebugLogE(std::string_view message);
};

}  // namespace YelnGames::Framework
