#include "app/stand_ins.h"

#include "engine/di/container.h"

namespace App {

void InstallStandIns([[maybe_unused]] Engine::Container& root, [[maybe_unused]] const Options& options) {}

}  // namespace App
