/*
 * Reads a logged-in player from JSON and carries changes to it to the server. Each change gets its
 * address from `Request`, which refuses a disposed player or one without an id, and hands `Change`
 * a step named `apply`. `Change` sends the request and runs `apply` on the local members only
 * after a successful answer, then calls the success callback. So `networks_` and `data_` stay as
 * they were when a change fails.
 */
#include "framework/backend/client/player.h"

#include <algorithm>

#include "engine/base/strings.h"
#include "framework/backend/client/session.h"
#include "framework/backend/client/wire.h"

namespace Harbex {
namespace {

// An empty `name` marks a provider whose id can be read from a player but which cannot be named in
// a request: `GetNetworkName` throws for it.
struct NetworkNames {
    std::string_view name;
    /// The player's member that holds the id.
    const char* idMember;
};

/// In the order of `NetworkProvider`.
constexpr NetworkNames kNetworks[] = {
    {"facebook", "facebookNetworkId"}, {"gamecenter", "gameCenterNetworkId"},
    {"dummy", "dummyNetworkId"},       {"quarnid", "quarnNetworkId"},
    {"google", "googleNetworkId"},     {"googleplaygames", "googlePlayGamesNetworkId"},
    {"", "gameServerNetworkId"},       {"signinwithapple", "signInWithAppleNetworkId"},
    {"steam", "steamNetworkId"},
};

Player::Networks ReadNetworks(const Json& player) {
    Player::Networks networks;
    // The row number is the provider's enum value: row 4 holds "googleNetworkId" and
    // `ProviderGoogle` is 4. A provider added to the enum needs its row at the same place, or ids
    // end up under the wrong provider.
    for (std::size_t provider = 0; provider < std::size(kNetworks); ++provider) {
        // A provider with an empty id is left out, so what the map holds here are the networks
        // that are linked.
        if (std::string id = Wire::Text(player, kNetworks[provider].idMember); !id.empty()) {
            networks.emplace(static_cast<NetworkProvider>(provider), std::move(id));
        }
    }
    return networks;
}

PlayerData ReadData(const Json& player) {
    using enum PlayerData::GenderType;
    // Gender and birthday stand beside "data", not inside it. `SetData` writes the same layout.
    const Json& data = Wire::Member(player, "data");
    const std::string gender = Wire::Text(player, "gender");
    return {Wire::TextMap(data, "public"), Wire::TextMap(data, "private"),
            gender == "male"     ? Male
            : gender == "female" ? Female
                                 : Unknown,
            Wire::Text(player, "birthday")};
}

// Sees answers only; requests without one are handled in `Change`. The unauthorized status also
// stands for a token refresh that the server refused.
Player::ErrorCode ErrorOf(const HttpResponse& response) {
    using enum Player::ErrorCode;
    switch (response.status) {
        case Wire::kBadRequest:
            return ErrorInvalidParameters;
        case Wire::kUnauthorized:
            return ErrorInvalidAccessToken;
        case Wire::kNotFound:
            return ErrorNotFound;
        case Wire::kConflict:
            // A conflict is the one status whose body is read, to tell a network that is already
            // in use from other conflicts.
            return Wire::Text(Wire::Object(response.body), "reasonCode") == "DUPLICATE_NETWORK" ? ErrorDuplicateNetwork
                                                                                                : ErrorConflict;
        default:
            return ErrorOtherReason;
    }
}

}  // namespace

std::string NetworkCredentials::GetNetworkName() const {
    const auto index = static_cast<std::size_t>(Provider);
    // A negative enum value turns into a huge index, so the one comparison catches values beyond
    // either end of the table. `ProviderGameserver` has a row, but its name is empty and it throws
    // as well.
    if (index >= std::size(kNetworks) || kNetworks[index].name.empty()) throw std::invalid_argument("Invalid network");
    return std::string(kNetworks[index].name);
}

bool PlayerData::IsWithinLimits() const {
    // The limits are inclusive and hold for each map by itself: 20 public and 20 private entries
    // pass, 21 in either fail. Gender and birthday are not looked at.
    const auto fits = [](const TextMap& data) {
        return data.size() <= kMaxEntries && std::ranges::all_of(data, [](const auto& entry) {
                   return CharacterCount(entry.first) <= kMaxKeyLength &&
                          CharacterCount(entry.second) <= kMaxValueLength;
               });
    };
    return fits(Public) && fits(Private);
}

// An empty id is accepted here. Such a player can be read, but `Request` refuses to change it.
Player::Player(Session& session, const Json& json)
    : AsyncService("Player", &session),
      playerId_(Wire::Text(json, "id")),
      customerId_(Wire::Text(json, "customerId")),
      isMigrated_(Wire::Flag(json, "migrated")),
      creationTime_(Wire::Integer(json, "created")),
      networks_(ReadNetworks(json)),
      data_(ReadData(json)) {}

void Player::AddNetwork(const NetworkCredentials& credentials, bool acquireIfUsed, SuccessCallback onSuccess,
                        FailureCallback onFailure) {
    auto request = Request("You can't add network to dummy uninitialized player.", "/networks");
    request.SetBody(Json{{"type", credentials.GetNetworkName()},
                         {"credentials", credentials.Credentials},
                         {"acquireNetworkIfUsed", acquireIfUsed}});
    // Takes over just the network that was added and leaves the others alone. Only the provider is
    // captured, so this step holds no copy of the credentials. Using `this` relies on `PostEvent`,
    // which drops the event once the player is disposed.
    const auto apply = [this, provider = credentials.Provider](const Json& player) {
        networks_[provider] = ReadNetworks(player)[provider];
    };
    Change(HttpMethod::Post, request.Build(), apply, std::move(onSuccess), std::move(onFailure));
}

void Player::AddNetwork(const NetworkCredentials& credentials, SuccessCallback onSuccess, FailureCallback onFailure) {
    AddNetwork(credentials, false, std::move(onSuccess), std::move(onFailure));
}

void Player::RemoveNetwork(NetworkProvider provider, SuccessCallback onSuccess, FailureCallback onFailure) {
    // The name is worked out before `Request` runs, so a provider without one throws
    // `std::invalid_argument` even for a player without an id.
    const auto request = Request("You can't remove network from dummy uninitialized player.",
                                 "/networks/" + NetworkCredentials{provider}.GetNetworkName());
    const auto apply = [this, provider](const Json&) { networks_.erase(provider); };
    Change(HttpMethod::Delete, request.Build(), apply, std::move(onSuccess), std::move(onFailure));
}

void Player::SetData(const PlayerData& data, SuccessCallback onSuccess, FailureCallback onFailure) {
    auto request = Request("You can't set player data for dummy uninitialized player.", "");
    // `Change` checks the callbacks too, but the branch below may post `onFailure` without getting
    // that far.
    RequireCallbacks(onSuccess, onFailure);
    // Data over the limits is refused without a request, and the error still comes in a later
    // frame like any other.
    if (!data.IsWithinLimits()) {
        PostEvent([onFailure] { onFailure(ErrorCode::ErrorInvalidParameters); });
        return;
    }
    Json body{{"data", Json{{"public", data.Public}, {"private", data.Private}}}};
    // An unknown gender and an empty birthday are left out of the body altogether. A known gender
    // goes out in lower case, the form that `ReadData` compares with.
    if (data.Gender != PlayerData::GenderType::Unknown) body["gender"] = ToLower(EnumName(data.Gender));
    if (!data.Birthday.empty()) body["birthday"] = data.Birthday;
    const auto apply = [this, data](const Json&) { data_ = data; };
    Change(HttpMethod::Put, request.SetBody(body).Build(), apply, std::move(onSuccess), std::move(onFailure));
}

HarbexRequest::Builder Player::Request(const char* refusal, const std::string& subPath) const {
    // The session disposes its player, so a player that is alive has one.
    ThrowIfDisposed();
    if (playerId_.empty()) throw InvalidOperationError(refusal);
    // Only the id is encoded here, so `subPath` must be fit for an address already. With
    // "/networks" the endpoint is "players/", the encoded id and "/networks".
    return {LiveSession()->GetParams(), "session", "1", "players/" + PathSegment(playerId_) + subPath};
}

void Player::Change(HttpMethod method, const HarbexRequest& request, std::function<void(const Json&)> apply,
                    SuccessCallback onSuccess, FailureCallback onFailure) {
    RequireCallbacks(onSuccess, onFailure);
    // Captures copies, which leaves `onFailure` usable for the transport handler below. `apply`
    // comes before `onSuccess`, so a callback that reads the player sees the new state.
    const auto onResponse = [=](const HttpResponse& response) {
        if (!response.IsSuccess()) return onFailure(ErrorOf(response));
        apply(Wire::Object(response.body));
        onSuccess();
    };
    // Whatever `RequestError` says is dropped here: a back-off refusal and a disposed session also
    // arrive as `ErrorNetworkFailure`.
    Send(method, request, onResponse, [onFailure](const std::string&) { onFailure(ErrorCode::ErrorNetworkFailure); });
}

}  // namespace Harbex
