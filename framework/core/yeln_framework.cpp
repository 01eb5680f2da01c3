/*
 * The static entry point through which the rest of the application uses the running framework.
 * Calls go by way of frameworkHandler to its services: Handler throws when there is none, while
 * the ad calls go through Ads and end as a no-op, a fallback value or a refused completion. Init,
 * run once a handler's start-up has ended, links the events of the handler and its services to the
 * static events here, so subscriptions to those can outlast a restart.
 */
#include "framework/core/yeln_framework.h"

#include "framework/ads/ad_service.h"
#include "framework/analytics/yeln_analytics.h"
#include "framework/core/common/extensions.h"
#include "framework/core/deep_link/deep_link_service.h"
#include "framework/core/notifications/notification_service.h"
#include "framework/core/rating/rating_service.h"
#include "framework/core/startup/yeln_framework_handler.h"
#include "framework/privacy/privacy_contracts.h"

namespace YelnGames::Framework {
namespace {

constexpr std::string_view kTag = "YelnFramework";

// Throws instead of following a null pointer. Whatever goes through Services or Analytics
// therefore throws logic_error when called before a handler exists.
YelnFrameworkHandler& Handler() {
    if (!YelnFramework::frameworkHandler) throw std::logic_error("The framework is not running.");
    return *YelnFramework::frameworkHandler;
}

const FrameworkServices& Services() {
    return Handler().Services();
}

YelnAnalytics& Analytics() {
    return Handler().AnalyticsService();
}

/// None where the start-up did not get that far.
AdService* Ads() {
    // Tests the pointer itself, so that asking too early gives null and not the throw from
    // Handler.
    return YelnFramework::frameworkHandler ? Handler().AdsService() : nullptr;
}

/// The ad service. Without one, the request is completed as refused.
AdService* AdsOrRefuse(const YelnFramework::AdCompletion& onComplete) {
    // A caller may be waiting for onComplete, so a request that cannot be served is answered with
    // false and not dropped. When there is an ad service the callback is left alone for the call
    // that follows.
    AdService* ads = Ads();
    if (!ads && onComplete) onComplete(false);
    return ads;
}

// Subscribes in the handler's name. `to` is captured by reference and so has to live as long as
// the subscription; Init passes static events, which do. The arguments are passed on unchanged.
template <class... Args>
void Forward(Event<Args...>& from, const Event<Args...>& to) {
    from.Subscribe(&Handler(), [&to](Args... args) { to.Fire(args...); });
}

// Gives null when the service creates nothing. The overloads that use it test for that before they
// set a time, and SendNotification then returns nullopt.
std::shared_ptr<INotification> CreateGameNotification(const std::string& title, const std::string& body) {
    std::shared_ptr<INotification> notification = Services().notifications.CreateNotification();
    if (!notification) return nullptr;
    notification->Title = title;
    notification->Body = body;
    notification->Group = NotificationService::kDefaultChannelId;
    notification->AutoClear = true;
    return notification;
}

void LogNotification(const INotification& notification) {
    // An unset value becomes an empty EventValue, so the optional is never read without a value.
    // The times below are divided by one second to get plain numbers: an AfterTime of 90,000 ms is
    // logged as 90.
    const auto orNull = [](const auto& value) { return value ? EventValue(*value) : EventValue(); };
    const auto deliveryTime = notification.DeliveryTime();
    const EventParameters fields{
        {"Id", orNull(notification.Id)},
        {"Title", notification.Title},
        {"Body", notification.Body},
        {"Group", notification.Group},
        {"BadgeNumber", orNull(notification.BadgeNumber)},
        {"DeliveryTime", deliveryTime ? EventValue(deliveryTime->time_since_epoch() / 1s) : EventValue()},
        {"AfterTime", notification.AfterTime ? EventValue(*notification.AfterTime / 1s) : EventValue()},
        {"AutoClear", notification.AutoClear},
        {"Tag", notification.Tag},
        {"Scheduled", notification.Scheduled()}};
    YelnLog::Log(kTag, "Notification scheduled: " + fields.ToJson());
}

}  // namespace

void YelnFramework::Init() {
    Forward(Handler().OnBeforeRestart, OnBeforeRestart);
    // The flag is static and would otherwise carry the state of the previous handler's banner over
    // a restart.
    IsBannerLoaded = false;
    // RunStartUp also calls Init after a failed start-up, when there may be no ad service. Only
    // the ad links are then left out.
    if (AdService* ads = Ads()) {
        Forward(ads->OnRewardedShown, OnRewardedShown);
        Forward(ads->OnInterstitialShown, OnInterstitialShown);
        Forward(ads->OnRewardedAvailabilityChanged, OnRewardedAvailabilityChanged);
        Forward(ads->OnInterstitialAvailabilityChanged, OnInterstitialAvailabilityChanged);
        // Subscribed ahead of the forward below, so if subscribers are called in order, a listener
        // of the static event already finds IsBannerLoaded up to date. The same goes for the
        // failure event.
        ads->OnBannerLoaded.Subscribe(&Handler(), [](float, float) { IsBannerLoaded = true; });
        Forward(ads->OnBannerLoaded, OnBannerLoaded);
        ads->OnBannerFailed.Subscribe(&Handler(), [] { IsBannerLoaded = false; });
        Forward(ads->OnBannerFailed, OnBannerFailed);
    }
    Forward(Analytics().OnImpressionTracked, OnImpressionTracked);
    Forward(Handler().OnApplicationPaused, OnApplicationPaused);
}

// Also false while the start-up is still running, and after it has stopped at the update prompt.
bool YelnFramework::IsReady() {
    return frameworkHandler && frameworkHandler->IsInitialized();
}

void YelnFramework::Restart() {
    Handler().Restart();
}

YelnFrameworkSettings& YelnFramework::Settings() {
    return Handler().FrameworkSettings();
}

// This is the service's own event, not a forwarded one. A restart brings a new service, so
// listeners have to subscribe again, unlike those of the static events linked in Init.
Event<const DeepLinkData&>& YelnFramework::DeepLinkActivated() {
    return Services().deepLinks.DeepLinkAction;
}

// Tells only that the device has some network, not that a server can be reached.
bool YelnFramework::HasInternetReachability() {
    return Device::NetworkReachability() != Reachability::Offline;
}

std::optional<std::chrono::duration<double>> YelnFramework::TryGetTimeAfterFirstOpen() {
    return YelnFrameworkData::TimeAfterFirstOpen();
}

// Gives -1 when there is no first-open time to count from, which keeps that case apart from day 0.
int YelnFramework::GetDayIndexAfterFirstOpen() {
    return YelnFrameworkData::DaysAfterFirstOpen().value_or(-1);
}

void YelnFramework::ShowBanner() {
    if (Ads()) Ads()->ShowBanner();
}

// The event is fired even without an ad service, so listeners are told in either case.
void YelnFramework::HideBanner() {
    OnBannerFailed.Fire();
    if (Ads()) Ads()->HideBanner();
}

void YelnFramework::StartAutoRefresh() {
    if (Ads()) Ads()->StartAutoRefresh();
}

void YelnFramework::StopAutoRefresh() {
    if (Ads()) Ads()->StopAutoRefresh();
}

// Set before anything else, so the caller finds -1 and not a stale height when there is no ad
// service. In that case the result is false.
bool YelnFramework::TryGetBannerHeight(float& height, bool appendSafeArea) {
    height = -1;
    return Ads() && Ads()->TryGetBannerHeight(height, appendSafeArea);
}

void YelnFramework::DestroyAds() {
    if (Ads()) Ads()->DestroyAds();
}

void YelnFramework::ShowInterstitial(const std::string& placement, const AdCompletion& onComplete,
                                     const AdStart& onStart, bool shouldCheckRating, const EventParameters& extras) {
    // Checked before the ad service is looked up, so a tester's skip completes as true even where
    // no ads are installed. Listeners of OnInterstitialShown are told true as well.
    if (IsInterstitialSkipped) {
        YelnLog::Log(kTag, "Tester skipped interstitial video.");
        OnInterstitialShown.Fire(true);
        if (onComplete) onComplete(true);
    } else if (AdService* ads = AdsOrRefuse(onComplete)) {
        ads->ShowInterstitial(placement, onComplete, onStart, shouldCheckRating, extras);
    }
}

void YelnFramework::ForceToShowInterstitial(const AdCompletion& onComplete) {
    if (AdService* ads = AdsOrRefuse(onComplete)) ads->ForceToShowInterstitial(onComplete);
}

bool YelnFramework::CanShowInterstitial() {
    return Ads() && Ads()->CanShowInterstitial("");
}

bool YelnFramework::HasInterstitial(const std::string& placement) {
    return Ads() && Ads()->HasInterstitial(placement);
}

// Without an ad service the condition is dropped, not kept for later, so add it after the start-up
// has installed the ads.
void YelnFramework::AddCustomInterstitialCondition(std::function<bool()> condition) {
    if (Ads()) Ads()->AddCustomInterstitialCondition(std::move(condition));
}

void YelnFramework::IncreaseInterstitialCounter() {
    if (Ads()) Ads()->IncreaseInterstitialCounter();
}

// The largest int stands for no ad service, so a test such as at least 30 seconds passes. Don't
// add to the result, since that could overflow.
int YelnFramework::GetSecondsSinceLastAd() {
    return Ads() ? Ads()->GetSecondsSinceLastAd() : std::numeric_limits<int>::max();
}

void YelnFramework::ShowRewardedVideo(const std::string& placement, const AdCompletion& onComplete,
                                      const EventParameters& extras) {
    // Completes as true, so the caller carries on as after a watched video, with no ad service
    // needed.
    if (IsRewardedSkipped) {
        YelnLog::Log(kTag, "Tester skipped rewarded video.");
        if (onComplete) onComplete(true);
    } else if (AdService* ads = AdsOrRefuse(onComplete)) {
        ads->ShowRewarded(placement, onComplete, extras);
    }
}

bool YelnFramework::HasRewardedVideo(const std::string& placement) {
    return Ads() && Ads()->HasRewardedVideo(placement);
}

void YelnFramework::ShowAppOpenAd(LaunchKind kind, const std::string& adUnitPlacement, const AdCompletion& onComplete,
                                  const AdStart& onStart, const EventParameters& extras) {
    // The handler calls this on each resume, also in the middle of the start-up. Both callbacks
    // are then run at once, with false for the completion, so a caller that waits for either is
    // not left hanging. A missing handler takes this branch too.
    if (!IsReady()) {
        if (onStart) onStart();
        if (onComplete) onComplete(false);
    } else if (AdService* ads = AdsOrRefuse(onComplete)) {
        ads->ShowAppOpen(kind, adUnitPlacement, onComplete, onStart, extras);
    }
}

bool YelnFramework::CanShowAppOpenAd(LaunchKind kind) {
    return Ads() && Ads()->CanShowAppOpen(kind, "");
}

bool YelnFramework::WillShowAppOpenAd(LaunchKind kind) {
    return Ads() && Ads()->WillShowAppOpen(kind);
}

bool YelnFramework::HasAppOpen(const std::string& placement) {
    return Ads() && Ads()->HasAppOpen(placement);
}

void YelnFramework::ForceToShowAppOpen(const AdCompletion& onComplete) {
    if (AdService* ads = AdsOrRefuse(onComplete)) ads->ForceToShowAppOpen(onComplete);
}

void YelnFramework::ShowPortfolio(const std::string& placement, const AdCompletion& onComplete, const AdStart& onStart,
                                  const EventParameters& extras) {
    if (AdService* ads = AdsOrRefuse(onComplete)) ads->ShowPortfolio(placement, onComplete, onStart, extras);
}

bool YelnFramework::HasPortfolio(const std::string& placement) {
    return Ads() && Ads()->HasPortfolio(placement);
}

void YelnFramework::ShowMediationDebugger() {
    if (Ads()) Ads()->ShowMediationDebugger();
}

// The ad service is optional here but analytics is not: without a handler the ad call is skipped
// and Analytics then throws.
void YelnFramework::OnGameStarted(int levelIndex, const std::string& levelId, StartType startType,
                                  const EventParameters& extraParams) {
    if (Ads()) Ads()->OnGameStarted();
    Analytics().OnGameStarted(levelIndex, levelId, startType, extraParams);
}

void YelnFramework::OnGameStarted(const GameEvent& gameEvent) {
    if (Ads()) Ads()->OnGameStarted();
    Analytics().OnGameStarted(gameEvent);
}

void YelnFramework::OnGamePlayed(int levelIndex, const std::string& levelId, EndType endType,
                                 const EventParameters& extraParams, bool canShowAd) {
    // With canShowAd false the level is still tracked, but it does not count towards the next
    // interstitial.
    if (canShowAd) IncreaseInterstitialCounter();
    Analytics().OnGamePlayed(levelIndex, levelId, endType, extraParams);
}

void YelnFramework::OnGamePlayed(const GameEvent& gameEvent, bool canShowAd) {
    if (canShowAd) IncreaseInterstitialCounter();
    Analytics().OnGamePlayed(gameEvent);
}

void YelnFramework::SetUserProperty(const std::string& key, const EventValue& value, bool refreshCatalog) {
    Analytics().SetUserProperty(key, value, refreshCatalog);
}

void YelnFramework::SetUserProperties(const EventParameters& properties) {
    Analytics().SetUserProperties(properties);
}

void YelnFramework::TrackLogProgress(const std::string& progress, int status) {
    Analytics().TrackLogProgress(progress, status);
}

void YelnFramework::TrackCrash(const std::exception& exception) {
    Analytics().TrackCrash(exception);
}

void YelnFramework::TrackEvent(const std::string& eventName) {
    Analytics().TrackEvent(eventName);
}

void YelnFramework::TrackEvent(const std::string& eventName, const EventParameters& parameters) {
    Analytics().TrackEvent(eventName, parameters);
}

void YelnFramework::TrackProgression(const std::string& eventName, const ProgressionEvent& event) {
    Analytics().TrackProgression(eventName, event);
}

void YelnFramework::SetCurrentScene(const std::string& scene) {
    Analytics().SetCurrentScene(scene);
}

void YelnFramework::SetCurrentLevelDetails(int levelIndex, const std::string& levelId) {
    Analytics().SetLevelId(levelIndex, levelId);
}

void YelnFramework::LogPostInstallEvent(const std::string& eventName) {
    Analytics().LogPostInstallEvent(eventName);
}

ErasureTask YelnFramework::EraseUser() {
    return Services().privacy.RequestErasureAsync();
}

bool YelnFramework::IsOptionsDialogRequired() {
    return Services().privacy.IsOptionsDialogRequired();
}

bool YelnFramework::IsPaymentServicesActApplicable() {
    return Services().privacy.IsPaymentServicesActApplicable();
}

Task<> YelnFramework::OnShowOptionsDialogButtonClicked() {
    return Services().privacy.OnShowOptionsDialogButtonClicked();
}

// A delivery time is set only when one is given. A null notification is passed on and handled by
// the last overload.
std::optional<int> YelnFramework::SendNotification(const std::string& title, const std::string& body,
                                                   std::optional<WallTime> deliveryTime) {
    const auto notification = CreateGameNotification(title, body);
    if (notification && deliveryTime) notification->SetDeliveryTime(deliveryTime);
    return SendNotification(notification);
}

// Sets a delay and not a point in time, so the last overload puts the notification in the queue.
std::optional<int> YelnFramework::SendNotification(const std::string& title, const std::string& body,
                                                   std::chrono::milliseconds afterTime) {
    const auto notification = CreateGameNotification(title, body);
    if (notification) notification->AfterTime = afterTime;
    return SendNotification(notification);
}

std::optional<int> YelnFramework::SendNotification(const std::shared_ptr<INotification>& notification) {
    if (!notification) return std::nullopt;
    // The delay is tested first, so a notification with both a delay and a delivery time is queued
    // and not scheduled.
    if (notification->AfterTime) {
        Services().notifications.RegisterQueueNotification(notification);
    } else if (notification->DeliveryTime()) {
        Services().notifications.ScheduleNotification(notification);
    }
    LogNotification(*notification);
    return notification->Id;
}

void YelnFramework::CancelNotification(int id) {
    Services().notifications.CancelNotification(id);
}

void YelnFramework::CancelAllNotifications() {
    Services().notifications.CancelAllNotifications();
}

Task<bool> YelnFramework::RequestAuthorization() {
    return Services().notifications.RequestAuthorization();
}

// Does nothing without a handler, where Services would throw.
void YelnFramework::ForceShowRating() {
    if (frameworkHandler) Services().rating.ForceShow();
}

// The handler is tested first, so the answer is false before the framework runs and the rating
// service is not asked.
bool YelnFramework::ReadyToShowRating(bool isPlayerHappy) {
    return frameworkHandler && Services().rating.OnReadyToShowRating(isPlayerHappy);
}

// Goes straight to the platform and needs no handler.
void YelnFramework::SetAlternateIcon(const std::string& iconName) {
    iOS::SetAlternateIconName(iconName);
}

}  // namespace YelnGames::Framework
