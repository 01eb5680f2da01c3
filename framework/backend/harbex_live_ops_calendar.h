#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/base/json.h"
#include "engine/di/container.h"
#include "framework/prelude.h"

namespace YelnGames::Framework {

class ISessionProvider;

/// The timed campaigns that apply to the player. Every calendar ever received is kept, so that it is known offline.
class HarbexLiveOpsCalendar : public Object, public IDisposable {
public:
    struct EventData {
        std::string id;
        std::string name;
        std::string templateId;
        Json config;
        /// Unix time.
        std::int32_t startDateSec = 0;
        std::int32_t endDateSec = 0;
        std::int32_t templateVersion = 0;
        std::string templateTypeId;
        std::string templateTypeName;
    };

    struct CalendarData {
        std::string calendarId;
        std::string calendarName;
        std::vector<EventData> events;
    };
    using CalendarMap = std::map<std::string, CalendarData>;

    explicit HarbexLiveOpsCalendar(ISessionProvider& sessionService) : sessionService_(sessionService) {}

    /// Fetches the default calendar, waiting for 5 s at most. Never fails.
    Task<> Init();
    void Dispose() override {}

    /// An empty id asks for the default calendar. True when an answer was stored; a cancellation gives false.
    Task<bool> FetchCalendar(std::string calendarId = {}, std::stop_token cancellation = {});
    /// A fetch has succeeded in this run.
    bool IsFetched() const { return isFetched_; }

    const CalendarMap& Calendars() { return LoadedCalendars(); }
    /// None when no calendar of that id is known.
    const CalendarData* TryGetCalendarById(const std::string& calendarId);

private:
    CalendarMap& LoadedCalendars();

    ISessionProvider& sessionService_;
    bool isFetched_ = false;
    std::optional<CalendarMap> calendars_;
};

}  // namespace YelnGames::Framework
