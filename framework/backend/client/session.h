#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/enums.h"
#include "engine/base/event.h"
#include "framework/backend/client/player.h"

namespace Harbex {

/// A moment in UTC.
using Timestamp = std::chrono::sys_time<std::chrono::milliseconds>;

struct AccessToken {
    bool IsExpired() const;

    /// Empty before the first login.
    std::string Token;
    Timestamp Expiry{};
};

/// What the server tells the client itself at each login.
struct RemoteConfiguration {
    bool DebugLoggingEnabled = false;
    /// The answer's "sdkConfiguration".
    TextMap Values;
};

/// One login to the backend, with its tokens. Once initialised it stays so; logging in again takes a new session.
class Session : public AsyncService {
public:
    ENGINE_NESTED_ENUM(ErrorCode, ErrorInvalidParameters, ErrorPlayerNotFound, ErrorPlayerDeleted, ErrorNotAvailable,
                       ErrorNetworkFailure, ErrorSessionAlreadyInitialized, ErrorBanned, ErrorOtherReason);
    enum class IdType { PlayerId, FacebookId, GameCenterId, DummyId };
    enum class InitializationStatus { NotInitialized, InProgress, Initialized };

    struct FailureDetails {
        Session::ErrorCode ErrorCode = Session::ErrorCode::ErrorOtherReason;
        std::string Message;
        std::string ReasonCode;
        Timestamp BannedUntil = Timestamp::min();
        /// The server or the way to it was in trouble, so the failure says nothing about the player's token.
        bool IsTemporary = false;
    };

    using OtherPlayers = std::map<std::string, OtherPlayer>;
    using NewSessionSuccessCallback = std::function<void()>;
    using FailureCallback = std::function<void(ErrorCode)>;
    /// None when nobody was found.
    using FindPlayerSuccessCallback = std::function<void(const std::optional<std::string>& playerId)>;
    using FindPlayersSuccessCallback = std::function<void(const OtherPlayers&)>;
    using UpdateAccessTokenCallback = std::function<void(const AccessToken&)>;

    /// Sends nothing.
    explicit Session(IdentitySessionParameters parameters);
    ~Session() override;

    void Dispose() override;

    void RegisterPlayer(NewSessionSuccessCallback onSuccess, FailureCallback onFailure);
    void Login(const NetworkCredentials& credentials, NewSessionSuccessCallback onSuccess, FailureCallback onFailure);
    /// With the refresh token of the device registry.
    void Restore(NewSessionSuccessCallback onSuccess, FailureCallback onFailure);
    void Restore(const std::string& refreshToken, NewSessionSuccessCallback onSuccess, FailureCallback onFailure);
    static bool HasRestorableSession();
    /// Of the last failed login; none when it got no answer.
    const std::optional<FailureDetails>& GetFailureDetails() const { return failureDetails_; }

    /// For a session that was created elsewhere: `callback` is asked for a new `Attach` when the token runs out.
    void SetAttachRequestedCallback(std::function<void()> callback);
    /// Adopts the "accessToken" and "accessTokenExpiresIn" of a JSON text.
    void Attach(const std::string& payload);

    /// Calls made while a refresh runs share its outcome.
    void UpdateAccessToken(UpdateAccessTokenCallback onSuccess, FailureCallback onFailure);
    /// Why the last refresh got no answer.
    const std::string& RefreshFailureMessage() const { return refreshFailureMessage_; }

    void FindPlayers(IdType type, const std::vector<std::string>& ids, FindPlayersSuccessCallback onSuccess,
                     FailureCallback onFailure);
    void FindPlayer(const NetworkCredentials& credentials, FindPlayerSuccessCallback onSuccess,
                    FailureCallback onFailure);

    const IdentitySessionParameters& GetParams() const { return parameters_; }
    const RemoteConfiguration& RemoteConfig() const { return remoteConfiguration_; }
    std::uint64_t GetSessionId() const { return sessionId_; }
    AccessToken GetAccessToken() const { return accessToken_; }
    const std::string& GetRefreshToken() const { return refreshToken_; }
    const std::string& GetEncodedAppEnv() const { return encodedAppEnv_; }
    /// Whole header lines, the access token first.
    std::vector<std::string> GetRequestHeaders() const;
    /// None before the login.
    Player* GetCurrentPlayer() const { return player_.get(); }
    std::optional<std::string> GetAccountId() const;

    /// The fields by which the backend targets configurations, assets and events.
    void SetProfileField(const std::string& field, const Json& value);
    /// Sets each member of the object `fields` and keeps the other fields.
    void SetProfileFields(const Json& fields);
    void ClearProfileFields();
    const Json& GetProfileFields() const { return *profileFields_; }
    std::string GetProfileFieldsAsJsonString() const;

    /// The JSON text that describes the device and the application at a login.
    static std::string GetEnvironment(const IdentitySessionParameters& parameters);
    /// The server's time, whatever the device's clock says. 0 until a login has brought a correctly signed time.
    static std::int64_t GetTimeMillis();
    static std::int64_t GetTime() { return GetTimeMillis() / 1000; }

    /// Raised once.
    Event<> Initialized;
    Event<> AccessTokenUpdated;

private:
    struct PendingRefresh {
        UpdateAccessTokenCallback onSuccess;
        FailureCallback onFailure;
    };

    bool BeginLogin(const NewSessionSuccessCallback& onSuccess, const FailureCallback& onFailure);
    HarbexRequest SignedRequest(std::string_view endpoint, const Json& proof) const;
    void SendLogin(std::string_view endpoint, const Json& proof, const char* failureLine,
                   const NewSessionSuccessCallback& onSuccess, const FailureCallback& onFailure);
    /// Throws `std::runtime_error`, having changed nothing, when the answer is unusable.
    void TakeLoginAnswer(const Json& answer, const std::string& tokenSent);
    void MarkInitialized();
    void SetUp(const Json& answer);
    void FinishRefresh(std::optional<ErrorCode> failure);
    void Query(std::string_view endpoint, const Json& body, std::function<void(const Json&)> onAnswer,
               FailureCallback onFailure);

    IdentitySessionParameters parameters_;
    InitializationStatus status_ = InitializationStatus::NotInitialized;
    std::uint64_t sessionId_ = 0;
    AccessToken accessToken_;
    std::string refreshToken_;
    std::string encodedAppEnv_;
    std::unique_ptr<Player> player_;
    /// Not empty while a refresh is in progress.
    std::vector<PendingRefresh> pendingRefreshes_;
    std::string refreshFailureMessage_;
    std::unique_ptr<Json> profileFields_;
    std::optional<FailureDetails> failureDetails_;
    RemoteConfiguration remoteConfiguration_;
    std::function<void()> attachRequested_;
};

}  // namespace Harbex
