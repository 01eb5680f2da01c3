/*
 * Fetches event calendars from the backend and keeps them in a map by id, mirrored as JSON in the
 * preferences. A fetch waits for the session, posts the player's profile fields, reads the answer
 * and writes the whole map back. The map is filled from the preferences on first use, so lookups
 * also work before a fetch.
 */
#include "framework/backend/harbex_live_ops_calendar.h"

#include <limits>

#include "engine/async/waits.h"
#include "engine/storage/preferences.h"
#include "framework/backend/client/wire.h"
#include "framework/backend/session_contracts.h"
#include "framework/core/common/http_utils.h"
#include "framework/core/common/yeln_log.h"

namespace YelnGames::Framework {
namespace {

namespace Wire = Harbex::Wire;
using CalendarData = HarbexLiveOpsCalendar::CalendarData;
using CalendarMap = HarbexLiveOpsCalendar::CalendarMap;

constexpr char kCacheKey[] = "HarbexLiveOpsCalendar.Cache.save";
constexpr Seconds kFetchTimeout = 5s;

void Say(const std::string& message) {
    YelnLog::Log("HarbexLiveOpsCalendar", message);
}

std::int32_t Integer32(const Json& json, const char* name) {
    using Limits = std::numeric_limits<std::int32_t>;
    // Clamped before the cast, which would otherwise wrap: 3000000000 becomes 2147483647, not a
    // negative number.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(Wire::Integer(json, name), Limits::min(), Limits::max()));
}

// Reads both server answers and cached entries, so its names must match those in `SaveCalendars`.
// A calendar without an id is refused by an exception, since the id is its key in the map.
CalendarData ReadCalendar(const Json& json) {
    CalendarData calendar{Wire::Text(json, "calendarId"), Wire::Text(json, "calendarName")};
    if (calendar.calendarId.empty()) throw std::runtime_error("That is not a calendar with an id");
    for (const Json& event : Wire::Array(json, "events")) {
        calendar.events.push_back({Wire::Text(event, "id"), Wire::Text(event, "name"), Wire::Text(event, "templateId"),
                                   Wire::Member(event, "config"), Integer32(event, "startDateSec"),
                                   Integer32(event, "endDateSec"), Integer32(event, "templateVersion"),
                                   Wire::Text(event, "templateTypeId"), Wire::Text(event, "templateTypeName")});
    }
    return calendar;
}

void SaveCalendars(const CalendarMap& calendars) {
    Json json = Json::object();
    for (const auto& [id, calendar] : calendars) {
        Json events = Json::array();
        for (const auto& event : calendar.events) {
            events.push_back({{"id", event.id},
                              {"name", event.name},
                              {"templateId", event.templateId},
                              {"config", event.config},
                              {"startDateSec", event.startDateSec},
                              {"endDateSec", event.endDateSec},
                              {"templateVersion", event.templateVersion},
                              {"templateTypeId", event.templateTypeId},
                              {"templateTypeName", event.templateTypeName}});
        }
        json[id] = {{"calendarId", calendar.calendarId}, {"calendarName", calendar.calendarName}, {"events", events}};
    }
    Preferences::SetString(kCacheKey, DumpJson(json));
}

// Throws when the session has no player; `FetchCalendar` builds the request inside its `try`, so
// that becomes `false`.
HttpRequest CalendarRequest(const ISessionAdapter& session, const std::string& calendarId) {
    const std::optional<std::string> playerId = session.GetCurrentPlayer()->GetPlayerId();
    if (!playerId) throw std::runtime_error("The session has no player");
    const Harbex::IdentitySessionParameters& parameters = session.GetParams();
    std::string url = fmt::format("{}/eventcalendar/1/apps/{}/players/{}/events", parameters.ServerUrl,
                                  Harbex::PathSegment(parameters.ClientId), Harbex::PathSegment(*playerId));
    // Without an id the address has no query; the id `spring` adds `?defaultCalendarId=spring`.
    if (!calendarId.empty()) url += "?" + Harbex::EncodeForm({{"defaultCalendarId", calendarId}});

    HttpRequest request =
        HttpUtils::Post(url, DumpJson(Wire::Variables(Wire::Object(session.GetProfileFieldsAsJsonString()))));
    request.headers.Set("Content-Type", "application/json");
    request.headers.Set(Harbex::kAccessTokenHeader, session.GetAccessTokenString());
    request.headers.Set(Harbex::kAppEnvHeader, session.GetEncodedAppEnv());
    return request;
}

}  // namespace

Task<> HarbexLiveOpsCalendar::Init() {
    const double start = Time::Realtime();
    // The limit includes the wait for the session, with which `FetchCalendar` begins. Its result
    // is not looked at, so the duration is logged for `false` too.
    const Task<bool> fetch = Timeout(FetchCalendar(), kFetchTimeout);
    try {
        co_await fetch;
        Say(fmt::format("Fetch Duration: {:.3f}", Time::Realtime() - start));
    } catch (const std::exception& error) {
        Say(fmt::format("Harbex HarbexLiveOpsCalendar Fetch Exception. {}", error.what()));
    }
}

// The id is taken by value because the coroutine still needs it after its first wait, when the
// caller's string may be gone.
Task<bool> HarbexLiveOpsCalendar::FetchCalendar(std::string calendarId, std::stop_token cancellation) {
    const ISessionAdapter* session = co_await sessionService_.GetAsync();
    // Without an access token no request is sent, and the known calendars stay as they were.
    if (session->GetAccessToken().Token.empty()) co_return false;
    try {
        const Task<HttpResponse> sent = Http::SendAsync(CalendarRequest(*session, calendarId), cancellation);
        const HttpResponse response = co_await sent;
        // Fetched means the server said yes, whether or not its answer can be read.
        if (response.IsSuccess()) isFetched_ = true;
        Say("Got Result From Server : " + response.body);
        if (!response.WasAnswered()) throw std::runtime_error(response.error);
        // An error answer is read all the same: when it is a calendar with an id, it is kept.
        const CalendarData calendar = ReadCalendar(Wire::Object(response.body));
        // Stored under the id in the answer, not the one asked for, and replaces an earlier
        // calendar of that id.
        LoadedCalendars()[calendar.calendarId] = calendar;
        SaveCalendars(LoadedCalendars());
        co_return response.IsSuccess();
    } catch (const std::exception& error) {
        Say(fmt::format("Something went wrong: {}", error.what()));
        co_return false;
    }
}

const CalendarData* HarbexLiveOpsCalendar::TryGetCalendarById(const std::string& calendarId) {
    // The pointer leads into the map: adding other calendars leaves it valid, but a later fetch of
    // the same id changes what it points to.
    const auto found = Calendars().find(calendarId);
    return found == Calendars().end() ? nullptr : &found->second;
}

CalendarMap& HarbexLiveOpsCalendar::LoadedCalendars() {
    if (calendars_) return *calendars_;
    // Made before reading, so that a failure below still leaves a map and the cache is read once
    // at most.
    calendars_.emplace();
    try {
        const Json cached = Wire::Object(Preferences::GetString(kCacheKey, "{}"));
        if (cached.is_null()) throw std::runtime_error("The cache is not a JSON object");
        for (const auto& [id, calendar] : cached.items()) calendars_->emplace(id, ReadCalendar(calendar));
    } catch (const std::runtime_error& error) {
        Say(fmt::format("Calendar data get exception: {}", error.what()));
        // All or nothing: when the last of three calendars is unreadable, the two read before it
        // go too. The empty map is then written over the bad cache, which the next run would
        // otherwise stumble over again.
        calendars_->clear();
        SaveCalendars(*calendars_);
        Preferences::Save();
    }
    return *calendars_;
}

}  // namespace YelnGames::Framework
