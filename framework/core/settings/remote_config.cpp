/*
 * Applies remote values, given as text under a key, to the settings fields that declare that key,
 * and reads those fields back. A dictionary built once from the declared fields groups them by
 * key, and both setters pass through `Apply`, which picks plain conversion or JSON for each field.
 * Text that fails plain conversion is logged and leaves the field alone, while bad JSON throws to
 * the caller. `YelnConfigValue` offers typed readings on the same parsing helpers.
 */
#include "framework/core/settings/remote_config.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/assets/fields.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"

namespace YelnGames::Framework {
namespace {

using Extension = YelnFrameworkSettingsRemoteConfigExtension;
using LevelEvents = std::vector<ReachLevelEvent>;

constexpr std::string_view kTag = "RemoteConfigEx";
// The text is lower-cased before the comparison, so the words in both lists must be in lower case.
constexpr std::array<std::string_view, 6> kTrueWords{"1", "true", "t", "yes", "y", "on"};
constexpr std::array<std::string_view, 7> kFalseWords{"0", "false", "f", "no", "n", "off", ""};

// None means that the text is in neither list, which callers must keep apart from false. `YES` is
// true, but ` yes` with its leading blank matches nothing.
std::optional<bool> ParseBoolean(std::string_view text) {
    const std::string word = ToLower(text);
    if (std::ranges::count(kTrueWords, word)) return true;
    if (std::ranges::count(kFalseWords, word)) return false;
    return std::nullopt;
}

// Takes any `char` and ignores the locale, whereas `std::isdigit` is undefined for negative
// values.
bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Turns a missing result into the one exception type that `GetSafeConfigValue` catches. The
// problem text is built by the caller even when the value is there.
template <class T>
T OrThrow(std::optional<T> value, const std::string& problem) {
    if (!value) throw std::invalid_argument(problem);
    return *std::move(value);
}

template <class Number>
Number ToNumber(std::string_view text) {
    const auto number = ParseNumber<Number>(text);
    // The finite check also refuses infinity and NaN, should the parser accept them.
    if (!number || !std::isfinite(*number)) throw std::invalid_argument("The text is not a number of that kind.");
    return *number;
}

template <class T>
T Convert(std::string_view configKey, const std::string& text) {
    if constexpr (std::is_same_v<T, std::string>) {
        return text;
    } else if constexpr (std::is_same_v<T, bool>) {
        // `bool` is an arithmetic type too, so this branch must come before the numeric one, or
        // `true` would be read as a number.
        return OrThrow(ParseBoolean(text), fmt::format("Config source is not a boolean value for [{}]!", configKey));
    } else if constexpr (std::is_arithmetic_v<T>) {
        // A comma is taken as the decimal sign: `2,5` becomes 2.5 for a float field. `DoubleValue`
        // drops commas instead and would read 25.
        return ToNumber<T>(ReplaceAll(text, ",", "."));
    } else if constexpr (std::is_enum_v<T>) {
        // Exactly a name or exactly digits: unlike the numbers, an enumeration takes no blanks or sign.
        if (!text.empty() && std::ranges::all_of(text, IsAsciiDigit)) {
            // For `AuthorizationTypeEnum`, `1` gives `AutoWithSession`, just as the name does.
            return static_cast<T>(ToNumber<int>(text));
        }
        return OrThrow(ParseEnum<T>(text), "The text names none of the values.");
    } else {
        // The visitor in `Apply` instantiates this for record fields as well, so the case must
        // compile and can fail only at run time.
        throw std::invalid_argument("Plain text does not convert to this type.");
    }
}

template <class T>
std::string TextOf(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        return std::string(EnumName(value));
    } else if constexpr (std::is_same_v<T, LevelEvents>) {
        return DumpJson(ToJson(value));
    } else {
        return fmt::format("{}", value);
    }
}

template <class T>
T ReadJsonValue(std::string_view configKey, const std::string& text) {
    const Json json = OrThrow(ParseJson(text), fmt::format("Config source is not JSON for [{}]!", configKey));
    const Source::Origin origin{std::string(configKey), nullptr, {}};
    T value = Read<T>(Source(json, origin));
    // Logged after the read, so the line appears only for text that was read successfully.
    Extension::DebugLog(fmt::format("{0} : {1} => {1}", configKey, text));
    return value;
}

/// The backend writes the level events in a wrapper of their own; the debug page writes them as they are authored.
enum class Sender { Backend, DebugPage };

// Writes the text to each field under the key, in declaration order. If a JSON field throws, the
// fields before it keep what they were just given.
void Apply(YelnFrameworkSettings& settings, std::string_view configKey, const std::string& text, Sender sender) {
    const auto& dictionary = Extension::GetConfigDictionary();
    const auto entry = std::ranges::find(dictionary, configKey, &Extension::ConfigDictionary::value_type::first);
    if (entry == dictionary.end()) return;
    for (const ConfigInfoCacheWrapper& config : entry->second) {
        const auto write = [&]<class T>(T YelnFrameworkSettings::*field) {
            if (!config.attribute.IsJson) {
                if (auto value = Extension::GetSafeConfigValue<T>(configKey, text)) settings.*field = *std::move(value);
            } else if (std::is_same_v<T, LevelEvents> && sender == Sender::Backend) {
                // Backend text is an object whose `reachLevelEventData` lists entries with
                // `levelIndex`, `ios` and `android`. The debug page sends a bare list instead,
                // with the two ids nested under `eventId`, so it takes the branch below.
                settings.SetReachLevelEvents(ReadJsonValue<ReachLevelEventsData>(configKey, text));
            } else {
                settings.*field = ReadJsonValue<T>(configKey, text);
            }
        };
        std::visit(write, config.field);
    }
}

ConfigFieldValue ValueOf(const YelnFrameworkSettings& settings, const ConfigInfoCacheWrapper& config) {
    const auto read = [&]<class T>(T YelnFrameworkSettings::*field) -> ConfigFieldValue {
        // Must be decided at compile time: the list is not an alternative of `ConfigFieldValue`,
        // so the plain return below would not compile for it.
        if constexpr (std::is_same_v<T, LevelEvents>) {
            return TextOf(settings.*field);
        } else {
            // A field marked as JSON comes back as text whatever its type: a true `bool` gives the
            // string `true`.
            if (config.attribute.IsJson) return DumpJson(Json(settings.*field));
            return settings.*field;
        }
    };
    return std::visit(read, config.field);
}

}  // namespace

