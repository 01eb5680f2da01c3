#pragma once

#include "engine/di/container.h"
#include "game/hooks/conversion_events.h"

namespace YelnGames::Framework {
struct ImpressionData;
}

namespace Sanavel {

/// Counts won levels and watched adverts for the post-install conversion events.
class MarketingAnalyticsService : public Object, public IInitializable, public IDisposable {
public:
    /// Only the Android lists are counted.
    struct Settings {
        static void Describe(Fields<Settings>& f);

        ProgressionCountEventsData iosMiniGameCount, andMiniGameCount;
        ImpressionCountEventsData iosImpressionCount, andImpressionCount;
    };

    explicit MarketingAnalyticsService(Settings& settings);

    void Initialize() override;
    void Dispose() override;

    void OnLevelCompleted();
    void OnImpressionTracked(const ImpressionData& impression);

    /// Rounded down; -1 when the time of the first start is unknown.
    int GetDayIndexAfterFirstOpen() const;
    int GetHourIndexAfterFirstOpen() const;

private:
    Settings& settings_;
};

}  // namespace Sanavel
