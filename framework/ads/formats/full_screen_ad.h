#pragma once

#include <optional>
#include <stop_token>

#include "engine/async/task.h"
#include "engine/base/event.h"
#include "engine/sdk/event_parameters.h"
#include "framework/prelude.h"

namespace YelnGames::Framework {

class YelnAnalytics;

/// What the full-screen formats share. One cycles through loading (`Fetch`), loaded, showing (`Show`) and completed,
/// and then loads again.
class FullScreenAd : public Object {
public:
    virtual void Fetch();
    void AutoFetch();
    virtual bool IsLoaded(const std::string& /*placement*/) const { return isLoaded_; }
    /// Ends in one `Complete`. A format with a show time-out completes by itself when no display is reported in time;
    /// one without waits for the SDK's report however long it takes.
    virtual void Show(const std::string& placement, const EventParameters& extras);
    /// It no longer hears its SDK, so it must not be shown again.
    void Destroy();
    bool IsDestroyed() const { return isDestroyed_; }

    /// Of the current or the last show: lower case, with the format's suffix.
    const std::string& Placement() const { return placement_; }
    const EventParameters& Extras() const { return extras_; }
    bool IsAwaitingCompletion() const { return isShowing_; }

    virtual void OnAdLoadedCallback();
    void OnAdFailedCallback();
    void OnAdClickedCallback();
    void OnAdClosedCallback();
    void OnAdExpiredCallback();

    /// Fired once per show, and emptied by that.
    Event<bool> OnComplete;
    Event<bool> OnAvailabilityChanged;
    Event<> OnAdFailed, OnAdClicked;

protected:
    struct Traits {
        std::string_view placementSuffix;
        /// How the two lines about a show that timed out begin. None: the format has no show time-out, since the
        /// player may take longer than that to watch it.
        std::optional<std::string_view> timeoutName;
    };

    FullScreenAd(YelnAnalytics& analytics, Traits traits, bool autoFetch);

    virtual void LogLine(std::string_view message) const = 0;
    virtual void LogAutoFetchDisabled(std::string_view message) const { LogLine(message); }
    virtual void RegisterEvents();
    virtual void UnregisterEvents();

    /// What a show that was closed, or of which nothing was heard, completes with.
    virtual bool Outcome() const { return true; }
    virtual void Complete(bool outcome);
    /// For a show that is known not to have started.
    void FailShow();
    void MarkDisplayed() { isDisplayed_ = true; }
    bool LoadedFlag() const { return isLoaded_; }
    void SetLoaded(bool loaded);
    bool IsAutoFetching() const { return autoFetch_; }
    void RunCompletions(bool outcome);

    YelnAnalytics& analytics_;

private:
    Task<> CompleteUnlessDisplayed(std::stop_token superseded);

    Traits traits_;
    bool autoFetch_;
    bool isDestroyed_ = false;
    bool isLoaded_ = false;
    bool isShowing_ = false;
    bool isDisplayed_ = false;
    std::string placement_ = "default";
    EventParameters extras_;
    std::stop_source show_;
};

}  // namespace YelnGames::Framework
