#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/base/json.h"
#include "engine/net/http.h"
#include "framework/prelude.h"

/// Builds requests, which their callers send. A body is bytes or UTF-8 text alike.
namespace YelnGames::Framework::HttpUtils {

inline HttpRequest Get(std::string url) {
    return {.method = HttpMethod::Get, .url = std::move(url)};
}

inline HttpRequest Post(std::string url, std::string body) {
    return {.method = HttpMethod::Post, .url = std::move(url), .body = std::move(body)};
}

inline HttpRequest PostJson(std::string url, const Json& object) {
    HttpRequest request = Post(std::move(url), DumpJson(object));
    request.headers.Set("Content-Type", "application/json");
    return request;
}

inline HttpRequest Put(std::string url, std::string body) {
    return {.method = HttpMethod::Put, .url = std::move(url), .body = std::move(body)};
}

/// Blocks the calling thread until the request has ended, well or not.
inline HttpResponse SendSync(HttpRequest request) {
    return Http::SendBlocking(std::move(request));
}

/// None when the JSON is not a `T`. Throws `std::invalid_argument` when the body is not JSON at all.
template <class T = Json>
std::optional<T> DeserializeJsonResponse(const HttpResponse& response) {
    const std::optional<Json> json = ParseJson(response.body);
    if (!json) throw std::invalid_argument("The response is not JSON.");
    try {
        return json->get<T>();
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

}  // namespace YelnGames::Framework::HttpUtils
