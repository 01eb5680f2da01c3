#pragma once

#include "engine/base/event.h"
#include "engine/base/time.h"
#include "tools/console/option_container.h"
#include "tools/prelude.h"

namespace Studio {

/// The game's page of the console.
class GameDebugOptions {
public:
    static GameDebugOptions& Instance();
    OptionContainer Options();

    Event<std::string_view> PropertyChanged;
    void OnPropertyChanged(std::string_view propertyName) const { PropertyChanged.Fire(propertyName); }

    float TimeScale() const { return Time::Scale(); }
    void SetTimeScale(float scale);
    void ClearPreferences() const;
    /// Adds a section with a field for each remote key. What is edited there lasts until the game ends.
    void AddRemoteConfigSettings();

    void AddOverrideToYelnFrameworkSettings(const std::string& overrideKey, const std::string& overrideValue) const;
    void RemoveOverrideFromYelnFrameworkSettings(const std::string& overrideKey) const;
    /// `T` is one of the types of `OptionValue`, and that of the key's field.
    template <class T>
    OptionDefinition CreateOptionForType(const std::string& overrideKey) const;

private:
    static inline auto remoteConfigContainer_ = std::make_shared<OptionContainer>();
};

}  // namespace Studio
