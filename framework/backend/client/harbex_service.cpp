/*
 * Carries out the requests of services and ties them to the life of the service that sent them.
 * `HttpGet` and its siblings go through `Send`, which checks the service and the callbacks at once
 * and gives `Perform`'s task to `Deliver`; that turns the outcome into an event on the main
 * thread. The two `Send…Async` methods hand out `Perform`'s task instead. `Perform` adds the
 * session's headers, renews the token where needed and passes each attempt to `Transmit`, which
 * asks the back-off table in `ClientState`. Disposal fires the `Lifetime` token, on which running
 * exchanges and posted events both depend.
 */
#include "framework/backend/client/harbex_service.h"

#include "engine/net/http.h"
#include "framework/backend/client/analytics.h"
#include "framework/backend/client/client_state.h"
#include "framework/backend/client/session.h"

namespace Harbex {
namespace {

// Fractions are cut off, so a back-off can end early: a first server error at 12.9 s is recorded
// as 12 and bars the address until 13, only 0.1 s later.
std::int64_t WholeSeconds() {
    return static_cast<std::int64_t>(Time::Realtime());
}

/// One request, under the eye of the back-off table.
Task<HttpResponse> Transmit(HttpRequest request, std::string address, std::stop_token stop) {
    HttpRateLimiterAddon& rateLimiter = ClientState::Get().rateLimiter;
    // A refusal is thrown before anything is sent and leaves the address's record as it was.
    // Requests that differ only in query or method share one record.
    if (!rateLimiter.Allows(address, WholeSeconds())) throw RequestError("Request rate-limited, try again later!");
    const Task<HttpResponse> sent = Http::SendAsync(std::move(request), stop);
    HttpResponse response = co_await sent;
    // A request without an answer skips `Record`, so it neither lengthens a back-off nor clears
    // one.
    if (!response.WasAnswered()) throw RequestError(response.error.empty() ? "Unknown network error" : response.error);
    // The clock is read again because the answer may come long after the check. Server errors in a
    // row bar the address for 1, 2, then 4 seconds from each answer; any other status clears the
    // record.
    rateLimiter.Record(address, response.status, WholeSeconds());
    co_return response;
}

/// False when the server would not refresh the token. Fails with `RequestError` when it could not be asked.
Task<bool> RefreshAccessToken(Session& session) {
    // Both callbacks keep their own copy of the source, since this function may return before
    // either of them runs.
    const CompletionSource<bool> source;
    session.UpdateAccessToken([source](const AccessToken&) { source.SetResult(true); },
                              [source, &session](Session::ErrorCode code) {
                                  // Only a network failure ends the task with an exception. Other
                                  // codes mean that the refresh was refused, which `Perform`
                                  // reports as an answer.
                                  if (code == Session::ErrorCode::ErrorNetworkFailure) {
                                      source.SetException(RequestError(session.RefreshFailureMessage()));
                                  } else {
                                      source.SetResult(false);
                                  }
                              });
    return source.GetTask();
}

}  // namespace

// The name is kept as a view, so its characters must outlive the service.
HarbexService::HarbexService(std::string_view typeName, Session* session) : typeName_(typeName), session_(session) {}

HarbexService::~HarbexService() {
    // Named with its class because a destructor does not reach overrides in derived classes. After
    // an explicit `Dispose` this is a second run, so the steps there must bear repeating.
    HarbexService::Dispose();
}

void HarbexService::Dispose() {
    // Stop callbacks run inside this call, so running exchanges are told to stop while the service
    // still has its session and its life as an `Object`.
    stop_.request_stop();
    session_ = nullptr;
    EndLifetime();
}

void HarbexService::ThrowIfDisposed() const {
    if (!IsAlive()) throw ObjectDisposedError(typeName_);
}

Session* HarbexService::LiveSession() const {
    return session_.Get();
}

Session* HarbexService::SessionForRequest() const {
    // Without a session `LogToServer` does nothing, so this line reaches the local log only.
    if (!session_) LogInfo("Can't perform request - session was disposed!");
    return session_.Get();
}

void HarbexService::SetSession(Session& session) {
    session_ = &session;
}

std::string HarbexService::PlayerId() const {
    return session_ ? session_->GetAccountId().value_or("") : "";
}

void HarbexService::LogInfo(std::string_view message) const {
    WriteLog(LogLevel::Info, typeName_, message);
    LogToServer(message);
}

void HarbexService::LogError(std::string_view message) const {
    WriteLog(LogLevel::Error, typeName_, message);
    LogToServer(message);
}

void HarbexService::LogToServer(std::string_view message) const {
    if (session_ && session_->RemoteConfig().DebugLoggingEnabled) {
        Analytics::LogStatic("sdk_log", {{"tag", typeName_}, {"message", message}});
    }
}

void AsyncService::HttpGet(const HarbexRequest& request, ResponseCallback onResponse, MessageCallback onFailure,
                           Access access) {
    Send(HttpMethod::Get, request, std::move(onResponse), std::move(onFailure), access);
}

void AsyncService::HttpPost(const HarbexRequest& request, ResponseCallback onResponse, MessageCallback onFailure,
                            Access access) {
    Send(HttpMethod::Post, request, std::move(onResponse), std::move(onFailure), access);
}

void AsyncService::HttpPut(const HarbexRequest& request, ResponseCallback onResponse, MessageCallback onFailure,
                           Access access) {
    Send(HttpMethod::Put, request, std::move(onResponse), std::move(onFailure), access);
}

void AsyncService::HttpDelete(const HarbexRequest& request, ResponseCallback onResponse, MessageCallback onFailure,
                              Access access) {
    Send(HttpMethod::Delete, request, std::move(onResponse), std::move(onFailure), access);
}

Task<HttpResponse> AsyncService::SendHarbexRequestAsync(HttpMethod method, const HarbexRequest& request,
                                                        std::stop_token stop) {
    // This is no coroutine, so a disposed service throws at the call itself and not when the task
    // is awaited.
    ThrowIfDisposed();
    return Perform(request.ToHttp(method), request.Address(), Access::Authenticated, std::move(stop));
}

Task<HttpResponse> AsyncService::SendPublicRequestAsync(HttpMethod method, const HarbexRequest& request,
                                                        std::stop_token stop) {
    ThrowIfDisposed();
    return Perform(request.ToHttp(method), request.Address(), Access::Public, std::move(stop));
}

void AsyncService::PostEvent(std::function<void()> action, Seconds delay) const {
    ClientState::Get().events.Post(std::move(action), delay, Lifetime());
}

void AsyncService::Send(HttpMethod method, const HarbexRequest& request, ResponseCallback onResponse,
                        MessageCallback onFailure, Access access) {
    ThrowIfDisposed();
    RequireCallbacks(onResponse, onFailure);
    // The request is turned into values of its own here, so the caller's object may go away while
    // the exchange runs. The empty stop token leaves disposal as the one thing that cancels it.
    Deliver(Perform(request.ToHttp(method), request.Address(), access, {}), std::move(onResponse),
            std::move(onFailure));
}

Task<> AsyncService::Deliver(Task<HttpResponse> exchange, ResponseCallback onResponse, MessageCallback onFailure) {
    try {
        const HttpResponse response = co_await exchange;
        // The callback runs later from the event queue, so an exception it throws cannot land in
        // the handler below and set off `onFailure` too.
        PostEvent([onResponse, response] { onResponse(response); });
    } catch (const RequestError& error) {
        PostEvent([onFailure, message = std::string(error.what())] { onFailure(message); });
    }
}

Task<HttpResponse> AsyncService::Perform(HttpRequest request, std::string address, Access access,
                                         std::stop_token stop) {
    // `Transmit` takes a single token, so disposal and the caller's stop are joined in one source.
    // It is declared before the two stop callbacks because they refer to it and must be destroyed
    // first.
    std::stop_source linked;
    const auto cancel = [&linked] { linked.request_stop(); };
    const std::stop_callback onDisposal(Lifetime(), cancel);
    const std::stop_callback onCallersStop(stop, cancel);

    // Looked up anew at each use, because the session may be disposed while this coroutine is
    // suspended. The error then reaches the caller as a failed request.
    const auto session = [this]() -> Session& {
        if (!LiveSession()) throw RequestError(kSessionDisposed);
        return *LiveSession();
    };
    const bool isAuthenticated = access == Access::Authenticated;
    // The order of the operands matters: a public request never asks for the session here and so
    // works without one.
    bool needsRefresh = isAuthenticated && session().GetAccessToken().IsExpired();
    // Two rounds at most. With an expired token: refresh, send, and on an unauthorized answer
    // refresh and send once more; a second unauthorized answer goes back to the caller.
    for (bool isResend = false;; isResend = true) {
        if (needsRefresh) {
            const bool isRefreshed = co_await RefreshAccessToken(session());
            // A refused refresh becomes an unauthorized answer, so it arrives at `onResponse` and
            // not at `onFailure`.
            if (!isRefreshed)
                co_return HttpResponse{.status = Wire::kUnauthorized, .body = "Failed to update access token"};
        }
        if (isAuthenticated) {
            // Written in each round, so that a resend carries the token that the refresh has just
            // brought.
            request.headers.Set(kAppEnvHeader, session().GetEncodedAppEnv());
            if (const std::string token = session().GetAccessToken().Token; !token.empty()) {
                request.headers.Set(kAccessTokenHeader, token);
            }
        }
        // `request` and `address` are copied, not moved, because a second round needs them again.
        const Task<HttpResponse> sent = Transmit(request, address, linked.get_token());
        HttpResponse response = co_await sent;
        needsRefresh = isAuthenticated && response.status == Wire::kUnauthorized;
        if (!needsRefresh || isResend) co_return response;
    }
}

}  // namespace Harbex
