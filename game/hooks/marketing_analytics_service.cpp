/*
 * Feeds the conversion events from two sources: won levels, which arrive by a direct call, and
 * tracked impressions, which arrive through a framework event between Initialize and Dispose. The
 * constructor gives the events of the four lists a pointer to this service, which they ask for the
 * day index when they check their window.
 */
#include "game/hooks/marketing_analytics_service.h"

#include "engine/assets/fields.h"
#include "framework/core/yeln_framework.h"

namespace Sanavel {

void MarketingAnalyticsService::Settings::Describe(Fields<Settings>& f) {
    f.Optional("iosMiniGameCount", &Settings::iosMiniGameCount);
    f.Optional("andMiniGameCount", &Settings::andMiniGameCount);
    f.Optional("iosImpressionCount", &Settings::iosImpressionCount);
    f.Optional("andImpressionCount", &Settings::andImpressionCount);
}

// The settings are kept by reference and their events point back here, so the settings must
// outlive the service, and no event may be counted once it is gone.
MarketingAnalyticsService::MarketingAnalyticsService(Settings& settings) : settings_(settings) {
    const auto prepare = [this](auto& events) {
        for (CustomEventBase& event : events) event.Construct(*this);
    };
    prepare(settings.iosMiniGameCount.progressionCountEvents);
    prepare(settings.andMiniGameCount.progressionCountEvents);
    prepare(settings.iosImpressionCount.impressionCountEvents);
    prepare(settings.andImpressionCount.impressionCountEvents);
}

void MarketingAnalyticsService::Initialize() {
    YelnFramework::OnImpressionTracked.Subscribe(this, &MarketingAnalyticsService::OnImpressionTracked);
}

void MarketingAnalyticsService::Dispose() {
    YelnFramework::OnImpressionTracked.Unsubscribe(this);
}

void MarketingAnalyticsService::OnLevelCompleted() {
    settings_.andMiniGameCount.OnProgression();
}

void MarketingAnalyticsService::OnImpressionTracked(const ImpressionData& impression) {
    if (impression.IsInterstitial()) {
        settings_.andImpressionCount.OnInterstitialShown();
    } else if (impression.IsRewarded()) {
        // An impression of neither kind raises no counter.
        settings_.andImpressionCount.OnRewardedShown();
    }
}

int MarketingAnalyticsService::GetDayIndexAfterFirstOpen() const {
    return YelnFramework::GetDayIndexAfterFirstOpen();
}

int MarketingAnalyticsService::GetHourIndexAfterFirstOpen() const {
    const auto age = YelnFramework::TryGetTimeAfterFirstOpen();
    // An age of 90 minutes is 1.5 hours and gives 1.
    return age ? ToInt(std::floor(*age / 1h)) : -1;
}

}  // namespace Sanavel
