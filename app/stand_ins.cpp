#include "app/stand_ins.h"

#include "engine/di/container.h"
#include "standins/adverts/local_adverts.h"

namespace App {

void InstallStandIns(Engine::Container& root, [[maybe_unused]] const Options& options) {
    StandIns::InstallAdverts(root);
}

}  // namespace App