bool YelnConfigValue::BooleanValue() const {
    const std::string text = text_.value_or("");
    return OrThrow(ParseBoolean(text), fmt::format("ConfigValue '{}' is not a boolean value", text));
}

double YelnConfigValue::DoubleValue() const {
    // Commas count as thousands separators here: `1,234.5` reads as 1234.5.
    return text_ ? ToNumber<double>(ReplaceAll(*text_, ",", "")) : 0;
}

std::int64_t YelnConfigValue::LongValue() const {
    return text_ ? ToNumber<std::int64_t>(*text_) : 0;
}

const Extension::ConfigDictionary& Extension::GetConfigDictionary(bool force) {
    static ConfigDictionary dictionary;
    // A forced rebuild invalidates references to entries obtained earlier, though the reference to
    // the dictionary itself stays good.
    if (force) dictionary.clear();
    if (!dictionary.empty()) return dictionary;
    for (const ConfigInfoCacheWrapper& config : YelnFrameworkSettings::ConfigFields()) {
        auto entry = std::ranges::find(dictionary, config.attribute.Id, &ConfigDictionary::value_type::first);
        // The key is a view, so the text of the Id must outlive this static dictionary. An entry
        // is made only when a field is about to be added, which lets readers call `fields.front()`
        // unchecked.
        if (entry == dictionary.end()) entry = dictionary.insert(entry, {config.attribute.Id, {}});
        entry->second.push_back(config);
    }
    return dictionary;
}

template <class T>
std::optional<T> Extension::GetSafeConfigValue(std::string_view configKey, const std::string& source) {
    const std::string type = TypeName(typeid(T));
    try {
        T target = Convert<T>(configKey, source);
        DebugLog(fmt::format("[{}]:[{} - {}] - {}", configKey, source, TextOf(target), type));
        return target;
    } catch (const std::invalid_argument& error) {
        DebugLogE(fmt::format("[{}]:[{} - ] - {} - Ex:{}", configKey, source, type, error.what()));
        // The field simply keeps its current value, which may come from an earlier remote pair and
        // not from the defaults.
        DebugLogW(
            fmt::format("InApp default config value will be used for [{}] => Source:{} - Target: - "
                        "Type:{}",
                        configKey, source, type));
        return std::nullopt;
    }
}

// The template body is visible only here, so other sources can link just these types. A new
// alternative in `ConfigFieldValue` needs its own line.
template std::optional<bool> Extension::GetSafeConfigValue(std::string_view, const std::string&);
template std::optional<int> Extension::GetSafeConfigValue(std::string_view, const std::string&);
template std::optional<float> Extension::GetSafeConfigValue(std::string_view, const std::string&);
template std::optional<double> Extension::GetSafeConfigValue(std::string_view, const std::string&);
template std::optional<std::string> Extension::GetSafeConfigValue(std::string_view, const std::string&);
template std::optional<AuthorizationTypeEnum> Extension::GetSafeConfigValue(std::string_view, const std::string&);

void Extension::SetConfigValueObject(YelnFrameworkSettings& settings, std::string_view configKey,
                                     const std::optional<std::string>& configValue) {
    if (configValue) Apply(settings, configKey, *configValue, Sender::Backend);
}

void Extension::SetConfigValueYeln(YelnFrameworkSettings& settings, std::string_view configKey,
                                   const YelnConfigValue& configValue) {
    if (configValue.StringValue()) Apply(settings, configKey, *configValue.StringValue(), Sender::DebugPage);
}

std::vector<std::pair<std::string, ConfigFieldValue>> Extension::GetConfigValues(
    const YelnFrameworkSettings& settings) {
    std::vector<std::pair<std::string, ConfigFieldValue>> values;
    // When several fields share a key, the first declared one stands for all of them.
    for (const auto& [key, fields] : GetConfigDictionary()) values.emplace_back(key, ValueOf(settings, fields.front()));
    return values;
}

std::optional<ConfigFieldValue> Extension::GetConfigValue(const YelnFrameworkSettings& settings,
                                                          std::string_view configKey) {
    for (const auto& [key, fields] : GetConfigDictionary()) {
        if (key == configKey) return ValueOf(settings, fields.front());
    }
    return std::nullopt;
}

void Extension::DebugLog(std::string_view message) {
    YelnLog::Log(kTag, message);
}

void Extension::DebugLogW(std::string_view message) {
    YelnLog::LogW(kTag, message);
}

void Extension::DebugLogE(std::string_view message) {
    YelnLog::LogE(kTag, message);
}

}  // namespace YelnGames::Framework
