#pragma once

#include "framework/ads/formats/full_screen_ad.h"

namespace Harbex {
class Ads;
}

namespace YelnGames::Framework {

/// An advert for another of the maker's apps. The backend's client loads these by itself.
class YelnPortfolioAd : public FullScreenAd {
public:
    YelnPortfolioAd(YelnAnalytics& analytics, std::vector<std::string> adUnits, bool autoFetch);

    void SetAds(Harbex::Ads& client);
    bool IsHarbexAdsReady() const { return static_cast<bool>(harbexAds_); }
    const std::vector<std::string>& AdUnits() const { return adUnits_; }
    bool IsValidPlacement(const std::string& placement) const;

    bool IsLoaded(const std::string& placement) const override;
    void Show(const std::string& placement, const EventParameters& extras) override;

    void OnShowCallback(const std::string& placement);
    void OnPortfolioDisplayedEvent();
    void OnPortfolioDismissedEvent();
    void OnPortfolioFailedEvent();

    /// True at the display and false at the dismissal.
    Event<bool> OnPortfolioShown;

private:
    void LogLine(std::string_view message) const final;

    std::vector<std::string> adUnits_;
    Handle<Harbex::Ads> harbexAds_;
};

}  // namespace YelnGames::Framework
