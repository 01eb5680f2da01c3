/*
 * Ties each advert format to the mediation SDK: calls go out as load, show and hide requests, and
 * the SDK's events come back into the base classes, analytics and the shown events. Constructors
 * subscribe to the callbacks of their format, and `UnregisterEvents` removes them by owner. The
 * interstitial and app-open adverts share one template, which retries failed loads through a
 * backoff that calls `Fetch` again. The rewarded advert hands its backoff to its base class, and
 * the banner mainly keeps its background in step with what is loaded and visible.
 */
#include "framework/ads/mediation/mediation_formats.h"

#include "framework/analytics/yeln_analytics.h"
#include "framework/core/common/exp_backoff.h"

namespace YelnGames::Framework {
namespace {

using Format = IMediationSdk::Format;
using AdInfo = IMediationSdk::AdInfo;

// The banner background turns white when a loaded banner is on show, and transparent on a hide or
// a failed load.
constexpr Color kOpaqueWhite{1, 1, 1, 1};
constexpr Color kTransparent{0, 0, 0, 0};

// A template because it needs no more of an advert than `Placement()`. Fields of the impression
// not set here keep their defaults.
template <class Ad>
ImpressionData ImpressionOf(const Ad& ad) {
    return {.MediationType = std::string(kMediationName), .Placement = ad.Placement()};
}

// The two failure events carry an error text instead of an `AdInfo`, so they cannot join the
// loop's array. An event that a format newly subscribes to must be listed here too, or its handler
// would outlive the advert.
void Unsubscribe(IMediationSdk::Callbacks& on, const Object* owner) {
    for (auto* event : {&on.Loaded, &on.Displayed, &on.RewardReceived, &on.Clicked, &on.Hidden}) {
        event->Unsubscribe(owner);
    }
    on.LoadFailed.Unsubscribe(owner);
    on.DisplayFailed.Unsubscribe(owner);
}

}  // namespace

template <std::derived_from<InterruptionAd> Base>
MediationInterruption<Base>::MediationInterruption(IMediationSdk& sdk, Format format, YelnAnalytics& analytics,
                                                   std::string adUnit, bool autoFetch, ExpBackoff& backoff)
    : Base(analytics, kMediationName, std::move(adUnit), autoFetch), sdk_(sdk), format_(format), backoff_(backoff) {
    RegisterEvents();
    // The retry captures `this`, so the backoff must not fire once this advert is gone.
    backoff_.Init([this] { Fetch(); });
}

// With an empty ad unit the base class still does its part, but no load reaches the SDK.
template <std::derived_from<InterruptionAd> Base>
void MediationInterruption<Base>::Fetch() {
    Base::Fetch();
    if (!this->AdUnit().empty()) sdk_.Load(format_, this->AdUnit());
}

// Readiness is asked of the SDK each time and belongs to the ad unit, so the placement plays no
// part.
template <std::derived_from<InterruptionAd> Base>
bool MediationInterruption<Base>::IsLoaded(const std::string&) const {
    return !this->AdUnit().empty() && sdk_.IsReady(format_, this->AdUnit());
}

// The base class learns of the show before readiness is checked. If nothing is ready, the miss is
// handled like a failed load, which may schedule a retry, and the show is then ended as failed.
template <std::derived_from<InterruptionAd> Base>
void MediationInterruption<Base>::Show(const std::string& placement, const EventParameters& extras) {
    Base::Show(placement, extras);
    if (IsLoaded(placement)) return sdk_.Show(format_, this->AdUnit(), SdkPlacement(placement));
    OnLoadFailed();
    this->FailShow();
}

template <std::derived_from<InterruptionAd> Base>
void MediationInterruption<Base>::RegisterEvents() {
    Base::RegisterEvents();
    // These callbacks belong to the format, not to one ad unit, and the handlers ignore the unit
    // they are given. Two live adverts of one format would therefore both react to the same event.
    IMediationSdk::Callbacks& on = sdk_.On(format_);
    on.Loaded.Subscribe(this, [this](const AdInfo&) {
        // A retry still pending here would load again although an advert is ready.
        backoff_.Stop();
        this->OnAdLoadedCallback();
    });
    on.LoadFailed.Subscribe(this, &MediationInterruption::OnLoadFailed);
    on.DisplayFailed.Subscribe(this, [this](const std::string&) {
        this->OnAdExpiredCallback();
        this->FailShow();
    });
    on.Displayed.Subscribe(this, [this](const AdInfo&) {
        this->MarkDisplayed();
        ReportDisplayed();
    });
    on.Clicked.Subscribe(this, [this](const AdInfo&) {
        this->OnAdClickedCallback();
        ReportClicked();
    });
    on.Hidden.Subscribe(this, [this](const AdInfo&) {
        this->OnAdClosedCallback();
        ReportHidden();
    });
}

template <std::derived_from<InterruptionAd> Base>
void MediationInterruption<Base>::UnregisterEvents() {
    Base::UnregisterEvents();
    Unsubscribe(sdk_.On(format_), this);
}

// Reached from the SDK's failure event and from a `Show` with nothing ready. Without auto-fetch no
// retry is scheduled here, and the next load is up to the caller.
template <std::derived_from<InterruptionAd> Base>
void MediationInterruption<Base>::OnLoadFailed() {
    if (this->IsAutoFetching() && !this->AdUnit().empty()) backoff_.Restart();
    this->OnAdFailedCallback();
}

// The template's members are defined in this source file, so other files can link only to the
// versions instantiated here. A new base class needs its own line.
template class MediationInterruption<YelnInterstitialAd>;
template class MediationInterruption<AppOpenAd>;

MediationInterstitial::MediationInterstitial(IMediationSdk& sdk, YelnAnalytics& analytics, std::string adUnit,
                                             bool autoFetch, ExpBackoff& backoff)
    : MediationInterruption(sdk, Format::Interstitial, analytics, std::move(adUnit), autoFetch, backoff) {}

void MediationInterstitial::ReportDisplayed() {
    OnShowCallback(Placement());
    OnInterstitialShown.Fire(true);
    analytics_.OnInterstitialShown(ImpressionOf(*this));
}

void MediationInterstitial::ReportClicked() {
    analytics_.OnInterstitialClicked(ImpressionOf(*this));
}

MediationAppOpenAd::MediationAppOpenAd(IMediationSdk& sdk, YelnAnalytics& analytics, std::string adUnit, bool autoFetch,
                                       ExpBackoff& backoff)
    : MediationInterruption(sdk, Format::AppOpen, analytics, std::move(adUnit), autoFetch, backoff) {}

// Unlike the interstitial, this sends no shown impression to analytics itself; a click is still
// reported.
void MediationAppOpenAd::ReportDisplayed() {
    OnShowCallback(Placement());
    OnAppOpenAdShown.Fire(true);
}

void MediationAppOpenAd::ReportClicked() {
    analytics_.OnAppOpenClicked(ImpressionOf(*this));
}

// The `mediation` name given here goes to the base class; impressions and the load error text use
// `kMediationName` instead.
MediationRewarded::MediationRewarded(IMediationSdk& sdk, YelnAnalytics& analytics, std::string mediation,
                                     std::string adUnit, bool autoFetch, ExpBackoff& backoff)
    : RewardedVideoAd(analytics, std::move(mediation), std::move(adUnit), autoFetch, backoff), sdk_(sdk) {
    RegisterEvents();
}

void MediationRewarded::Fetch() {
    RewardedVideoAd::Fetch();
    sdk_.Load(Format::Rewarded, AdUnit());
}

bool MediationRewarded::IsLoaded(const std::string&) const {
    return sdk_.IsReady(Format::Rewarded, AdUnit());
}

void MediationRewarded::Show(const std::string& placement, const EventParameters& extras) {
    // A request made during a show shares that show's completion.
    if (IsAwaitingCompletion()) return;
    // The SDK is ready but never said so. Completing loads afresh, which brings the two into step.
    if (!LoadedFlag()) return Complete(false);
    // The base class is told first, before any event caused by the SDK call can reach it.
    RewardedVideoAd::Show(placement, extras);
    sdk_.Show(Format::Rewarded, AdUnit(), placement);
}

void MediationRewarded::RegisterEvents() {
    RewardedVideoAd::RegisterEvents();
    IMediationSdk::Callbacks& on = sdk_.On(Format::Rewarded);
    on.Loaded.Subscribe(this, &MediationRewarded::OnAdLoadedCallback);
    // An error of "no fill" reaches the base class as "LocalMediation.RewardedVideo is failed.
    // ErrorCode: no fill".
    on.LoadFailed.Subscribe(this, [this](const std::string& error) {
        OnAdFailedCallback(std::string(kMediationName) + ".RewardedVideo is failed. ErrorCode: " + error);
    });
    on.DisplayFailed.Subscribe(this, &MediationRewarded::OnAdFailedToPlayCallback);
    on.Displayed.Subscribe(this, [this](const AdInfo&) {
        MarkDisplayed();
        OnShowCallback();
        OnRewardedShown.Fire(true);
        analytics_.OnRewardedShown(ImpressionOf(*this));
    });
    on.RewardReceived.Subscribe(this, &MediationRewarded::OnAdReceivedRewardCallback);
    on.Clicked.Subscribe(this, [this](const AdInfo&) { analytics_.OnRewardedClicked(ImpressionOf(*this)); });
    on.Hidden.Subscribe(this, [this](const AdInfo&) {
        OnAdClosedCallback();
        OnRewardedShown.Fire(false);
    });
}

void MediationRewarded::UnregisterEvents() {
    RewardedVideoAd::UnregisterEvents();
    Unsubscribe(sdk_.On(Format::Rewarded), this);
}

MediationBanner::MediationBanner(IMediationSdk& sdk, YelnAnalytics& analytics, std::string adUnit)
    : BannerAd(analytics, kMediationName, std::move(adUnit)), sdk_(sdk) {
    RegisterEvents();
}

void MediationBanner::InitializeAd() {
    sdk_.CreateBanner(AdUnit());
}

void MediationBanner::Show() {
    if (IsShowing()) return;
    BannerAd::Show();
    sdk_.ShowBanner(AdUnit());
    // A banner loaded while hidden was left unpainted by `OnLoaded`, so it is painted now. One
    // still loading is painted when it arrives.
    if (IsLoaded()) sdk_.SetBannerBackgroundColor(AdUnit(), kOpaqueWhite);
}

// The background is cleared even if the banner is not showing. `IsShowing` is read before the base
// class records the hide.
void MediationBanner::Hide() {
    sdk_.SetBannerBackgroundColor(AdUnit(), kTransparent);
    if (IsShowing()) sdk_.HideBanner(AdUnit());
    BannerAd::Hide();
}

void MediationBanner::StartAutoRefresh() {
    BannerAd::StartAutoRefresh();
    sdk_.SetBannerAutoRefresh(AdUnit(), true);
}

void MediationBanner::StopAutoRefresh() {
    BannerAd::StopAutoRefresh();
    sdk_.SetBannerAutoRefresh(AdUnit(), false);
}

// Hiding comes first because it still addresses the SDK's banner, which is destroyed last.
void MediationBanner::Destroy() {
    if (IsShowing()) Hide();
    BannerAd::Destroy();
    sdk_.DestroyBanner(AdUnit());
}

void MediationBanner::RegisterEvents() {
    BannerAd::RegisterEvents();
    IMediationSdk::Callbacks& on = sdk_.On(Format::Banner);
    on.Loaded.Subscribe(this, &MediationBanner::OnLoaded);
    on.LoadFailed.Subscribe(this, [this](const std::string&) {
        sdk_.SetBannerBackgroundColor(AdUnit(), kTransparent);
        // The base class receives the ad unit here, not the SDK's error text.
        OnAdFailedCallback(AdUnit());
    });
    on.Clicked.Subscribe(this, [this](const AdInfo&) {
        OnAdClickedCallback();
        analytics_.OnBannerClick(ImpressionOf(*this));
    });
}

void MediationBanner::UnregisterEvents() {
    BannerAd::UnregisterEvents();
    Unsubscribe(sdk_.On(Format::Banner), this);
}

// The height is scaled by the screen density: 50 at a density of 3 is reported as 150. A load that
// arrives while the banner is hidden stops after that, so it is neither painted nor counted as
// shown.
void MediationBanner::OnLoaded() {
    OnAdLoadedCallback(sdk_.AdaptiveBannerHeight() * sdk_.ScreenDensity());
    if (!IsShowing()) return;
    sdk_.SetBannerBackgroundColor(AdUnit(), kOpaqueWhite);
    analytics_.OnBannerShow(ImpressionOf(*this));
}

}  // namespace YelnGames::Framework
