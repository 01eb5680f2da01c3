/*
 * Keeps players' answers to the authored consents, schedules and carries out account erasure, and
 * shows both web pages about it. An erasure is one row per player that goes from SCHEDULED to
 * SUCCEEDED, or is deleted when cancelled. No timer runs: `ErasureOf` carries out whatever is due
 * before it reads a state, so handlers must go through it rather than query the table. The game's
 * endpoints and the privacy page share these rows, but the page finds its player from a token in
 * the query or the form.
 */
#include <fmt/format.h>

#include "engine/base/strings.h"
#include "standins/backend/site.h"

// Consents, account erasure and the privacy pages.
namespace StandIns::Backend {
namespace {

// 2,592,000,000 milliseconds, which is more than a 32-bit integer holds, hence the `LL`. The
// privacy page states the 30 days in its text, so change both together.
constexpr std::int64_t kErasureDelayMilliseconds = 30LL * 24 * 60 * 60 * 1000;

// A consent counts as enabled unless the file says otherwise. `AnswerConsent` searches this list
// too, so a disabled consent can be neither seen nor answered.
Json OfferedConsents(const Site& site) {
    Json offered = Json::array();
    for (const Json& consent : site.Authored("consents.json")) {
        if (consent.value("enabled", true)) offered.push_back(consent);
    }
    return offered;
}

/// The player's last answer to a consent, or an empty object.
Json StoredAnswer(Site& site, const std::string& player, const std::string& id) {
    const auto rows = site.Sql("SELECT record FROM consent_answers WHERE player = ? AND consent = ?", {player, id});
    return rows.empty() ? Json::object() : Engine::ParseJson(rows.front().Text(0)).value();
}

// The age is text in the player's answer to the "agecheck" consent. With a `minimumAge` of 13,
// "12" is too young and "13" is not. A missing or unreadable age never counts as too young.
bool IsTooYoung(Site& site, const std::string& player, const Json& consent) {
    const Json answer = StoredAnswer(site, player, "agecheck");
    const auto age = Engine::ParseNumber<int>(answer.value(Json::json_pointer("/properties/age"), ""));
    return age && *age < consent.value("minimumAge", 0);
}

Json DescribeConsent(Site& site, const std::string& player, const Json& consent) {
    const Json stored = StoredAnswer(site, player, consent.at("consentId"));
    // The later checks win. A YES to version 1 reads OBSOLETE once the file says version 2, and a
    // player who is too young gets NO whatever was stored. Only the reply changes, not the stored
    // record.
    std::string answer = stored.value("answer", "NOT_ANSWERED");
    if (!stored.empty() && stored.at("version") != consent.at("version")) answer = "OBSOLETE";
    if (IsTooYoung(site, player, consent)) answer = "NO";

    Json sections = consent.value("sections", Json::array());
    for (Json& section : sections) {
        section.emplace("locale", "en");
        // A path that starts with a slash gets this server's own address, which depends on the
        // port of the run. Other links stay as authored.
        if (const std::string url = section.value("url", ""); url.starts_with('/')) section["url"] = site.Url() + url;
    }
    return {{"consentId", consent.at("consentId")},
            {"version", consent.at("version")},
            {"answer", answer},
            {"modified", stored.value("modified", std::int64_t{0})},
            {"properties", stored.value("properties", Json::object())},
            {"consent",
             {{"sections", sections},
              {"properties", consent.value("properties", Json::object())},
              {"grants", consent.value("grants", Json::array())}}}};
}

Reply ListConsents(Site& site, const Call& call) {
    Json consents = Json::array();
    for (const Json& consent : OfferedConsents(site)) consents.push_back(DescribeConsent(site, call.player, consent));
    return Json{{"consents", consents}};
}

Reply AnswerConsent(Site& site, const Call& call) {
    const Json body = call.Body();
    const std::string id = body.at("id");
    const std::string answer = body.at("answer");
    if (answer != "YES" && answer != "NO") throw Refusal(kBadRequest, "The answer must be YES or NO");
    for (const Json& consent : OfferedConsents(site)) {
        if (consent.at("consentId") != id) continue;
        // An answer holds for the version that the player saw, so one to any other version is
        // refused instead of stored.
        if (consent.at("version") != body.at("version")) throw Refusal(kConflict, "That version is out of date");

        // Starts from the stored record, so that earlier properties survive an answer that sends
        // none.
        Json record = StoredAnswer(site, call.player, id);
        record["version"] = body.at("version");
        record["answer"] = answer;
        record["modified"] = Site::Now();
        // The conversion accepts only text values, which `IsTooYoung` relies on when it parses the
        // age. It throws on others before anything is written.
        if (body.contains("properties"))
            record["properties"] = body["properties"].get<std::map<std::string, std::string>>();
        site.Sql("INSERT OR REPLACE INTO consent_answers VALUES (?, ?, ?)",
                 {call.player, id, Engine::DumpJson(record)});
        // The whole list goes back because one answer can change others: a new age may turn them
        // to NO.
        return ListConsents(site, call);
    }
    throw Refusal(kNotFound, "No such consent");
}

/// The account and its tokens stay, so that the player can still be told what became of it.
void CarryOutDueErasures(Site& site) {
    // Covers every player whose time has come, not just the one who is asking.
    for (const auto& due :
         site.Sql("SELECT player FROM erasures WHERE state = 'SCHEDULED' AND due <= ?", {Site::Now()})) {
        const std::string player = due.Text(0);
        // A table that holds data by player must be listed here, or its rows outlive the erasure.
        // SQL can not bind a table name, so it is formatted in from this fixed list while the
        // player is bound.
        for (const char* table : {"states", "consent_answers", "message_marks", "events", "networks"}) {
            site.Sql(fmt::format("DELETE FROM {} WHERE player = ?", table), {player});
        }
        site.Sql("UPDATE players SET data = '{}' WHERE id = ?", {player});
        // Comes last, so that an exception in a step above leaves no row that claims success.
        // Repeating the deletions does no harm.
        site.Sql("UPDATE erasures SET state = 'SUCCEEDED', modified = ? WHERE player = ?", {Site::Now(), player});
    }
}

Json ErasureOf(Site& site, const std::string& player) {
    CarryOutDueErasures(site);
    const auto rows = site.Sql("SELECT state, created, modified, due FROM erasures WHERE player = ?", {player});
    if (rows.empty()) return {{"state", "NOT_SCHEDULED"}, {"created", 0}, {"lastModified", 0}, {"scheduledErasure", 0}};
    const auto& row = rows.front();
    return {{"state", row.Text(0)},
            {"created", row.Integer(1)},
            {"lastModified", row.Integer(2)},
            {"scheduledErasure", row.Integer(3)}};
}

void ScheduleErasure(Site& site, const std::string& player) {
    const std::int64_t now = Site::Now();
    // The player is the primary key, so asking again neither moves the date nor restarts an
    // erasure that has been carried out.
    site.Sql("INSERT OR IGNORE INTO erasures VALUES (?, 'SCHEDULED', ?, ?, ?)",
             {player, now, now, now + kErasureDelayMilliseconds});
}

Reply GetErasure(Site& site, const Call& call) {
    return ErasureOf(site, call.player);
}

Reply RequestErasure(Site& site, const Call& call) {
    ScheduleErasure(site, call.player);
    return ErasureOf(site, call.player);
}

Reply CancelErasure(Site& site, const Call& call) {
    // An erasure that falls due just now is carried out by this call and can no longer be
    // cancelled. With nothing scheduled, the deletion below finds no row and the request still
    // succeeds.
    if (ErasureOf(site, call.player)["state"] == "SUCCEEDED") throw Refusal(kConflict, "Erasure can not be cancelled");
    site.Sql("DELETE FROM erasures WHERE player = ?", {call.player});
    return {};
}

// Both arguments go into the page unescaped, so callers pass finished HTML. The template is a
// format string, in which a literal brace must be doubled. "no-referrer" keeps the address of the
// privacy page, with its token, out of requests for links.
Reply Page(std::string_view title, std::string_view content) {
    return {"text/html; charset=utf-8", fmt::format(R"(<!DOCTYPE html>
<html lang="en"><meta name="viewport" content="width=device-width"><meta name="referrer" content="no-referrer">
<title>{0}</title>
<body style="font: 18px/1.5 Quicksand, sans-serif; max-width: 36em; margin: 3em auto; padding: 0 1em; color: #27405c">
<h1>{0}</h1>{1}</body></html>
)",
                                                    title, content)};
}

Reply TermsPage(Site&, const Call&) {
    return Page("Terms of Service",
                "<p>Sanavel is a game, and none of its treatments is medical advice.</p>"
                "<p>This page comes from the local server on your own computer. Your account, your answers and your "
                "play statistics are kept there, and are sent nowhere else.</p>");
}

/// The token has just been found in the database, so it is one of ours and safe to put into the page.
Reply PrivacyPageFor(Site& site, const std::string& player, const std::string& token) {
    // Reading the state may carry out the erasure first, so the page never offers the form for one
    // that is due.
    const Json state = ErasureOf(site, player)["state"];
    std::string erasure = fmt::format(R"(<form method="post" action="/privacyweb/erase">
<input type="hidden" name="token" value="{}"><button>Erase my account in 30 days</button></form>)",
                                      token);
    if (state == "SCHEDULED") erasure = "<p>Your account is going to be erased. Start the game to cancel that.</p>";
    if (state == "SUCCEEDED") erasure = "<p>Your account has been erased.</p>";
    // The relative link works from both addresses that show this page, since index.html and erase
    // lie under /privacyweb/.
    return Page("Your privacy",
                fmt::format(R"(<p>Account {}</p><p><a href="terms.html">Terms of Service</a></p><h2>Erasure</h2>{})",
                            player, erasure));
}

