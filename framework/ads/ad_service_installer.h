#pragma once

#include "framework/prelude.h"

namespace Engine {
class Container;
}

namespace YelnGames::Framework {

/// The mediations that the framework knows. Only the first has an adapter.
enum class MediationType { MediationSdk, Harbex, SecondMediationSdk };

/// Wires the advert stack into the framework's container, after which `AdService` resolves.
class AdServiceInstaller {
public:
    static void Install(Container& container);
};

}  // namespace YelnGames::Framework
