/*
 * Decides whether a game-server request may pass. The header's `RunWithLoginFlow` awaits
 * `EnsureLogin` and writes its outcome into the request. A player who is already logged in passes
 * at once; otherwise the login is awaited first and the remote configuration after it, both by
 * looking once a frame.
 */
#include "framework/backend/server_request_handler.h"

#include "engine/assets/fields.h"
#include "framework/backend/harbex_app_configuration.h"
#include "framework/backend/harbex_handler.h"
#include "framework/backend/session_contracts.h"
#include "framework/core/common/yeln_log.h"

namespace YelnGames::Framework {
namespace {

constexpr char kTag[] = "ServerRequestHandler";

}  // namespace

REGISTER_TYPE(ServerRequestHandler);

RequestPublicPlayerProgress::RequestPublicPlayerProgress(const std::string& playerId) {
    Url = "player/" + Harbex::PathSegment(playerId) + "/public";
}

void ServerRequestHandler::Describe(Fields<ServerRequestHandler>& f) {
    f.Inject(&ServerRequestHandler::container_);
    f.Inject(&ServerRequestHandler::sessionProvider_);
    f.Inject(&ServerRequestHandler::harbexHandler_);
}

Task<GameRequestError> ServerRequestHandler::EnsureLogin(Seconds timeout) {
    using Status = HarbexAppConfiguration::AppConfigStatus;
    if (harbexHandler_->IsLoggedIn()) co_return GameRequestError::NoError;

    Log("[ServerRequestHandler] Harbex not logged in");
    if (!harbexHandler_->IsLoginInProgress()) {
        Log("[ServerRequestHandler] Harbex retry login and wait");
        // The task is not awaited: the loop below follows the login through the handler, whoever
        // started it. It counts on the login being in progress when this call returns, or it ends
        // at once.
        sessionProvider_->RetryLogin(false, false);
    }
    while (harbexHandler_->IsLoginInProgress()) co_await NextFrame();
    if (!harbexHandler_->IsLoggedIn()) {
        Log("[ServerRequestHandler] Harbex login retry failed");
        co_return GameRequestError::HarbexError;
    }

    const auto& configuration = container_->Resolve<HarbexAppConfiguration>();
    // The clock starts only after the login, so `timeout` does not limit that wait. With a timeout
    // of 5 at time 100, an unsettled configuration ends the pass at 105.
    const float deadline = Time::UnscaledNow() + timeout.count();
    while (configuration.CurrentAppConfigStatus() == Status::None) {
        if (Time::UnscaledNow() >= deadline) co_return GameRequestError::TimeoutError;
        co_await NextFrame();
    }
    if (configuration.CurrentAppConfigStatus() == Status::Fetched) co_return GameRequestError::NoError;
    // The configuration is settled but was not fetched. This pass still fails; the login started
    // here can only help a later one, such as the next round of a mandatory request.
    sessionProvider_->RetryLogin(false, false);
    co_return GameRequestError::HarbexError;
}

void ServerRequestHandler::Log(const std::string& message) {
    YelnLog::Log(kTag, message);
}

void ServerRequestHandler::LogWarning(const std::string& message) {
    YelnLog::LogW(kTag, message);
}

void ServerRequestHandler::LogError(const std::string& message) {
    YelnLog::LogE(kTag, message);
}

}  // namespace YelnGames::Framework
