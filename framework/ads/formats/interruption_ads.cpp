/*
 * Adds the mediation name, ad unit and analytics reports to the full-screen cycle for
 * interstitials and app-open adverts. Both give a time-out name in their traits, so a show that is
 * not marked as displayed in time completes by itself. Derived classes call OnShowCallback to
 * report a display.
 */
#include "framework/ads/formats/interruption_ads.h"

#include <fmt/format.h>

#include "framework/analytics/yeln_analytics.h"
#include "framework/core/common/yeln_log.h"

namespace YelnGames::Framework {
namespace {

constexpr std::string_view kAppOpenTag = "AppOpenAd";

}  // namespace

// The mediation name is stored as a view and must outlive the advert, while the ad unit is owned.
InterruptionAd::InterruptionAd(YelnAnalytics& analytics, Traits traits, std::string_view mediation, std::string adUnit,
                               bool autoFetch)
    : FullScreenAd(analytics, traits, autoFetch), mediation_(mediation), adUnit_(std::move(adUnit)) {}

void InterruptionAd::Show(const std::string& placement, const EventParameters& extras) {
    // Runs first because it sets the placement that the log line prints.
    FullScreenAd::Show(placement, extras);
    LogLine("Show");
}

std::string InterruptionAd::Describe(std::string_view message) const {
    return fmt::format("Mediation: {} - AdUnit: {} - Placement: {} - {}", mediation_, adUnit_, Placement(), message);
}

YelnInterstitialAd::YelnInterstitialAd(YelnAnalytics& analytics, std::string_view mediation, std::string adUnit,
                                       bool autoFetch)
    : InterruptionAd(analytics, {"_interstitial", "Interstitial"}, mediation, std::move(adUnit), autoFetch) {
    // Logged here and not in the InterruptionAd constructor, where LogLine is still pure virtual.
    // AdUnit() is read because the parameter has been moved from.
    LogLine("Creating an interstitial for ad unit " + AdUnit());
}

void YelnInterstitialAd::OnShowCallback(const std::string& placement) {
    analytics_.OnInterstitialShown(placement);
}

void YelnInterstitialAd::LogLine(std::string_view message) const {
    YelnLog::Log("InterstitialAd", "InterstitialAd - " + Describe(message));
}

AppOpenAd::AppOpenAd(YelnAnalytics& analytics, std::string_view mediation, std::string adUnit, bool autoFetch)
    : InterruptionAd(analytics, {"_app_open", "app-open-ad"}, mediation, std::move(adUnit), autoFetch) {
    LogLine("Creating an app-open-ad for ad unit " + AdUnit());
}

void AppOpenAd::OnShowCallback(const std::string& placement) {
    analytics_.OnAppOpenShown({.MediationType = std::string(Mediation()), .Placement = placement});
}

void AppOpenAd::LogLine(std::string_view message) const {
    YelnLog::Log(kAppOpenTag, Describe(message));
}

void AppOpenAd::LogAutoFetchDisabled(std::string_view message) const {
    // Goes out as a warning, unlike the base version, which uses the ordinary log line.
    YelnLog::LogW(kAppOpenTag, Describe(message));
}

}  // namespace YelnGames::Framework
