#pragma once

#include <filesystem>
#include <functional>
#include <stop_token>

#include "engine/di/container.h"
#include "framework/backend/session_contracts.h"

namespace YelnGames::Framework {

class ExpBackoff;
class HarbexHandler;
class ServerRequestHandler;
class SessionAdapterFactory;
class YelnFrameworkSettings;

enum class UserLoginStatus { Unknown, NotRegistered, SameUser, NewUser, SwitchedUser, UpgradedUser };

/// What a search for a player's progress in the backend came to; the last three are the player's choice.
enum class CloudProgress { NotFound, Error, Cancel, Remote, Local };

/// Logs the player in, keeps trying until that succeeds, and keeps the books of who is logged in on this device.
class HarbexSessionService : public Object, public ISessionProvider, public IDisposable {
public:
    /// Asks the player which progress to keep, and completes the source with the answer.
    using ConflictCallback = std::function<void(CompletionSource<CloudProgress>)>;

    HarbexSessionService(const YelnFrameworkSettings& settings, ExpBackoff& backoff, SessionAdapterFactory& factory,
                         HarbexHandler& handler, Lazy<ServerRequestHandler> requestHandler);
    ~HarbexSessionService() override;

    void StartLogin() override { DoLogin(); }
    Task<> RetryLogin(bool force, bool forceFetchAssets) override;
    Task<> Init() override;
    ISessionAdapter& Get() const override;
    Task<ISessionAdapter*> GetAsync() override;
    bool IsReady() const override { return isReady_; }
    std::optional<std::string> GetHarbexAccountId() const override;
    bool IsPlayerBanned() const override { return isPlayerBanned_; }
    Harbex::Timestamp GetBannedUntil() const override;
    bool HasSession() const override { return session_ != nullptr; }
    void Dispose() override;

    UserLoginStatus CurrentUserLoginStatus() const { return currentUserLoginStatus_; }
    /// "Local-" and a GUID until the first login, then the account id.
    static std::string CurrentUserId();
    static std::filesystem::path PersistentDataPath();
    static std::filesystem::path UserDataPath() { return PersistentDataPath() / CurrentUserId(); }
    static std::filesystem::path PrefsFilePath() { return UserDataPath() / "prefs.json"; }
    static std::string DistributionChannel();

    /// Cancels the tokens handed out so far.
    std::stop_token RefreshToken();

    bool IsAnyNetworkConnected() const { return !ConnectedNetworks().empty(); }
    bool IsNetworkConnected(Harbex::NetworkProvider network) const { return ConnectedNetworks().contains(network); }
    Task<> RemoveNetwork(Harbex::NetworkProvider network);
    /// Once logged in, shows the erasure dialog if an erasure is scheduled.
    Task<> CheckErasure();
    /// Opens the privacy page at its erasure section and restarts the application.
    void EraseUser();
    Task<> CheckForExistingProgress(Harbex::NetworkCredentials credentials, std::function<void(CloudProgress)> callback,
                                    ConflictCallback onConflict);

private:
    enum class Attempt { Restore, Registration };

    Task<> DoLogin();
    /// Ends when the client has answered: true when the player is logged in by this attempt.
    Task<bool> Run(ISessionAdapter& session, Attempt attempt);
    Task<> RegisterInstead();
    void OnAttemptSucceeded(Attempt attempt);
    void OnAttemptFailed(Attempt attempt, Harbex::Session::ErrorCode code);
    void CompleteInit();
    void OnHarbexLogin();
    void DropSession();
    Harbex::Player::Networks ConnectedNetworks() const;
    Task<CloudProgress> FindProgress(Harbex::NetworkCredentials credentials, ConflictCallback onConflict);

    const YelnFrameworkSettings& settings_;
    ExpBackoff& backoff_;
    SessionAdapterFactory& factory_;
    HarbexHandler& handler_;
    Lazy<ServerRequestHandler> requestHandler_;
    std::unique_ptr<ISessionAdapter> session_;
    std::optional<CompletionSource<>> completionSource_;
    bool isReady_ = false;
    bool isPlayerBanned_ = false;
    Harbex::Timestamp bannedUntil_ = Harbex::Timestamp::min();
    std::stop_source tokenSource_;
    UserLoginStatus currentUserLoginStatus_ = UserLoginStatus::Unknown;
};

}  // namespace YelnGames::Framework
