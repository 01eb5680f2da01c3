/*
 * Runs rewarded videos, whose completion carries whether the reward was earned, and retries failed
 * loads through the backoff. Fetch starts the load timer, and a load report stops the retries
 * while a failure restarts them. During a show the reward report only sets a flag, which the close
 * report then passes to Complete.
 */
#include "framework/ads/formats/rewarded_video_ad.h"

#include <fmt/format.h>

#include "engine/base/time.h"
#include "framework/analytics/yeln_analytics.h"
#include "framework/core/common/exp_backoff.h"
#include "framework/core/common/yeln_log.h"

namespace YelnGames::Framework {

RewardedVideoAd::RewardedVideoAd(YelnAnalytics& analytics, std::string mediation, std::string adUnit, bool autoFetch,
                                 ExpBackoff& backoff)
    : FullScreenAd(analytics, {"_rewarded", std::nullopt}, autoFetch),
      mediation_(std::move(mediation)),
      adUnit_(std::move(adUnit)),
      backoff_(backoff) {
    LogLine("Creating an rewarded video for ad unit " + adUnit_);
    // The callback holds this object, so the backoff must not run it after the advert is gone.
    backoff_.Init([this] { Fetch(); });
}

void RewardedVideoAd::Fetch() {
    FullScreenAd::Fetch();
    isFetching_ = true;
    requestedTime_ = Time::Now();
}

void RewardedVideoAd::Show(const std::string& placement, const EventParameters& extras) {
    FullScreenAd::Show(placement, extras);
    // The video counts as used from the start of the show, which is why Complete does not unload
    // it again.
    SetLoaded(false);
    hasReceivedReward_ = false;
}

void RewardedVideoAd::Complete(bool rewarded) {
    hasReceivedReward_ = rewarded;
    // A completion may start the next show, which has a placement of its own.
    const std::string placement = Placement();
    RunCompletions(rewarded);
    if (rewarded) analytics_.OnRewardedComplete(placement);
    AutoFetch();
}

void RewardedVideoAd::OnAdLoadedCallback() {
    LogLine(fmt::format("OnAdLoadedCallback Load Time: {}", Time::Now() - requestedTime_));
    SetLoaded(true);
    // A retry after a successful load would call Fetch and mark the fresh video as unloaded.
    backoff_.Stop();
    isFetching_ = false;
}

void RewardedVideoAd::OnAdFailedCallback(const std::string& error) {
    LogLine("OnAdFailedCallback, error: " + error);
    isFetching_ = false;
    if (IsAutoFetching()) backoff_.Restart();
    OnAdFailed.Fire();
}

void RewardedVideoAd::OnAdFailedToPlayCallback(const std::string& error) {
    LogLine("OnAdFailedToPlayCallback, error: " + error);
    // Completes with false whatever the reward flag says, then fetches a new video if auto-fetch
    // is on.
    Complete(false);
}

void RewardedVideoAd::OnAdReceivedRewardCallback() {
    LogLine("OnAdReceivedRewardCallback");
    // Has to arrive before the close report, which reads the flag through Outcome.
    hasReceivedReward_ = true;
}

void RewardedVideoAd::OnShowCallback() {
    analytics_.OnRewardedShown(Placement(), {});
}

void RewardedVideoAd::LogLine(std::string_view message) const {
    YelnLog::Log("RewardedVideoAd",
                 fmt::format("RewardedVideoAd - Mediation: {} - AdUnit: {} - {}", mediation_, adUnit_, message));
}

}  // namespace YelnGames::Framework
