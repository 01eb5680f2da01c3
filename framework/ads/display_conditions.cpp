/*
 * Decides whether an interstitial or an app-open advert may appear now, and keeps the times and
 * counts that the decision rests on. The built-in tests change none of that state: the caller has
 * to report displays, games and soft launches, or later answers rest on old values. Interstitial
 * rules measure unscaled seconds, while app-open rules compare UTC wall times. Only the flag for
 * the first interstitial goes to the preferences; the rest starts afresh with each object. A
 * refusal by a built-in rule is logged with its reason.
 */
#include "framework/ads/display_conditions.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/storage/preferences.h"
#include "framework/core/common/yeln_framework_data.h"
#include "framework/core/common/yeln_log.h"
#include "framework/core/settings/yeln_framework_settings.h"

namespace YelnGames::Framework {
namespace {

// Misspelt, but it is what installed games have stored.
constexpr char kFirstInterstitialKey[] = "YelnGames.Framework.AdDisplaymentConditions.IsFirstInterstitialDisplayed";

template <class... Args>
void Note(fmt::format_string<Args...> format, Args&&... args) {
    YelnLog::Log("AdDisplayConditions", fmt::format(format, std::forward<Args>(args)...));
}

// The limit is exclusive: with sessionsBefore at 2, a count of 2 is refused and a count of 3
// passes.
bool HasPlayedEnoughSessions(int sessionsBefore) {
    const int sessions = YelnFrameworkData::SessionCount();
    if (sessions > sessionsBefore) return true;
    Note("Not showing app open ad (only played {} sessions / {} before first app open ad).", sessions, sessionsBefore);
    return false;
}

/// A clock that was set back holds nothing up.
bool HasCooledDown(const std::optional<WallTime>& last, double cooldown, std::string_view since) {
    // None was reported to this object yet, so there is nothing to wait for.
    if (!last) return true;
    const double elapsed = std::chrono::duration<double>(Time::UtcNow() - *last).count();
    // Reaching the cooldown exactly is enough: with a cooldown of 30, an elapsed 30 passes and
    // 29.5 is refused.
    if (elapsed < 0 || elapsed >= cooldown) return true;
    Note("Not showing app open ad (only {}s / {}s since last {} ad).", elapsed, cooldown, since);
    return false;
}

}  // namespace

void InterstitialAdDisplayConditions::AddCustomCondition(std::function<bool()> condition) {
    // An empty function is dropped here because calling it later, in AreConditionsMet, would
    // throw.
    if (condition) customConditions_.push_back(std::move(condition));
}

bool InterstitialAdDisplayConditions::AreConditionsMet() const {
    // Each custom condition must agree. The first to return false ends the test before a built-in
    // rule runs or logs; with none registered, all_of is true.
    if (!std::ranges::all_of(customConditions_, [](const auto& condition) { return condition(); })) return false;
    // The flag outlives the run, so a player who saw an interstitial in an earlier run goes
    // straight to MayShowAnother.
    return IsFirstInterstitialDisplayed() ? MayShowAnother(Time::UnscaledNow()) : MayShowFirst(Time::UnscaledNow());
}

bool InterstitialAdDisplayConditions::MayShowFirst(float now) const {
    const int games = gamesPlayedSinceLastInterstitial_;
    // Both minimums must be reached. With limits of 60s and 2 games, 75s and 1 game is refused,
    // while 60s and 2 games goes on to the rewarded-video test.
    if (now < settings_.TimeBeforeFirstInterstitial() || games < settings_.LevelsBeforeFirstInterstitial()) {
        Note("Not showing interstitial (only played {}s / {}s and at level: {} / {}before first interstitial).", now,
             settings_.TimeBeforeFirstInterstitial(), games, settings_.LevelsBeforeFirstInterstitial());
        return false;
    }
    if (settings_.DelayBetweenRewardedVideoAndInterstitial() > now - lastRewardedVideoTime_) {
        Note("First interstitial is skipped. Player watched a Rewarded.");
        return false;
    }
    Note("Showing first interstitial after {}s / {}s", now, settings_.TimeBeforeFirstInterstitial());
    return true;
}

bool InterstitialAdDisplayConditions::MayShowAnother(float now) const {
    const float sinceInterstitial = now - lastInterstitialTime_;
    const float sinceRewarded = now - lastRewardedVideoTime_;
    const float rewardedDelay = settings_.DelayBetweenRewardedVideoAndInterstitial();
    const int games = gamesPlayedSinceLastInterstitial_;
    Note("Time since last interstitial ad : {}s / {}s", sinceInterstitial, settings_.InterstitialFrequency());
    Note("Time since last rewarded video ad : {}s / {}s", sinceRewarded, rewardedDelay);
    Note("Games played since last interstitial ad : {} / {}", games, settings_.MaxGameCountForInterstitial());

    // The time since the last interstitial is mandatory; games played can only stand in for the
    // rewarded-video delay. With a frequency of 30, a rewarded delay of 60 and a maximum of 3
    // games, 40s after both adverts passes this test but not the delay, so it is allowed only once
    // 3 games were played.
    if (settings_.InterstitialFrequency() <= sinceInterstitial) {
        Note("Time since last interstitial is OK to display a new one.");
        if (rewardedDelay <= sinceRewarded || games >= settings_.MaxGameCountForInterstitial()) {
            Note(
                "Time since last rewarded video or Games played since last interstitial is OK to display an "
                "interstitial.");
            return true;
        }
        Note("A rewarded video was played recently...");
    }
    Note("Conditions are not met, not showing an interstitial.");
    return false;
}

void InterstitialAdDisplayConditions::InterstitialDisplayed() {
    Preferences::SetInt(kFirstInterstitialKey, 1);
    // The count restarts only here; a rewarded video leaves it as it is.
    gamesPlayedSinceLastInterstitial_ = 0;
    lastInterstitialTime_ = Time::UnscaledNow();
}

void InterstitialAdDisplayConditions::RewardedVideoDisplayed(bool completed) {
    if (!completed) return;
    Note("Rewarded Videos Delay Fullscreen is enabled. Delaying the next interstitial by {}...",
         settings_.DelayBetweenRewardedVideoAndInterstitial());
    // Both clocks restart, so the next interstitial waits the full frequency again even when the
    // game count lets it past the rewarded delay.
    lastRewardedVideoTime_ = lastInterstitialTime_ = Time::UnscaledNow();
}

bool InterstitialAdDisplayConditions::IsFirstInterstitialDisplayed() {
    return Preferences::GetInt(kFirstInterstitialKey, 0) != 0;
}

std::string InterstitialAdDisplayConditions::ToString() const {
    return fmt::format(
        "Interstitial display conditions = {}s before the first interstitial, {}s OR {} max games between two "
        "interstitial ads.",
        settings_.TimeBeforeFirstInterstitial(), settings_.InterstitialFrequency(),
        settings_.MaxGameCountForInterstitial());
}

bool AppOpenAdDisplayConditions::AreConditionsMet(Placement kind) const {
    // A cold start faces only its own switch and session limit, without the cooldowns and launch
    // count of a soft launch.
    if (kind == Placement::SoftLaunch) return MayShowOnSoftLaunch();
    if (settings_.AppOpenAdOnColdStart())
        return HasPlayedEnoughSessions(settings_.SessionBeforeFirstAppOpenColdStart());
    Note("Cold start app open ad is disabled.");
    return false;
}

bool AppOpenAdDisplayConditions::MayShowOnSoftLaunch() const {
    if (!settings_.AppOpenAdOnSoftLaunch()) {
        Note("Soft launch app open ad is disabled.");
        return false;
    }
    // Evaluation stops at the first refusal, so the log names one reason even if several apply.
    if (!HasPlayedEnoughSessions(settings_.SessionBeforeFirstAppOpenSoftLaunch()) ||
        !HasCooledDown(lastAppOpenAdTime_, settings_.AppOpenAdCooldownDuration(), "app open") ||
        !HasCooledDown(lastInterstitialTime_, settings_.AppOpenAdCooldownInterstitial(), "interstitial") ||
        !HasCooledDown(lastRewardedVideoTime_, settings_.AppOpenAdCooldownRewardedVideo(), "rewarded video")) {
        return false;
    }
    if (softLaunchWithoutShow_ >= settings_.AppOpenAdCooldownLaunch()) return true;
    Note("Not showing app open ad (only {} / {} soft launches without showing an app open ad).", softLaunchWithoutShow_,
         settings_.AppOpenAdCooldownLaunch());
    return false;
}

void AppOpenAdDisplayConditions::OnAdShown(Placement kind) {
    lastAppOpenAdTime_ = Time::UtcNow();
    // A show at a cold start restarts the app-open cooldown but keeps the count of soft launches.
    if (kind == Placement::SoftLaunch) softLaunchWithoutShow_ = 0;
}

void AppOpenAdDisplayConditions::OnInterstitialShown(bool shown) {
    if (shown) lastInterstitialTime_ = Time::UtcNow();
}

void AppOpenAdDisplayConditions::OnRewardedVideoShown(bool shown) {
    if (shown) lastRewardedVideoTime_ = Time::UtcNow();
}

}  // namespace YelnGames::Framework
