#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/json_fwd.h"
#include "engine/net/http_message.h"
#include "framework/prelude.h"

namespace Harbex {

inline constexpr char kAccessTokenHeader[] = "Quarn-Access-Token";
inline constexpr char kAppEnvHeader[] = "Quarn-App-Env";

struct IdentitySessionParameters {
    /// Without a trailing slash.
    std::string ServerUrl;
    std::string ClientId;
    std::string ClientVersion;
    std::string ClientSecret;
    /// Empty for the device's language.
    std::string Locale;
    std::string DistributionChannel;
    std::string Definition;
    std::string BuildId;
};

/// Names and values in their order, as in a query or a form.
using FormFields = std::vector<std::pair<std::string, std::string>>;

/// "name=value&name=value", percent-encoded.
std::string EncodeForm(const FormFields& fields);

/// An id as one segment of an address, whatever characters it holds.
std::string PathSegment(std::string_view id);

struct HttpContent {
    static HttpContent Form(const FormFields& fields) {
        return {"application/x-www-form-urlencoded", EncodeForm(fields)};
    }
    static HttpContent Text(std::string text) { return {"text/plain", std::move(text)}; }

    std::string Type;
    std::string Bytes;
};

/// A request to one of the backend's services, short of its method.
class HarbexRequest {
public:
    class Builder;

    /// The address without its query: what the back-off table goes by.
    const std::string& Address() const { return address_; }
    HttpRequest ToHttp(HttpMethod method) const;

private:
    std::string address_;
    FormFields query_;
    HttpHeaders headers_;
    std::string body_;
};

class HarbexRequest::Builder {
public:
    /// Ids inside `endpoint` must have gone through `PathSegment`. An empty name throws `std::invalid_argument`.
    Builder(const IdentitySessionParameters& parameters, std::string_view service, std::string_view version,
            std::string_view endpoint);

    /// Leaves "/apps/" and the client id out of the address.
    Builder& WithoutApp();
    Builder& SetBody(const Json& json);
    Builder& SetBody(HttpContent content);
    Builder& AddHeader(std::string name, std::string value);
    Builder& AddQueryParam(std::string name, std::string value);

    HarbexRequest Build() const;

private:
    std::string serviceUrl_;
    std::string appPath_;
    std::string endpoint_;
    HarbexRequest request_;
};

}  // namespace Harbex
