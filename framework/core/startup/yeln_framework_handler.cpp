/*
 * Ties the handler to its scene node: it takes its services from the container, listens to the
 * backend, passes on pauses and resumes, and winds itself down. Construct has to fill services_
 * before OnCreate, which already reads it. Disposers collected in disposables_ are run by
 * OnDestroy. In a restart, Restart sets fromRestart_ and destroys the node, and OnDestroy then
 * sees to the successor.
 */
#include "framework/core/startup/yeln_framework_handler.h"

#include "engine/assets/fields.h"
#include "engine/scene/scene.h"
#include "framework/ads/ad_service.h"
#include "framework/analytics/yeln_analytics.h"
#include "framework/backend/harbex_analytics_service.h"
#include "framework/backend/harbex_app_configuration.h"
#include "framework/backend/harbex_handler.h"
#include "framework/core/common/yeln_version_utils.h"
#include "framework/core/deep_link/deep_link_service.h"
#include "framework/core/notifications/notification_service.h"
#include "framework/core/popups/yeln_popup_handler.h"
#include "framework/core/rating/rating_service.h"
#include "framework/core/startup/framework_context.h"
#include "framework/core/startup/framework_installers.h"
#include "framework/core/yeln_framework.h"
#include "framework/privacy/privacy_contracts.h"

namespace YelnGames::Framework {

REGISTER_TYPE(YelnFrameworkHandler);

void YelnFrameworkHandler::Describe(Fields<YelnFrameworkHandler>& f) {
    f.Inject(&YelnFrameworkHandler::Construct);
}

void YelnFrameworkHandler::Construct(Container& container) {
    const FrameworkServices& services = services_.emplace(FrameworkServices{
        container.Resolve<YelnFrameworkSettings>(),
        container,
        container.Resolve<RatingService>(),
        container.Resolve<NotificationService>(),
        container.Resolve<HarbexHandler>(),
        container.Resolve<ISessionProvider>(),
        container.Resolve<HarbexAnalyticsService>(),
        container.Resolve<IPrivacyService>(),
        container.Resolve<HarbexAppConfiguration>(),
        container.Resolve<HarbexAssetsService>(),
        container.Resolve<HarbexPlayerCommService>(),
        container.Resolve<HarbexLiveOpsCalendar>(),
        container.Resolve<HarbexStorageService>(),
        container.Resolve<YelnAnalytics>(),
        container.Resolve<YelnPopupHandler>(),
        container.Resolve<DeepLinkService>(),
    });
    // ISessionProvider need not be disposable, so the session is cast at run time, and a null from
    // the cast is skipped in the loop. The disposers keep the order of this list.
    const std::initializer_list<IDisposable*> backend{
        &services.harbex,          dynamic_cast<IDisposable*>(&services.session),
        &services.harbexAnalytics, &services.appConfiguration,
        &services.assets,          &services.playerComm,
        &services.liveOpsCalendar, &services.storage};
    for (IDisposable* service : backend) {
        if (service) disposables_.emplace_back([service] { service->Dispose(); });
    }
}

void YelnFrameworkHandler::OnCreate() {
    Scenes::KeepAcrossLoads(GetNode());
    YelnLog::SetLogLevel(services_->settings.LogLevel);
    YelnFramework::frameworkHandler = this;
    services_->harbex.RestartFromSplashScreenAction.Subscribe(this, &YelnFrameworkHandler::Restart);
}

void YelnFrameworkHandler::OnEnable() {
    services_->appConfiguration.OnConfigSet.Subscribe(this, &YelnFrameworkHandler::HandleConfigSet);
}

void YelnFrameworkHandler::OnDisable() {
    services_->appConfiguration.OnConfigSet.Unsubscribe(this);
}

void YelnFrameworkHandler::HandleConfigSet() {
    services_->analytics.SetUserProperty("app_config_hash", services_->appConfiguration.ConfigHash());
}

// Zero or less means that the device has the latest version or a newer one. With 2.0 as both the
// latest and the installed version the comparison gives 0, and the answer is true.
bool YelnFrameworkHandler::IsVersionUpToDate() const {
    return YelnVersionUtils::CompareVersions(services_->settings.LatestAppVersion(), Device::Version()) <= 0;
}

// adsService_ is null until the start-up has installed it. On resume an app-open ad is requested,
// which comes to nothing while IsReady is false. The notification service takes focus, the
// opposite of pause, so a pause of true reaches it as false.
void YelnFrameworkHandler::OnApplicationPause(bool pause) {
    OnApplicationPauseCustom(pause);
    if (adsService_) adsService_->OnApplicationPaused(pause);
    if (!pause) YelnFramework::ShowAppOpenAd(YelnFramework::LaunchKind::SoftLaunch, "soft_launch");
    services_->harbex.OnApplicationPaused(pause);
    services_->notifications.OnApplicationFocus(!pause);
}

void YelnFrameworkHandler::OnApplicationPauseCustom(bool pause) {
    OnApplicationPaused.Fire(pause);
    services_->analytics.OnApplicationPaused(pause);
}

// The exchange lets only the first call through. OnBeforeRestart fires before isInitialized_ is
// cleared, so after a finished start-up its listeners still see IsReady return true.
void YelnFrameworkHandler::Restart() {
    if (std::exchange(fromRestart_, true)) return;
    if (adsService_) adsService_->Dispose();
    OnBeforeRestart.Fire();
    isInitialized_ = false;
    Scenes::Load(Scenes::BuildList().front(), LoadMode::Single);
    // OnCreate marked this node to be kept across loads, so the scene load alone does not remove
    // it. Without this call OnDestroy would not follow.
    GetNode().Destroy();
}

void YelnFrameworkHandler::OnDestroy() {
    // The member list is emptied before the first disposer runs, so a repeated call finds nothing
    // left to dispose.
    for (const auto& dispose : std::exchange(disposables_, {})) Guarded(dispose);
    if (!fromRestart_) return;

    // A scene's own context ends with that scene, and the first scene then makes the next handler.
    if (auto* context = services_->container.TryResolve<FrameworkContext>()) {
        YelnFrameworkInjectorInstaller::CreateHandler(context->Rebuild());
    }
}

}  // namespace YelnGames::Framework
