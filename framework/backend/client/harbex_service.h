#pragma once

#include <functional>
#include <stop_token>
#include <string>
#include <string_view>

#include "engine/async/task.h"
#include "engine/base/object.h"
#include "engine/base/time.h"
#include "framework/backend/client/errors.h"
#include "framework/backend/client/harbex_request.h"

namespace Harbex {

class Session;

/// The base of the session and of every client that works for one.
///
/// Callbacks come on the main thread, in a later frame, through the client's event queue. Disposing a service, or
/// destroying it, cancels its requests: their callbacks never run, and tasks that wait for them end as cancelled.
class HarbexService : public Object {
public:
    ~HarbexService() override;

    HarbexService(const HarbexService&) = delete;

    /// Ends the service's life as an `Object`. Any later operation throws `ObjectDisposedError`.
    virtual void Dispose();
    /// Fires at disposal.
    std::stop_token Lifetime() const { return stop_.get_token(); }
    /// A task that ends like `task`, or as cancelled when the service is disposed first.
    template <class T>
    Task<T> EndWithService(Task<T> task) const {
        co_return co_await task;
    }

protected:
    /// `typeName` must be a literal. It names the service in errors and in the log.
    HarbexService(std::string_view typeName, Session* session);

    void ThrowIfDisposed() const;
    /// None when the session has been disposed.
    Session* LiveSession() const;
    /// The same, for an operation that cannot go on without one: the lack is logged.
    Session* SessionForRequest() const;
    void SetSession(Session& session);
    /// Empty when nobody is logged in.
    std::string PlayerId() const;

    void LogInfo(std::string_view message) const;
    void LogError(std::string_view message) const;

private:
    /// Only while the server has switched debug logging on.
    void LogToServer(std::string_view message) const;

    std::string_view typeName_;
    Handle<Session> session_;
    std::stop_source stop_;
};

/// A service that sends requests.
class AsyncService : public HarbexService {
public:
    /// Gets the answer, whatever its status.
    using ResponseCallback = std::function<void(const HttpResponse&)>;
    using MessageCallback = std::function<void(const std::string&)>;

    enum class Access {
        /// With the session's headers. An expired token is refreshed first, and so is a refused one, once.
        Authenticated,
        Public,
    };

    static constexpr char kSessionDisposed[] = "Session was disposed";

    void HttpGet(const HarbexRequest& request, ResponseCallback onResponse, MessageCallback onFailure,
                 Access access = Access::Authenticated);
    void HttpPost(const HarbexRequest& request, ResponseCallback onResponse, MessageCallback onFailure,
                  Access access = Access::Authenticated);
    void HttpPut(const HarbexRequest& request, ResponseCallback onResponse, MessageCallback onFailure,
                 Access access = Access::Authenticated);
    void HttpDelete(const HarbexRequest& request, ResponseCallback onResponse, MessageCallback onFailure,
                    Access access = Access::Authenticated);

    /// These two fail with `RequestError` when there is no answer.
    Task<HttpResponse> SendHarbexRequestAsync(HttpMethod method, const HarbexRequest& request,
                                              std::stop_token stop = {});
    Task<HttpResponse> SendPublicRequestAsync(HttpMethod method, const HarbexRequest& request,
                                              std::stop_token stop = {});

    /// Runs `action` on the main thread once `delay` of real time has passed, unless the service is disposed by then.
    void PostEvent(std::function<void()> action, Seconds delay = {}) const;

protected:
    using HarbexService::HarbexService;

    void Send(HttpMethod method, const HarbexRequest& request, ResponseCallback onResponse, MessageCallback onFailure,
              Access access = Access::Authenticated);

    /// The checks that open a request operation whose error callback takes a code and a message. None when the
    /// session is gone: `onError` then gets `code` and `kSessionDisposed`.
    template <class OnSuccess, class OnError, class Code>
    Session* BeginOperation(const OnSuccess& onSuccess, const OnError& onError, Code code) {
        ThrowIfDisposed();
        RequireCallbacks(onSuccess, onError);
        Session* session = SessionForRequest();
        if (!session) PostEvent([onError, code] { onError(code, kSessionDisposed); });
        return session;
    }

private:
    Task<HttpResponse> Perform(HttpRequest request, std::string address, Access access, std::stop_token stop);
    Task<> Deliver(Task<HttpResponse> exchange, ResponseCallback onResponse, MessageCallback onFailure);
};

}  // namespace Harbex
