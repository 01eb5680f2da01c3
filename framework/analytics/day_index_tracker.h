#pragma once

#include <fmt/format.h>

#include "framework/core/common/yeln_framework_data.h"
#include "framework/core/settings/yeln_framework_settings.h"

namespace YelnGames::Framework {

/// Finds the reach-day events that are due, by the whole days since the first start.
class DayIndexTracker {
public:
    explicit DayIndexTracker(const YelnFrameworkSettings& settings) : settings_(settings) {}

    /// Today's events that were not handed out before.
    std::vector<ReachDayEvent> Initialize() const {
        const std::optional<int> today = YelnFrameworkData::DaysAfterFirstOpen();
        std::vector<ReachDayEvent> due;
        for (const ReachDayEvent& event : settings_.ReachDayEvents) {
            if (event.dayIndex == today && !Preferences::HasKey(SentKey(event))) due.push_back(event);
        }
        for (const ReachDayEvent& event : due) Preferences::SetInt(SentKey(event), 1);
        return due;
    }

private:
    static std::string SentKey(const ReachDayEvent& event) {
        return fmt::format("{}-{}", event.dayIndex, event.eventId.Text());
    }

    const YelnFrameworkSettings& settings_;
};

}  // namespace YelnGames::Framework
