#pragma once

#include "app/options.h"

namespace Engine {
class Container;
}

namespace App {

/// Binds the desktop's stand-in for each interface of engine/sdk. A port binds the real services here.
void InstallStandIns(Engine::Container& root, const Options& options);

}  // namespace App
