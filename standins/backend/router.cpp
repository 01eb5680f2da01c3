/*
 * Turns a call into a reply by matching its method and path, split at the slashes, against the
 * routes in the order they were added. A match fills the call's named segments, which the client
 * id and player checks then read before the endpoint runs. Endpoints and checks refuse by
 * throwing, and the outermost step turns whatever was thrown into a JSON answer with a status.
 */
#include "standins/backend/router.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"

namespace StandIns::Backend {
namespace {

std::vector<std::string> Segments(const std::string& path) {
    const std::vector<std::string_view> segments = Engine::Split(path, '/');
    return {segments.begin(), segments.end()};
}

// A failed match can leave names from its first segments in `named`, so the map is emptied at the
// start of each attempt.
bool Match(const std::vector<std::string>& pattern, const std::vector<std::string>& path,
           std::map<std::string, std::string>& named) {
    named.clear();
    if (pattern.size() != path.size()) return false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i].starts_with('{')) {
            // Cuts off both braces: "{app}" has 5 characters, so substr(1, 3) gives "app".
            named[pattern[i].substr(1, pattern[i].size() - 2)] = path[i];
        } else if (pattern[i] != path[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

Json Call::Body() const {
    std::optional<Json> body = Engine::ParseJson(request.body);
    if (!body || !body->is_object()) throw Refusal(kBadRequest, "The body is not a JSON object");
    return std::move(*body);
}

std::string ValueOf(const std::map<std::string, std::string>& values, const std::string& key) {
    const auto found = values.find(key);
    return found == values.end() ? std::string() : found->second;
}

Router::Router(std::string clientId, Authenticator authenticator)
    : clientId_(std::move(clientId)), authenticator_(std::move(authenticator)) {}

void Router::Public(const std::string& route, Endpoint endpoint) {
    routes_.push_back({Segments(route), std::move(endpoint)});
}

void Router::ForPlayers(const std::string& route, Endpoint endpoint) {
    // The wrapper keeps `this`, so the router must stay at its address once a player route is
    // added.
    Public(route, [this, endpoint = std::move(endpoint)](Call& call) {
        call.player = authenticator_(ValueOf(call.request.headers, "quarn-access-token"));
        if (!call.request.headers.contains("quarn-app-env")) throw Refusal(kBadRequest, "The environment is missing");
        if (call.segments.contains("player") && call.segments["player"] != call.player) {
            throw Refusal(kForbidden, "That is another player");
        }
        return endpoint(call);
    });
}

// The order of the handlers matters: the last one also fits the two types above it, and would turn
// their 4xx answers into 500.
Reply Router::Dispatch(Call& call) const {
    try {
        return Run(call);
    } catch (const Refusal& refusal) {
        Json body = refusal.details;
        body["message"] = refusal.what();
        return {body, refusal.status};
    } catch (const Json::exception&) {
        return {Json{{"message", "A member is missing or has the wrong type"}}, kBadRequest};
    } catch (const std::exception& error) {
        Engine::Log::Warning("Local backend: {}", error.what());
        return {Json{{"message", "Internal error"}}, kServerError};
    }
}

Reply Router::Run(Call& call) const {
    // Joined just as routes are written, so "GET " with its space is the first segment, and a
    // wrong method ends as 404.
    const std::vector<std::string> path = Segments(call.request.method + " " + call.request.path);
    for (const Route& route : routes_) {
        if (!Match(route.segments, path, call.segments)) continue;
        if (call.segments.contains("app") && call.segments["app"] != clientId_) {
            throw Refusal(kForbidden, "Unknown application");
        }
        return route.endpoint(call);
    }
    throw Refusal(kNotFound, "No such endpoint");
}

}  // namespace StandIns::Backend
