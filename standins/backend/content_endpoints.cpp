/*
 * Answers configuration, asset and calendar requests from files that a tester edits, and keeps
 * analytics events in a table. `AddContentEndpoints` creates that table before it binds the
 * handlers, since `CollectEvents` inserts into it. `Catalog` and `Download` work as a pair: the
 * first lists files with links under /cdn/, and the second serves those links through the same
 * `ReadAsset`.
 */
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <set>

#include "engine/base/files.h"
#include "standins/backend/signing.h"
#include "standins/backend/site.h"

// What the editable files serve (configuration, assets, calendars), and the sink for analytics events.
namespace StandIns::Backend {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kEventsKept = 10'000;

// Each condition must hold, so a rule without `when`, or with an empty one, matches every player.
// A field that the player lacks fails the rule.
bool RuleMatches(const Json& rule, const Json& profileFields) {
    const Json conditions = rule.value("when", Json::object());
    for (const auto& [field, wanted] : conditions.items()) {
        if (!profileFields.contains(field)) return false;
        // The analytics layer sends each user property as its JSON text.
        const Json& actual = profileFields[field];
        // A wanted 5 matches the number 5 as well as the text "5", which is its JSON form.
        if (actual != wanted && actual != Json(Engine::DumpJson(wanted))) return false;
    }
    return true;
}

Reply Configuration(Site& site, const Call& call) {
    const Json profileFields = call.Body().at("request").at("variables").at("app");
    Json configuration = site.Authored("config.json");
    Json matched = Json::array();
    for (const Json& rule : site.Authored("rules.json")) {
        if (!RuleMatches(rule, profileFields)) continue;
        // `update` replaces whole top-level keys and later rules win: {"shop": {"a": 1, "b": 2}}
        // updated with {"shop": {"a": 3}} keeps no "b".
        configuration.update(rule.value("configuration", Json::object()));
        matched.push_back({{"id", rule.value("id", "")}, {"type", "RULE"}});
    }
    // The signature covers the encoded text exactly as it is sent, so both fields must come from
    // this one string.
    const std::string encoded = EncodeUrlSafe(Engine::DumpJson(configuration));
    return Json{
        {"configuration", encoded}, {"signature", Sign(call.signingSecret, encoded)}, {"ruleMatchDetails", matched}};
}

std::optional<std::string> ReadAsset(const Site& site, const std::string& name) {
    return Engine::IsPlainFileName(name) ? Engine::ReadFile(site.AssetFolder() / name) : std::nullopt;
}

std::string DownloadUrl(const Site& site, const std::string& name) {
    std::string url = site.Url() + "/cdn/";
    // Unsigned, because `std::isalnum` is undefined for negative values and each byte must give
    // two hex digits: a space becomes %20, and "é" in UTF-8 becomes %C3%A9.
    for (const unsigned char c : name) {
        url += std::isalnum(c) || c == '.' ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
    }
    return url;
}

Reply Catalog(Site& site, const Call& call) {
    auto names = call.Body().value("names", std::set<std::string>());
    // An empty list means the same as none: every regular file directly in the folder. The set
    // sorts the names and drops duplicates.
    if (names.empty()) {
        for (const fs::directory_entry& entry : fs::directory_iterator(site.AssetFolder())) {
            if (entry.is_regular_file()) names.insert(entry.path().filename());
        }
    }
    Json assets = Json::array();
    Json failed = Json::array();
    for (const std::string& name : names) {
        const auto bytes = ReadAsset(site, name);
        if (!bytes) {
            failed.push_back(name);
            continue;
        }
        // The epoch of `file_clock` is up to the library, so the time is moved to the system clock
        // before it is counted in milliseconds.
        const auto written = std::chrono::file_clock::to_sys(fs::last_write_time(site.AssetFolder() / name));
        assets.push_back(
            {{"name", name},
             {"hash", Md5Hex(*bytes)},
             {"url", DownloadUrl(site, name)},
             {"size", bytes->size()},
             {"modified", std::chrono::floor<std::chrono::milliseconds>(written).time_since_epoch().count()}});
    }
    return Json{{"assets", assets}, {"failedAssets", failed}};
}

Reply Download(Site& site, const Call& call) {
    auto bytes = ReadAsset(site, call.segments.at("name"));
    if (!bytes) throw Refusal(kNotFound, "No such asset");
    return {"application/octet-stream", std::move(*bytes)};
}

Reply Calendar(Site& site, const Call& call) {
    const std::string wanted = ValueOf(call.request.query, "defaultCalendarId");
    for (const Json& calendar : site.Authored("calendars.json")) {
        if (wanted.empty() || calendar.value("calendarId", "") == wanted) return calendar;
    }
    throw Refusal(kNotFound, "No such calendar");
}

/// A batch whose answer was lost comes again, so an event's id counts once.
Reply CollectEvents(Site& site, const Call& call) {
    const Json body = call.Body();
    for (const Json& event : body.at("events")) {
        site.Sql("INSERT OR IGNORE INTO events VALUES (?, ?, ?, ?, ?)",
                 {call.player, event.at("id").get<std::string>(), event.at("time").get<std::int64_t>(),
                  event.at("name").get<std::string>(), Engine::DumpJson(event.at("parameters"))});
    }
    // With a highest rowid of 10,250, rows up to 250 go and at most 10,000 stay, for all players
    // together. On an empty table max is NULL and nothing is deleted.
    site.Sql("DELETE FROM events WHERE rowid <= (SELECT max(rowid) FROM events) - ?", {kEventsKept});
    return {};
}

}  // namespace

void AddContentEndpoints(Router& router, Site& site) {
    site.Sql(
        "CREATE TABLE IF NOT EXISTS events (player TEXT, id TEXT, time INTEGER, name TEXT, parameters TEXT, "
        "UNIQUE (player, id))");

    router.ForPlayers("POST /appconfig/1/apps/{app}/config", site.Bind(Configuration));
    router.ForPlayers("POST /assetcatalog/2/apps/{app}/assets", site.Bind(Catalog));
    router.Public("GET /cdn/{name}", site.Bind(Download));
    router.ForPlayers("POST /eventcalendar/1/apps/{app}/players/{player}/events", site.Bind(Calendar));
    router.ForPlayers("POST /analytics/1/apps/{app}/players/{player}/events", site.Bind(CollectEvents));
}

}  // namespace StandIns::Backend
