/*
 * Stores and returns values by player and key, and guards each write with a hash that changes
 * every time. A client reads a value with its hash and sends that hash along with its next write;
 * if another write came between, the hashes differ and the write is refused. Every key is checked
 * for its prefix before it reaches the database.
 */
#include "standins/backend/signing.h"
#include "standins/backend/site.h"

// Each account's key-value store. Values are kept in the encoding in which they arrived.
namespace StandIns::Backend {
namespace {

constexpr std::string_view kKeyPrefix = "[my]/[client]/";
constexpr std::size_t kHashBytes = 8;

// The prefix alone is refused, and the key is stored with it: "[my]/[client]/a" passes unchanged.
std::string CheckedKey(std::string key) {
    if (!key.starts_with(kKeyPrefix) || key.size() == kKeyPrefix.size()) throw Refusal(kBadRequest, "Malformed key");
    return key;
}

/// Null when the key was never written.
Json FindState(Site& site, const std::string& player, const std::string& key) {
    const auto rows = site.Sql("SELECT value, hash, encoding FROM states WHERE player = ? AND key = ?", {player, key});
    if (rows.empty()) return nullptr;
    const auto& row = rows.front();
    return {{"key", key}, {"value", row.Text(0)}, {"hash", row.Text(1)}, {"encoding", row.Text(2)}};
}

Reply Read(Site& site, const Call& call) {
    // A request without a key fails in CheckedKey with 400; 404 is left for a well-formed key with
    // no value.
    const Json state = FindState(site, call.player, CheckedKey(ValueOf(call.request.query, "key")));
    if (state.is_null()) throw Refusal(kNotFound, "No such key");
    return state;
}

Reply Write(Site& site, const Call& call) {
    const std::string key = CheckedKey(ValueOf(call.form, "key"));
    const std::string encoding = ValueOf(call.form, "encoding");
    // Asks whether "value" is present rather than whether it has text, so an empty value can be
    // stored.
    if (!call.form.contains("value") || (encoding != "SDKv1" && encoding != "SDKv2")) {
        throw Refusal(kBadRequest, "The value or its encoding is missing");
    }
    const Json current = FindState(site, call.player, key);
    // A key with no value yet counts as having an empty hash, so a first write passes without one,
    // and a write that still names an old hash is refused.
    const std::string currentHash = current.is_null() ? "" : current["hash"].get<std::string>();
    if (ValueOf(call.form, "force") != "true" && ValueOf(call.form, "hash") != currentHash) {
        throw Refusal(kConflict, "The hash is stale");
    }
    // Random rather than computed from the value, so writing the same value again also makes
    // earlier hashes stale.
    const std::string hash = RandomHex(kHashBytes);
    // The order follows the columns of the table. The primary key of player and key makes this
    // overwrite the earlier value.
    site.Sql("INSERT OR REPLACE INTO states VALUES (?, ?, ?, ?, ?)",
             {call.player, key, call.form.at("value"), hash, encoding});
    return Json{{"key", key}, {"hash", hash}};
}

/// Reading other accounts is what this endpoint is for. They keep their hashes to themselves.
Reply Query(Site& site, const Call& call) {
    const Json body = call.Body();
    // Only the first key is used. A missing or empty list throws a JSON exception, which the
    // router answers with 400.
    const std::string key = CheckedKey(body.at("keys").at(0));
    Json answer = Json::object();
    for (const Json& account : body.at("accountIds")) {
        Json state = FindState(site, account, key);
        // Accounts without the key are left out of the answer, which is an object by account id,
        // so a repeated id yields one entry.
        if (state.is_null()) continue;
        state.erase("hash");
        answer[account.get<std::string>()] = std::move(state);
    }
    return answer;
}

}  // namespace

void AddStorageEndpoints(Router& router, Site& site) {
    site.Sql(
        "CREATE TABLE IF NOT EXISTS states (player TEXT, key TEXT, value TEXT, hash TEXT, encoding TEXT, "
        "PRIMARY KEY (player, key))");

    // None of these paths names a player: reads and writes use the one found from the access
    // token.
    router.ForPlayers("GET /storage/1.0/state", site.Bind(Read));
    router.ForPlayers("POST /storage/1.0/state", site.Bind(Write));
    router.ForPlayers("POST /storage/1.0/states/query", site.Bind(Query));
}

}  // namespace StandIns::Backend
