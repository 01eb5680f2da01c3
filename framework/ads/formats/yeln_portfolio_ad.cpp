/*
 * Shows portfolio adverts through a Harbex::Ads client that is supplied later by SetAds.
 * Availability comes from the client's state for the placement and not from the base class's
 * loaded flag. The display, dismissal and failure events drive the shared cycle, which ends the
 * show.
 */
#include "framework/ads/formats/yeln_portfolio_ad.h"

#include "engine/base/json.h"
#include "framework/ads/house_ads_client.h"
#include "framework/analytics/yeln_analytics.h"
#include "framework/core/common/yeln_log.h"

namespace YelnGames::Framework {

YelnPortfolioAd::YelnPortfolioAd(YelnAnalytics& analytics, std::vector<std::string> adUnits, bool autoFetch)
    : FullScreenAd(analytics, {"_portfolio", "Portfolio"}, autoFetch), adUnits_(std::move(adUnits)) {
    LogLine("Creating portfolio for ad units: " + DumpJson(adUnits_));
}

void YelnPortfolioAd::SetAds(Harbex::Ads& client) {
    harbexAds_ = &client;
}

bool YelnPortfolioAd::IsValidPlacement(const std::string& placement) const {
    // The match is exact and case-sensitive, against the ad units as given to the constructor.
    return std::ranges::count(adUnits_, placement) > 0;
}

bool YelnPortfolioAd::IsLoaded(const std::string& placement) const {
    if (!harbexAds_) {
        LogLine("IsLoaded - Harbex Ads is not ready yet!.");
        return false;
    }
    if (!IsValidPlacement(placement) || !harbexAds_->HasPlacement(placement)) return false;
    const auto state = harbexAds_->GetState(placement);
    // Hidden counts as loaded because the client can present a dismissed advert again.
    return state == Harbex::Ads::State::Ready || state == Harbex::Ads::State::Hidden;
}

void YelnPortfolioAd::Show(const std::string& placement, const EventParameters& extras) {
    LogLine("Show - " + placement);
    FullScreenAd::Show(placement, extras);
    // Needs a client and a placement it knows, since Ads::Show throws for others. It gets the name
    // as passed in, such as "Menu", while Placement() gives "menu_portfolio". On a refusal the
    // completions run before Show returns, so subscribe to OnComplete beforehand.
    if (!harbexAds_->Show(placement)) OnPortfolioFailedEvent();
}

void YelnPortfolioAd::OnShowCallback(const std::string& placement) {
    analytics_.OnPortfolioShown(placement);
}

void YelnPortfolioAd::OnPortfolioDisplayedEvent() {
    // Marked so that the pending time-out does not complete a show that is on screen.
    MarkDisplayed();
    OnShowCallback(Placement());
    OnPortfolioShown.Fire(true);
}

void YelnPortfolioAd::OnPortfolioDismissedEvent() {
    OnAdClosedCallback();
    OnPortfolioShown.Fire(false);
}

void YelnPortfolioAd::OnPortfolioFailedEvent() {
    OnAdFailedCallback();
    // Does nothing when no show is pending, so a failure outside a show completes nothing.
    FailShow();
}

void YelnPortfolioAd::LogLine(std::string_view message) const {
    YelnLog::Log("PortfolioAd", "PortfolioAd: " + std::string(message));
}

}  // namespace YelnGames::Framework
