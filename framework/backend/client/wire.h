#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/json.h"
#include "engine/net/http_message.h"
#include "framework/prelude.h"

/// Reading what servers and caches hold. A member that is missing or has another type reads as empty, and so does any
/// member of something that is not an object.
namespace Harbex::Wire {

enum Status {
    kOk = 200,
    kPartialContent = 206,
    kBadRequest = 400,
    kUnauthorized = 401,
    kForbidden = 403,
    kNotFound = 404,
    kRequestTimeout = 408,
    kConflict = 409,
    kGone = 410,
    kRangeNotSatisfiable = 416,
    kTooManyRequests = 429,
    kBanned = 460,
};

inline constexpr char kMalformedPayload[] = "Malformed payload";

constexpr bool IsClientError(int status) {
    return status >= 400 && status <= 499;
}
constexpr bool IsServerError(int status) {
    return status >= 500 && status <= 599;
}

/// Null when the text is not a JSON object.
Json Object(std::string_view text);

const Json& Member(const Json& object, const char* name);
const Json& Array(const Json& object, const char* name);
std::string Text(const Json& object, const char* name);
std::int64_t Integer(const Json& object, const char* name);
bool Flag(const Json& object, const char* name);
std::vector<std::string> Texts(const Json& object, const char* name);
/// A value that is not a text is given as its JSON.
std::map<std::string, std::string> TextMap(const Json& object, const char* name);

/// What an error answer says about itself.
std::string Message(const HttpResponse& response);

/// {"variables": {"app": ...}}, by which the backend chooses what a player gets.
Json Variables(const Json& profileFields);

}  // namespace Harbex::Wire
