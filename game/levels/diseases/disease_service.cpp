/*
 * Files ailments by the data they were made from and finds the nearest one to a point. The lists
 * change only on signals: `DiseaseCreated` appends, `DiseaseDestroyed` removes, and nothing is
 * registered by a direct call. The searches walk the list that `GetDiseases` returns and give null
 * when no ailment qualifies.
 */
#include "game/levels/diseases/disease_service.h"

#include "game/core/signals.h"
#include "game/levels/diseases/disease_handler.h"

namespace Sanavel {
namespace {

enum class Locked { Include, Skip };

DiseaseHandler* Closest(std::span<const Handle<DiseaseHandler>> diseases, Vec3 position, Locked locked) {
    DiseaseHandler* best = nullptr;
    float least = std::numeric_limits<float>::max();
    for (const auto& disease : diseases) {
        // A list can hold an empty handle, so this test must come before any access through it.
        if (!disease || (locked == Locked::Skip && disease->IsLocked())) continue;
        const float distance = glm::distance(disease->GetNode().Position(), position);
        // `<=` is what hands a tie to the later entry: at distances 3, 2, 2 the third is returned.
        if (distance <= least) {
            best = disease.Get();
            least = distance;
        }
    }
    return best;
}

}  // namespace

DiseaseService::DiseaseService(SignalBus& signalBus) {
    signalBus.Subscribe<DiseaseCreated>(this, [this](const DiseaseCreated& signal) {
        diseaseOnScene_[signal.Disease->Data()].push_back(signal.Disease);
    });
    signalBus.Subscribe<DiseaseDestroyed>(
        this, [this](const DiseaseDestroyed& signal) { OnDiseaseDestroyed(*signal.Disease); });
}

void DiseaseService::OnDiseaseDestroyed(const DiseaseHandler& disease) {
    const auto kind = diseaseOnScene_.find(disease.Data());
    // An ailment of a kind that is not listed is ignored.
    if (kind == diseaseOnScene_.end()) return;
    auto& diseases = kind->second;
    if (const auto found = std::find(diseases.begin(), diseases.end(), &disease); found != diseases.end()) {
        diseases.erase(found);
    }
    // Must stay last, because erasing the kind also ends the life of `diseases`.
    if (diseases.empty()) diseaseOnScene_.erase(kind);
}

std::span<const Handle<DiseaseHandler>> DiseaseService::GetDiseases(const DiseaseData* disease) const {
    const auto kind = diseaseOnScene_.find(disease);
    if (kind == diseaseOnScene_.end()) return {};
    return kind->second;
}

DiseaseHandler* DiseaseService::GetClosestDisease(const DiseaseData* disease, Vec3 comparePosition) const {
    return Closest(GetDiseases(disease), comparePosition, Locked::Include);
}

DiseaseHandler* DiseaseService::GetClosestDiseaseUnlocked(const DiseaseData* disease, Vec3 comparePosition) const {
    return Closest(GetDiseases(disease), comparePosition, Locked::Skip);
}

DiseaseHandler* DiseaseService::GetClosestDiseaseWithSameXYAxis(const DiseaseData* diseaseData,
                                                                Vec3 comparePosition) const {
    DiseaseHandler* best = nullptr;
    float leastPlanar = kInfinity;
    float least = kInfinity;
    for (const auto& disease : GetDiseases(diseaseData)) {
        if (!disease) continue;
        const Vec3 offset = disease->GetNode().Position() - comparePosition;
        const float planar = std::abs(offset.x) + std::abs(offset.y);
        if (planar >= leastPlanar) continue;
        // Set before the lock is tested, so a locked ailment raises the bar too: after a locked
        // one at planar distance 1, an unlocked one at 2 is passed over.
        leastPlanar = planar;
        if (glm::length(offset) < least && !disease->IsLocked()) {
            best = disease.Get();
            least = glm::length(offset);
        }
    }
    return best;
}

}  // namespace Sanavel
