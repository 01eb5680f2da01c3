#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "standins/backend/backend_server.h"

namespace StandIns::Backend {

using Engine::Json;

enum Status {
    kOk = 200,
    kBadRequest = 400,
    kUnauthorized = 401,
    kForbidden = 403,
    kNotFound = 404,
    kConflict = 409,
    kUnknownToken = 422,
    kBanned = 460,
    kServerError = 500,
};

/// Thrown by an endpoint to answer with an error status and {"message": ...}.
struct Refusal : std::runtime_error {
    Refusal(Status status, const std::string& message, Json details = Json::object())
        : std::runtime_error(message), status(status), details(std::move(details)) {}

    Status status;
    /// Further members of the answer.
    Json details;
};

struct Call {
    BackendRequest request;
    /// The fields of a form body.
    std::map<std::string, std::string> form;
    /// The key for the answer's signatures.
    std::string signingSecret;
    /// What the "{name}" segments of the route stood for.
    std::map<std::string, std::string> segments;
    /// The caller, on routes for players.
    std::string player;

    /// Refuses the call unless the body is a JSON object.
    Json Body() const;
};

struct Reply {
    Reply(const Json& json = Json::object(), Status status = kOk)
        : status(status), contentType("application/json"), body(Engine::DumpJson(json)) {}
    Reply(std::string contentType, std::string body) : contentType(std::move(contentType)), body(std::move(body)) {}

    Status status = kOk;
    std::string contentType;
    std::string body;
};

/// The entry under `key`, or the empty text.
std::string ValueOf(const std::map<std::string, std::string>& values, const std::string& key);

/// Finds the endpoint for a call and checks who is calling. A "{app}" segment must be this server's client id, and a
/// "{player}" segment the caller's own id.
class Router {
public:
    using Endpoint = std::function<Reply(Call&)>;
    /// Answers the player of an access token, or throws a `Refusal`.
    using Authenticator = std::function<std::string(const std::string& accessToken)>;

    Router(std::string clientId, Authenticator authenticator);

    /// `route` reads like "GET /cdn/{name}".
    void Public(const std::string& route, Endpoint endpoint);
    /// For callers with an access token and an environment header.
    void ForPlayers(const std::string& route, Endpoint endpoint);

    Reply Dispatch(Call& call) const;

private:
    struct Route {
        std::vector<std::string> segments;
        Endpoint endpoint;
    };

    Reply Run(Call& call) const;

    std::string clientId_;
    Authenticator authenticator_;
    std::vector<Route> routes_;
};

}  // namespace StandIns::Backend
