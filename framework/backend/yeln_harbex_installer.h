#pragma once

#include "engine/di/container.h"
#include "framework/prelude.h"

namespace YelnGames::Framework {

/// Binds the session, the privacy services, the backend handler and the backend services, each as a single instance.
/// They need `YelnFrameworkSettings` and a transient `ExpBackoff` from the container.
class YelnHarbexInstaller {
public:
    static void Install(Container& container) { YelnHarbexInstaller(container).RegisterServices(); }

    explicit YelnHarbexInstaller(Container& container) : container_(container) {}

    void RegisterServices();
    void InstallSessionBindings();
    void InstallPrivacyBindings();

private:
    Container& container_;
};

}  // namespace YelnGames::Framework
