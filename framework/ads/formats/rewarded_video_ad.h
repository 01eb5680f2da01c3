/*
 * Declares the rewarded format, which adds a reward flag and load retries to the full-screen
 * cycle.
 */
#pragma once

#include "framework/ads/formats/full_screen_ad.h"

namespace YelnGames::Framework {

class ExpBackoff;

/// A show completes with whether the SDK reported a reward during it.
class RewardedVideoAd : public FullScreenAd {
public:
    RewardedVideoAd(YelnAnalytics& analytics, std::string mediation, std::string adUnit, bool autoFetch,
                    ExpBackoff& backoff);

    void Fetch() override;
    void Show(const std::string& placement, const EventParameters& extras) override;
    const std::string& AdUnit() const { return adUnit_; }
    bool IsFetching() const { return isFetching_; }

    void OnAdLoadedCallback() override;
    // Hides the base version without arguments, which neither clears the fetching flag nor
    // restarts the backoff, so load failures must come through this one.
    void OnAdFailedCallback(const std::string& error);
    void OnAdFailedToPlayCallback(const std::string& error);
    void OnAdReceivedRewardCallback();
    void OnShowCallback();

    /// True at the display and false at the dismissal.
    Event<bool> OnRewardedShown;

protected:
    void LogLine(std::string_view message) const final;
    // Show resets the flag, so a video closed without a reward report completes with false.
    bool Outcome() const override { return hasReceivedReward_; }
    void Complete(bool rewarded) override;

private:
    std::string mediation_;
    std::string adUnit_;
    // Not owned; it must outlive this object, which calls it on load results.
    ExpBackoff& backoff_;
    bool hasReceivedReward_ = false;
    bool isFetching_ = false;
    float requestedTime_ = 0;
};

}  // namespace YelnGames::Framework
