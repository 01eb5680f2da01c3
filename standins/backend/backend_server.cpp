/*
 * Runs an HTTP server on the loopback address and answers from the site's data. The library's
 * workers turn each request into a `Call`, and `Serve` records it, picks at most one fault rule,
 * dispatches it through the router and shapes the reply. One mutex guards the site, the rules and
 * the recording, so dispatches run one at a time although connections are served in parallel.
 * Endpoints, port and URL are settled before the listener thread starts, and shutdown first
 * releases the requests that a fault is holding.
 */
#include "standins/backend/backend_server.h"

#include <fmt/format.h>
#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/base/strings.h"
#include "standins/backend/site.h"

namespace StandIns {
namespace {

using namespace Backend;

constexpr char kLoopback[] = "127.0.0.1";
constexpr std::size_t kWorkerCount = 8;
constexpr std::size_t kMaxRequestSize = 8 * 1024 * 1024;
constexpr int kPartialContent = 206;
constexpr int kRangeNotSatisfiable = 416;

Call MakeCall(const httplib::Request& request, std::string body) {
    Call call;
    call.request = {request.method, request.path, {request.params.begin(), request.params.end()}, {}, std::move(body)};
    // Names are lowercased so that lookups need not care how the client spelled them.
    for (const auto& [name, value] : request.headers) call.request.headers[Engine::ToLower(name)] = value;
    if (request.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded")) {
        httplib::Params fields;
        // Parses the copy inside the call, because `body` has been moved from by now.
        httplib::detail::parse_query_text(call.request.body, fields);
        call.form.insert(fields.begin(), fields.end());
    }
    return call;
}

/// Narrows a successful answer to the one byte range that was asked for.
void ApplyRange(const httplib::Range& range, Reply& reply, httplib::Response& response) {
    const ssize_t size = std::ssize(reply.body);
    const bool isSuffix = range.first < 0;
    const ssize_t first = isSuffix ? std::max<ssize_t>(size - range.second, 0) : range.first;
    const ssize_t last = isSuffix || range.second < 0 ? size - 1 : std::min(range.second, size - 1);
    const bool fits = first <= last;
    response.status = fits ? kPartialContent : kRangeNotSatisfiable;
    response.set_header("Content-Range",
                        fits ? fmt::format("bytes {}-{}/{}", first, last, size) : fmt::format("bytes */{}", size));
    reply.body = fits ? reply.body.substr(first, last - first + 1) : "";
}

/// Announces the whole body and delivers half of it.
void SendCutShort(const Reply& reply, httplib::Response& response) {
    response.set_content_provider(reply.body.size(), reply.contentType,
                                  [body = reply.body](std::size_t, std::size_t, httplib::DataSink& sink) {
                                      sink.write(body.data(), body.size() / 2);
                                      return false;
                                  });
}

}  // namespace

class BackendServer::Implementation {
public:
    Implementation(const std::filesystem::path& folder, int wantedPort, std::optional<std::uint64_t> accountSeed)
        : site(folder, accountSeed),
          router_(site.ClientId(), [this](const std::string& token) { return site.Authenticate(token); }) {
        for (const auto add : {AddSessionEndpoints, AddStorageEndpoints, AddContentEndpoints, AddMessageEndpoints,
                               AddPrivacyEndpoints}) {
            add(router_, site);
        }
        Configure();
        // With any free port the number is known only after binding, so the URL has to be set
        // after this.
        port = wantedPort == kAnyFreePort                  ? http_.bind_to_any_port(kLoopback)
               : http_.bind_to_port(kLoopback, wantedPort) ? wantedPort
                                                           : -1;
        // Thrown before the listener exists, so there is no thread to stop.
        if (port < 0) throw std::runtime_error(fmt::format("Cannot listen on {}:{}", kLoopback, wantedPort));
        site.SetUrl(fmt::format("http://{}:{}", kLoopback, port));
        listener_ = std::jthread([this] { http_.listen_after_bind(); });
        // A server that is not running yet cannot be stopped.
        while (!http_.is_running()) std::this_thread::yield();
    }

    ~Implementation() {
        // A request held by `Hang` occupies a worker, and the listener cannot be joined until the
        // workers are done, so they are released before the stop.
        ClearFaults();
        http_.stop();
    }

    void ClearFaults() {
        const std::scoped_lock lock(mutex);
        faults.clear();
        // Held requests wait for this number to change, not for the rules to be empty. One held at
        // 0 wakes at 1 even if a new `Hang` rule was added before it got the lock.
        ++faultGeneration_;
        faultsCleared_.notify_all();
    }

    Site site;
    int port = 0;
    /// Guards the site's data and everything below.
    std::mutex mutex;
    std::vector<BackendFaultRule> faults;
    // Without a value nothing is recorded.
    std::optional<std::vector<BackendRequest>> recorded;

private:
    void Configure() {
        // The library takes ownership of the raw pointer and deletes the pool itself.
        http_.new_task_queue = [] { return std::make_unique<httplib::ThreadPool>(kWorkerCount).release(); };
        // An idle connection would occupy a worker and delay the shutdown.
        http_.set_keep_alive_max_count(1);
        http_.set_tcp_nodelay(true);
        http_.set_payload_max_length(kMaxRequestSize);
        // The library's default lets a second server share the port and take half of the requests.
        http_.set_socket_options([](socket_t socket) {
            const int on = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        });

        const auto plain = [this](const httplib::Request& request, httplib::Response& response) {
            Serve(request, request.body, response);
        };
        // Reading the body ourselves lifts the library's 8 KiB limit on forms.
        const auto withBody = [this](const httplib::Request& request, httplib::Response& response,
                                     const httplib::ContentReader& read) {
            std::string body;
            const auto collect = [&body](const char* data, std::size_t size) {
                // Returning false stops the reading: a body of exactly the limit passes, one byte
                // more is answered as a bad request.
                return body.append(data, size).size() <= kMaxRequestSize;
            };
            // Multipart is tested first because its body needs another form of reader, so `read`
            // must not be called for it.
            if (request.is_multipart_form_data() || !read(collect)) {
                response.status = kBadRequest;
                return;
            }
            Serve(request, std::move(body), response);
        };
        http_.Get(".*", plain).Delete(".*", plain).Post(".*", withBody).Put(".*", withBody);
    }

