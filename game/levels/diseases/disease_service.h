#pragma once

#include <span>
#include <unordered_map>

#include "engine/base/math.h"
#include "engine/di/signal_bus.h"
#include "game/prelude.h"

namespace Sanavel {

class DiseaseData;
class DiseaseHandler;

/// The ailments of the level that are not cured yet, whatever their step.
class DiseaseService : public Object {
public:
    explicit DiseaseService(SignalBus& signalBus);

    /// In the order of their creation. Curing one of them invalidates the span.
    std::span<const Handle<DiseaseHandler>> GetDiseases(const DiseaseData* disease) const;

    // Of two that are equally near, the one created later.
    DiseaseHandler* GetClosestDisease(const DiseaseData* disease, Vec3 comparePosition) const;
    DiseaseHandler* GetClosestDiseaseUnlocked(const DiseaseData* disease, Vec3 comparePosition) const;
    /// The nearest unlocked one among those that are nearer in x and y than all that were created before them.
    DiseaseHandler* GetClosestDiseaseWithSameXYAxis(const DiseaseData* diseaseData, Vec3 comparePosition) const;

private:
    void OnDiseaseDestroyed(const DiseaseHandler& disease);

    std::unordered_map<const DiseaseData*, std::vector<Handle<DiseaseHandler>>> diseaseOnScene_;
};

}  // namespace Sanavel
