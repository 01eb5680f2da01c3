/*
 * Prepares the server's folder and gives the endpoints their shared access to it. Construction
 * seeds the folder, locks it, opens the database and then loads or makes the credentials, each
 * step relying on the one before. Later calls go through one database and reread the editable
 * files from disk. Access tokens are resolved to players here, with the ban list consulted on the
 * way.
 */
#include "standins/backend/site.h"

#include <chrono>

#include "engine/base/files.h"
#include "standins/backend/signing.h"

namespace StandIns::Backend {
namespace {

namespace fs = std::filesystem;

struct Seed {
    std::string_view file;
    std::string_view text;
};

// Written once as starting points for hand editing. Several contain comment lines, so whatever
// reads these files has to accept comments in JSON.
constexpr Seed kSeeds[] = {
    {"config.json", R"(// Remote settings by key, such as "incomeIncrease": 40. They override the shipped ones.
{
}
)"},
    {"rules.json", R"(// Settings for some players only, laid over config.json in this order. For example:
// {"id": "fast", "when": {"<profile field>": "<value>"}, "configuration": {"incomeIncrease": 80}}
[
]
)"},
    {"bans.json", R"(// Account id to the end of its ban, in milliseconds since 1970.
{
}
)"},
    {"calendars.json", R"(// The first calendar is the default one.
[
  {"calendarId": "main", "calendarName": "Clinic events", "events": []}
]
)"},
    {"messages.json", R"({
  "directMessages": [],
  "feeds": [
    {"id": "news", "name": "News", "messages": []}
  ]
}
)"},
    {"consents.json",
     R"(// A new "version" asks every player again. A "url" that starts with "/" is a page of this server.
[
  {
    "consentId": "tos",
    "version": "1",
    "sections": [
      {"id": "title", "text": "Welcome, Doctor!"},
      {"id": "body", "text": "Before you see your first patient, please read and accept our Terms of Service."},
      {"id": "button-accept", "text": "Accept"},
      {"id": "button-tos", "text": "Terms of Service", "url": "/privacyweb/terms.html"}
    ]
  },
  {"consentId": "tcf", "version": "1", "minimumAge": 16},
  {"consentId": "agecheck", "version": "1", "enabled": false}
]
)"},
};

/// Accounts are nobody else's business, so a new folder is closed to other users.
fs::path PrepareFolder(const fs::path& folder) {
    // create_directories returns true only if it made the folder, so the permissions of an
    // existing one are left as its owner set them.
    if (fs::create_directories(folder)) fs::permissions(folder, fs::perms::owner_all);
    fs::create_directory(folder / "assets");
    for (const auto& [file, text] : kSeeds) {
        // Only missing files are written, so edits outlast a restart, and a deleted file comes
        // back with its seed at the next start.
        if (!fs::exists(folder / file) && !Engine::WriteFile(folder / file, text)) {
            throw std::runtime_error("Cannot write " + (folder / file).string());
        }
    }
    return folder;
}

// Turns a lock that is already taken into an exception, which stops the constructor before the
// database is opened.
Engine::FolderLock Hold(const fs::path& folder) {
    std::optional<Engine::FolderLock> lock = Engine::FolderLock::TryTake(folder);
    if (!lock) throw std::runtime_error(fmt::format("Another server is using {}", folder.string()));
    return std::move(*lock);
}

}  // namespace

// Members are initialised in the order of their declaration in the class, whatever the order here.
// `folder_`, `lock_` and `database_` must stay in that order there: the folder has to exist to be
// locked, and the lock must be held before the database is opened.
Site::Site(const fs::path& folder, std::optional<std::uint64_t> accountSeed)
    : accountSeed_(accountSeed), folder_(PrepareFolder(folder)), lock_(Hold(folder)), database_(folder / "backend.db") {
    LoadCredentials();
}

void Site::LoadCredentials() {
    const fs::path file = folder_ / "credentials.json";
    const std::optional<Json> stored = Engine::ParseJson(Engine::ReadFile(file).value_or(""));
    if (stored && stored->is_object()) {
        clientId_ = stored->value("clientId", "");
        clientSecret_ = stored->value("clientSecret", "");
    }
    // The two belong together: if either is missing or empty, both are replaced, and clients that
    // know the old pair have to be given the new one.
    if (!clientId_.empty() && !clientSecret_.empty()) return;

    // No stored data depends on the credentials, so unreadable ones can simply be made anew.
    clientId_ = "sanavel-" + RandomHex(4);
    clientSecret_ = RandomHex(32);
    // Saved at once, so that the next start finds the same pair. A failed write stops the start.
    const Json credentials{{"clientId", clientId_}, {"clientSecret", clientSecret_}};
    if (!Engine::WriteFile(file, Engine::DumpJson(credentials, 2) + "\n", Engine::FileAccess::OwnerOnly)) {
        throw std::runtime_error("Cannot write " + file.string());
    }
}

Json Site::Authored(const std::string& name) const {
    return Engine::ReadJsonFile(folder_ / name);
}

// The arguments fill the "?" marks of the statement in order, which keeps request values out of
// the SQL text.
std::vector<Engine::Database::Row> Site::Sql(std::string_view statement,
                                             std::initializer_list<Engine::Database::Value> arguments) {
    return database_.Run(statement, arguments);
}

// Looks the token up by its digest. The expiry is part of the query because expired rows stay in
// the table until the next session is opened.
std::string Site::Authenticate(const std::string& accessToken) {
    const auto sessions =
        Sql("SELECT player FROM sessions WHERE token = ? AND expires > ?", {Sha256Hex(accessToken), Now()});
    if (sessions.empty()) throw Refusal(kUnauthorized, "The access token is unknown or has expired");
    std::string player = sessions.front().Text(0);
    // Runs on every authenticated call, so a ban added to the file takes hold even within a
    // running session.
    RefuseIfBanned(player);
    return player;
}

void Site::RefuseIfBanned(const std::string& player) const {
    // A player who is not listed gets 0, a moment in 1970, and so passes.
    const auto until = Authored("bans.json").value(player, std::int64_t{0});
    // The end itself is no longer banned: with an end of 5000, a call at 4999 is refused and one
    // at 5000 goes through.
    if (until > Now()) {
        throw Refusal(kBanned, "The player is banned", Json{{"reasonCode", "BANNED"}, {"bannedUntil", until}});
    }
}

// Wall-clock time, since expiries in the database and bans in the file must still make sense after
// a restart.
std::int64_t Site::Now() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace StandIns::Backend