Reply PrivacyPage(Site& site, const Call& call) {
    if (ValueOf(call.request.query, "appId") != site.ClientId()) throw Refusal(kForbidden, "Unknown application");
    const std::string token = ValueOf(call.request.query, "token");
    return PrivacyPageFor(site, site.Authenticate(token), token);
}

Reply EraseFromPage(Site& site, const Call& call) {
    const std::string token = ValueOf(call.form, "token");
    const std::string player = site.Authenticate(token);
    // Scheduled before the page is built, so that the answer already shows the new state. Sending
    // the form twice keeps the first date.
    ScheduleErasure(site, player);
    return PrivacyPageFor(site, player, token);
}

}  // namespace

void AddPrivacyEndpoints(Router& router, Site& site) {
    site.Sql(
        "CREATE TABLE IF NOT EXISTS consent_answers (player TEXT, consent TEXT, record TEXT, PRIMARY KEY (player, "
        "consent))");
    site.Sql(
        "CREATE TABLE IF NOT EXISTS erasures (player TEXT PRIMARY KEY, state TEXT, created INTEGER, modified INTEGER, "
        "due INTEGER)");

    router.ForPlayers("GET /consent/1/apps/{app}/player/consents", site.Bind(ListConsents));
    router.ForPlayers("POST /consent/2/apps/{app}/players/{player}/consents", site.Bind(AnswerConsent));
    router.ForPlayers("GET /erasure/1/apps/{app}/player", site.Bind(GetErasure));
    router.ForPlayers("PUT /erasure/1/apps/{app}/player/erase", site.Bind(RequestErasure));
    router.ForPlayers("PUT /erasure/1/apps/{app}/player/cancel", site.Bind(CancelErasure));
    // A browser opens these without the game's sign-in, so they are public, and the two handlers
    // that concern an account authenticate the token themselves.
    router.Public("GET /privacyweb/terms.html", site.Bind(TermsPage));
    router.Public("GET /privacyweb/index.html", site.Bind(PrivacyPage));
    router.Public("POST /privacyweb/erase", site.Bind(EraseFromPage));
}

}  // namespace StandIns::Backend
