/*
 * Holds the state behind the rules for interstitials and for app-open adverts. Displays, games and
 * launches are fed in through the notification methods, and AreConditionsMet reads the result
 * without recording a show. Both classes keep a reference to the settings, which must outlive
 * them.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/time.h"
#include "framework/prelude.h"

// Whether a forced advert may appear now. Every limit is read from the settings at the moment of the test.
namespace YelnGames::Framework {

class YelnFrameworkSettings;

class InterstitialAdDisplayConditions {
public:
    explicit InterstitialAdDisplayConditions(const YelnFrameworkSettings& settings) : settings_(settings) {}

    void AddCustomCondition(std::function<bool()> condition);
    bool AreConditionsMet() const;

    // Counts towards the first interstitial as well as later ones, since both rules read the same
    // counter.
    void IncreaseInterstitialCounter() { ++gamesPlayedSinceLastInterstitial_; }
    void InterstitialDisplayed();
    void RewardedVideoDisplayed(bool completed);
    /// Of this installation, not only of this run.
    static bool IsFirstInterstitialDisplayed();

    std::string ToString() const;

private:
    bool MayShowFirst(float now) const;
    bool MayShowAnother(float now) const;

    const YelnFrameworkSettings& settings_;
    std::vector<std::function<bool()>> customConditions_;
    int gamesPlayedSinceLastInterstitial_ = 0;
    // Unscaled seconds since the start.
    float lastInterstitialTime_ = -1;
    float lastRewardedVideoTime_ = -1;
};

class AppOpenAdDisplayConditions {
public:
    enum class Placement { ColdStart, SoftLaunch };

    explicit AppOpenAdDisplayConditions(const YelnFrameworkSettings& settings) : settings_(settings) {}

    bool AreConditionsMet(Placement kind) const;

    // Pass the kind that was actually shown, because only SoftLaunch resets the launch counter.
    void OnAdShown(Placement kind);
    void OnInterstitialShown(bool shown);
    void OnRewardedVideoShown(bool shown);
    // To be called for soft launches; without it the count stays at 0 and a positive launch limit
    // is never reached.
    void IncreaseSoftLaunchCounter() { ++softLaunchWithoutShow_; }

private:
    bool MayShowOnSoftLaunch() const;

    const YelnFrameworkSettings& settings_;
    // Empty until the first report, which the cooldown test takes as having cooled down.
    std::optional<WallTime> lastAppOpenAdTime_;
    std::optional<WallTime> lastInterstitialTime_;
    std::optional<WallTime> lastRewardedVideoTime_;
    int softLaunchWithoutShow_ = 0;
};

}  // namespace YelnGames::Framework
