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
    container.Bind<Abstract>([=](Container& c) {
        return std::make_unique<Concrete>(c.Resolve<IMediationSdk>(), c.Resolve<YelnAnalytics>(), texts..., kAutoFetch,
                                          c.Resolve<ExpBackoff>());
    });
}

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

void AdServiceInstaller::Install(Container& container) {
    auto& settings = container.Resolve<YelnFrameworkSettings>();
    auto& analytics = container.Resolve<YelnAnalytics>();
    YelnLog::Log("AdServiceInstaller", "Mediation Type: " + std::string(kMediationName));
    analytics.SetUserProperty("mediation_type", kMediationName, false);

    const AdUnitDetails units = settings.MediationAdUnits().value_or(AdUnitDetails{});
    container.Bind<AdUnitDetails>([units](Container&) { return std::make_unique<AdUnitDetails>(units); });
    container.Bind<BannerAd>([&analytics, unit = units.BannerAdUnit.Text()](Container& c) {
        return std::make_unique<MediationBanner>(c.Resolve<IMediationSdk>(), analytics, unit);
    });
    BindReloading<YelnInterstitialAd, MediationInterstitial>(container, units.InterstitialAdUnit.Text());
    // The rewarded format's log lines give its unit as the mediation's name too.
    BindReloading<RewardedVideoAd, MediationRewarded>(container, units.RewardedVideoAdUnit.Text(),
                                                      units.RewardedVideoAdUnit.Text());
    BindReloading<AppOpenAd, MediationAppOpenAd>(container, units.AppOpenAdUnit.Text());

    std::vector<std::string> placements;
    for (const auto& unit : settings.PortfolioAdUnits()) placements.push_back(unit.Text());
    container.Bind<YelnPortfolioAd>([&analytics, placements](Container&) {
        return std::make_unique<YelnPortfolioAd>(analytics, placements, kAutoFetch);
    });

    container.Bind<HeaderBiddingHandler>();
    container.Bind<AdService>(CreateService);
}

}  // namespace YelnGames::Framework
