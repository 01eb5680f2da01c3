#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace StandIns {

/// A way in which the server misbehaves on purpose.
enum class BackendFault {
    /// Answers with `BackendFaultRule::status` and does nothing else.
    Status,
    /// Holds the request until the faults are cleared, then serves it.
    Hang,
    /// Serves the request, but hangs up halfway through the answer.
    CutBody,
    /// Answers 200 with bytes that mean nothing.
    Garbage,
    /// Serves the request, but signs with another secret.
    WrongSignature,
    /// Serves the whole file although a range was asked for.
    IgnoreRange,
};

struct BackendFaultRule {
    static constexpr int kAlways = -1;

    BackendFault fault = BackendFault::Status;
    /// The rule holds for paths that contain this text.
    std::string pathPart;
    int status = 500;
    int times = kAlways;
    /// What a `Status` fault answers with; a short JSON message when empty.
    std::string body;
};

/// A request as the server received it.
struct BackendRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> query;
    /// Keyed by the lower-case name.
    std::map<std::string, std::string> headers;
    std::string body;
};

/// A small real server for everything the backend client calls; docs/backend.md describes its wire and its files.
/// It listens on loopback only, on threads of its own, for as long as it exists. Every member is safe on any thread.
class BackendServer {
public:
    static constexpr int kAnyFreePort = 0;

    /// Keeps its accounts in `folder` and seeds the files that a tester may edit there.
    /// With `accountSeed` its account ids, by which a game shuffles its levels, are the same in every run.
    /// Throws `std::runtime_error` when the folder or the port cannot be had.
    explicit BackendServer(const std::filesystem::path& folder, int port = kAnyFreePort,
                           std::optional<std::uint64_t> accountSeed = {});
    ~BackendServer();

    int Port() const;
    /// Such as "http://127.0.0.1:40123".
    const std::string& Url() const;
    const std::string& ClientId() const;
    const std::string& ClientSecret() const;

    void AddFault(BackendFaultRule rule);
    void ClearFaults();

    /// Starts keeping every request for `Requests`, and forgets those kept so far.
    void RecordRequests();
    /// The recorded requests whose path contains `pathPart`, oldest first.
    std::vector<BackendRequest> Requests(const std::string& pathPart = {}) const;

private:
    class Implementation;
    std::unique_ptr<Implementation> implementation_;
};

}  // namespace StandIns
