#pragma once

#include "engine/di/container.h"
#include "framework/prelude.h"

namespace YelnGames::Framework {

/// Binds the privacy services. They need the session provider, the app configuration, the settings, and the
/// application, debug and culture adapters.
class PrivacyInstaller {
public:
    static void Install(Container& container);
};

}  // namespace YelnGames::Framework
