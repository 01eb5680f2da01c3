#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

#include "engine/async/task.h"
#include "engine/net/http_message.h"

namespace Engine {

/// The HTTP client. Transfers run on a thread of their own; callbacks come on the main thread, in a later frame.
class Http {
public:
    using DoneCallback = std::function<void(HttpResponse)>;
    /// The bytes in a download's file so far. At most one report a frame.
    using ProgressCallback = std::function<void(std::uint64_t)>;

    /// Calls `onDone` exactly once, with an answer or the reason why there is none, unless `stop` fires first:
    /// that ends the transfer, and no callback runs any more.
    static void Send(HttpRequest request, DoneCallback onDone, std::stop_token stop = {},
                     ProgressCallback onProgress = {});
    /// Ends as cancelled when `stop` fires.
    static Task<HttpResponse> SendAsync(HttpRequest request, std::stop_token stop = {},
                                        ProgressCallback onProgress = {});
    /// Holds the calling thread, which may be any, until the request has ended.
    static HttpResponse SendBlocking(HttpRequest request);

    /// Why a request to `url` would be refused at once, or none when it would be sent: it must be an HTTPS address,
    /// or a plain HTTP one on this device.
    static std::optional<std::string> AddressRefusal(const std::string& url);

    /// A stepped clock outruns every real server, so under one a frame waits for the transfers in flight, though for
    /// none longer than `patience` of real time after it was sent. Under the real clock a frame never waits.
    static void SetSteppedPatience(std::chrono::milliseconds patience);
};

}  // namespace Engine
