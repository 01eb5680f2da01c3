#pragma once

#include <string>

#include "engine/base/event.h"
#include "framework/prelude.h"

namespace YelnGames::Framework {

class YelnAnalytics;

/// The strip at the bottom of the screen. It loads and refreshes whether it is showing or hidden.
class BannerAd : public Object {
public:
    virtual void InitializeAd() {}
    virtual void Show();
    virtual void Hide();
    virtual void StartAutoRefresh() { LogLine("Start Auto Refresh"); }
    virtual void StopAutoRefresh() { LogLine("Stop Auto Refresh"); }
    virtual void Destroy();

    const std::string& AdUnit() const { return adUnit_; }
    std::string Placement() const { return "default_banner"; }
    bool IsShowing() const { return isShowing_; }
    bool IsLoaded() const { return isLoaded_; }

    /// At every load: the height in pixels, and the same with the bottom safe-area inset.
    Event<float, float> OnAdShown;
    Event<> OnAdClicked, OnAdFailed;

protected:
    BannerAd(YelnAnalytics& analytics, std::string_view mediation, std::string adUnit);

    virtual void RegisterEvents() { LogLine("RegisterEvents"); }
    virtual void UnregisterEvents();
    void OnAdLoadedCallback(float height);
    void OnAdFailedCallback(const std::string& error);
    void OnAdClickedCallback();
    void LogLine(std::string_view message) const;

    YelnAnalytics& analytics_;

private:
    std::string_view mediation_;
    std::string adUnit_;
    bool isShowing_ = false;
    bool isLoaded_ = false;
};

}  // namespace YelnGames::Framework
