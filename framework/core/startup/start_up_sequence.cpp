/*
 * Takes a new handler to a usable framework through a chain of coroutines. RunStartUp drives
 * Initialize, which brings up the backend, privacy, SDKs, messages and ads in a fixed order and
 * moves the loading progress along. A failure inside RunGuardedStep is reported and the chain goes
 * on, while a throw elsewhere in the chain ends Initialize and is caught in RunStartUp. The steps
 * share services_ and adsService_, and the ad service has to be installed before consent is set on
 * it.
 */
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/sdk/analytics_sdks.h"
#include "framework/ads/ad_service.h"
#include "framework/ads/ad_service_installer.h"
#include "framework/analytics/analytics_sdk_wrapper.h"
#include "framework/analytics/app_sdk_wrappers.h"
#include "framework/analytics/yeln_analytics.h"
#include "framework/backend/harbex_analytics_service.h"
#include "framework/backend/harbex_app_configuration.h"
#include "framework/backend/harbex_handler.h"
#include "framework/core/deep_link/deep_link_service.h"
#include "framework/core/notifications/notification_service.h"
#include "framework/core/popups/update_popup.h"
#include "framework/core/popups/yeln_popup_handler.h"
#include "framework/core/rating/rating_service.h"
#include "framework/core/startup/yeln_framework_handler.h"
#include "framework/core/yeln_framework.h"
#include "framework/privacy/privacy_contracts.h"

