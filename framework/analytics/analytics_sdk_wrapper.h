#pragma once

#include "engine/async/task.h"
#include "framework/analytics/analytics_types.h"
#include "framework/analytics/progression_event.h"

namespace YelnGames::Framework {

class YelnFrameworkSettings;

/// The only code that touches the product-analytics SDK. Events that come before `Init` wait for it; without consent
/// they are dropped.
class AnalyticsSdkWrapper {
public:
    /// Registers the keys and the options, ahead of `Init`.
    static void Prepare(const YelnFrameworkSettings& settings);
    /// Whether the SDK is running afterwards.
    static Task<bool> Init(bool consent, bool isAdvertiserTrackingEnabled);
    static void SetConsent(bool consent);

    static void TrackDesignEvent(const std::string& name, std::optional<float> value = {},
                                 const EventParameters& fields = {});
    /// `progress` has one to three parts joined by "|".
    static void TrackProgressEvent(const ProgressionEvent& event, const std::string& progress,
                                   std::optional<int> score = {}, const EventParameters& fields = {});
    static void TrackAdEvent(AdAction action, AdType type, const std::string& mediation, const std::string& placement,
                             const EventParameters& fields = {});
};

}  // namespace YelnGames::Framework
