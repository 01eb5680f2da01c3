/*
 * Runs the cycle of a full-screen advert from fetch to completion, leaving the SDK calls to
 * derived classes. Show records the request, and a close report, a time-out or a failure ends it
 * through RunCompletions. The showing flag tells whether a completion is still owed, and the
 * displayed flag holds off the time-out.
 */
#include "framework/ads/formats/full_screen_ad.h"

#include <fmt/format.h>

#include "engine/async/waits.h"
#include "engine/base/strings.h"

namespace YelnGames::Framework {
namespace {

// Runs from Show until the display must have been marked, so time spent watching does not count.
constexpr Seconds kShowTimeout = 3s;

}  // namespace

FullScreenAd::FullScreenAd(YelnAnalytics& analytics, Traits traits, bool autoFetch)
    : analytics_(analytics), traits_(traits), autoFetch_(autoFetch) {}

void FullScreenAd::Fetch() {
    LogLine("Fetch");
    SetLoaded(false);
}

void FullScreenAd::AutoFetch() {
    if (autoFetch_) return Fetch();
    LogAutoFetchDisabled("AUTOFETCH IS DISABLED. IF THIS IS FOR TEST PURPOSES, IGNORE THIS MESSAGE");
}

void FullScreenAd::Show(const std::string& placement, const EventParameters& extras) {
    // With the suffix "_interstitial", a placement "Menu" becomes "menu_interstitial".
    placement_ = ToLower(placement) + std::string(traits_.placementSuffix);
    extras_ = extras;
    isShowing_ = true;
    isDisplayed_ = false;
    if (traits_.timeoutName) CompleteUnlessDisplayed(Renew(show_));
}

Task<> FullScreenAd::CompleteUnlessDisplayed(std::stop_token superseded) {
    co_await Delay(kShowTimeout, superseded);
    LogLine(fmt::format("{} show timeout: {}", *traits_.timeoutName, isDisplayed_ ? "False" : "True"));
    // Either the advert did appear and its close report will complete it, or the show has already
    // ended.
    if (isDisplayed_ || !isShowing_) co_return;
    LogLine(fmt::format("{} forced to complete after timeout", *traits_.timeoutName));
    Complete(Outcome());
}

void FullScreenAd::Complete(bool outcome) {
    // Unloaded before the completions run, so that they do not find the used advert available; the
    // next fetch comes last.
    SetLoaded(false);
    RunCompletions(outcome);
    AutoFetch();
}

void FullScreenAd::FailShow() {
    if (isShowing_) RunCompletions(false);
}

void FullScreenAd::RunCompletions(bool outcome) {
    isShowing_ = false;
    // Taken out first, so that a show requested from a completion keeps its own.
    std::exchange(OnComplete, {}).Fire(outcome);
}

void FullScreenAd::SetLoaded(bool loaded) {
    // Listeners hear changes only: setting true on an advert that is already loaded fires nothing.
    if (std::exchange(isLoaded_, loaded) != loaded) OnAvailabilityChanged.Fire(loaded);
}

void FullScreenAd::Destroy() {
    LogLine("Destroy");
    isDestroyed_ = true;
    // A pending show completes with false while its listeners are still attached; clearing the
    // events first would leave them waiting.
    FailShow();
    UnregisterEvents();
}

void FullScreenAd::RegisterEvents() {
    LogLine("RegisterEvents");
}

void FullScreenAd::UnregisterEvents() {
    LogLine("UnregisterEvents");
    OnComplete.Clear();
    OnAvailabilityChanged.Clear();
    OnAdFailed.Clear();
    OnAdClicked.Clear();
}

void FullScreenAd::OnAdLoadedCallback() {
    LogLine("OnAdLoadedCallback");
    SetLoaded(true);
}

void FullScreenAd::OnAdFailedCallback() {
    LogLine("OnAdFailedCallback");
    OnAdFailed.Fire();
}

void FullScreenAd::OnAdClickedCallback() {
    LogLine("OnAdClickedCallback");
    OnAdClicked.Fire();
}

void FullScreenAd::OnAdClosedCallback() {
    LogLine("OnAdClosedCallback");
    Complete(Outcome());
}

void FullScreenAd::OnAdExpiredCallback() {
    LogLine("OnAdExpiredCallback");
    AutoFetch();
}

}  // namespace YelnGames::Framework
