/*
 * Puts the client's session and player behind the interfaces that the rest of the framework uses.
 * `SessionAdapterFactory` builds a session and hands it to a `SessionAdapter`, which forwards each
 * call to it. The same operations can be reached with callbacks or as tasks; the tasks go through
 * `SessionExtensions`. The current player is handed out in a separate `PlayerAdapter`, made anew
 * for each request.
 */
#pragma once

#include "engine/di/container.h"
#include "framework/backend/session_contracts.h"

namespace YelnGames::Framework {

class YelnFrameworkSettings;

/// The session's operations as tasks, which fail with a `HarbexException<Harbex::Session::ErrorCode>`.
namespace SessionExtensions {
// As in the other functions here, the session is taken by reference and not kept alive, so its
// owner has to hold it until the task ends.
Task<std::optional<std::string>> FindPlayerAsync(Harbex::Session& session,
                                                 const Harbex::NetworkCredentials& credentials);
// One `type` applies to the whole list, so ids of different types need separate calls.
Task<Harbex::Session::OtherPlayers> FindPlayersAsync(Harbex::Session& session, Harbex::Session::IdType type,
                                                     const std::vector<std::string>& ids);
Task<bool> LoginAsync(Harbex::Session& session, const Harbex::NetworkCredentials& credentials);
Task<bool> RegisterPlayerAsync(Harbex::Session& session);
Task<bool> RestoreAsync(Harbex::Session& session);
Task<bool> RestoreAsync(Harbex::Session& session, const std::string& refreshToken);
Task<Harbex::AccessToken> UpdateAccessTokenAsync(Harbex::Session& session);
}  // namespace SessionExtensions

// Forwards to a player that may be absent. Without one, the two id getters return nothing and
// `Dispose` does nothing, while the other calls throw `InvalidOperationError`.
class PlayerAdapter : public IPlayerAdapter {
public:
    // Null is accepted here; it shows only when a method is called.
    explicit PlayerAdapter(Harbex::Player* player) : player_(player) {}

    void AddNetwork(const Harbex::NetworkCredentials& credentials, bool acquireIfUsed, SuccessCallback onSuccess,
                    FailureCallback onFailure) override {
        // `Require` throws before the client is reached, so with nobody logged in neither callback
        // runs. Callers have to be ready for the exception as well as for `onFailure`.
        Require().AddNetwork(credentials, acquireIfUsed, std::move(onSuccess), std::move(onFailure));
    }
    void AddNetwork(const Harbex::NetworkCredentials& credentials, SuccessCallback onSuccess,
                    FailureCallback onFailure) override {
        // Without `acquireIfUsed`, the client's own overload decides what happens to a network
        // that is already in use.
        Require().AddNetwork(credentials, std::move(onSuccess), std::move(onFailure));
    }
    void RemoveNetwork(Harbex::NetworkProvider network, SuccessCallback onSuccess, FailureCallback onFailure) override {
        Require().RemoveNetwork(network, std::move(onSuccess), std::move(onFailure));
    }
    std::optional<std::string> GetPlayerId() const override;
    std::optional<std::string> GetCustomerId() const override;
    // Throws when there is no player, instead of returning an empty set, so check `GetPlayerId`
    // first where that can happen.
    Harbex::Player::Networks GetNetworks() const override { return Require().GetNetworks(); }
    Harbex::PlayerData GetData() const override { return Require().GetData(); }
    void SetData(const Harbex::PlayerData& data, SuccessCallback onSuccess, FailureCallback onFailure) override {
        Require().SetData(data, std::move(onSuccess), std::move(onFailure));
    }
    bool IsMigrated() const override { return Require().IsMigrated(); }

    /// Disposes the player itself, for every adapter.
    void Dispose();

private:
    // Runs on each forwarded call. Use the reference at once and do not store it, since the next
    // call may find no player.
    Harbex::Player& Require() const;

    Handle<Harbex::Player> player_;
};

/// Owns one client session, which ends with it.
class SessionAdapter : public ISessionAdapter, public IAsyncSessionAdapter, public IDisposable {
public:
    using Credentials = Harbex::NetworkCredentials;

    // Takes over the session, which must not be null: the methods below use it without a check.
    explicit SessionAdapter(std::unique_ptr<Session> session) : session_(std::move(session)) {}

    // Ends the session but keeps the object, so references from `GetAdaptee` still point to an
    // existing, though disposed, session until the adapter is destroyed.
    void Dispose() override { session_->Dispose(); }

