/*
 * Turns the client's callback calls into tasks, guards access to the player and builds new
 * sessions. For a session, the factory has the parameters put together from the application's
 * server entry, the framework settings and the device, then wraps the result in an adapter.
 */
#include "framework/backend/session_adapters.h"

#include "engine/base/crypto.h"
#include "engine/base/encoding.h"
#include "engine/host/device.h"
#include "framework/backend/client/application.h"
#include "framework/backend/harbex_exception.h"
#include "framework/core/settings/yeln_framework_settings.h"

namespace YelnGames::Framework {

using Harbex::Session;

namespace {

constexpr std::size_t kGuidBytes = 16;

/// The same for every build of one version.
std::string BuildGuid() {
    // The digest has 20 bytes; the first 16 are kept and become 32 hex digits, without dashes. The
    // input holds only the identifier and the version, so a rebuild of the same version gets the
    // same id.
    return ToHex(Crypto::Sha1(Device::Facts().identifier + "/" + Device::Version()).substr(0, kGuidBytes));
}

}  // namespace

Task<std::optional<std::string>> SessionExtensions::FindPlayerAsync(Session& session,
                                                                    const Harbex::NetworkCredentials& credentials) {
    // `Bridge` supplies the callbacks and the lambda puts them after the call's own arguments. The
    // pack lets one helper serve client calls whose callbacks differ in type.
    return Bridge<std::optional<std::string>>(
        session, [&](auto... callbacks) { session.FindPlayer(credentials, callbacks...); });
}

Task<Session::OtherPlayers> SessionExtensions::FindPlayersAsync(Session& session, Session::IdType type,
                                                                const std::vector<std::string>& ids) {
    return Bridge<Session::OtherPlayers>(session,
                                         [&](auto... callbacks) { session.FindPlayers(type, ids, callbacks...); });
}

Task<bool> SessionExtensions::LoginAsync(Session& session, const Harbex::NetworkCredentials& credentials) {
    return Bridge<bool>(session, [&](auto... callbacks) { session.Login(credentials, callbacks...); });
}

Task<bool> SessionExtensions::RegisterPlayerAsync(Session& session) {
    return Bridge<bool>(session, [&](auto... callbacks) { session.RegisterPlayer(callbacks...); });
}

Task<bool> SessionExtensions::RestoreAsync(Session& session) {
    return Bridge<bool>(session, [&](auto... callbacks) { session.Restore(callbacks...); });
}

Task<bool> SessionExtensions::RestoreAsync(Session& session, const std::string& refreshToken) {
    // The leading string selects the client's overload that takes a token.
    return Bridge<bool>(session, [&](auto... callbacks) { session.Restore(refreshToken, callbacks...); });
}

Task<Harbex::AccessToken> SessionExtensions::UpdateAccessTokenAsync(Session& session) {
    return Bridge<Harbex::AccessToken>(session, [&](auto... callbacks) { session.UpdateAccessToken(callbacks...); });
}

std::optional<std::string> PlayerAdapter::GetPlayerId() const {
    // No player is an ordinary answer here, so callers can ask for the id without catching
    // anything.
    return player_ ? std::optional(player_->GetPlayerId()) : std::nullopt;
}

std::optional<std::string> PlayerAdapter::GetCustomerId() const {
    return player_ ? std::optional(player_->GetCustomerId()) : std::nullopt;
}

void PlayerAdapter::Dispose() {
    if (player_) player_->Dispose();
}

// Gives the player or throws, so the forwarding methods need no null check of their own.
Harbex::Player& PlayerAdapter::Require() const {
    if (!player_) throw Harbex::InvalidOperationError("Nobody is logged in");
    return *player_;
}

Harbex::IdentitySessionParameters IdentitySessionParametersFactory::Create(
    const YelnFrameworkSettings& settings) const {
    const Harbex::ServerSettings& server = Harbex::Application::Server();
    // The id and the secret fall back separately: if the server entry has an id but an empty
    // secret, the id comes from the server and the secret from the settings. The URL has no
    // fallback.
    return {.ServerUrl = server.Url,
            .ClientId = server.ClientId.empty() ? settings.ClientId() : server.ClientId,
            .ClientVersion = Device::Version(),
            .ClientSecret = server.ClientSecret.empty() ? settings.ClientSecret() : server.ClientSecret,
            .DistributionChannel = GetDistributionChannel(),
            .BuildId = BuildGuid()};
}

std::unique_ptr<ISessionAdapter> SessionAdapterFactory::Create(const YelnFrameworkSettings& settings) const {
    // Each call makes a new session, which the returned adapter owns.
    return std::make_unique<SessionAdapter>(CreateSession(settings));
}

std::unique_ptr<Session> SessionAdapterFactory::CreateSession(const YelnFrameworkSettings& settings) const {
    return std::make_unique<Session>(IdentitySessionParametersFactory().Create(settings));
}

}  // namespace YelnGames::Framework
