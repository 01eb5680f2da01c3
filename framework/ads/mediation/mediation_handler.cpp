/*
 * Starts the mediation SDK and runs the adverts on it. `Init` prepares header bidding, starts the
 * SDK and waits; the SDK's answer leads through `OnSdkInitialized` to `OnInitialized`, which wires
 * the events, begins loading, asks for bids and releases the waiting `Init`. Afterwards the
 * handler passes the formats' events on as its own and reports each paid impression to analytics
 * and to the app events SDK. Exceptions from bidding and from that last report become crash
 * reports, so they do not stop the flow.
 */
#include "framework/ads/mediation/mediation_handler.h"

#include <fmt/format.h>

#include "engine/async/waits.h"
#include "engine/base/json.h"
#include "framework/ads/mediation/header_bidding_handler.h"
#include "framework/ads/mediation/mediation_formats.h"
#include "framework/analytics/yeln_analytics.h"
#include "framework/core/settings/yeln_framework_settings.h"

namespace YelnGames::Framework {
namespace {

constexpr Seconds kBannerDelay = 250ms;
// Counted from the end of the banner's wait: with a banner configured, rewarded loading begins
// after about 1.25 seconds, otherwise after 1.
constexpr Seconds kRewardedDelay = 1s;

// Keeps a parameter present when its text is empty. A network name of only spaces is trimmed to
// nothing by the caller and is sent as "null".
std::string OrNull(std::string text) {
    return text.empty() ? "null" : std::move(text);
}

std::string ToJson(const IMediationSdk::AdInfo& info) {
    return DumpJson({{"AdUnitIdentifier", info.AdUnitIdentifier},
                     {"AdFormat", info.AdFormat},
                     {"NetworkName", info.NetworkName},
                     {"Placement", info.Placement},
                     {"Revenue", info.Revenue}});
}

}  // namespace

MediationHandler::MediationHandler(IMediationSdk& sdk, IAppEventsSdk& appEvents, HeaderBiddingHandler& headerBidding,
                                   const Parts& parts)
    : AdService(parts), sdk_(sdk), appEvents_(appEvents), headerBiddingHandler_(headerBidding) {}

Task<> MediationHandler::Init(Node* handlerTransform) {
    co_await AdService::Init(handlerTransform);
    // Renewed before the SDK starts, so that an answer given during `Initialize` completes this
    // source and not an older one.
    initCompletionSource_ = {};
    ReportingCrashes(fmt::format("{} init exception: ", kHeaderBiddingName), [this] { headerBiddingHandler_.Init(); });

    // The subscription must precede `Initialize`, or an immediate answer would be missed and
    // `Init` would wait forever.
    sdk_.Initialized.Subscribe(this, &MediationHandler::OnSdkInitialized);
    sdk_.SetSdkKey(parts_.settings.MediationSdkKey());
    sdk_.SetDoNotSell(true);
    sdk_.Initialize();
    co_await initCompletionSource_.GetTask();
}

void MediationHandler::OnSdkInitialized(IMediationSdk::ConsentDialogState consentDialog) {
    // Stored before `OnInitialized` releases `Init`, so whoever awaited it can already rely on
    // `ShouldShowConsent`.
    isConsentAvailable_ = consentDialog == IMediationSdk::ConsentDialogState::Applies;
    OnInitialized();
}

void MediationHandler::OnInitialized() {
    AdService::OnInitialized();
    // A second answer from the SDK would otherwise subscribe every handler again and complete the
    // source twice.
    sdk_.Initialized.Unsubscribe(this);
    isSdkInitialized_ = true;

    ForwardFormatEvents();
    for (const auto format : IMediationSdk::kFormats) {
        sdk_.On(format).RevenuePaid.Subscribe(this, &MediationHandler::OnImpressionRevenue);
    }
    // Not awaited, so the loading delays do not hold back the bid requests or the end of `Init`.
    GameReadyToStart();
    ReportingCrashes(fmt::format("{} request exception: ", kHeaderBiddingName),
                     [this] { headerBiddingHandler_.RequestAds(); });
    initCompletionSource_.SetResult();
}

// Shown events are forwarded for each format that exists. For interstitial and app-open adverts,
// availability is forwarded only if an ad unit is configured, while the rewarded advert's is
// forwarded regardless.
void MediationHandler::ForwardFormatEvents() {
    const auto forward = [this](Event<bool>& from, Event<bool>& to) {
        // The target is captured by reference and must outlive the subscription.
        from.Subscribe(this, [&to](bool value) { to.Fire(value); });
    };
    if (YelnInterstitialAd* ad = parts_.interstitial) {
        forward(ad->OnInterstitialShown, OnInterstitialShown);
        if (!parts_.adUnits.InterstitialAdUnit.Text().empty())
            forward(ad->OnAvailabilityChanged, OnInterstitialAvailabilityChanged);
    }
    if (AppOpenAd* ad = parts_.appOpen) {
        forward(ad->OnAppOpenAdShown, OnAppOpenShown);
        if (!parts_.adUnits.AppOpenAdUnit.Text().empty())
            forward(ad->OnAvailabilityChanged, OnAppOpenAvailabilityChanged);
    }
    if (RewardedVideoAd* ad = parts_.rewarded) {
        forward(ad->OnRewardedShown, OnRewardedShown);
        forward(ad->OnAvailabilityChanged, OnRewardedAvailabilityChanged);
    }
    if (parts_.banner && !parts_.adUnits.BannerAdUnit.Text().empty()) {
        parts_.banner->OnAdShown.Subscribe(this, &MediationHandler::OnBannerLoad);
        parts_.banner->OnAdFailed.Subscribe(this, &MediationHandler::OnBannerFail);
    }
}

// Staggers the first loads: interstitial and app-open start at once, then the banner, then the
// rewarded advert. A format without an advert object or an ad unit is skipped along with its
// delay. The handler must stay alive through the waits, since the code after them uses its
// members.
Task<> MediationHandler::GameReadyToStart() {
    if (parts_.interstitial && !parts_.adUnits.InterstitialAdUnit.Text().empty()) parts_.interstitial->AutoFetch();
    if (parts_.appOpen && !parts_.adUnits.AppOpenAdUnit.Text().empty()) parts_.appOpen->AutoFetch();
    if (parts_.banner && !parts_.adUnits.BannerAdUnit.Text().empty()) {
        co_await Delay(kBannerDelay);
        InitializeBanner();
    }
    if (parts_.rewarded && !parts_.adUnits.RewardedVideoAdUnit.Text().empty()) {
        co_await Delay(kRewardedDelay);
        parts_.rewarded->AutoFetch();
    }
}

void MediationHandler::OnImpressionRevenue(const IMediationSdk::AdInfo& info) {
    // Taken once into a local, because the analytics call and the log line both need it.
    const std::string placementName = GetCurrentPlacementNameAndClear(info.AdFormat);
    parts_.analytics.OnMediationImpressionTracked(info.Revenue, info.NetworkName, info.AdUnitIdentifier, info.AdFormat,
                                                  info.Placement, placementName,
                                                  GetExtraImpressionParams(info.AdFormat));
    DebugLog("Revenue Placement : " + placementName + " ---- Result: " + ToJson(info));
    TryTrackTRoasEvent(info);
}

// Network and format are trimmed and put in lower case, so " AdNet " is sent as "adnet". The ad
// unit name is case-sensitive here and goes out as it is.
void MediationHandler::TryTrackTRoasEvent(const IMediationSdk::AdInfo& info) {
    ReportingCrashes("TRoas event exception: ", [&] {
        appEvents_.LogEvent("ad_impression", {{"ad_platform", kMediationName},
                                              {"ad_source", OrNull(ToLower(Trim(info.NetworkName)))},
                                              {"ad_unit_name", OrNull(info.AdUnitIdentifier)},
                                              {"ad_format", OrNull(ToLower(Trim(info.AdFormat)))},
                                              {"value", info.Revenue},
                                              {"currency", "USD"}});
    });
}

void MediationHandler::ReportingCrashes(const std::string& prefix, const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        // The report keeps the message but not the exception's type. Anything thrown that is not a
        // `std::exception` passes through to the caller.
        parts_.analytics.TrackCrash(std::runtime_error(prefix + error.what()));
    }
}

}  // namespace YelnGames::Framework
