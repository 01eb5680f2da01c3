/*
 * Fills the container when the static `Install` builds a short-lived installer and calls
 * `RegisterServices`. That runs the session and privacy groups first, then binds the remaining
 * backend services. The installer holds just a reference to the container, so the bindings are
 * what remains after the call.
 */
#include "framework/backend/yeln_harbex_installer.h"

#include "framework/backend/harbex_analytics_service.h"
#include "framework/backend/harbex_app_configuration.h"
#include "framework/backend/harbex_assets_service.h"
#include "framework/backend/harbex_handler.h"
#include "framework/backend/harbex_live_ops_calendar.h"
#include "framework/backend/harbex_player_comm_service.h"
#include "framework/backend/harbex_session_service.h"
#include "framework/backend/harbex_storage_service.h"
#include "framework/backend/session_adapters.h"
#include "framework/core/common/exp_backoff.h"
#include "framework/core/settings/yeln_framework_settings.h"
#include "framework/privacy/privacy_installer.h"

namespace YelnGames::Framework {

void YelnHarbexInstaller::RegisterServices() {
    InstallSessionBindings();
    InstallPrivacyBindings();
    container_.Bind<HarbexHandler>();
    container_.Bind<HarbexAnalyticsService>();
    container_.Bind<HarbexAppConfiguration>();
    container_.Bind<HarbexAssetsService>();
    container_.Bind<HarbexPlayerCommService>();
    container_.Bind<HarbexLiveOpsCalendar>();
    container_.Bind<HarbexStorageService>();
}

void YelnHarbexInstaller::InstallSessionBindings() {
    container_.Bind<SessionAdapterFactory>();
    // Bound with `ISessionProvider`, so code can ask for the interface without naming this class.
    container_.Bind<HarbexSessionService>().As<ISessionProvider>();
}

void YelnHarbexInstaller::InstallPrivacyBindings() {
    // The privacy installer receives the same container, so its bindings land beside the
    // backend's.
    PrivacyInstaller::Install(container_);
}

}  // namespace YelnGames::Framework
