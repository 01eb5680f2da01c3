#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/assets.h"
#include "engine/async/waits.h"
#include "framework/prelude.h"

namespace Engine {
class Container;
}

namespace YelnGames::Framework {

class HarbexHandler;
class ISessionProvider;

enum class GameRequestError {
    NoError,
    HarbexError,
    NotLoggedInError,
    HttpError,
    TimeoutError,
    ServerError,
    NotInitError,
    NetworkError,
};
enum class RequestType { Optional, Mandatory };
enum class HttpRequestType { GET, POST, DELETE };

/// A request to the game's server, answered by a `T`.
template <class T>
class RequestBase {
public:
    virtual ~RequestBase() = default;

    virtual void SetResponseData(T data) { Response = std::move(data); }
    virtual void SetErrorCode(GameRequestError errCode, std::string message) {
        ErrorCode = errCode;
        ErrorMessage = std::move(message);
    }
    virtual void PreparePostData(const std::string& /*nickname*/, std::int64_t /*seed*/) {}

    /// Empty for the default server.
    std::string OverrideServerUrl;
    std::string Url;
    std::string PostData;
    HttpRequestType Type = HttpRequestType::GET;
    std::optional<T> Response;
    GameRequestError ErrorCode = GameRequestError::NoError;
    std::string ErrorMessage;
};

struct PlayerPublicStateResponse {
    std::string PlayerName;
};

class RequestPublicPlayerProgress : public RequestBase<PlayerPublicStateResponse> {
public:
    explicit RequestPublicPlayerProgress(const std::string& playerId);
};

/// Holds game-server requests back until the player is logged in and the remote configuration is settled. The game
/// has no server of its own, so a request that passes is reported with the response that it already holds.
class ServerRequestHandler : public DataAsset {
public:
    template <class T>
    using Handler = std::function<void(GameRequestError, const std::optional<T>&)>;

    /// Between the passes of a mandatory request.
    static constexpr Seconds kRetryPause = 1s;

    /// The container injects the collaborators: `container.Inject(handler)`.
    static void Describe(Fields<ServerRequestHandler>& f);

    /// An optional request makes one pass; a mandatory one repeats until a pass has no error. `timeout` bounds each
    /// pass's wait for the configuration.
    template <class T>
    Task<> Run(std::shared_ptr<RequestBase<T>> request, Handler<T> handler, RequestType type, Seconds timeout) {
        bool retry = true;
        const Handler<T> onPass = [&](GameRequestError error, const std::optional<T>& response) {
            retry = error != GameRequestError::NoError && type == RequestType::Mandatory;
            if (!retry) handler(error, response);
        };
        while (true) {
            const Task<> pass = RunWithLoginFlow<T>(request, onPass, timeout);
            co_await pass;
            if (!retry) co_return;
            co_await DelayUnscaled(kRetryPause);
        }
    }

    template <class T>
    Task<> RunWithLoginFlow(std::shared_ptr<RequestBase<T>> request, Handler<T> handler, Seconds timeout) {
        Log("[ServerRequestHandler] Start ServerRequest to: " + request->Url +
            ", override Url: " + request->OverrideServerUrl);
        const GameRequestError outcome = co_await EnsureLogin(timeout);
        request->SetErrorCode(outcome, {});
        handler(request->ErrorCode, request->Response);
    }

    bool IsLoggedIn() const { return isLoggedIn_; }
    void Logout() { isLoggedIn_ = false; }

    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);

private:
    Task<GameRequestError> EnsureLogin(Seconds timeout);

    Handle<Container> container_;
    Handle<ISessionProvider> sessionProvider_;
    Handle<HarbexHandler> harbexHandler_;
    bool isLoggedIn_ = false;
};

}  // namespace YelnGames::Framework
