/*
 * Registers players, logs them in, and manages the networks and data attached to them. Register,
 * login and refresh first check the body's signature and then all end in one step that stores a
 * new session and answers with the tokens, the player and a signed time. The other endpoints run
 * for a caller already identified by an access token. State lives in four database tables, which
 * are created before the routes that use them.
 */
#include <fmt/format.h>

#include <algorithm>

#include "standins/backend/signing.h"
#include "standins/backend/site.h"

// Accounts, their tokens and their login networks. Tokens are stored as digests only.
namespace StandIns::Backend {
namespace {

// The client is told this in seconds, while the sessions table holds milliseconds, hence the
// factor of 1000 where the expiry is stored.
constexpr std::int64_t kAccessTokenSeconds = 3600;
constexpr std::size_t kTokenBytes = 32;
constexpr std::size_t kIdBytes = 12;

/// Network name to the player's member that carries its id.
const std::map<std::string, std::string> kNetworkMembers = {
    {"facebook", "facebookNetworkId"},
    {"gamecenter", "gameCenterNetworkId"},
    {"dummy", "dummyNetworkId"},
    {"quarnid", "quarnNetworkId"},
    {"google", "googleNetworkId"},
    {"googleplaygames", "googlePlayGamesNetworkId"},
    {"signinwithapple", "signInWithAppleNetworkId"},
    {"steam", "steamNetworkId"},
};

// The "ID" type is missing here because it names the player directly and needs no lookup in the
// networks table.
const std::map<std::string, std::string> kQueryNetworks = {
    {"FACEBOOK_ID", "facebook"}, {"GAMECENTER_ID", "gamecenter"}, {"DUMMY_ID", "dummy"}};

// The pair is the primary key of the networks table, so one identity belongs to at most one
// player.
struct NetworkIdentity {
    std::string type;
    std::string id;
};

/// There is no real network to ask, so a credential stands for itself. Only a dummy one may be shown to others.
NetworkIdentity Identify(const Json& network) {
    const std::string type = network.at("type");
    const std::string credentials = network.at("credentials");
    // Only types from the table get past this point, which is what lets DescribePlayer use at() on
    // the stored types without a check.
    if (!kNetworkMembers.contains(type) || credentials.empty()) throw Refusal(kBadRequest, "Invalid network");
    return {type, type == "dummy" ? credentials : Sha256Hex(credentials)};
}

// Compares the id as it is stored, so callers pass either an Identify result or, for types other
// than "dummy", the digest itself.
std::optional<std::string> OwnerOf(Site& site, const NetworkIdentity& network) {
    const auto rows = site.Sql("SELECT player FROM networks WHERE type = ? AND id = ?", {network.type, network.id});
    return rows.empty() ? std::nullopt : std::optional(rows.front().Text(0));
}

/// Null when there is no such player.
Json DescribePlayer(Site& site, const std::string& id) {
    const auto rows = site.Sql("SELECT customer, created, data FROM players WHERE id = ?", {id});
    if (rows.empty()) return nullptr;
    const auto& row = rows.front();
    Json player{{"id", id}, {"customerId", row.Text(0)}, {"created", row.Integer(1)}, {"migrated", false}};
    // Merges the stored members over the fixed ones. It cannot replace "id" or "customerId",
    // because SetPlayerData keeps three other members only. The text must be valid JSON, or
    // value() throws and the call ends as a server error.
    player.update(Engine::ParseJson(row.Text(2)).value());
    for (const auto& network : site.Sql("SELECT type, id FROM networks WHERE player = ?", {id})) {
        player[kNetworkMembers.at(network.Text(0))] = network.Text(1);
    }
    return player;
}

// Returns the body once its "signature" matches the one computed over the "env" text with the
// padded client secret. A missing member throws a JSON exception, which the router answers with
// 400 rather than 401.
Json SignedBody(const Site& site, const Call& call) {
    Json body = call.Body();
    const std::string expected = Sign(PaddedSecret(site.ClientSecret()), body.at("env").get<std::string>());
    if (!SameSignature(expected, body.at("signature").get<std::string>())) {
        throw Refusal(kUnauthorized, "The signature is wrong");
    }
    return body;
}

// Adds a row and leaves the player's earlier ones alone, so a login on one device does not end the
// refresh token of another. The plain token exists only in the return value, and cannot be read
// back from the table.
std::string IssueRefreshToken(Site& site, const std::string& player) {
    std::string token = RandomHex(kTokenBytes);
    site.Sql("INSERT INTO refresh_tokens VALUES (?, ?)", {Sha256Hex(token), player});
    return token;
}

// The last step of register, login and refresh. The player's row must exist by now, or the answer
// would carry a null player.
Reply OpenSession(Site& site, const Call& call, const std::string& player, const std::string& refreshToken) {
    // Read once, so that the clean-up, the expiry and the signed time all agree on the same
    // moment.
    const std::int64_t now = Site::Now();
    const std::string accessToken = RandomHex(kTokenBytes);
    // Clears the expired sessions of all players, which keeps the table from growing without a
    // separate task.
    site.Sql("DELETE FROM sessions WHERE expires <= ?", {now});
    // RETURNING hands back the number that the table assigned, which becomes the "sessionId".
    const auto inserted = site.Sql("INSERT INTO sessions (token, player, expires) VALUES (?, ?, ?) RETURNING id",
                                   {Sha256Hex(accessToken), player, now + kAccessTokenSeconds * 1000});
    // Whole seconds, rounded down: 1700000999 ms gives 1700000. The signature covers exactly this
    // number as decimal text, so both members must come from the same variable.
    const std::int64_t seconds = now / 1000;
    return Json{
        {"accessToken", accessToken},
        {"accessTokenExpiresIn", kAccessTokenSeconds},
        {"refreshToken", refreshToken},
        {"sessionId", inserted.front().Integer(0)},
        {"player", DescribePlayer(site, player)},
        {"timeSeconds", seconds},
        {"timeSignature", Sign(PaddedSecret(call.signingSecret), std::to_string(seconds))},
        {"sdkDebugLoggingEnabled", false},
        {"sdkConfiguration", Json::object()},
    };
}

// With a seed, ids repeat from run to run on a fresh folder: seed 7 with 2 players present gives
// "0000000000000007" and "00000002" joined. Both ways yield 24 hex digits. The seeded form relies
// on the number of players growing, since a repeated count would collide with an existing primary
// key.
std::string NewAccountId(Site& site) {
    if (!site.AccountSeed()) return RandomHex(kIdBytes);
    return fmt::format("{:016x}{:08x}", *site.AccountSeed(), site.Sql("SELECT 1 FROM players").size());
}

Reply Register(Site& site, const Call& call) {
    // Called for its check alone; registering needs nothing else from the body.
    SignedBody(site, call);
    const std::string player = NewAccountId(site);
    // Must come before OpenSession, which reads this row back. The data starts as an empty object
    // because DescribePlayer parses it every time.
    site.Sql("INSERT INTO players VALUES (?, ?, ?, '{}')", {player, RandomHex(kIdBytes), Site::Now()});
    return OpenSession(site, call, player, IssueRefreshToken(site, player));
}

Reply Login(Site& site, const Call& call) {
    const auto player = OwnerOf(site, Identify(SignedBody(site, call).at("network")));
    if (!player) throw Refusal(kNotFound, "No player has that network");
    // Checked before any token is made, since a public route does not pass through Authenticate,
    // where the ban is otherwise enforced.
    site.RefuseIfBanned(*player);
    return OpenSession(site, call, *player, IssueRefreshToken(site, *player));
}

/// The refresh token stays as it is: were it replaced, an answer lost on the way would take the account with it.
Reply Refresh(Site& site, const Call& call) {
    const std::string token = SignedBody(site, call).at("refreshToken");
    // The table holds digests, so the presented token is hashed before the lookup.
    const auto rows = site.Sql("SELECT player FROM refresh_tokens WHERE token = ?", {Sha256Hex(token)});
    if (rows.empty()) throw Refusal(kUnknownToken, "The refresh token is unknown");
    const std::string player = rows.front().Text(0);
    site.RefuseIfBanned(player);
    return OpenSession(site, call, player, token);
}

// Answers in the order of "values". Unknown ids are left out without an error, and an id given
// twice appears twice.
Reply QueryPlayers(Site& site, const Call& call) {
    const Json body = call.Body();
    const std::string type = body.at("type");
    if (type != "ID" && !kQueryNetworks.contains(type)) throw Refusal(kBadRequest, "Unknown id type");
    Json found = Json::array();
    for (const Json& value : body.at("values")) {
        const std::string id = value;
        const Json player =
            DescribePlayer(site, type == "ID" ? id : OwnerOf(site, {kQueryNetworks.at(type), id}).value_or(""));
        if (player.is_null()) continue;
        // Others see only the "public" part of a player's data. An empty object stands in when the
        // player has stored none.
        const Json publicData = player.value(Json::json_pointer("/data/public"), Json::object());
        found.push_back({{"id", player["id"]}, {"data", Json{{"public", publicData}}}});
    }
    return Json{{"players", found}};
}

Reply CheckNetwork(Site& site, const Call& call) {
    const auto owner = OwnerOf(site, Identify(call.Body()));
    // "playerId" is null when the network is free, so the client can ask before it tries to add
    // it.
    return Json{{"playerId", owner ? Json(*owner) : Json()}};
}

Reply AddNetwork(Site& site, const Call& call) {
    const Json body = call.Body();
    const NetworkIdentity network = Identify(body);
    // One network of each type per player. This refuses even the very identity the player already
    // has, and the reason code tells this conflict from the next one.
    if (!site.Sql("SELECT 1 FROM networks WHERE player = ? AND type = ?", {call.player, network.type}).empty()) {
        throw Refusal(kConflict, "The player already has that network", Json{{"reasonCode", "DUPLICATE_NETWORK"}});
    }
    // The check above has ruled out the caller as owner, so an owner found here is somebody else.
    if (OwnerOf(site, network) && !body.value("acquireNetworkIfUsed", false)) {
        throw Refusal(kConflict, "Another player has that network");
    }
    // On a taken identity this replaces the row, which moves the network to the caller and removes
    // it from its former owner.
    site.Sql("INSERT OR REPLACE INTO networks VALUES (?, ?, ?)", {network.type, network.id, call.player});
    return DescribePlayer(site, call.player);
}

Reply RemoveNetwork(Site& site, const Call& call) {
    const std::string& type = call.segments.at("type");
    // RETURNING yields a row for what was deleted, so an empty result means there was nothing to
    // delete. An unknown type ends here too, as 404.
    if (site.Sql("DELETE FROM networks WHERE player = ? AND type = ? RETURNING id", {call.player, type}).empty()) {
        throw Refusal(kNotFound, "The player does not have that network");
    }
    return DescribePlayer(site, call.player);
}

// Replaces all that was stored before: a request without "gender" removes an earlier "gender".
Reply SetPlayerData(Site& site, const Call& call) {
    const Json body = call.Body();
    if (!body.at("data").is_object()) throw Refusal(kBadRequest, "The data is not an object");
    Json kept = Json::object();
    // Other members are dropped, as DescribePlayer would otherwise let them overwrite the player's
    // own fields.
    for (const char* member : {"data", "gender", "birthday"}) {
        if (body.contains(member)) kept[member] = body[member];
    }
    site.Sql("UPDATE players SET data = ? WHERE id = ?", {Engine::DumpJson(kept), call.player});
    return DescribePlayer(site, call.player);
}

}  // namespace

// The tables are created only if absent, so accounts outlast a restart.
void AddSessionEndpoints(Router& router, Site& site) {
    site.Sql("CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, customer TEXT, created INTEGER, data TEXT)");
    site.Sql("CREATE TABLE IF NOT EXISTS refresh_tokens (token TEXT PRIMARY KEY, player TEXT)");
    site.Sql(
        "CREATE TABLE IF NOT EXISTS sessions (id INTEGER PRIMARY KEY AUTOINCREMENT, token TEXT UNIQUE, player TEXT, "
        "expires INTEGER)");
    site.Sql("CREATE TABLE IF NOT EXISTS networks (type TEXT, id TEXT, player TEXT, PRIMARY KEY (type, id))");

    // These three are public because the caller has no access token yet; the signature in the body
    // takes its place.
    router.Public("POST /session/1/apps/{app}/sessions/register", site.Bind(Register));
    router.Public("POST /session/1/apps/{app}/sessions/login", site.Bind(Login));
    router.Public("POST /session/1/apps/{app}/sessions/refresh", site.Bind(Refresh));
    router.ForPlayers("POST /session/1/apps/{app}/players/query", site.Bind(QueryPlayers));
    router.ForPlayers("POST /session/1/apps/{app}/networks/check", site.Bind(CheckNetwork));
    router.ForPlayers("POST /session/1/apps/{app}/players/{player}/networks", site.Bind(AddNetwork));
    router.ForPlayers("DELETE /session/1/apps/{app}/players/{player}/networks/{type}", site.Bind(RemoveNetwork));
    router.ForPlayers("PUT /session/1/apps/{app}/players/{player}", site.Bind(SetPlayerData));
}

}  // namespace StandIns::Backend