    // Needs the mutex held. The first matching rule in order of adding wins: one with 2 times
    // takes two requests, then stays in the list at 0 and lets later rules have their turn.
    std::optional<BackendFaultRule> TakeFault(const std::string& path) {
        for (BackendFaultRule& rule : faults) {
            if (rule.times == 0 || path.find(rule.pathPart) == std::string::npos) continue;
            if (rule.times != BackendFaultRule::kAlways) --rule.times;
            // Returned as a copy, because `ClearFaults` may empty the list while the request still
            // uses its rule.
            return rule;
        }
        return std::nullopt;
    }

    void Serve(const httplib::Request& request, std::string body, httplib::Response& response) {
        // Left in place, the library would cut its range out of error answers too.
        const httplib::Ranges ranges = std::exchange(const_cast<httplib::Request&>(request).ranges, {});
        Call call = MakeCall(request, std::move(body));

        std::unique_lock lock(mutex);
        // Recorded before any fault is applied, so requests that are refused or held show up too.
        if (recorded) recorded->push_back(call.request);
        const auto rule = TakeFault(request.path);
        const auto has = [&rule](BackendFault fault) { return rule && rule->fault == fault; };
        // These two answer without reaching the router, so the site's data stays as it was.
        // Garbage goes out with a success status, which leaves the client only the body to notice
        // it by.
        if (has(BackendFault::Status) || has(BackendFault::Garbage)) {
            const bool isGarbage = has(BackendFault::Garbage);
            response.status = isGarbage ? kOk : rule->status;
            const std::string statusBody = rule->body.empty() ? R"({"message":"Injected fault"})" : rule->body;
            response.set_content(isGarbage ? "<\xff\xfe{[\"" : statusBody, "application/json");
            return;
        }
        if (has(BackendFault::Hang)) {
            // The wait gives up the mutex, so other requests go on meanwhile. Once released, the
            // request is dispatched as usual: it is late, not lost.
            faultsCleared_.wait(lock, [this, held = faultGeneration_] { return faultGeneration_ != held; });
        }
        call.signingSecret = has(BackendFault::WrongSignature) ? "not" + site.ClientSecret() : site.ClientSecret();
        Reply reply = router_.Dispatch(call);
        // From here on only the local reply and the copied rule are used, so other requests need
        // not wait.
        lock.unlock();

        response.status = reply.status;
        // A request for several ranges gets the whole body with its plain status.
        if (reply.status == kOk && ranges.size() == 1 && !has(BackendFault::IgnoreRange)) {
            ApplyRange(ranges.front(), reply, response);
        }
        // Applied after the range, so a partial answer is cut to half of its range. An empty body
        // has nothing to cut and is sent normally.
        if (has(BackendFault::CutBody) && !reply.body.empty()) {
            SendCutShort(reply, response);
        } else {
            response.set_content(reply.body, reply.contentType);
        }
    }

    Router router_;
    std::condition_variable faultsCleared_;
    int faultGeneration_ = 0;
    httplib::Server http_;
    /// Last, so that it is joined before anything it uses goes.
    std::jthread listener_;
};

BackendServer::BackendServer(const std::filesystem::path& folder, int port, std::optional<std::uint64_t> accountSeed)
    : implementation_(std::make_unique<Implementation>(folder, port, accountSeed)) {}

// Defined here because the pointer can only delete `Implementation` where that class is complete.
BackendServer::~BackendServer() = default;

int BackendServer::Port() const {
    // Needs no lock: the port is written only in the constructor, before the listener starts.
    return implementation_->port;
}

const std::string& BackendServer::Url() const {
    return implementation_->site.Url();
}

const std::string& BackendServer::ClientId() const {
    return implementation_->site.ClientId();
}

const std::string& BackendServer::ClientSecret() const {
    return implementation_->site.ClientSecret();
}

void BackendServer::AddFault(BackendFaultRule rule) {
    const std::scoped_lock lock(implementation_->mutex);
    implementation_->faults.push_back(std::move(rule));
}

void BackendServer::ClearFaults() {
    implementation_->ClearFaults();
}

void BackendServer::RecordRequests() {
    const std::scoped_lock lock(implementation_->mutex);
    // Calling this again discards what was recorded and starts with an empty list.
    implementation_->recorded.emplace();
}

std::vector<BackendRequest> BackendServer::Requests(const std::string& pathPart) const {
    const std::scoped_lock lock(implementation_->mutex);
    // Works on a copy, so the recording stays whole and the result is unaffected by later
    // requests. An empty `pathPart` matches each path, and the list is empty if recording was
    // never started.
    auto requests = implementation_->recorded.value_or(std::vector<BackendRequest>());
    std::erase_if(requests, [&](const BackendRequest& each) { return each.path.find(pathPart) == std::string::npos; });
    return requests;
}

}  // namespace StandIns
