#pragma once

#include "framework/ads/formats/full_screen_ad.h"

// The two formats that the player does not ask for. A mediation derives from each and adds its SDK's calls.
namespace YelnGames::Framework {

class InterruptionAd : public FullScreenAd {
public:
    void Show(const std::string& placement, const EventParameters& extras) override;
    const std::string& AdUnit() const { return adUnit_; }

protected:
    InterruptionAd(YelnAnalytics& analytics, Traits traits, std::string_view mediation, std::string adUnit,
                   bool autoFetch);

    std::string_view Mediation() const { return mediation_; }
    std::string Describe(std::string_view message) const;

private:
    std::string_view mediation_;
    std::string adUnit_;
};

class YelnInterstitialAd : public InterruptionAd {
public:
    /// True at the display and false at the dismissal.
    Event<bool> OnInterstitialShown;

protected:
    YelnInterstitialAd(YelnAnalytics& analytics, std::string_view mediation, std::string adUnit, bool autoFetch);

    void OnShowCallback(const std::string& placement);
    void LogLine(std::string_view message) const final;
};

class AppOpenAd : public InterruptionAd {
public:
    /// True at the display and false at the dismissal.
    Event<bool> OnAppOpenAdShown;

protected:
    AppOpenAd(YelnAnalytics& analytics, std::string_view mediation, std::string adUnit, bool autoFetch);

    void OnShowCallback(const std::string& placement);
    void LogLine(std::string_view message) const final;
    void LogAutoFetchDisabled(std::string_view message) const final;
};

}  // namespace YelnGames::Framework
