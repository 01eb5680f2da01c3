/*
 * Keeps the state that banners share across mediations and passes load, failure and click reports
 * on to listeners. A derived class calls the protected callbacks when its SDK reports. Showing and
 * loading are separate flags, so a load does not mark the banner as showing and hiding it does not
 * mark it unloaded.
 */
#include "framework/ads/formats/banner_ad.h"

#include <fmt/format.h>

#include "engine/host/screen.h"
#include "framework/analytics/yeln_analytics.h"
#include "framework/core/common/yeln_log.h"

namespace YelnGames::Framework {

// The mediation name is kept as a view, so its text must outlive the banner.
BannerAd::BannerAd(YelnAnalytics& analytics, std::string_view mediation, std::string adUnit)
    : analytics_(analytics), mediation_(mediation), adUnit_(std::move(adUnit)) {}

void BannerAd::Show() {
    isShowing_ = true;
    LogLine("Show");
}

void BannerAd::Hide() {
    isShowing_ = false;
    LogLine("Hide");
}

void BannerAd::Destroy() {
    isShowing_ = isLoaded_ = false;
    LogLine("Destroy");
    UnregisterEvents();
}

void BannerAd::UnregisterEvents() {
    LogLine("UnregisterEvents");
    OnAdShown.Clear();
    OnAdClicked.Clear();
    OnAdFailed.Clear();
}

void BannerAd::OnAdLoadedCallback(float height) {
    isLoaded_ = true;
    LogLine(fmt::format("OnAdLoadedCallback, height: {}", height));
    // The second value adds the bottom inset: a height of 150 with an inset of 34 fires 150 and
    // 184.
    OnAdShown.Fire(height, height + Screen::SafeArea().min.y);
    analytics_.OnBannerRefresh();
}

void BannerAd::OnAdFailedCallback(const std::string& error) {
    isLoaded_ = false;
    LogLine("OnAdFailedCallback, error: " + error);
    OnAdFailed.Fire();
}

void BannerAd::OnAdClickedCallback() {
    LogLine("OnAdClickedCallback");
    OnAdClicked.Fire();
}

void BannerAd::LogLine(std::string_view message) const {
    YelnLog::Log("BannerAd", fmt::format("BannerAd - Mediation: {} - AdUnit: {} - {}", mediation_, adUnit_, message));
}

}  // namespace YelnGames::Framework
