/*
 * Supplies the console with the time scale, a button that clears the preferences and one that adds
 * the remote settings. That last button fills a separate container with one field per usable key,
 * made by `CreateOptionForType`. These fields ask for the framework's settings at each read and
 * write instead of keeping a reference to them.
 */
#include "tools/console/game_debug_options.h"

#include "engine/base/log.h"
#include "engine/storage/preferences.h"
#include "framework/core/settings/remote_config.h"
#include "framework/core/yeln_framework.h"

namespace Studio {

using namespace YelnGames::Framework;

namespace {

using RemoteConfig = YelnFrameworkSettingsRemoteConfigExtension;

template <class T>
std::string TextOf(const T& value) {
    // `fmt` would write a bool in lower case.
    if constexpr (std::is_same_v<T, bool>) return value ? "True" : "False";
    return fmt::format("{}", value);
}

}  // namespace

GameDebugOptions& GameDebugOptions::Instance() {
    // Lives until the program exits, so the options below can hold `this`.
    static GameDebugOptions instance;
    return instance;
}

OptionContainer GameDebugOptions::Options() {
    return {
        OptionDefinition::Property<float>("Game", "TimeScale", std::bind_front(&GameDebugOptions::TimeScale, this),
                                          std::bind_front(&GameDebugOptions::SetTimeScale, this)),
        OptionDefinition::Button("Save", "ClearPreferences", [this] { ClearPreferences(); }),
        OptionDefinition::Button("RemoteConfig", "AddRemoteConfigSettings", [this] { AddRemoteConfigSettings(); }),
    };
}

void GameDebugOptions::SetTimeScale(float scale) {
    // Every fixed step of a frame is run, so an absurd scale would freeze the game along with its console.
    constexpr float kFastest = 100;
    // A scale of 250 becomes 100. Only the upper end is limited here.
    Time::SetScale(std::min(scale, kFastest));
    OnPropertyChanged("TimeScale");
}

void GameDebugOptions::ClearPreferences() const {
    Preferences::DeleteAll();
    // Comes after the deletion, so that the emptied state is what gets saved.
    Preferences::Save();
    Log::Info("Preferences cleared successfully!");
}

void GameDebugOptions::AddRemoteConfigSettings() {
    // A filled container marks the work as done. If there were no usable keys it is still empty,
    // and another press tries again.
    if (!remoteConfigContainer_->empty()) return Log::Info("Remote config options already enabled!");
    // Removes the empty container of an earlier press, which would otherwise stay in the list. On
    // the first press there is nothing to remove.
    std::erase(ConsoleContainers(), remoteConfigContainer_);
    remoteConfigContainer_ = std::make_shared<OptionContainer>();
    // Changes the list that the console walks while drawing. The button's action runs from the
    // console's queue after the frame, when no section still points into the containers.
    ConsoleContainers().push_back(remoteConfigContainer_);

    for (const auto& entry : RemoteConfig::GetConfigValues(YelnFramework::Settings())) {
        const auto add = [&]<class T>(const T&) {
            // An enum is not among the types of `OptionValue`, so the other branch would not
            // compile for it. Such a key is logged and gets no field.
            if constexpr (std::is_enum_v<T>) {
                Log::Info("Creating option for {} has failed!", entry.first);
            } else {
                remoteConfigContainer_->push_back(CreateOptionForType<T>(entry.first));
            }
        };
        std::visit(add, entry.second);
    }
    Log::Info("Remote config options enabled!");
}

void GameDebugOptions::AddOverrideToYelnFrameworkSettings(const std::string& overrideKey,
                                                          const std::string& overrideValue) const {
    auto& overrides = YelnFramework::Settings().DebugOverrideValues;
    // An existing entry for the key is replaced, so adding the same key twice leaves one entry
    // with the later value.
    const auto found = std::ranges::find(overrides, overrideKey, &ConfigDetails::Key);
    (found == overrides.end() ? overrides.emplace_back() : *found) = {overrideKey, overrideValue};
}

void GameDebugOptions::RemoveOverrideFromYelnFrameworkSettings(const std::string& overrideKey) const {
    // Does nothing when the key has no override.
    std::erase_if(YelnFramework::Settings().DebugOverrideValues,
                  [&](const ConfigDetails& entry) { return entry.Key == overrideKey; });
}

template <class T>
OptionDefinition GameDebugOptions::CreateOptionForType(const std::string& overrideKey) const {
    // The key is captured by value, because the option outlives the entry that it was made from.
    const auto get = [overrideKey] {
        // Throws when the key has no value or one of another type. `DebugConsole::ShowField`
        // catches that and shows the bare name, greyed out.
        return std::get<T>(RemoteConfig::GetConfigValue(YelnFramework::Settings(), overrideKey).value());
    };
    const auto set = [overrideKey](const T& value) {
        // Records the edit as an override and also sets the current value. Both calls take it as
        // text, so `TextOf` must be able to format `T`.
        RemoteConfig::AddOverrideConfig(YelnFramework::Settings(), overrideKey, TextOf(value));
        RemoteConfig::SetConfigValueYeln(YelnFramework::Settings(), overrideKey, YelnConfigValue(TextOf(value)));
    };
    return OptionDefinition::Property<T>("RemoteConfigOptions", overrideKey, get, set);
}

// The template's body is in this source file, so other files link to these instances. They match
// the alternatives of `OptionValue`, and a new alternative needs a line here too.
template OptionDefinition GameDebugOptions::CreateOptionForType<bool>(const std::string&) const;
template OptionDefinition GameDebugOptions::CreateOptionForType<int>(const std::string&) const;
template OptionDefinition GameDebugOptions::CreateOptionForType<float>(const std::string&) const;
template OptionDefinition GameDebugOptions::CreateOptionForType<double>(const std::string&) const;
template OptionDefinition GameDebugOptions::CreateOptionForType<std::string>(const std::string&) const;

}  // namespace Studio
