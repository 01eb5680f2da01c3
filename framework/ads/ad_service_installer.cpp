/*
 * Registers the advert service, its formats and their ad units in the container. Install makes a
 * temporary installer from the resolved settings and analytics; RegisterServices chooses the ad
 * units and then binds factories that carry copies of them. CreateService gathers the bound pieces
 * into the parts handed to the mediation handler, which is what a request for AdService yields.
 */
#include "framework/ads/ad_service_installer.h"

#include "engine/di/container.h"
#include "framework/ads/formats/yeln_portfolio_ad.h"
#include "framework/ads/mediation/header_bidding_handler.h"
#include "framework/ads/mediation/mediation_formats.h"
#include "framework/ads/mediation/mediation_handler.h"
#include "framework/analytics/yeln_analytics.h"
#include "framework/backend/session_contracts.h"
#include "framework/core/common/exp_backoff.h"
#include "framework/core/common/yeln_log.h"
#include "framework/core/rating/rating_service.h"
#include "framework/core/settings/yeln_framework_settings.h"

namespace YelnGames::Framework {
namespace {

constexpr bool kAutoFetch = true;

/// Binds a format that reloads through a back-off runner of its own.
template <class Abstract, class Concrete, class... Texts>
void BindReloading(Container& container, Texts... texts) {
    // The texts are captured by copy, as the factory can run after the caller's strings are gone.
    container.Bind<Abstract>([=](Container& c) {
        return std::make_unique<Concrete>(c.Resolve<IMediationSdk>(), c.Resolve<YelnAnalytics>(), texts..., kAutoFetch,
                                          c.Resolve<ExpBackoff>());
    });
}

// Parts is filled by position, so the order here must follow the order of its fields. The formats
// are pointers and may be absent, hence TryResolve; the references must resolve.
std::unique_ptr<AdService> CreateService(Container& c) {
    const AdService::Parts parts{
        c.Resolve<YelnFrameworkSettings>(), c.Resolve<YelnAnalytics>(), c.Resolve<RatingService>(),
        c.Resolve<AdUnitDetails>(),         c.TryResolve<BannerAd>(),   c.TryResolve<YelnInterstitialAd>(),
        c.TryResolve<RewardedVideoAd>(),    c.TryResolve<AppOpenAd>(),  c.TryResolve<YelnPortfolioAd>(),
        c.Resolve<ISessionProvider>(),      c.Resolve<IHouseAdView>()};
    return std::make_unique<MediationHandler>(c.Resolve<IMediationSdk>(), c.Resolve<IAppEventsSdk>(),
                                              c.Resolve<HeaderBiddingHandler>(), parts);
}

}  // namespace

// The installer lives only for this statement, so no factory bound below may capture this.
void AdServiceInstaller::Install(Container& container) {
    AdServiceInstaller(container.Resolve<YelnFrameworkSettings>(), container.Resolve<YelnAnalytics>())
        .RegisterServices(container);
}

void AdServiceInstaller::RegisterServices(Container& container) {
    // Must come first: the bindings below copy from adUnits_, which is filled here.
    SetMediationDetails();
    container.Bind<AdUnitDetails>([units = adUnits_](Container&) { return std::make_unique<AdUnitDetails>(units); });

    container.Bind<BannerAd>([unit = adUnits_.BannerAdUnit.Text()](Container& c) {
        return std::make_unique<MediationBanner>(c.Resolve<IMediationSdk>(), c.Resolve<YelnAnalytics>(), unit);
    });
    BindReloading<YelnInterstitialAd, MediationInterstitial>(container, adUnits_.InterstitialAdUnit.Text());
    // The rewarded format's log lines give its unit as the mediation's name too.
    const std::string rewardedUnit = adUnits_.RewardedVideoAdUnit.Text();
    BindReloading<RewardedVideoAd, MediationRewarded>(container, rewardedUnit, rewardedUnit);
    BindReloading<AppOpenAd, MediationAppOpenAd>(container, adUnits_.AppOpenAdUnit.Text());
    // The placement list is built now, while the installer exists, and moves into the factory as
    // its own copy.
    container.Bind<YelnPortfolioAd>([placements = PortfolioPlacements()](Container& c) {
        return std::make_unique<YelnPortfolioAd>(c.Resolve<YelnAnalytics>(), placements, kAutoFetch);
    });

    container.Bind<HeaderBiddingHandler>();
    container.Bind<AdService>(CreateService);
}

void AdServiceInstaller::SetMediationDetails() {
    // Sets assembly_, which the log line and the user property below both read.
    SetMediationSdkMediation();
    YelnLog::Log("AdServiceInstaller", "Mediation Type: " + assembly_);
    analytics_.SetUserProperty("mediation_type", assembly_, /*refreshCatalog=*/false);
}

// Without configured units a default AdUnitDetails is used, so each format is still bound, with
// whatever text the default units give.
void AdServiceInstaller::SetMediationSdkMediation() {
    assembly_ = kMediationName;
    adUnits_ = settings_.MediationAdUnits().value_or(AdUnitDetails{});
}

// Keeps the settings' order and drops blanks: "a", "", "b" gives "a", "b". The result may be
// empty.
std::vector<std::string> AdServiceInstaller::PortfolioPlacements() const {
    std::vector<std::string> placements;
    for (const YelnPlatformSpecificString& unit : settings_.PortfolioAdUnits()) {
        // The client refuses a blank one, and that would keep every other format from starting.
        if (!unit.Text().empty()) placements.push_back(unit.Text());
    }
    return placements;
}

}  // namespace YelnGames::Framework
