/*
 * Runs the backend client's life cycle and disposes or restarts, as one group, the backend
 * services bound in the container. A reload is a clean-up followed by a new session and login; the
 * other services start once that login has its first outcome. A service that is not bound is
 * passed over.
 */
#include "framework/backend/harbex_handler.h"

#include "engine/base/log.h"
#include "framework/backend/client/application.h"
#include "framework/backend/harbex_analytics_service.h"
#include "framework/backend/harbex_app_configuration.h"
#include "framework/backend/harbex_assets_service.h"
#include "framework/backend/harbex_live_ops_calendar.h"
#include "framework/backend/harbex_player_comm_service.h"
#include "framework/backend/harbex_storage_service.h"
#include "framework/backend/session_contracts.h"
#include "framework/privacy/privacy_contracts.h"

namespace YelnGames::Framework {
namespace {

template <class... Services>
void DisposeBound(Container& container) {
    // The cast gives null for an unbound service and for one that is not `IDisposable`, so both
    // are skipped. The fold below keeps the order of the template arguments.
    const auto dispose = [](auto* service) {
        if (auto* disposable = dynamic_cast<IDisposable*>(service)) disposable->Dispose();
    };
    (dispose(container.TryResolve<Services>()), ...);
}

template <class Service, class Result>
void StartIfBound(Container& container, Result (Service::*start)()) {
    // The returned task is dropped: the service starts, and the caller goes on without its
    // outcome.
    if (Service* service = container.TryResolve<Service>()) (service->*start)();
}

}  // namespace

void HarbexHandler::Init() {
    Harbex::Application::Initialize();
}

void HarbexHandler::Tick() {
    Harbex::Application::Update();
}

void HarbexHandler::OnApplicationPaused(bool paused) {
    paused ? Harbex::Application::Suspend() : Harbex::Application::Activate();
}

void HarbexHandler::CleanUp() {
    Log::Error("Harbex handle clean up.");
    isLoginInProgress_ = false;
    isLoggedIn_ = false;
    // The assets, calendar and message services refer to the session provider, so they end before
    // it.
    DisposeBound<HarbexAssetsService, HarbexAppConfiguration, HarbexLiveOpsCalendar, HarbexPlayerCommService,
                 HarbexAnalyticsService, ISessionProvider, HarbexStorageService>(container_);
}

Task<> HarbexHandler::Reload() {
    Log::Error("Harbex handle reload.");
    CleanUp();
    if (auto* session = container_.TryResolve<ISessionProvider>()) {
        // `Init` makes the session that the login needs, so it comes before `StartLogin`. Its task
        // also ends on a failed login.
        const Task<> firstOutcome = session->Init();
        session->StartLogin();
        co_await firstOutcome;
        // The clean-up ended the analytics too, which can only start again for a player who is logged in.
        if (session->IsReady()) StartIfBound(container_, &HarbexAnalyticsService::Init);
    }
    StartIfBound(container_, &HarbexAssetsService::Init);
    StartIfBound(container_, &HarbexAppConfiguration::Init);
    StartIfBound(container_, &HarbexLiveOpsCalendar::Init);
    StartIfBound(container_, &HarbexPlayerCommService::Init);
    StartIfBound(container_, &IPrivacyService::InitializeAsync);
    StartIfBound(container_, &HarbexStorageService::Init);
}

}  // namespace YelnGames::Framework
