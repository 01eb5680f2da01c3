/*
 * Assembles service requests step by step and converts them to plain HTTP requests. The builder
 * collects headers, query and body in a request of its own, `Build` adds the address to a copy,
 * and `ToHttp` finally joins address and query.
 */
#include "framework/backend/client/harbex_request.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/base/encoding.h"
#include "engine/base/json.h"
#include "engine/base/strings.h"

namespace Harbex {
namespace {

constexpr std::chrono::seconds kHttpTimeout(30);

}  // namespace

// Keeps the order and any repeated names: a=1 followed by b=2 gives "a=1&b=2".
std::string EncodeForm(const FormFields& fields) {
    std::string text;
    for (const auto& [name, value] : fields) {
        text += fmt::format("{}{}={}", text.empty() ? "" : "&", PercentEncode(name), PercentEncode(value));
    }
    return text;
}

// Percent-encoding leaves dots alone, and a segment of "." or ".." would be resolved as a path
// step. Thus ".." becomes "%2E%2E".
std::string PathSegment(std::string_view id) {
    return id == "." || id == ".." ? ReplaceAll(id, ".", "%2E") : PercentEncode(id);
}

HttpRequest HarbexRequest::ToHttp(HttpMethod method) const {
    return {.method = method,
            .url = query_.empty() ? address_ : address_ + "?" + EncodeForm(query_),
            .headers = headers_,
            .body = body_,
            .timeout = kHttpTimeout};
}

// For service "consent", version "1" and endpoint "player/consents" the path is /consent/1/apps/,
// the client id, then /player/consents. The endpoint goes in unescaped, so callers must pass ids
// through `PathSegment` first.
HarbexRequest::Builder::Builder(const IdentitySessionParameters& parameters, std::string_view service,
                                std::string_view version, std::string_view endpoint)
    : serviceUrl_(fmt::format("{}/{}/{}", parameters.ServerUrl, service, version)),
      appPath_("/apps/" + PathSegment(parameters.ClientId)),
      endpoint_(endpoint) {
    if (service.empty()) throw std::invalid_argument("Service name should be set");
    if (version.empty()) throw std::invalid_argument("Service version should be set");
    if (endpoint.empty()) throw std::invalid_argument("Endpoint name should be set");
}

HarbexRequest::Builder& HarbexRequest::Builder::WithoutApp() {
    appPath_.clear();
    return *this;
}

HarbexRequest::Builder& HarbexRequest::Builder::SetBody(const Json& json) {
    return SetBody(HttpContent{"application/json", DumpJson(json)});
}

HarbexRequest::Builder& HarbexRequest::Builder::SetBody(HttpContent content) {
    request_.body_ = std::move(content.Bytes);
    return AddHeader("Content-Type", std::move(content.Type));
}

HarbexRequest::Builder& HarbexRequest::Builder::AddHeader(std::string name, std::string value) {
    request_.headers_.Set(std::move(name), std::move(value));
    return *this;
}

HarbexRequest::Builder& HarbexRequest::Builder::AddQueryParam(std::string name, std::string value) {
    request_.query_.emplace_back(std::move(name), std::move(value));
    return *this;
}

// The address is put together only here, so `WithoutApp` works at any point before. Working on a
// copy leaves the builder usable for further requests.
HarbexRequest HarbexRequest::Builder::Build() const {
    HarbexRequest request = request_;
    request.address_ = serviceUrl_ + appPath_ + "/" + endpoint_;
    return request;
}

}  // namespace Harbex