// The steps' names and the progress values are shared with the analytics dashboards and the loading screen.
namespace YelnGames::Framework {
namespace {

/// The version is checked in this scene alone.
constexpr std::string_view kMainSceneName = "YelnMainScene";

// A limit ends the wait; the operation itself runs on.
constexpr Seconds kSessionLimit = 5s;
constexpr Seconds kAppConfigurationLimit = 10s;
constexpr Seconds kAppSdkLimit = 5s;
constexpr Seconds kPlayerCommLimit = 5s;
// Messages and calendar are awaited together, so their limits overlap. The timed waits can thus
// add up to about 25 s: 5 for the session, 10 for the configuration, 5 for the app SDK and 5 for
// this pair.
constexpr Seconds kCalendarLimit = 5s;

/// Unlike `WhenAll` it waits for every task, and only then fails with the first failure.
Task<> WhenAllEnded(std::vector<Task<>> tasks) {
    // Stays null while nothing has failed. The first failure goes by place in the list, not by
    // time: if both tasks fail, the exception of the one pushed first is thrown and the other is
    // dropped.
    std::exception_ptr firstFailure;
    for (const Task<>& task : tasks) {
        try {
            co_await task;
        } catch (const std::exception&) {
            if (!firstFailure) firstFailure = std::current_exception();
        }
    }
    if (firstFailure) std::rethrow_exception(firstFailure);
}

}  // namespace

// The status is sent as its position in the enum: Started is 0, Done is 1, Failed is 2. Reordering
// StepStatus would change the numbers that are sent.
void YelnFrameworkHandler::Report(const char* step, StepStatus status) {
    services_->analytics.TrackLogProgress(step, static_cast<int>(status));
}

// A throw from `work` goes on to the caller, so the step stays at Started and the rest of the
// sequence is given up.
template <class Work>
void YelnFrameworkHandler::RunStep(const char* step, Work work) {
    Report(step, StepStatus::Started);
    work();
    Report(step, StepStatus::Done);
}

// Turns a throw into a return value. `start` is taken by value and so lives in the coroutine frame
// until the await ends, but what it captures by reference must itself last that long.
template <class Start>
Task<std::optional<std::string>> YelnFrameworkHandler::RunGuardedStep(const char* step, Start start) {
    try {
        Report(step, StepStatus::Started);
        // The type is examined without calling `start`. The split is needed because a void result
        // cannot be awaited.
        if constexpr (std::is_void_v<decltype(start())>) {
            start();
        } else {
            co_await start();
        }
        Report(step, StepStatus::Done);
        co_return std::nullopt;
    } catch (const std::exception& error) {
        Report(step, StepStatus::Failed);
        co_return error.what();
    }
}

Task<> YelnFrameworkHandler::RunStartUp() {
    try {
        const Outcome outcome = co_await Initialize();
        // At the update prompt Init is not run and isInitialized_ stays false, so
        // YelnFramework::IsReady keeps answering false.
        if (outcome == Outcome::UpdateRequired) co_return;
    } catch (const std::exception& error) {
        Log::Error("[YelnFramework] YelnFramework Init Exception.\n {}", error.what());
        services_->analytics.TrackCrash(
            std::runtime_error(fmt::format("YelnFramework Init Exception. {}", error.what())));
    }
    YelnFramework::Init();
    // Restart may have been called during the awaits above. This handler is then being replaced
    // and must not be marked as ready.
    isInitialized_ = !fromRestart_;
}

Task<YelnFrameworkHandler::Outcome> YelnFrameworkHandler::Initialize() {
    if (isInitialized_) co_return Outcome::Completed;

    loadingProgress_.Report(0.3f);
    AnalyticsSdkWrapper::Prepare(services_->settings);
    RunStep("deeplink_init", [this] { services_->deepLinks.Init(); });
    loadingProgress_.Report(0.4f);
    co_await StartBackend();

    Report("harbex_privacy", StepStatus::Started);
    co_await services_->privacy.InitializeAsync();
    Report("harbex_privacy", StepStatus::Done);
    CrashReportWrapper::InitKeys(true);
    CrashReportWrapper::SetCustomKey("YelnFrameworkAppVersion", Device::Version());

    RunGuardedStep("harbex_storage", [this] { services_->storage.Init(); });
    RunGuardedStep("harbex_assets", [this] { services_->assets.Init(); });
    loadingProgress_.Report(0.5f);
    co_await RunGuardedStep("app_sdk_init", [] { return Timeout(AppSdkBootstrap::Init(), kAppSdkLimit); });
    loadingProgress_.Report(0.6f);
    co_await StartMessagesAndCalendar();
    loadingProgress_.Report(0.7f);

    // Comes before the ads and the session count, so a launch that ends at the prompt installs no
    // ad service and is not counted.
    if (Scenes::Active().Name() == kMainSceneName && !IsVersionUpToDate()) {
        Report("update_popup", StepStatus::Started);
        services_->popups.Show<UpdatePopup>();
        co_return Outcome::UpdateRequired;
    }

    InstallAds();
    SetAdServiceConsent();
    // Counts this launch, so 41 becomes 42. At the largest int the count stays as it is, because
    // adding 1 would be signed overflow, which is undefined.
    if (const int sessions = YelnFrameworkData::SessionCount(); sessions < std::numeric_limits<int>::max()) {
        YelnFrameworkData::SetSessionCount(sessions + 1);
    }
    services_->analytics.SetCurrentScene("Loading");
    loadingProgress_.Report(0.8f);
    loadingProgress_.Report(0.9f);

    Report("rating_service_init", StepStatus::Started);
    services_->rating.Initialize();
    Report("notification_service_init", StepStatus::Started);
    services_->notifications.Initialize();
    loadingProgress_.Report(1);
    YelnFrameworkData::Save();
    co_return Outcome::Completed;
}

Task<> YelnFrameworkHandler::StartBackend() {
    RunStep("harbex_init", [this] { services_->harbex.Init(); });
    co_await RunGuardedStep("harbex_session", [this] {
        const Task<> firstLogin = services_->session.Init();
        services_->session.StartLogin();
        return Timeout(firstLogin, kSessionLimit);
    });
    InitializeYelnAnalytics();
    RunGuardedStep("harbex_analytics", [this] { services_->harbexAnalytics.Init(); });

    // Without this setting the step is skipped and nothing is reported for it.
    if (!services_->settings.HasHarbexConfiguration()) co_return;
    const std::optional<std::string> failure = co_await RunGuardedStep("harbex_appconfiguration", [this] {
        return Timeout(services_->appConfiguration.Init(), kAppConfigurationLimit);
    });
    if (failure) {
        services_->analytics.TrackCrash(
            std::runtime_error("Harbex AppConfiguration Timeout or Exception. " + *failure));
    }
}

Task<> YelnFrameworkHandler::StartMessagesAndCalendar() {
    std::vector<Task<>> tasks;
    // Each Init is called in a guarded step of its own, so if one throws at the call the other
    // still gets its turn. Done under these two names means only that the call returned; the end
    // of the work is reported as harbex_common_await.
    RunGuardedStep("harbex_player_comm",
                   [&] { tasks.push_back(Timeout(services_->playerComm.Init(), kPlayerCommLimit)); });
    if (services_->settings.HasHarbexLiveOpsCalendar()) {
        RunGuardedStep("harbex_event_calendar",
                       [&] { tasks.push_back(Timeout(services_->liveOpsCalendar.Init(), kCalendarLimit)); });
    }
    co_await RunGuardedStep("harbex_common_await", [&tasks] { return WhenAllEnded(tasks); });
}

bool YelnFrameworkHandler::IsTrackingAllowed() const {
    const TrackingStatus status = services_->privacy.GetTrackingStatus();
    return status == TrackingStatus::NotDetermined || status == TrackingStatus::Authorized;
}

void YelnFrameworkHandler::InitializeYelnAnalytics() {
    const bool isTrackingAllowed = IsTrackingAllowed();
    RunStep("analytics_init", [&] {
        services_->analytics.Init(/*consent=*/true, /*isAdvertiserTrackingEnabled=*/true);
        SetAdNetworkAdvertiserTracking(isTrackingAllowed);
    });
}

void YelnFrameworkHandler::SetAdNetworkAdvertiserTracking(bool isEnabled) {
    services_->container.Resolve<IAdNetworkSdk>().SetDataProcessingOptions({});
    Log::Info("Ad network advertiser tracking enabled: {}", isEnabled);
}

void YelnFrameworkHandler::InstallAds() {
    RunStep("ads_service_install", [this] {
        AdServiceInstaller::Install(services_->container);
        adsService_ = &services_->container.Resolve<AdService>();
        services_->container.Start();
    });
    disposables_.emplace_back([ads = adsService_] { ads->Dispose(); });
}

void YelnFrameworkHandler::SetAdServiceConsent() {
    // Consent is set before Init is called. InitAds is not awaited, so the start-up can finish
    // while the ads are still initialising.
    adsService_->SetConsent(IsTrackingAllowed());
    InitAds();
}

Task<> YelnFrameworkHandler::InitAds() {
    Report("ads_service_init", StepStatus::Started);
    co_await adsService_->Init(&GetNode());
    Report("ads_service_init", StepStatus::Done);
}

}  // namespace YelnGames::Framework
