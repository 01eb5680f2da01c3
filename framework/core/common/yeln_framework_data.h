#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/event.h"
#include "engine/base/strings.h"
#include "engine/base/time.h"
#include "engine/storage/preferences.h"
#include "framework/prelude.h"

namespace YelnGames::Framework {

/// What the framework knows of the player across launches. Every member goes straight to the preference store.
class YelnFrameworkData {
public:
    /// Holds the time of the first start as text, in whole seconds since 1970.
    static constexpr std::string_view kFirstOpenDateKey = "YelnGames.Framework.Config.FirstOpenTime";

    /// True until a start-up has completed.
    static bool IsNewUser() { return Preferences::GetInt(kIsNewUserKey) == 0; }
    static void SetIsNewUser(bool isNew) { Preferences::SetInt(kIsNewUserKey, isNew ? 0 : 1); }
    /// How many start-ups have passed the version check.
    static int SessionCount() { return Preferences::GetInt(kSessionCountKey); }
    static void SetSessionCount(int count) { Preferences::SetInt(kSessionCountKey, count); }
    static void Save() { SetIsNewUser(false); }

    /// None when no first start is on record; negative when its time lies in the future.
    static std::optional<std::chrono::duration<double>> TimeAfterFirstOpen() {
        const auto firstOpen = ParseNumber<std::int64_t>(Preferences::GetString(kFirstOpenDateKey));
        if (!firstOpen) return std::nullopt;
        return Time::UtcNow().time_since_epoch() - std::chrono::duration<double>(*firstOpen);
    }
    /// The same in whole days, rounded down.
    static std::optional<int> DaysAfterFirstOpen() {
        const auto elapsed = TimeAfterFirstOpen();
        if (!elapsed) return std::nullopt;
        constexpr double kMostDays = std::numeric_limits<int>::max();
        return static_cast<int>(std::clamp(std::floor(*elapsed / std::chrono::days(1)), -kMostDays, kMostDays));
    }

    /// Lets code that holds no analytics service send an event by name.
    static inline Event<const std::string&> OnTrackEvent;

private:
    static constexpr std::string_view kIsNewUserKey = "YelnFramework.IsNewUser";
    static constexpr std::string_view kSessionCountKey = "YelnFramework.SessionCountKey";
};

}  // namespace YelnGames::Framework
