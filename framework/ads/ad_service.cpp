/*
 * Turns requests for each advert format into a refusal or a show, and carries the outcome back
 * through events and completions. A full-screen request first checks that its format is ready;
 * when it is, the result handler is attached to the format's OnComplete before Show is called. The
 * interstitial, rewarded and app-open handlers also feed the shared display conditions, so what
 * one format shows reaches the conditions of another. Banners work differently: a remembered wish
 * is applied once the SDK flag is set. House adverts report through a separate client, whose state
 * changes are translated into portfolio callbacks.
 */
#include "framework/ads/ad_service.h"

#include "engine/audio/audio_system.h"
#include "engine/base/strings.h"
#include "engine/host/screen.h"
#include "framework/ads/formats/banner_ad.h"
#include "framework/ads/formats/interruption_ads.h"
#include "framework/ads/formats/rewarded_video_ad.h"
#include "framework/ads/formats/yeln_portfolio_ad.h"
#include "framework/backend/session_contracts.h"
#include "framework/core/common/pixel_point_utils.h"
#include "framework/core/common/yeln_log.h"
#include "framework/core/rating/rating_service.h"
#include "framework/core/settings/yeln_framework_settings.h"

namespace YelnGames::Framework {
namespace {

// Refusal reasons travel as string_view without a copy, so they need text with static storage,
// such as these literals.
constexpr std::string_view kAdsDisabled = "Ads are disabled.";
constexpr std::string_view kNoBanner = "No registered banner ad unit.";
constexpr std::string_view kNoInterstitial = "No registered interstitial ad unit.";
constexpr std::string_view kInterstitialNotLoaded = "Interstitial ad is not loaded yet.";
constexpr std::string_view kDisplayingInterstitial = "Displaying an interstitial ad ...";
constexpr std::string_view kNoAppOpen = "No registered app open ad unit.";
constexpr std::string_view kAppOpenNotLoaded = "App open ad is not loaded yet.";
constexpr std::string_view kDisplayingAppOpen = "Displaying an app open ad ...";
// A char array converts implicitly to std::string, which a string_view does not.
constexpr char kForcedPlacement[] = "forced";

// Calling an empty std::function throws std::bad_function_call, so optional callbacks go through
// this test.
template <class Callback, class... Args>
void CallIfSet(const Callback& callback, Args... args) {
    if (callback) callback(args...);
}

// A null pointer stands for an absent format and counts as not loaded. Callers rely on that: once
// this returns true they dereference the format without another test.
bool IsLoaded(const FullScreenAd* ad, const std::string& placement) {
    return ad && !ad->IsDestroyed() && ad->IsLoaded(placement);
}

}  // namespace

AdService::AdService(const Parts& parts)
    : parts_(parts), interstitialConditions_(parts.settings), appOpenConditions_(parts.settings) {}

AdService::~AdService() = default;

// harbexAds_ stays null until the session has arrived. OnInitialized dereferences it untested, so
// this task has to finish before that call.
Task<> AdService::Init(Node*) {
    ISessionAdapter* adapter = co_await parts_.session.GetAsync();
    harbexAds_ = std::make_unique<Harbex::Ads>(adapter->GetAdaptee(), parts_.houseAdView);
    if (parts_.portfolio) parts_.portfolio->SetAds(*harbexAds_);
}

// Registers the portfolio units as placements of the house-ad client, then routes the client's
// callbacks here. The base version must run even without a portfolio, because the house banner's
// size arrives through the second handler.
void AdService::OnInitialized() {
    if (parts_.portfolio) {
        for (const std::string& placement : parts_.portfolio->AdUnits()) {
            harbexAds_->AddPlacementNormalized(placement, 0, 0, 1, 1);
        }
        parts_.portfolio->OnAvailabilityChanged.Subscribe(
            this, [this](bool available) { OnPortfolioAvailabilityChanged.Fire(available); });
    }
    // The event goes out for every placement, but only the portfolio's own placements reach its
    // callbacks; a house banner's state must not look like a portfolio advert's.
    harbexAds_->SetStateChangedHandler([this](const std::string& placement, Harbex::Ads::State state) {
        HarbexAdsStateChangedAction.Fire(placement, state);
        if (parts_.portfolio && parts_.portfolio->IsValidPlacement(placement)) PortfolioHandle(state);
    });
    harbexAds_->SetSizeChangedHandler(std::bind_front(&AdService::OnHouseAdResized, this));
}

// Dereferences the portfolio untested, so the caller checks it first. Expanded changes nothing for
// the format. Leaving out a default case lets compilers warn when a state is added.
void AdService::PortfolioHandle(Harbex::Ads::State state) {
    YelnPortfolioAd& ad = *parts_.portfolio;
    switch (state) {
        case Harbex::Ads::State::Hidden:
            return ad.OnPortfolioDismissedEvent();
        case Harbex::Ads::State::Shown:
            return ad.OnPortfolioDisplayedEvent();
        case Harbex::Ads::State::Ready:
            return ad.OnAdLoadedCallback();
        case Harbex::Ads::State::Failed:
            return ad.OnPortfolioFailedEvent();
        case Harbex::Ads::State::Expanded:
            return;
    }
}

// The client reports sizes for any placement, so others than the banner's are dropped. The size
// comes in points and is published in pixels: a height of 150 pixels above a bottom inset of 34 is
// reported as 150 and 184.
void AdService::OnHouseAdResized(const std::string& placement, Vec2 points) {
    if (!parts_.banner || placement != parts_.banner->Placement()) return;
    const float height = PixelPointUtils::GetPixelsFromPoints(points.x, points.y).y;
    OnBannerLoad(height, height + Screen::SafeArea().min.y);
}

void AdService::DestroyAds() {
    if (parts_.banner) parts_.banner->Destroy();
    if (parts_.interstitial) parts_.interstitial->Destroy();
    if (parts_.rewarded) parts_.rewarded->Destroy();
}

// An earlier ShowBanner or HideBanner wins over the auto-show setting. After HideBanner the wish
// holds false, so value_or gives false even when the setting is true, and the banner starts
// hidden.
void AdService::InitializeBanner() {
    if (!parts_.settings.IsAdsEnabled()) return DebugLog(kAdsDisabled);
    if (!parts_.banner) return DebugLog(kNoBanner);
    parts_.banner->InitializeAd();
    if (bannerShouldShow_.value_or(parts_.settings.AutoShowBanner())) {
        ShowBanner();
    } else {
        // Hides the format directly: SetBannerShown(false) would return early here, as
        // bannerShown_ is already false, and would also record a wish nobody made.
        parts_.banner->Hide();
    }
}

// With adverts disabled, the call is dropped before the wish is recorded, so it does not take
// effect later.
void AdService::ShowBanner() {
    if (!parts_.settings.IsAdsEnabled()) return DebugLog(kAdsDisabled);
    SetBannerShown(true);
}

// Works with adverts disabled too, so a banner already on screen can still be taken down.
void AdService::HideBanner() {
    SetBannerShown(false);
}

// Records the wish before any early return, so that one made before the SDK starts survives for
// InitializeBanner. After that, bannerShown_ filters repeats, and the format sees only real
// changes.
void AdService::SetBannerShown(bool shown) {
    bannerShouldShow_ = shown;
    if (!isSdkInitialized_) {
        const std::string tag(TAG());
        return DebugLog(shown ? "Banner will show after " + tag + "  init"
                              : "Banner will no longer show after " + tag + " init");
    }
    if (!parts_.banner) return DebugLog(kNoBanner);
    if (bannerShown_ == shown) return DebugLog(shown ? "Banner is already showing" : "Banner is not displayed");
    bannerShown_ = shown;
    DebugLog(shown ? "Showing banner ..." : "Hiding banner ...");
    shown ? parts_.banner->Show() : parts_.banner->Hide();
}

void AdService::StartAutoRefresh() {
    if (parts_.banner) parts_.banner->StartAutoRefresh();
}

void AdService::StopAutoRefresh() {
    if (parts_.banner) parts_.banner->StopAutoRefresh();
}

// Stores the heights before firing, so a listener that calls TryGetBannerHeight already reads the
// new values.
void AdService::OnBannerLoad(float height, float safeHeight) {
    bannerHeight_ = height;
    bannerSafeHeight_ = safeHeight;
    isBannerLoaded_ = true;
    OnBannerLoaded.Fire(height, safeHeight);
}

void AdService::OnBannerFail() {
    isBannerLoaded_ = false;
    OnBannerFailed.Fire();
}

// Writes height in both cases; the return value tells whether it is a real one.
bool AdService::TryGetBannerHeight(float& height, bool appendSafeArea) const {
    height = !isBannerLoaded_ ? -1 : appendSafeArea ? bannerSafeHeight_ : bannerHeight_;
    return isBannerLoaded_;
}

void AdService::AddCustomInterstitialCondition(std::function<bool()> condition) {
    interstitialConditions_.AddCustomCondition(std::move(condition));
}

bool AdService::CanShowInterstitial(const std::string& placement) const {
    return HasInterstitial(placement) && parts_.settings.IsAdsEnabled() && interstitialConditions_.AreConditionsMet();
}

// Gives the first reason against showing, or nullopt when the advert may show. It makes the same
// tests as CanShowInterstitial, and their order decides which reason is logged: unmet conditions
// are named before a missing load.
std::optional<std::string_view> AdService::InterstitialRefusal(const std::string& placement) const {
    if (!parts_.settings.IsAdsEnabled()) return kAdsDisabled;
    if (!parts_.interstitial) return kNoInterstitial;
    if (!interstitialConditions_.AreConditionsMet()) return "Interstitial ad display conditions are not met.";
    if (!HasInterstitial(placement)) return kInterstitialNotLoaded;
    return std::nullopt;
}

// onStart runs only once the request has passed the refusal tests, so a caller may pause the game
// there and resume it in onComplete.
void AdService::ShowInterstitial(const std::string& placement, Completion onComplete, const Action& onStart,
                                 bool shouldCheckRating, const EventParameters& extras) {
    if (const auto refusal = InterstitialRefusal(placement)) {
        DebugLog(*refusal);
        // A refused request can still lead to the rating step, but not while an earlier
        // interstitial is awaiting its completion.
        if (shouldCheckRating && !isRunningInterstitialAd_)
            Guarded([this] { parts_.rating.OnReadyToShowRating(true); });
        OnInterstitialShown.Fire(false);
        return CallIfSet(onComplete, false);
    }

    DebugLog(kDisplayingInterstitial);
    CallIfSet(onStart);
    YelnInterstitialAd& ad = *parts_.interstitial;
    // The conditions are updated before the event and the completion, so a listener asking
    // CanShowInterstitial gets an answer that includes this advert.
    ad.OnComplete.Subscribe(this, [this, onComplete = std::move(onComplete)](bool shown) {
        if (shown) interstitialConditions_.InterstitialDisplayed();
        appOpenConditions_.OnInterstitialShown(shown);
        OnInterstitialShown.Fire(shown);
        Guarded([&] { CallIfSet(onComplete, shown); });
        // Asks the format instead of writing false: the completion just called may have started
        // another interstitial, which is then still running.
        isRunningInterstitialAd_ = parts_.interstitial->IsAwaitingCompletion();
        if (shown) ResetAudio();
    });
    if (shouldCheckRating) parts_.rating.OnReadyToShowRating(false);
    // Set before Show, because a completion that came during Show would clear the flag and a later
    // assignment would wrongly set it again.
    isRunningInterstitialAd_ = true;
    ad.Show(placement, extras);
    lastAdShowTime_ = Time::UtcNow();
}

// Checks only that an advert is loaded; neither the enabled setting nor the display conditions are
// asked. A shown advert is still counted in the interstitial conditions.
void AdService::ForceToShowInterstitial(Completion onComplete) {
    if (!HasInterstitial("")) {
        DebugLog(parts_.interstitial ? kInterstitialNotLoaded : kNoInterstitial);
        return CallIfSet(onComplete, false);
    }
    DebugLog(kDisplayingInterstitial);
    parts_.interstitial->OnComplete.Subscribe(this, [this, onComplete = std::move(onComplete)](bool shown) {
        if (shown) interstitialConditions_.InterstitialDisplayed();
        CallIfSet(onComplete, shown);
    });
    parts_.interstitial->Show(kForcedPlacement, {});
}

// Does not consult the enabled setting. Without a completion, a refusal is logged and fires no
// event.
void AdService::ShowRewarded(const std::string& placement, Completion onComplete, const EventParameters& extras) {
    if (!HasRewardedVideo(placement)) {
        DebugLog(parts_.rewarded ? "Rewarded video ad is not loaded yet." : "No registered rewarded video ad unit.");
        if (!onComplete) return;
        OnRewardedShown.Fire(false);
        return onComplete(false);
    }
    DebugLog("Displaying a rewarded video ad ...");
    // Both sets of conditions learn whether the reward was earned. Audio is reset whatever the
    // result, unlike after an interstitial, where it depends on the advert having been shown.
    parts_.rewarded->OnComplete.Subscribe(this, [this, onComplete = std::move(onComplete)](bool rewarded) {
        interstitialConditions_.RewardedVideoDisplayed(rewarded);
        appOpenConditions_.OnRewardedVideoShown(rewarded);
        OnRewardedShown.Fire(rewarded);
        CallIfSet(onComplete, rewarded);
        ResetAudio();
    });
    parts_.rewarded->Show(placement, extras);
    lastAdShowTime_ = Time::UtcNow();
}

// Leaves loading out, so it can be true while no advert is ready; CanShowAppOpen adds that test.
bool AdService::WillShowAppOpen(LaunchKind kind) const {
    return parts_.settings.IsAdsEnabled() && appOpenConditions_.AreConditionsMet(kind);
}

bool AdService::CanShowAppOpen(LaunchKind kind, const std::string& adUnitPlacement) const {
    return HasAppOpen(adUnitPlacement) && WillShowAppOpen(kind);
}

// Not const, because a refusal can advance the soft-launch counter. Call it once per request: a
// second call for the same request could count twice.
std::optional<std::string_view> AdService::AppOpenRefusal(LaunchKind kind, const std::string& adUnitPlacement) {
    if (!parts_.settings.IsAdsEnabled()) return kAdsDisabled;
    if (!parts_.appOpen) return kNoAppOpen;
    if (!HasAppOpen(adUnitPlacement)) {
        appOpenConditions_.IncreaseSoftLaunchCounter();
        return kAppOpenNotLoaded;
    }
    if (appOpenConditions_.AreConditionsMet(kind)) return std::nullopt;
    if (kind == LaunchKind::SoftLaunch) appOpenConditions_.IncreaseSoftLaunchCounter();
    return "App open ad display conditions are not met.";
}

void AdService::ShowAppOpen(LaunchKind kind, const std::string& adUnitPlacement, Completion onComplete,
                            const Action& onStart, const EventParameters& extras) {
    // Shared by the refused and the shown path, so both fire the event and run the completion in
    // the same order.
    const auto complete = [this, kind, onComplete = std::move(onComplete)](bool shown) {
        if (shown) appOpenConditions_.OnAdShown(kind);
        OnAppOpenShown.Fire(shown);
        CallIfSet(onComplete, shown);
    };
    if (const auto refusal = AppOpenRefusal(kind, adUnitPlacement)) {
        DebugLog(*refusal);
        return complete(false);
    }
    DebugLog(kDisplayingAppOpen);
    CallIfSet(onStart);
    parts_.appOpen->OnComplete.Subscribe(this, complete);
    parts_.appOpen->Show(adUnitPlacement, extras);
}

// The caller's completion is attached directly, so a forced advert neither updates the app-open
// conditions nor fires OnAppOpenShown.
void AdService::ForceToShowAppOpen(Completion onComplete) {
    if (!HasAppOpen("")) {
        DebugLog(parts_.appOpen ? kAppOpenNotLoaded : kNoAppOpen);
        return CallIfSet(onComplete, false);
    }
    DebugLog(kDisplayingAppOpen);
    // An empty function is not subscribed, since calling it would throw.
    if (onComplete) parts_.appOpen->OnComplete.Subscribe(this, std::move(onComplete));
    parts_.appOpen->Show(kForcedPlacement, {});
}

// Needs only a loaded advert: the enabled setting and the display conditions play no part.
void AdService::ShowPortfolio(const std::string& placement, Completion onComplete, const Action& onStart,
                              const EventParameters& extras) {
    if (!HasPortfolio(placement)) {
        DebugLog(parts_.portfolio ? "Portfolio ad is not loaded yet." : "No registered portfolio ad unit.");
        return CallIfSet(onComplete, false);
    }
    DebugLog("Displaying a portfolio ad ...");
    CallIfSet(onStart);
    if (onComplete) parts_.portfolio->OnComplete.Subscribe(this, std::move(onComplete));
    parts_.portfolio->Show(placement, extras);
    lastAdShowTime_ = Time::UtcNow();
}

bool AdService::HasInterstitial(const std::string& placement) const {
    return IsLoaded(parts_.interstitial, placement);
}

bool AdService::HasRewardedVideo(const std::string& placement) const {
    return IsLoaded(parts_.rewarded, placement);
}

bool AdService::HasAppOpen(const std::string& placement) const {
    return IsLoaded(parts_.appOpen, placement);
}

bool AdService::HasPortfolio(const std::string& placement) const {
    return IsLoaded(parts_.portfolio, placement);
}

// The largest integer lets a check for a minimum gap pass before the first advert.
int AdService::GetSecondsSinceLastAd() const {
    if (!lastAdShowTime_) return std::numeric_limits<int>::max();
    return ToInt(std::chrono::duration<double>(Time::UtcNow() - *lastAdShowTime_).count());
}

// Matches words inside the lower-cased format and only reads the placement; nothing is reset.
// "rewarded" is tested before "inter", so "REWARDED_INTER" gives the rewarded placement.
std::string AdService::GetCurrentPlacementNameAndClear(std::string_view format) const {
    const std::string text = ToLower(format);
    const auto names = [&](std::string_view word) { return ContainsText(text, word); };
    const auto placementOf = [](const auto* ad) { return ad ? ad->Placement() : std::string("null"); };
    if (names("rewarded")) return placementOf(parts_.rewarded);
    if (names("inter")) return placementOf(parts_.interstitial);
    if (names("appopen") || names("app_open")) return placementOf(parts_.appOpen);
    if (names("banner") || names("leader")) return placementOf(parts_.banner);
    return "null";
}

// Uses the same precedence of "rewarded" over "inter". Other formats, such as "BANNER", pass a
// null pointer on and get empty parameters.
EventParameters AdService::GetExtraImpressionParams(std::string_view format) const {
    const std::string text = ToLower(format);
    const auto extrasOf = [](const FullScreenAd* ad) { return ad ? ad->Extras() : EventParameters(); };
    if (ContainsText(text, "rewarded")) return extrasOf(parts_.rewarded);
    return extrasOf(ContainsText(text, "inter") ? parts_.interstitial : nullptr);
}

void AdService::ResetAudio() const {
    if (!parts_.settings.IsAudioResetEnabled()) return;
    Runtime::Use<AudioSystem>().Output().Reset();
    DebugLog("Fixing audio after ads...");
}

void AdService::DebugLog(std::string_view message) const {
    YelnLog::Log(TAG(), message);
}

}  // namespace YelnGames::Framework
