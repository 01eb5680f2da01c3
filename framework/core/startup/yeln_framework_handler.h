#pragma once

#include "engine/async/waits.h"
#include "engine/di/container.h"
#include "engine/scene/component.h"
#include "framework/prelude.h"

namespace YelnGames::Framework {

class AdService;
class DeepLinkService;
class HarbexAnalyticsService;
class HarbexAppConfiguration;
class HarbexAssetsService;
class HarbexHandler;
class HarbexLiveOpsCalendar;
class HarbexPlayerCommService;
class HarbexStorageService;
class IPrivacyService;
class ISessionProvider;
class NotificationService;
class RatingService;
class YelnAnalytics;
class YelnFrameworkSettings;
class YelnPopupHandler;

/// What the handler works with. The container owns it all.
struct FrameworkServices {
    YelnFrameworkSettings& settings;
    Container& container;
    RatingService& rating;
    NotificationService& notifications;
    HarbexHandler& harbex;
    ISessionProvider& session;
    HarbexAnalyticsService& harbexAnalytics;
    IPrivacyService& privacy;
    HarbexAppConfiguration& appConfiguration;
    HarbexAssetsService& assets;
    HarbexPlayerCommService& playerComm;
    HarbexLiveOpsCalendar& liveOpsCalendar;
    HarbexStorageService& storage;
    YelnAnalytics& analytics;
    YelnPopupHandler& popups;
    DeepLinkService& deepLinks;
};

/// The framework's one long-lived component. It runs the start-up sequence, hands pauses and resumes on to the
/// services, and restarts the application. It outlives every scene and is replaced only by a restart.
class YelnFrameworkHandler : public Component {
public:
    static void Describe(Fields<YelnFrameworkHandler>& f);

    /// Set when the start-up has ended, well or not, unless it stopped at the update prompt.
    bool IsInitialized() const { return isInitialized_; }
    /// From 0.3 to 1.
    Progress& LoadingProgress() { return loadingProgress_; }
    bool IsVersionUpToDate() const;

    const FrameworkServices& Services() const { return *services_; }
    YelnFrameworkSettings& FrameworkSettings() const { return services_->settings; }
    YelnAnalytics& AnalyticsService() const { return services_->analytics; }
    /// None until the start-up has installed it.
    AdService* AdsService() const { return adsService_; }

    /// Loads the first scene in place of all others. A new handler, with new services, runs the start-up again.
    void Restart();

    Event<> OnBeforeRestart;
    Event<bool> OnApplicationPaused;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override { RunStartUp(); }
    void OnApplicationPause(bool pause) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class StepStatus { Started, Done, Failed };
    enum class Outcome { Completed, UpdateRequired };

    void Construct(Container& container);
    void OnApplicationPauseCustom(bool pause);
    void HandleConfigSet();

    // The start-up sequence, which is in start_up_sequence.cpp.
    Task<> RunStartUp();
    Task<Outcome> Initialize();
    Task<> StartBackend();
    Task<> StartMessagesAndCalendar();
    void InitializeYelnAnalytics();
    void SetAdNetworkAdvertiserTracking(bool isEnabled);
    void InstallAds();
    void SetAdServiceConsent();
    Task<> InitAds();
    bool IsTrackingAllowed() const;

    void Report(const char* step, StepStatus status);
    template <class Work>
    void RunStep(const char* step, Work work);
    /// Awaits what `start` returns, if anything. A failure is reported as the step's, and is the result.
    template <class Start>
    Task<std::optional<std::string>> RunGuardedStep(const char* step, Start start);

    std::optional<FrameworkServices> services_;
    AdService* adsService_ = nullptr;
    std::vector<std::function<void()>> disposables_;
    Progress loadingProgress_;
    bool isInitialized_ = false;
    bool fromRestart_ = false;
};

}  // namespace YelnGames::Framework
