#pragma once

#include "framework/core/settings/settings_records.h"
#include "framework/prelude.h"

namespace Engine {
class Container;
}

namespace YelnGames::Framework {

class YelnAnalytics;
class YelnFrameworkSettings;

/// The mediations that the framework knows. Only the first has an adapter.
enum class MediationType { MediationSdk, Harbex, SecondMediationSdk };

/// Wires the advert stack into the framework's container, after which `AdService` resolves.
class AdServiceInstaller {
public:
    static void Install(Container& container);

    AdServiceInstaller(const YelnFrameworkSettings& settings, YelnAnalytics& analytics)
        : settings_(settings), analytics_(analytics) {}

    void RegisterServices(Container& container);

private:
    /// Chooses the mediation, and reports the choice as a user property.
    void SetMediationDetails();
    void SetMediationSdkMediation();
    std::vector<std::string> PortfolioPlacements() const;

    const YelnFrameworkSettings& settings_;
    YelnAnalytics& analytics_;
    /// The chosen adapter's short name.
    std::string assembly_;
    AdUnitDetails adUnits_;
};

}  // namespace YelnGames::Framework
