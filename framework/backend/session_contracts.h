#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/backend/client/session.h"

// How the framework sees the backend session. The adapters' operations are those of `Harbex::Player` and
// `Harbex::Session`, where they are described.
namespace YelnGames::Framework {

/// Before the login it wraps nobody: the ids are then none, and the other operations throw `InvalidOperationError`.
class IPlayerAdapter {
public:
    using SuccessCallback = Harbex::Player::SuccessCallback;
    using FailureCallback = Harbex::Player::FailureCallback;

    virtual ~IPlayerAdapter() = default;

    virtual void AddNetwork(const Harbex::NetworkCredentials& credentials, bool acquireIfUsed,
                            SuccessCallback onSuccess, FailureCallback onFailure) = 0;
    virtual void AddNetwork(const Harbex::NetworkCredentials& credentials, SuccessCallback onSuccess,
                            FailureCallback onFailure) = 0;
    virtual void RemoveNetwork(Harbex::NetworkProvider network, SuccessCallback onSuccess,
                               FailureCallback onFailure) = 0;
    virtual std::optional<std::string> GetPlayerId() const = 0;
    virtual std::optional<std::string> GetCustomerId() const = 0;
    virtual Harbex::Player::Networks GetNetworks() const = 0;
    virtual Harbex::PlayerData GetData() const = 0;
    virtual void SetData(const Harbex::PlayerData& data, SuccessCallback onSuccess, FailureCallback onFailure) = 0;
    virtual bool IsMigrated() const = 0;
};

class ISessionAdapter {
public:
    using Session = Harbex::Session;

    virtual ~ISessionAdapter() = default;

    virtual bool IsAlive() const = 0;
    virtual const Harbex::RemoteConfiguration& RemoteConfig() const = 0;
    virtual void RegisterPlayer(Session::NewSessionSuccessCallback onSuccess, Session::FailureCallback onFailure) = 0;
    virtual void Login(const Harbex::NetworkCredentials& credentials, Session::NewSessionSuccessCallback onSuccess,
                       Session::FailureCallback onFailure) = 0;
    virtual void Restore(Session::NewSessionSuccessCallback onSuccess, Session::FailureCallback onFailure) = 0;
    virtual void Restore(const std::string& refreshToken, Session::NewSessionSuccessCallback onSuccess,
                         Session::FailureCallback onFailure) = 0;
    virtual void SetAttachRequestedCallback(std::function<void()> callback) = 0;
    virtual void Attach(const std::string& payload) = 0;
    virtual std::string GetEncodedAppEnv() const = 0;
    virtual std::uint64_t GetSessionId() const = 0;
    virtual Harbex::AccessToken GetAccessToken() const = 0;
    virtual std::string GetRefreshToken() const = 0;
    /// A new adapter at every call.
    virtual std::unique_ptr<IPlayerAdapter> GetCurrentPlayer() const = 0;
    virtual void FindPlayers(Session::IdType type, const std::vector<std::string>& ids,
                             Session::FindPlayersSuccessCallback onSuccess, Session::FailureCallback onFailure) = 0;
    virtual void FindPlayer(const Harbex::NetworkCredentials& credentials, Session::FindPlayerSuccessCallback onSuccess,
                            Session::FailureCallback onFailure) = 0;
    virtual void UpdateAccessToken(Session::UpdateAccessTokenCallback onSuccess,
                                   Session::FailureCallback onFailure) = 0;
    virtual std::vector<std::string> GetRequestHeaders() const = 0;
    virtual std::string GetAccessTokenString() const = 0;
    virtual const Harbex::IdentitySessionParameters& GetParams() const = 0;
    virtual std::optional<std::string> GetAccountId() const = 0;
    virtual void SetProfileField(const std::string& field, const Json& value) = 0;
    virtual void SetProfileFields(const Json& data) = 0;
    virtual void ClearProfileFields() = 0;
    virtual std::int64_t GetTime() const = 0;
    virtual std::string GetEnvironment(const Harbex::IdentitySessionParameters& sessionParams) const = 0;
    /// For the constructors of the client's services.
    virtual Session& GetAdaptee() const = 0;
    virtual std::optional<Session::FailureDetails> GetFailureDetails() const = 0;
    virtual std::string GetProfileFieldsAsJsonString() const = 0;
};

/// Each task fails with a `HarbexException<Harbex::Session::ErrorCode>`.
class IAsyncSessionAdapter {
public:
    virtual ~IAsyncSessionAdapter() = default;

    virtual Task<std::optional<std::string>> FindPlayerAsync(const Harbex::NetworkCredentials& credentials) = 0;
    virtual Task<Harbex::Session::OtherPlayers> FindPlayersAsync(Harbex::Session::IdType type,
                                                                 const std::vector<std::string>& ids) = 0;
    virtual Task<bool> LoginAsync(const Harbex::NetworkCredentials& credentials) = 0;
    virtual Task<bool> RegisterPlayerAsync() = 0;
    virtual Task<bool> RestoreAsync() = 0;
    virtual Task<bool> RestoreAsync(const std::string& refreshToken) = 0;
    virtual Task<Harbex::AccessToken> UpdateAccessTokenAsync() = 0;
};

/// The owner of the backend session. An adapter that it hands out lasts until its next `Init` or its disposal.
class ISessionProvider {
public:
    virtual ~ISessionProvider() = default;

    /// Starts one login attempt: a restore, else a registration. Failed attempts are repeated with growing delays.
    virtual void StartLogin() = 0;
    /// Runs an attempt unless one is running or the player is logged in; either flag overrides the latter.
    virtual Task<> RetryLogin(bool force, bool forceFetchAssets) = 0;
    /// Creates the session without logging in. Ends at the first outcome of a login attempt, good or bad.
    virtual Task<> Init() = 0;
    /// Throws `Harbex::InvalidOperationError` when there is no session.
    virtual ISessionAdapter& Get() const = 0;
    /// The session at once, logged in or not. When there is none it makes one, and waits for its first login attempt.
    virtual Task<ISessionAdapter*> GetAsync() = 0;
    /// A restore or a registration has succeeded.
    virtual bool IsReady() const = 0;
    /// The account of this run's login, else that of the last run that had one.
    virtual std::optional<std::string> GetHarbexAccountId() const = 0;
    virtual bool IsPlayerBanned() const = 0;
    virtual Harbex::Timestamp GetBannedUntil() const = 0;
    virtual bool HasSession() const = 0;
};

/// Ends once `provider` is ready, however long that takes.
Task<> WaitUntilReady(const ISessionProvider& provider);

}  // namespace YelnGames::Framework
