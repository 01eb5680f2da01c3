#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/prelude.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Sanavel {

class MarketingAnalyticsService;

/// An authored event that is sent once, and only within some days of the first start. Its counters are plain
/// preferences named after it, so events that share a name share them.
class CustomEventBase {
public:
    static constexpr std::string_view SaveKeyPrefix = "Yeln.Analytics.CustomEvents";

    static void Describe(Fields<CustomEventBase>& f);
    virtual ~CustomEventBase() = default;

    virtual bool IsValid() const;
    void Construct(const MarketingAnalyticsService& service) { service_ = &service; }
    void TryTrack();

    const std::string& EventName() const { return eventName_; }
    int ConversionWindow() const { return conversionWindow_; }
    int DayCounter() const;
    bool IsEventSent() const;
    void SetEventSent();

protected:
    int Stored(std::string_view suffix) const;
    /// Raises a counter, then sends the event if that made it due.
    void Count(std::string_view suffix);

private:
    std::string Key(std::string_view suffix) const;

    std::string eventName_;
    int conversionWindow_ = 0;  ///< Days.
    const MarketingAnalyticsService* service_ = nullptr;
};

/// Due after a number of won levels.
class ProgressionCountEvent : public CustomEventBase {
public:
    static void Describe(Fields<ProgressionCountEvent>& f);

    bool IsValid() const override;
    int ProgressionCounter() const;
    void OnProgression();

private:
    int progressionCount_ = 0;
};

/// Due after a number of interstitials and a number of rewarded videos.
class ImpressionCountEvent : public CustomEventBase {
public:
    static void Describe(Fields<ImpressionCountEvent>& f);

    bool IsValid() const override;
    int InterstitialCounter() const;
    int RewardedCounter() const;
    void OnInterstitialShown();
    void OnRewardedShown();

private:
    int interstitialCount_ = 0;
    int rewardedCount_ = 0;
};

struct ProgressionCountEventsData {
    static void Describe(Fields<ProgressionCountEventsData>& f);

    void OnProgression();

    std::vector<ProgressionCountEvent> progressionCountEvents;
};

struct ImpressionCountEventsData {
    static void Describe(Fields<ImpressionCountEventsData>& f);

    void OnInterstitialShown();
    void OnRewardedShown();

    std::vector<ImpressionCountEvent> impressionCountEvents;
};

}  // namespace Sanavel