    bool IsAlive() const override { return session_->IsAlive(); }
    const Harbex::RemoteConfiguration& RemoteConfig() const override { return session_->RemoteConfig(); }
    void RegisterPlayer(Session::NewSessionSuccessCallback onSuccess, Session::FailureCallback onFailure) override {
        // The callbacks arrive by value and are moved on, which spares a copy of whatever they
        // capture.
        session_->RegisterPlayer(std::move(onSuccess), std::move(onFailure));
    }
    void Login(const Credentials& credentials, Session::NewSessionSuccessCallback onSuccess,
               Session::FailureCallback onFailure) override {
        session_->Login(credentials, std::move(onSuccess), std::move(onFailure));
    }
    void Restore(Session::NewSessionSuccessCallback onSuccess, Session::FailureCallback onFailure) override {
        session_->Restore(std::move(onSuccess), std::move(onFailure));
    }
    void Restore(const std::string& refreshToken, Session::NewSessionSuccessCallback onSuccess,
                 Session::FailureCallback onFailure) override {
        session_->Restore(refreshToken, std::move(onSuccess), std::move(onFailure));
    }
    void SetAttachRequestedCallback(std::function<void()> callback) override {
        session_->SetAttachRequestedCallback(std::move(callback));
    }
    void Attach(const std::string& payload) override { session_->Attach(payload); }
    std::string GetEncodedAppEnv() const override { return session_->GetEncodedAppEnv(); }
    std::uint64_t GetSessionId() const override { return session_->GetSessionId(); }
    Harbex::AccessToken GetAccessToken() const override { return session_->GetAccessToken(); }
    std::string GetRefreshToken() const override { return session_->GetRefreshToken(); }
    // The result is not null even if the session has no player; look at its `GetPlayerId` to find
    // out. The caller owns the adapter, which stays with the player it was made for, so ask again
    // after a login.
    std::unique_ptr<IPlayerAdapter> GetCurrentPlayer() const override {
        return std::make_unique<PlayerAdapter>(session_->GetCurrentPlayer());
    }
    void FindPlayers(Session::IdType type, const std::vector<std::string>& ids,
                     Session::FindPlayersSuccessCallback onSuccess, Session::FailureCallback onFailure) override {
        session_->FindPlayers(type, ids, std::move(onSuccess), std::move(onFailure));
    }
    void FindPlayer(const Credentials& credentials, Session::FindPlayerSuccessCallback onSuccess,
                    Session::FailureCallback onFailure) override {
        session_->FindPlayer(credentials, std::move(onSuccess), std::move(onFailure));
    }
    void UpdateAccessToken(Session::UpdateAccessTokenCallback onSuccess, Session::FailureCallback onFailure) override {
        session_->UpdateAccessToken(std::move(onSuccess), std::move(onFailure));
    }
    std::vector<std::string> GetRequestHeaders() const override { return session_->GetRequestHeaders(); }
    // Only the text of the token; `GetAccessToken` returns the whole structure.
    std::string GetAccessTokenString() const override { return session_->GetAccessToken().Token; }
    const Harbex::IdentitySessionParameters& GetParams() const override { return session_->GetParams(); }
    std::optional<std::string> GetAccountId() const override { return session_->GetAccountId(); }
    void SetProfileField(const std::string& field, const Json& value) override {
        session_->SetProfileField(field, value);
    }
    void SetProfileFields(const Json& data) override { session_->SetProfileFields(data); }
    void ClearProfileFields() override { session_->ClearProfileFields(); }
    // A static call of the client, so the answer does not depend on which session this adapter
    // owns.
    std::int64_t GetTime() const override { return Session::GetTime(); }
    // Works from the parameters passed in, not from those of this session. Pass `GetParams()` to
    // ask about this one.
    std::string GetEnvironment(const Harbex::IdentitySessionParameters& sessionParams) const override {
        return Session::GetEnvironment(sessionParams);
    }
    // Lends the session without giving it away. `HarbexStorageService` builds its storage on this
    // reference, so the adapter has to outlive whatever keeps it.
    Session& GetAdaptee() const override { return *session_; }
    std::optional<Session::FailureDetails> GetFailureDetails() const override { return session_->GetFailureDetails(); }
    std::string GetProfileFieldsAsJsonString() const override { return session_->GetProfileFieldsAsJsonString(); }

    // The task versions borrow the owned session. Keep this adapter alive until the task has
    // ended, or the call is left with a destroyed session.
    Task<std::optional<std::string>> FindPlayerAsync(const Credentials& credentials) override {
        return SessionExtensions::FindPlayerAsync(*session_, credentials);
    }
    Task<Session::OtherPlayers> FindPlayersAsync(Session::IdType type, const std::vector<std::string>& ids) override {
        return SessionExtensions::FindPlayersAsync(*session_, type, ids);
    }
    Task<bool> LoginAsync(const Credentials& credentials) override {
        return SessionExtensions::LoginAsync(*session_, credentials);
    }
    Task<bool> RegisterPlayerAsync() override { return SessionExtensions::RegisterPlayerAsync(*session_); }
    Task<bool> RestoreAsync() override { return SessionExtensions::RestoreAsync(*session_); }
    // The token is passed on by reference; a caller that does not await the task at once should
    // keep the string alive.
    Task<bool> RestoreAsync(const std::string& refreshToken) override {
        return SessionExtensions::RestoreAsync(*session_, refreshToken);
    }
    Task<Harbex::AccessToken> UpdateAccessTokenAsync() override {
        return SessionExtensions::UpdateAccessTokenAsync(*session_);
    }

private:
    std::unique_ptr<Session> session_;
};

// Has no state, so a temporary is enough, as in `SessionAdapterFactory::CreateSession`.
class IdentitySessionParametersFactory {
public:
    Harbex::IdentitySessionParameters Create(const YelnFrameworkSettings& settings) const;
    // Fixed for all sessions: neither the settings nor the device changes it.
    std::string GetDistributionChannel() const { return "GooglePlay"; }
};

// Has no state of its own. `HarbexSessionService` receives it by reference, so a derived factory
// can be passed in to supply another `ISessionAdapter`.
class SessionAdapterFactory {
public:
    virtual ~SessionAdapterFactory() = default;

    // The point to override. It only builds the session and wraps it; logging in or restoring is
    // left to the caller, who owns the result.
    virtual std::unique_ptr<ISessionAdapter> Create(const YelnFrameworkSettings& settings) const;
    // Gives the bare session without an adapter. It is not virtual, so a derived factory changes
    // what `Create` returns, not what this builds.
    std::unique_ptr<Harbex::Session> CreateSession(const YelnFrameworkSettings& settings) const;
};

}  // namespace YelnGames::Framework
