#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

enum class HttpMethod { Get, Post, Put, Delete };

/// Header lines in their order. Names match in any letter case.
class HttpHeaders {
public:
    using Line = std::pair<std::string, std::string>;

    /// Replaces a line of the same name.
    void Set(std::string name, std::string value);
    std::optional<std::string> Find(std::string_view name) const;
    const std::vector<Line>& Lines() const { return lines_; }

    /// False for a text with CR, LF or NUL, which could end its line and begin another.
    static bool IsSafe(std::string_view text);

private:
    std::vector<Line> lines_;
};

struct HttpRequest {
    static constexpr std::uint64_t kDefaultMaxBodySize = 32 * 1024 * 1024;

    HttpMethod method = HttpMethod::Get;
    /// "https", or "http" to a loopback host. Redirections are not followed.
    std::string url{};
    HttpHeaders headers{};
    std::string body{};
    /// Real time. For a download it bounds each silence rather than the whole transfer.
    std::chrono::milliseconds timeout = std::chrono::seconds(30);
    /// A longer answer fails the request.
    std::uint64_t maxBodySize = kDefaultMaxBodySize;
    /// When set, a 200 answer replaces this file, and a 206 answer that starts at the file's end is appended to it.
    /// What arrived before a failure stays in the file.
    std::filesystem::path downloadTo{};
};

struct HttpResponse {
    /// 0 when no complete answer arrived; `error` then says why.
    int status = 0;
    HttpHeaders headers{};
    /// Empty when the answer went to a file.
    std::string body{};
    std::string error{};

    bool WasAnswered() const { return status != 0; }
    bool IsSuccess() const { return status >= 200 && status < 300; }
};

}  // namespace Engine
